/*
 * Turns a typed text into the text its cell shows in three steps: ValoreTenuto converts or refuses
 * it, the column's limits clamp the number, and TestoColonna writes it back. The grid model reads
 * its cells through ValoreCella, so what it stores is the value as displayed, after clamping and
 * rounding. The clamp and ValoreAccettabile both take their limits from LimitiColonna, so a change
 * there reaches both.
 */
#include "subrange/grid/cell_rules.h"

#include "core/number_text.h"
#include "tables/editor/value_reading.h"

#include <algorithm>
#include <cmath>

namespace subrange {

namespace {

constexpr double FreqMinMHz = 0.00001;
constexpr double FreqMaxMHz = 18000;
constexpr double PicchiMin = 1;
constexpr double PicchiMax = 100;
constexpr double MarginMaxDB = 999;

struct Limiti {
    double basso;
    double alto;
};

Limiti LimitiColonna(int colonna) {
    switch (colonna) {
    case ColonnaFStart:
    case ColonnaFStop:
        return {FreqMinMHz, FreqMaxMHz};
    case ColonnaNPicchi:
        return {PicchiMin, PicchiMax};
    default:
        return {-MarginMaxDB, MarginMaxDB};
    }
}

/// The value the column keeps of a text that converts as a whole; empty when it does not.
std::optional<double> ValoreTenuto(int colonna, const QString& testo) {
    if (!tables::TestoSoloNumero(testo))
        return std::nullopt;
    const double v = core::Val(testo);
    if (!std::isfinite(v))
        return std::nullopt;
    switch (colonna) {
    case ColonnaFStart:
    case ColonnaFStop:
        return std::fabs(v);
    case ColonnaNPicchi: {
        // A number that CInt gives no result for refuses the text; it is not clamped to PicchiMax.
        const std::optional<int16_t> n = core::CInt(v);
        if (!n)
            return std::nullopt;
        return double(*n);
    }
    default: {
        // Narrowing a large finite double to a single can give infinity, so the result is tested
        // again.
        const float m = core::CSng(v);
        if (!std::isfinite(m))
            return std::nullopt;
        return double(m);
    }
    }
}

/// The double's shortest general form with its digits written out: a frequency cell never
/// shows an exponent (0.00001, not 1E-05).
QString TestoFrequenza(double valore) {
    const QString generale = core::CStrDbl(valore);
    if (!generale.contains(QLatin1Char('E')))
        return generale;
    return core::Format(valore, QStringLiteral("0.###################"));
}

} // namespace

std::optional<QString> TestoConfermato(int colonna, const QString& digitato) {
    const QString testo = core::Trim(core::NormalizzaSepDec(digitato));
    const std::optional<double> valore = ValoreTenuto(colonna, testo);
    if (!valore)
        return std::nullopt;
    const Limiti l = LimitiColonna(colonna);
    // Numbers out of range are corrected, not refused: "-20000" typed as a frequency becomes 20000
    // and then 18000, and "0" becomes 0.00001.
    return TestoColonna(colonna, std::min(std::max(*valore, l.basso), l.alto));
}

double ValoreCella(const QString& testo) {
    return core::Val(core::NormalizzaSepDec(testo));
}

QString TestoColonna(int colonna, double valore) {
    switch (colonna) {
    case ColonnaFStart:
    case ColonnaFStop:
        return core::NormalizzaSepDec(TestoFrequenza(valore));
    case ColonnaNPicchi:
        // The cast drops decimals; a confirmed count is already whole when it gets here.
        return core::StrInt(static_cast<long long>(valore));
    default:
        return core::NormalizzaSepDec(core::FormatSng(float(valore), QStringLiteral("0.00")));
    }
}

bool ValoreAccettabile(int colonna, double valore) {
    if (!std::isfinite(valore))
        return false;
    const Limiti l = LimitiColonna(colonna);
    return valore >= l.basso && valore <= l.alto;
}

} // namespace subrange
