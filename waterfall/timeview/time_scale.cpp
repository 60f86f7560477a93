/*
 * Turns time stamps into a never-decreasing series of hundredths of a second, and level extremes
 * into the ends of a grid. CentesimiSerieWF cuts each stamp with OraDaTimeStamp, parses it with
 * ConvertiOraInCentesimi and adds days where needed; ScalaLivelliFileWFTime rounds both ends
 * through ArrotondaLivScalaWFTime. No function keeps state between calls.
 */
#include "waterfall/timeview/time_scale.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

double campo(const QString& testo, qsizetype da, qsizetype lunghezza) {
    if (da < 0)
        return 0;
    // A NaN would pass through trunc and clamp into the integer conversion, so non-finite values
    // become 0 here.
    const double v = core::Val(testo.mid(da, lunghezza));
    return std::isfinite(v) ? v : 0;
}

int32_t in32(double v) {
    return int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

int32_t N32(double x) {
    return in32(core::RoundHalfEven(x));
}

} // namespace

int32_t ConvertiOraInCentesimi(const QString& ora) {
    const qsizetype p1 = ora.indexOf(QLatin1Char(':'));
    if (p1 < 0)
        return 0;
    const qsizetype p2 = ora.indexOf(QLatin1Char(':'), p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : ora.indexOf(QLatin1Char('.'), p2 + 1);
    const double ore = campo(ora, 0, p1);
    const double minuti = campo(ora, p1 + 1, 2);
    const double secondi = p2 < 0 ? 0 : campo(ora, p2 + 1, 2);
    const double centesimi = p3 < 0 ? 0 : campo(ora, p3 + 1, 2);
    // 12:34:56.78 gives 4320000 + 204000 + 5600 + 78 = 4529678.
    return in32(std::trunc(ore) * 360000 + std::trunc(minuti) * 6000 + std::trunc(secondi) * 100 +
                std::trunc(centesimi));
}

std::vector<int32_t> CentesimiSerieWF(const QStringList& orari) {
    std::vector<int32_t> r;
    r.reserve(size_t(orari.size()));
    int64_t giorni = 0;
    int64_t precedente = 0;
    for (qsizetype i = 0; i < orari.size(); ++i) {
        const int64_t grezzo = ConvertiOraInCentesimi(OraDaTimeStamp(orari[i]));
        int64_t t = grezzo + giorni * CentesimiGiornoWF;
        if (i > 0 && t < precedente) {
            // After 23:59:59.00 (8639900), 00:00:01.00 reads 100: the missing 8639800 round up to
            // one day, which yields 8640100. giorni carries that day on to the later traces.
            const int64_t mancano = precedente - t;
            const int64_t altri = (mancano + CentesimiGiornoWF - 1) / CentesimiGiornoWF;
            giorni += altri;
            t += altri * CentesimiGiornoWF;
        }
        t = std::clamp<int64_t>(t, INT32_MIN, INT32_MAX);
        precedente = std::max(t, precedente);
        r.push_back(int32_t(precedente));
    }
    return r;
}

int16_t ArrotondaLivScalaWFTime(int32_t v, bool superiore) {
    // -12340 becomes -13000, then -14000 as lower or -12000 as upper end; 2500 becomes 3000, then
    // 2000 or 4000.
    const int32_t m = v >= 0 ? (v / 1000 + 1) * 1000 : -((-v) / 1000 + 1) * 1000;
    const int32_t r = superiore ? m + 1000 : m - 1000;
    return int16_t(std::clamp(r, int32_t(INT16_MIN), int32_t(INT16_MAX)));
}

ScalaLivelliWFTime ScalaLivelliFileWFTime(int32_t livMin, int32_t livMax, float offset) {
    const double u = double(offset);
    int32_t lo = ArrotondaLivScalaWFTime(N32(livMin - u), false);
    int32_t hi = ArrotondaLivScalaWFTime(N32(livMax - u), true);
    // Extremes of -10000 and -8000 with offset 0 first give -12000 and -8000. The missing 4000 is
    // split between the extremes, and -12000 and -6000 round to -14000 and -6000.
    if (hi - lo < 8000) {
        const double g = 8000 - (hi - lo);
        lo = ArrotondaLivScalaWFTime(N32(livMin - g / 2 - u), false);
        hi = ArrotondaLivScalaWFTime(N32(g / 2 + livMax - u), true);
    }
    return {lo, hi};
}

QString OraDaTimeStamp(const QString& timeStamp) {
    const qsizetype blank = timeStamp.indexOf(QLatin1Char(' '));
    return blank < 0 ? timeStamp : timeStamp.mid(blank + 1);
}

} // namespace waterfall
