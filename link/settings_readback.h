#pragma once

// Reading back what the receiver actually uses (preselector, IF-bandwidth code) and the small
// conversions of stream bytes into numbers.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace rxlink {

/// The preselector state as the receiver reports it ("#?APS*"): the text after "APS=", blanks
/// trimmed, in capitals, the line end kept ("ON\r\n"). Empty when `AbortRx` ends the query.
QString LeggiPreselettoreRx(QWidget* form);

/// The IF-bandwidth code in use ("#?RBW *"), asked only when `RBWInviato` says a bandwidth
/// command was just sent; otherwise `UltimoCodiceRBWRx` without any traffic. 0 when `AbortRx`
/// ends the query. The caller stores the code.
int16_t LeggiRBWRx(QWidget* form);

/// The code of an "RBW=AUTO nn" or "RBW=MAN nn" reply: the two characters one past the key,
/// blanks trimmed. No value when they are not a number.
std::optional<int16_t> DecodificaRBWRx(const QString& risposta);

/// A little-endian 16-bit field, two's complement.
int16_t ConvertiByteInInt(uint8_t basso, uint8_t alto);
/// The first four bytes as a little-endian IEEE-754 single. Missing bytes of a shorter array
/// count as 0.
float ConvertiByteInSingle(const QByteArray& dati);
/// The same value as `ConvertiByteInSingle`, converted in memory.
float Str2Flt(const QByteArray& dati);

} // namespace rxlink
