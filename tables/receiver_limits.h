#pragma once

// The limit lines and conversion factors kept in the receiver's own memory: storing one point,
// naming a stored table, stopping a running sweep before storing, switching the conversion
// factor off, reading the list of stored limits, and counting the acknowledgements of the fast
// factor writing. Each command is sent up to four times, the link purged before each, with
// 0.3 s for the reply line; events run while a reply is awaited.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace tables {

/// The limits stored in a TQ70, in the receiver's order, as last read.
struct ElencoLimitiRxRec {
    QList<int16_t> numeri;
    QStringList nomi;
};

/// The conversion factors stored in a TQ70; the numbers are kept as the receiver sent them.
struct ElencoFattoriRxRec {
    QList<int16_t> numeri;
    QStringList nomi;
};

/// The store exchange: the first reply line (up to and including its CR) that holds both
/// tokens; after four sends the last line received, or "Error" when the fourth also timed out.
QString InviaComandoMemRx(const QString& comando, const std::array<QString, 2>& token);

/// Runs the store exchange and reports it: "<kind> <name>" CR "Successfully stored as <n>"
/// when acknowledged and asked for, "Could not store" CR "<kind> <name>" on failure.
bool ControllaMemorizzazioneRx(const QString& comando, const std::array<QString, 2>& token,
                               const QString& nome, int16_t numero, bool mostraMessaggio,
                               const QString& tipo);

/// The stop exchange: False after "Error Set " + title.
bool ControllaRispostaStopRx(const QString& comando, const std::array<QString, 2>& token,
                             const QString& titolo);

/// One point "index,frequency;level" of a limit ("#SLIW") or a factor ("#SCFW").
bool InviaPuntoLimRx(const QString& punto, bool mostraMessaggio);
bool InviaPuntoFacRx(const QString& punto, bool mostraMessaggio);

/// Names the table just sent and gives it its memory number ("#SLIC n,name*", "#SCFE n,name*").
/// The name passes the protocol's name filter on its way, so no reserved character reaches
/// the receiver whatever the caller hands in.
bool InviaNomeLimRx(int16_t numero, const QString& nome, bool mostraMessaggio);
bool InviaNomeFacRx(int16_t numero, const QString& nome, bool mostraMessaggio);

/// Stops a running receiver sweep: "#&SAO*" to a TQ60 or TQ70, "#SSTP*" to the others.
bool FermaSweepRx();

/// Switches the receiver's conversion factor off through the setting exchange, which retries
/// until acknowledged or `AbortRx`; callers look at `AbortRx` afterwards.
void DisattivaFacRx(QWidget* window);

/// Reads the stored limits ("#?LIN*") into `ElencoLimitiRx`; no reply asks Retry/Cancel, and
/// Cancel gives False with the list as it was.
bool LeggiElencoLimitiRx(QWidget* window);

/// Parses "LIN=" + ("number,name;")...: entries not closed by ";" and entries without "," are
/// left out. A reply without "LIN=", or without any entry, leaves the list as it was.
void CompilaElencoLimitiRx(const QString& risposta);

/// The "CFW=OK" CR LF acknowledgements of `scritti` points written back to back, read until
/// 0.3 s pass without a byte; -1 when the replies outgrow the acknowledgements of every point
/// or do not pause within 10 s.
int16_t ContaConfermeCFW(int16_t scritti);

/// The text of one point: index "," frequency ";" level; the frequency in MHz + "e6" from
/// 1 GHz up, else in kHz (7 significant digits) + "e3"; the level in dB; the CStr forms with
/// "." as separator whatever the locale.
QString TestoPuntoLimFac(int indice, float freqHz, int16_t livello);

} // namespace tables

namespace core::g {

inline tables::ElencoLimitiRxRec ElencoLimitiRx;
inline tables::ElencoFattoriRxRec ElencoFattoriRx;

} // namespace core::g
