/*
 * Computes every position of the report window from the measured sizes, touching no control.
 * Heights come first, because the number of rows in view decides the scroll bar's room, which
 * enters the grid width and the choice of horizontal arrangement. The two frames come last, as
 * they depend on the grid width and may still widen the window.
 */
#include "sweep/insloss/rep_ins_loss_layout.h"

#include "core/number_text.h"

#include <algorithm>

namespace sweep {

namespace {

/// Up to this many data rows the window keeps the height of a table of ten rows.
constexpr int32_t RigheFisse = 9;
constexpr int32_t Gap = 50;

} // namespace

LayoutRepInsLoss DimensionaGridInsLoss(const MisureRepInsLoss& m, bool conRighe,
                                       int32_t saveTextWidth, int32_t savePDFWidth) {
    LayoutRepInsLoss l;
    const int32_t h0 = m.AltezzaIntestazione;
    const int32_t h1 = m.AltezzaRiga;
    const int32_t n = m.Righe;
    if (n - 1 <= RigheFisse) {
        // With the default heights and 5 data rows the grid is 315 * 5 + 500 + 125 = 2200 high.
        // The buttons' top uses ten rows whatever the count, so they do not move between small
        // tables.
        l.GridHeight = conRighe ? h1 * (n - 1) + h0 + 125 : h0 + 150;
        l.BottoniTop = conRighe ? m.GridTop + h1 * 10 + h0 + 200 : m.GridTop + h0 + 200;
        l.FormHeight = l.BottoniTop + 2 * m.OKHeight + 150;
    } else {
        // Beyond nine data rows the grid grows with the table until the screen height, less the
        // room for the buttons, stops it; the buttons then follow the grid's real height.
        l.GridHeight = std::min(h1 * (n - 1) + h0 + 100,
                                m.AltezzaSchermo - (m.GridTop + 2 * m.OKHeight + 775));
        l.BottoniTop = m.GridTop + l.GridHeight + 100;
        l.FormHeight = l.BottoniTop + 2 * m.OKHeight;
    }
    // For the 2200 grid above, (2200 - 500 - 95) / 315 rounds to 5 rows in view; with n = 6 that
    // needs no scroll bar. The test on h1 also prevents a division by zero.
    const int32_t visibili =
        conRighe && h1 > 0 ? int32_t(core::RoundHalfEven(double(l.GridHeight - h0 - 95) / h1)) : 1;
    l.ScrollBar = n > visibili + 1 ? 250 : 0;

    const int32_t c = m.LarghezzaColonne;
    const int32_t b = m.LarghezzaBottoni + 600;
    if (c + 110 + l.ScrollBar < b) {
        l.GridLeft = (b - m.GridWidth) / 2;
        l.CancelLeft = b - m.OKWidth - 200;
        l.FormWidth = b;
    } else {
        l.GridLeft = m.SaveAsTextLeft;
        l.CancelLeft = m.GridWidth - m.OKWidth + 50;
        l.FormWidth = m.GridWidth + 300;
    }
    l.GridWidth = c + 110 + l.ScrollBar;

    l.OKLeft = 100;
    l.SaveAsTextLeft = l.OKLeft + m.OKWidth + Gap;
    l.SaveAsPDFLeft = l.SaveAsTextLeft + saveTextWidth + Gap;
    l.SaveAsRTFLeft = l.SaveAsPDFLeft + savePDFWidth + Gap;

    l.FrameWidth = std::max(l.GridWidth / 2 - 50, m.LarghezzaMinimaFrame);
    l.DetectorsLeft = l.GridLeft;
    l.ToleranceLeft = l.DetectorsLeft + l.FrameWidth + 100;
    // Widens the window when the right-hand frame would otherwise pass its edge; it never narrows
    // it.
    l.FormWidth = std::max(l.FormWidth, l.ToleranceLeft + l.FrameWidth + 100);
    return l;
}

} // namespace sweep
