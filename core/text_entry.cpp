/*
 * Supports the boxes where numbers are typed: it takes a value from the on-screen keypad, restores
 * the caret, and builds frequency texts and unit signs. The keypad's result passes through the
 * globals TipoTastiera, UscitaSenzaValore and ValoreTastiera, which stay set after the call.
 */
#include "core/text_entry.h"

#include "core/globals.h"
#include "core/keypad.h"
#include "core/number_text.h"
#include "platform/do_events.h"
#include "platform/win1252.h"

#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace core {

float MaxSng(float a, float b) {
    // A NaN makes the comparison false, so b is returned whichever argument holds it.
    return a > b ? a : b;
}

int16_t MaxInt(int16_t a, int16_t b) {
    return a > b ? a : b;
}

int16_t MinInt(int16_t a, int16_t b) {
    return a < b ? a : b;
}

bool ApriKeyboardTB(QLineEdit& box, int16_t layout) {
    TipoTastiera = layout;
    Keypad* pad = keypad();
    if (pad == nullptr) {
        UscitaSenzaValore = True;
        return false;
    }
    const KeypadEntry entry = pad->Show(TipoTastiera, &box);
    UscitaSenzaValore = entry.withoutValue ? True : False;
    // An entered -1 looks the same as this mark for no value, so the flag decides below, not the
    // number.
    ValoreTastiera = entry.withoutValue ? -1.0f : entry.value;
    if (UscitaSenzaValore == True) {
        return false;
    }
    // The regional form with a digit before the point ("0.125"), then the point for a comma.
    QString text = CStrSng(ValoreTastiera);
    NormalizzaSepDec(text);
    // Must be taken before the events run; made afterwards, it could point to a box already
    // deleted.
    QPointer<QLineEdit> guard(&box);
    platform::DoEvents();
    if (!guard) { // the events may have closed the box's window
        return false;
    }
    box.setText(text);
    return true;
}

void RipristinaSelStartTB(QLineEdit& box, int16_t& pos) {
    // Capped so that the length of a very long text still fits the 16-bit position.
    const int length = std::min<int>(int(box.text().size()), INT16_MAX);
    pos = int16_t(std::clamp<int>(pos, 0, length));
    box.setCursorPosition(pos);
}

QString FormattaFreqMHzkHz(double& f) {
    // Rounding comes before the choice of unit: 0.99999999 becomes 1 and reads "1 MHz", not "1000
    // kHz".
    f = RoundDecimals(f, f >= 0 && f < 30 ? 7 : 6);
    if (f >= 1) {
        return StrDbl(f) + QStringLiteral(" MHz");
    }
    return StrDbl(f * 1000) + QStringLiteral(" kHz");
}

QString FormattaFreqMHzkHz(float& f) {
    double rounded = f;
    // The text comes from the rounded double, before narrowing: 0.15f is 0.150000006, rounds to
    // 0.15 and gives "150 kHz".
    const QString text = FormattaFreqMHzkHz(rounded);
    f = float(rounded);
    return text;
}

QString SignForCodePage(unsigned char code, char16_t sign, const QString& fallback,
                        AnsiEncoder toAnsi, AnsiDecoder fromAnsi) {
    const QByteArray probe(1, char(129));
    if (toAnsi(fromAnsi(probe)) != probe) {
        return fallback; // 129 is a lead byte: a multi-byte code page
    }
    const QString ch = fromAnsi(QByteArray(1, char(code)));
    return ch == QString(QChar(sign)) ? ch : fallback;
}

QString DetSimboloGradi() {
    return SignForCodePage(176, u'\u00B0', QString(QChar(7)), platform::ToAnsi, platform::FromAnsi);
}

QString DetSimboloMicro() {
    return SignForCodePage(181, u'\u00B5', QStringLiteral("u"), platform::ToAnsi,
                           platform::FromAnsi);
}

} // namespace core
