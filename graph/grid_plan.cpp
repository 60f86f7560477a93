#include "graph/grid_plan.h"

#include "core/number_text.h"
#include "platform/picture_box.h"

#include <cmath>

namespace graph {

PennaGriglia ColoriGriglia::principale() const {
    return {tipo == 0 ? griglia : grigliaTratt, platform::VbSolid};
}

PennaGriglia ColoriGriglia::secondaria() const {
    if (tipo == 0)
        return {sottoGriglia, platform::VbSolid};
    return {grigliaTratt, platform::VbDot};
}

std::vector<LineaLivello> LineeLivello(float top, int16_t dinamicaDb, const ColoriGriglia& c) {
    const float bottom = top - static_cast<float>(dinamicaDb) * 100;
    const bool fine = dinamicaDb == 10;
    const int k = fine ? 10 : 1;
    const float passo = fine ? 50 : 500;
    const float ultima = fine ? top : top - 500;
    std::vector<LineaLivello> linee;
    PennaGriglia penna{0, platform::VbSolid};
    for (float y = bottom; y <= ultima; y += passo) {
        const long yi = std::lround(std::nearbyint(y));
        if (yi % (2000 / k) == 0)
            penna = c.principale();
        else if (yi % (1000 / k) == 0 || yi % (500 / k) == 0)
            penna = c.secondaria();
        linee.push_back({y, penna});
    }
    return linee;
}

std::vector<double> FreqVerticali(double startMHz, double stopMHz, float spanMHz) {
    std::vector<double> freq;
    const double passo = spanMHz / 10.0;
    if (passo <= 0)
        return freq;
    for (double f = startMHz; f <= stopMHz; f += passo)
        freq.push_back(f);
    return freq;
}

std::vector<float> LivelliNumerati(float top, int16_t dinamicaDb) {
    const float bottom = top - static_cast<float>(dinamicaDb) * 100;
    std::vector<float> livelli;
    for (float y = bottom; y <= top; y += 500) {
        const long yi = std::abs(std::lround(std::nearbyint(y)));
        if (y == bottom || yi % 2000 == 0 || y == top)
            livelli.push_back(y);
    }
    return livelli;
}

float AltezzaIntestazione(int16_t dinamicaDb) {
    if (dinamicaDb >= 60)
        return 950;
    if (dinamicaDb == 10)
        return 50;
    return 150;
}

QString RemoveRightZero(const QString& testo) {
    if (!testo.contains(QLatin1Char('.')))
        return testo;
    QString t = testo;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString TestoLivello(float livello) {
    const QString numero =
        RemoveRightZero(core::NormalizzaSepDec(core::Format(livello / 100.0, "0.0")));
    return (QStringLiteral("    ") + numero).right(5);
}

QString TestoDivisione(float spanMHz) {
    if (spanMHz >= 10)
        return RemoveRightZero(core::NormalizzaSepDec(core::Format(spanMHz / 10.0, "0.000"))) +
               QStringLiteral(" MHz/Div");
    return RemoveRightZero(
               core::NormalizzaSepDec(core::Format(1000.0 * spanMHz / 10.0, "0.000"))) +
           QStringLiteral(" kHz/Div");
}

QString TestoFreq(double freqMHz) {
    return core::NormalizzaSepDec(core::Format(freqMHz, "0.000000 MHz"));
}

QString TestoCentro(double freqMHz) {
    return QStringLiteral("F Center:") + TestoFreq(freqMHz);
}

} // namespace graph
