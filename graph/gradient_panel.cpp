/*
 * Paints a caption panel as nested rounded rectangles, from the edge inwards, with the text
 * centred on top. The colours are worked out first, one more than the ring count, because both
 * loops run from 0 to anelli inclusive.
 */
#include "graph/gradient_panel.h"

#include "platform/picture_box.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

struct Rgb {
    double r;
    double g;
    double b;
};

constexpr Rgb Inizio{255, 255, 0};
constexpr Rgb Fine{255, 0, 0};

int32_t ole(const Rgb& c) {
    return static_cast<int32_t>(c.r) | (static_cast<int32_t>(c.g) << 8) |
           (static_cast<int32_t>(c.b) << 16);
}

int arrotonda(double x) {
    return static_cast<int>(std::nearbyint(x));
}

} // namespace

std::vector<int32_t> GradientRingColours(int altezza, int anelli) {
    std::vector<int32_t> colori;
    if (altezza == 0)
        return colori;
    Rgb c = Inizio;
    for (int i = 0; i <= anelli; ++i) {
        // The step is added to the value already rounded, so rounding builds up: at height 100
        // green falls by 2.55, goes 255, 252, 249, and so loses 3 per ring. Above a height of 510
        // the step rounds away and green stays at 255.
        c.r = arrotonda(c.r + (Fine.r - Inizio.r) / altezza);
        c.g = arrotonda(c.g + (Fine.g - Inizio.g) / altezza);
        c.b = arrotonda(c.b + (Fine.b - Inizio.b) / altezza);
        // Each component must fit one byte, or it would spill into its neighbour when ole shifts
        // them together.
        c.r = std::clamp(c.r, 0.0, 255.0);
        c.g = std::clamp(c.g, 0.0, 255.0);
        c.b = std::clamp(c.b, 0.0, 255.0);
        colori.push_back(ole(c));
    }
    return colori;
}

void GradConcentrica(int32_t larghezzaEllisse, int32_t altezzaEllisse, bool bordo,
                     platform::PictureBox& pic, const QString& testo) {
    pic.SetAutoRedraw(true);
    const int altezza = arrotonda(pic.ScaleHeight());
    const double w = pic.ScaleWidth();
    const double h = pic.ScaleHeight();
    const int anelli = static_cast<int>(std::lround(std::min(w, h) / 2));
    const std::vector<int32_t> colori = GradientRingColours(altezza, anelli);
    if (colori.empty())
        return;
    // Rings lie one pixel apart, so a two-pixel pen leaves no gaps between them.
    pic.SetDrawWidth(2);
    for (int i = 0; i <= anelli; ++i) {
        pic.SetForeColor(colori[static_cast<size_t>(i)]);
        pic.RoundRect(i, i, arrotonda(w - i), arrotonda(h - i), larghezzaEllisse, altezzaEllisse);
    }
    if (bordo) {
        pic.SetDrawWidth(1);
        pic.RoundRect(0, 0, arrotonda(w), arrotonda(h), larghezzaEllisse, altezzaEllisse);
    }
    pic.SetCurrentX(w / 2 - pic.TextWidth(testo) / 2);
    pic.SetCurrentY(h / 2 - pic.TextHeight(testo) / 2);
    pic.SetForeColor(0);
    pic.Print(testo);
}

} // namespace graph
