/*
 * Applies the active colour set to the graph's picture, marker symbols and labels. They all get
 * the same background, so the small widgets blend into the picture, and widgets that are not there
 * are skipped.
 */
#include "graph/graph_colours.h"

#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "platform/ole_color.h"

#include <cmath>

namespace graph {

namespace {

// The run time's standard colours 9 (light blue) and 12 (light red).
constexpr int32_t BluChiaro = 0xFF0000;
// OLE colours keep red in the lowest byte, so this is red and 0xFF0000 is blue.
constexpr int32_t RossoChiaro = 0x0000FF;

void coloraEtichetta(QWidget* label, int32_t sfondo, int32_t testo) {
    if (!label)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, platform::OleColorToQColor(sfondo));
    p.setColor(QPalette::WindowText, platform::OleColorToQColor(testo));
    label->setPalette(p);
    // Without this, Qt does not fill a plain label with its palette's Window colour.
    label->setAutoFillBackground(true);
}

/// A triangle pointing down, drawn as horizontal lines in the picture's pixels.
void disegnaTriangolo(platform::PictureBox& marker, int32_t colore) {
    marker.ScaleTwips();
    const double perPixel = platform::PictureBox::TwipsPerPixel;
    const int w = marker.width();
    const int h = marker.height();
    const bool kept = marker.AutoRedraw();
    marker.SetAutoRedraw(true);
    // Each step goes two pixels down and one pixel in from both sides: a 10 by 10 symbol has lines
    // at 0, 2, 4 and so on to 10, the last shrunk to the point x = 5.
    for (int j = 0; j <= static_cast<int>(std::nearbyint(h / 2.0)); ++j)
        marker.Line(j * perPixel, 2 * j * perPixel, (w - j) * perPixel, 2 * j * perPixel, colore);
    marker.SetAutoRedraw(kept);
}

} // namespace

void ImpostaColoriGrafico() {
    const core::ParStandRec& p = core::g::ParStandRec;
    const auto k = static_cast<size_t>(ColourSet());
    const int32_t sfondo = p.ColoreSfondoGrafico[k];
    if (platform::PictureBox* pict = mw::MainPict())
        pict->SetBackColor(sfondo);
    for (int i = 0; i < mw::Marker.count(); ++i) {
        platform::PictureBox* marker = mw::Marker(i);
        if (!marker)
            continue;
        marker->SetBackColor(sfondo);
        // Marker 0 is told apart by its blue symbol; the others are red.
        disegnaTriangolo(*marker, i == 0 ? BluChiaro : RossoChiaro);
    }
    coloraEtichetta(mw::LBFreqTrc(), sfondo, p.ColoreEtichetteGrafico[k]);
    for (int i = 0; i < mw::LBGraf.count(); ++i)
        coloraEtichetta(mw::LBGraf(i), sfondo, p.ColoreEtichetteGrafico[k]);
}

} // namespace graph
