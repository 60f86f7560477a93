/*
 * Works out where a report window's grid, progress bar, buttons and frames go, as plain arithmetic
 * in twips on sizes measured beforehand. The grid's height comes first, since the bar, the button
 * row and the scroll bar's share of the width depend on it. The result then feeds one of the two
 * frame calculations, which can only widen the window.
 */
#include "reports/window/report_layout.h"

#include "core/number_text.h"

#include <algorithm>
#include <numeric>

namespace reports {

DimensioniReport DimensionaReport(const MisureReport& m) {
    DimensioniReport d;
    if (m.righe <= 1) {
        d.gridHeight = m.altezzaRiga0 + 100;
        d.pulsantiTop = m.topPulsanti;
    } else {
        double h = m.altezzaRiga0 + (m.righe - 1) * m.altezzaRiga1 + 100;
        if (m.righe <= 10) {
            // Up to 10 rows the bar and the buttons stand as if 10 data rows were there, so they
            // keep their place while the grid is only as high as its rows.
            d.pbTop = m.gridTop + m.altezzaRiga0 + 10 * m.altezzaRiga1 + 100;
        } else {
            const double riserva =
                m.frameTop + m.frameHeight + 2 * m.pbHeight + 2 * m.pulsanteHeight + 700;
            if (m.schermoHeight - riserva < h)
                h = m.schermoHeight - riserva;
            d.pbTop = m.gridTop + h + 50;
        }
        d.gridHeight = h;
        d.pulsantiTop = d.pbTop + m.pbHeight + 100;
    }
    d.windowHeight = d.pulsantiTop + 2 * m.pulsanteHeight + 150;

    const double divisore = m.righe <= 1 ? m.altezzaRiga0 : m.altezzaRiga1;
    // The data rows that fit; when some do not, the width gets 250 more for a scroll bar. With 21
    // rows, heading of 500 and others of 315, the uncut height 6900 gives 6305 / 315, rounded to
    // 20, and no bar; cut to 4000 it gives 11 and the bar.
    const double visibili = core::RoundHalfEven((d.gridHeight - m.altezzaRiga0 - 95) / divisore);
    const double barra = m.righe > visibili + 1 ? 250 : 0;
    d.gridWidth =
        std::accumulate(m.larghezzeColonne.begin(), m.larghezzeColonne.end(), 0.0) + 110 + barra;

    const double b = m.sommaPulsanti + 2 * m.gap;
    if (d.gridWidth + 300 < b) {
        d.gridLeft = (b - d.gridWidth) / 2;
        d.exitLeft = b - m.exitWidth - 200;
        d.windowWidth = b;
    } else {
        d.gridLeft = m.saveLeft;
        d.exitLeft = d.gridWidth - m.exitWidth + 50;
        d.windowWidth = d.gridWidth + 300;
    }
    return d;
}

namespace {

/// The window's width once it holds a row of frames ending at `destra`: the margin the halves
/// of a wide grid leave, 100.
double LarghezzaConFrame(const DimensioniReport& l, double destra) {
    return std::max(l.windowWidth, destra + 100);
}

} // namespace

FrameReport FrameFrmReport(const DimensioniReport& l, const BisognoFrame& bisogno) {
    FrameReport f;
    f.detLeft = l.gridLeft;
    // Two halves less 50 each and the gap of 100 make up the grid's width: 6000 gives 2950 + 100 +
    // 2950.
    f.detWidth = std::max(l.gridWidth / 2 - 50, bisogno.detectors);
    f.marginLeft = f.detLeft + f.detWidth + 100;
    f.marginWidth = std::max(l.gridWidth / 2 - 50, bisogno.margine);
    f.windowWidth = LarghezzaConFrame(l, f.marginLeft + f.marginWidth);
    f.pbWidth = f.windowWidth - 300;
    return f;
}

FrameReportDSD FrameFrmReportDSD(const DimensioniReport& l, bool limite1, bool limite2,
                                 const BisognoFrame& bisogno) {
    FrameReportDSD f;
    f.det1Left = l.gridLeft;
    if (limite1 && limite2) {
        f.marginWidth = std::max(1100.0, bisogno.margine);
        // Two detector frames, the margin frame and two gaps of 100 fill the grid's width: 7100
        // gives 2900 + 100 + 2900 + 100 + 1100.
        f.detWidth = std::max((l.gridWidth - 1100) / 2 - 100, bisogno.detectors);
        f.det2Left = f.det1Left + f.detWidth + 100;
        f.marginLeft = f.det2Left + f.detWidth + 100;
    } else {
        // The one frame shown stands in the first place.
        f.det2Left = f.det1Left;
        f.detWidth = std::max(l.gridWidth / 2 - 50, bisogno.detectors);
        f.marginLeft = f.det1Left + f.detWidth + 100;
        f.marginWidth = std::max(l.gridWidth / 2 - 50, bisogno.margine);
    }
    f.windowWidth = LarghezzaConFrame(l, f.marginLeft + f.marginWidth);
    return f;
}

} // namespace reports
