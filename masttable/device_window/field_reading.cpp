/*
 * Turns box text into numbers and back for the checks of the window. Readings that fail come back
 * empty instead of throwing, and the caller decides what the box then shows. Writing uses the same
 * decimal point that reading expects, so a value can pass through a box repeatedly.
 */
#include "masttable/device_window/field_reading.h"

#include "core/number_text.h"

#include <QRegularExpression>
#include <cmath>

namespace masttable {

std::optional<int16_t> LetturaInteraTB(const QString& testo) {
    // The sign goes before the range test, so "-32768" becomes 32768 and reads as empty.
    return core::CInt(std::fabs(core::Val(core::NormalizzaSepDec(testo))));
}

std::optional<float> LetturaSingleTB(const QString& testo) {
    const float valore = core::CSng(core::Val(core::NormalizzaSepDec(testo)));
    if (std::isinf(valore) || std::isnan(valore))
        return std::nullopt;
    return valore;
}

std::optional<int32_t> LetturaNumeroIntero(const QString& testo) {
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = core::Trim(testo);
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    // The text is a whole number form: it is read as such (no locale).
    if (!core::CLng(core::Val(t)))
        return std::nullopt;
    return core::CLng(std::fabs(core::Val(t)));
}

QString TestoValore(int32_t valore) {
    return core::StrInt(valore);
}

QString TestoValore(float valore) {
    return core::NormalizzaSepDec(core::CStrSng(valore));
}

} // namespace masttable
