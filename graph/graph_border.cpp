#include "graph/graph_border.h"

#include "core/globals.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"

namespace graph {

void DisegnaCorniceGraf() {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    const core::ParStandRec& p = core::g::ParStandRec;
    const auto set = static_cast<size_t>(ColourSet());
    const int32_t colore =
        p.TipoGriglia == 0 ? p.ColoreGriglia[set] : p.ColoreGrigliaTratteggiata[set];
    pict->SetDrawStyle(platform::VbSolid);
    pict->SetDrawWidth(LarghezzaCorniceGrafPx);
    // Four lines rather than a box: a box would take the picture's fill style.
    pict->Line(s.Xmin, s.Ymax, s.Xmax, s.Ymax, colore);
    pict->Line(s.Xmax, s.Ymax, s.Xmax, s.Ymin, colore);
    pict->Line(s.Xmax, s.Ymin, s.Xmin, s.Ymin, colore);
    pict->Line(s.Xmin, s.Ymin, s.Xmin, s.Ymax, colore);
    // Every grid line after the border is one pixel wide.
    pict->SetDrawWidth(1);
}

} // namespace graph
