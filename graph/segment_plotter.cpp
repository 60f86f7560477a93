/*
 * Draws trace and limit-line segments cut to the level bounds of the current scale, and prints the
 * trace caption into the same picture. DisegnaSegmentoGraf takes Ymin and Ymax from the shared
 * ScalaGrafRec, has ClipSegment do the geometry, and draws what comes back. The scale must
 * therefore be set before anything is plotted.
 */
#include "graph/segment_plotter.h"

#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "platform/ole_color.h"

#include <QLabel>
#include <algorithm>

namespace graph {

ClippedSegment ClipSegment(double x1, int16_t livello1, double x2, int16_t livello2, float ymin,
                           float ymax) {
    ClippedSegment s{static_cast<float>(x1), static_cast<float>(livello1), static_cast<float>(x2),
                     static_cast<float>(livello2)};
    // Vertical and horizontal segments skip the crossing formula, which would divide by a zero x
    // difference or a zero slope; clamping the levels is enough for them.
    const bool inclinato = s.x1 != s.x2 && s.level1 != s.level2;
    const bool sopra = s.level1 > ymax && s.level2 > ymax;
    const bool sotto = s.level1 < ymin && s.level2 < ymin;
    // Wholly beyond one bound, a sloped segment lies along that bound like a horizontal one:
    // its line's crossing with the bound may lie anywhere, even outside x1..x2.
    if (inclinato && !sopra && !sotto) {
        // Slope and intercept are taken before either end moves, so a segment crossing both bounds
        // is cut correctly at each. From (0, 0) to (10, 1000) with ymax 500, k is 100 and x2
        // becomes 5.
        const float k = (s.level2 - s.level1) / (s.x2 - s.x1);
        const float q = s.level1 - s.x1 * k;
        const float l1 = s.level1;
        const float l2 = s.level2;
        if (l2 > ymax)
            s.x2 = (ymax - q) / k;
        if (l1 > ymax)
            s.x1 = (ymax - q) / k;
        if (l2 < ymin)
            s.x2 = (ymin - q) / k;
        if (l1 < ymin)
            s.x1 = (ymin - q) / k;
    }
    s.level1 = std::min(std::max(s.level1, ymin), ymax);
    s.level2 = std::min(std::max(s.level2, ymin), ymax);
    return s;
}

void DisegnaSegmentoGraf(double x1, int16_t livello1, double x2, int16_t livello2, int32_t colore) {
    if (platform::PictureBox* pict = mw::MainPict())
        DisegnaSegmentoGraf(*pict, x1, livello1, x2, livello2, colore);
}

void DisegnaSegmentoGraf(platform::PictureBox& pict, double x1, int16_t livello1, double x2,
                         int16_t livello2, int32_t colore) {
    const ScalaGrafRec& scala = core::g::ScalaGrafRec;
    const ClippedSegment s = ClipSegment(x1, livello1, x2, livello2, scala.Ymin, scala.Ymax);
    const int larghezza = pict.DrawWidth();
    // Tested after clipping, so a vertical segment wholly beyond a bound, squeezed to a point,
    // also gets width 1. The caller's width is restored below.
    if (s.x1 == s.x2 && s.level1 == s.level2)
        pict.SetDrawWidth(1);
    pict.Line(s.x1, s.level1, s.x2, s.level2, colore);
    pict.SetDrawWidth(larghezza);
}

void PrintSweepLBFreqTrc(QString& ultimoTesto) {
    platform::PictureBox* pict = mw::MainPict();
    QLabel* label = mw::LBFreqTrc();
    if (!pict || !label)
        return;
    const double left = LabelLeft(label);
    const double top = LabelTop(label);
    const QString testo = label->text();
    if (testo != ultimoTesto) {
        // The level axis grows upwards: the label's box runs down from its top.
        const int32_t sfondo = core::g::ParStandRec.ColoreSfondoGrafico[0];
        pict->Box(left, top, left + LabelWidth(label), top - LabelHeight(label), sfondo, true);
        pict->SetCurrentX(left);
        pict->SetCurrentY(top);
        // Overprinting the old text in the fill colour also covers any part of it that ran outside
        // the label's box.
        pict->SetForeColor(sfondo);
        pict->Print(ultimoTesto);
    }
    ultimoTesto = testo;
    // Printed on each call, even with an unchanged caption, so the text returns after the picture
    // has been cleared.
    pict->SetForeColor(platform::QColorToOle(label->palette().color(QPalette::WindowText)));
    pict->SetCurrentX(left);
    pict->SetCurrentY(top);
    pict->Print(testo);
}

} // namespace graph
