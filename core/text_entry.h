#pragma once

// Small helpers of the text boxes where numbers are typed: typed clamps, the keypad call, the
// caret restore, the frequency text and the degree and micro signs.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <type_traits>

class QLineEdit;

namespace core {

/// The larger; b when they are equal.
float MaxSng(float a, float b);
/// a when a > b, else b.
int16_t MaxInt(int16_t a, int16_t b);
/// a when a < b, else b.
int16_t MinInt(int16_t a, int16_t b);

/// The general clamps: a when a >= b, else b; the first argument wins a tie. A bound is applied
/// as MaxVar(MinVar(value, upper), lower).
template <typename A, typename B>
constexpr std::common_type_t<A, B> MaxVar(const A& a, const B& b) {
    return a >= b ? a : b;
}
/// a when a <= b, else b; the first argument wins a tie.
template <typename A, typename B>
constexpr std::common_type_t<A, B> MinVar(const A& a, const B& b) {
    return a <= b ? a : b;
}

/// Shows the registered keypad (core/keypad.h) with the layout code and writes the value it
/// returns into the box, which then runs its own change handling as for typed input. The box
/// keeps its text when the keypad closes without a value (`UscitaSenzaValore`) or no keypad is
/// registered; an entered -1 is written like any other value. True when the box was written.
bool ApriKeyboardTB(QLineEdit& box, int16_t layout);

/// Clamps pos to 0..length of the box's text, stores it back and puts the caret there.
void RipristinaSelStartTB(QLineEdit& box, int16_t& pos);

/// The frequency f (MHz) as text with its unit: rounded to 7 decimals from 0 to below 30 MHz,
/// else to 6 (the rounded value is stored back into f), then "<f> MHz" from 1 MHz up and
/// "<f x 1000> kHz" below, in the shortest general form with ".": 0.15 gives "150 kHz".
QString FormattaFreqMHzkHz(double& f);
/// The same for a Single; the text is that of the rounded value.
QString FormattaFreqMHzkHz(float& f);

/// "°" on a single-byte code page that has it, else the character of code 7.
QString DetSimboloGradi();
/// "µ" on a single-byte code page that has it, else "u".
QString DetSimboloMicro();

using AnsiEncoder = QByteArray (*)(const QString&);
using AnsiDecoder = QString (*)(const QByteArray&);
/// The code-page test behind the two signs: fallback on a multi-byte code page (where code 129
/// does not come back from a round trip) or when code is not sign there.
QString SignForCodePage(unsigned char code, char16_t sign, const QString& fallback,
                        AnsiEncoder toAnsi, AnsiDecoder fromAnsi);

} // namespace core
