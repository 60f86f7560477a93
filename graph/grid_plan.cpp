/*
 * Turns the level axis, the span and the colour set into plain values to draw: lines with their
 * pens, the levels that get a number and the label texts. The functions work from their arguments
 * and touch no window. Levels are in hundredths of a dB, so the bottom is the top minus the
 * dynamics times 100, and LevelLines and NumberedLevels both climb from there. Level and division
 * texts are formatted first, then stripped by RemoveRightZero.
 */
#include "graph/grid_plan.h"

#include "core/number_text.h"
#include "platform/picture_box.h"

#include <cmath>

namespace graph {

GridPen GridColours::mainPen() const {
    return {type == 0 ? main : dotted, platform::VbSolid};
}

GridPen GridColours::subPen() const {
    if (type == 0)
        return {sub, platform::VbSolid};
    return {dotted, platform::VbDot};
}

std::vector<LevelLine> LevelLines(float top, int16_t dynamicsDb, const GridColours& c) {
    const float bottom = top - static_cast<float>(dynamicsDb) * 100;
    // At 10 dB the steps and pen intervals are ten times finer: a top of -2000 gives a bottom of
    // -3000, steps of 50 and the main pen at multiples of 200. Otherwise the steps are 500 and the
    // main pen falls on multiples of 2000.
    const bool fine = dynamicsDb == 10;
    const int k = fine ? 10 : 1;
    const float passo = fine ? 50 : 500;
    const float ultima = fine ? top : top - 500;
    std::vector<LevelLine> linee;
    GridPen pen{0, platform::VbSolid};
    for (float y = bottom; y <= ultima; y += passo) {
        const long yi = std::lround(std::nearbyint(y));
        if (yi % (2000 / k) == 0)
            pen = c.mainPen();
        else if (yi % (1000 / k) == 0 || yi % (500 / k) == 0)
            pen = c.subPen();
        linee.push_back({y, pen});
    }
    return linee;
}

std::vector<double> VerticalLineFrequencies(double startMHz, double stopMHz, float spanMHz) {
    std::vector<double> freq;
    const double passo = spanMHz / 10.0;
    // A zero step would never reach the stop, and the loop would not end.
    if (passo <= 0)
        return freq;
    for (double f = startMHz; f <= stopMHz; f += passo)
        freq.push_back(f);
    return freq;
}

std::vector<float> NumberedLevels(float top, int16_t dynamicsDb) {
    const float bottom = top - static_cast<float>(dynamicsDb) * 100;
    std::vector<float> livelli;
    for (float y = bottom; y <= top; y += 500) {
        const long yi = std::abs(std::lround(std::nearbyint(y)));
        // A top of 0 with 50 dB gives -5000, -4000, -2000 and 0.
        if (y == bottom || yi % 2000 == 0 || y == top)
            livelli.push_back(y);
    }
    return livelli;
}

float HeaderBandHeight(int16_t dynamicsDb) {
    if (dynamicsDb >= 60)
        return 950;
    if (dynamicsDb == 10)
        return 50;
    return 150;
}

QString RemoveRightZero(const QString& testo) {
    // Without a point the zeros are significant: 80 would shrink to 8.
    if (!testo.contains(QLatin1Char('.')))
        return testo;
    QString t = testo;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString LevelText(float livello) {
    const QString numero =
        RemoveRightZero(core::NormalizzaSepDec(core::Format(livello / 100.0, "0.0")));
    return (QStringLiteral("    ") + numero).right(5);
}

QString DivisionText(float spanMHz) {
    if (spanMHz >= 10)
        return RemoveRightZero(core::NormalizzaSepDec(core::Format(spanMHz / 10.0, "0.000"))) +
               QStringLiteral(" MHz/Div");
    // A span of 2.5 MHz formats as 250.000 and ends as 250 kHz/Div.
    return RemoveRightZero(core::NormalizzaSepDec(core::Format(1000.0 * spanMHz / 10.0, "0.000"))) +
           QStringLiteral(" kHz/Div");
}

QString FrequencyText(double freqMHz) {
    return core::NormalizzaSepDec(core::Format(freqMHz, "0.000000 MHz"));
}

QString CentreText(double freqMHz) {
    return QStringLiteral("F Center:") + FrequencyText(freqMHz);
}

} // namespace graph
