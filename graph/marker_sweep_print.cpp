/*
 * Paints the floating readout controls into the graph picture in a fixed order: leaders, then the
 * box image, then the ticks. The order matters because the pasted box covers what lies beneath it,
 * while the ticks run over the box and must come last. Lines are copied from the controls as
 * ScriviTTTMK left them, so a readout has to be on display beforehand.
 */
#include "graph/marker_sweep_print.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "platform/xp_check.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"

#include <QPainter>

namespace graph {

namespace {

/// The archive view's compare box: ticked, the locked sweep's leaders and ticks are printed too.
const core::mainwin::Control<XPCheck> CHKLock{"CHKLock", core::mainwin::Layer::Graph};

constexpr int LarghezzaStampa = 3;
constexpr int NumDet = 6;

// `colori` is a reference to two sets of six colours, and the offset s (0 or 6) selects the set;
// the array must outlive the block.
struct Blocco {
    int base; ///< 0 the measure, 6 the locked sweep
    const std::array<int32_t, 12>& colori;
};

void Leader(platform::PictureBox& pict, const Blocco& b, int s) {
    for (int k = 0; k < NumDet; ++k) {
        const MarkerLine* l = mw::LineMarkerSweep(b.base + k);
        if (l && !l->isHidden())
            pict.Line(l->X1(), l->Y1(), l->X2(), l->Y2(), b.colori[size_t(s + k)]);
    }
}

void Tacche(platform::PictureBox& pict, const Blocco& b, int s, float decimoBox) {
    for (int k = 0; k < NumDet; ++k) {
        const int n = b.base + k;
        const MarkerLine* l = mw::LineMarkerSweep(n);
        const MarkerLine* tacca = mw::LineDet(n);
        if (!l || l->isHidden() || !tacca)
            continue;
        // The tick takes its length from the bar and starts at the leader's box end. With the
        // leader at 300 and a bar from 4 to 44, a tenth of 10 exceeds 4 and the tick runs from 300
        // to 340, into the box.
        const double d = tacca->X2() - tacca->X1();
        // A tick in the left tenth of the box runs the leader's way, any other the other way.
        const double fine = decimoBox > float(tacca->X1()) ? l->X1() + d : l->X1() - d;
        pict.Line(l->X1(), l->Y1(), fine, l->Y1(), b.colori[size_t(s + k)]);
    }
}

} // namespace

void DisegnaMarkerSweep() {
    platform::PictureBox* pict = mw::MainPict();
    platform::PictureBox* box = mw::PictToolTipText();
    if (!pict || !box || box->isHidden() ||
        !core::SwitchPresente(QStringLiteral("/PRINTMARKERSWEEP")))
        return;
    const int s = settings::ColoriImmagine != 0 ? 6 : 0;
    const XPCheck* lock = CHKLock();
    // The tick box alone is not enough: without a stored sweep drawn, the second set of lines is
    // left out.
    const bool bloccato = lock && lock->isChecked() && shell::SweepLockDisegnato != 0;
    const core::ParStandRec& stand = core::g::ParStandRec;
    const Blocco misura{0, stand.ColoreDetRif};
    const Blocco bloccata{6, stand.ColoreDetConfronto};

    // The locked sweep goes first, so the measure's leaders lie on top where they cross.
    if (bloccato)
        Leader(*pict, bloccata, s);
    Leader(*pict, misura, s);

    // The border is drawn into the box's own picture, so it must be there before Image() is
    // copied.
    box->SetDrawWidth(LarghezzaStampa);
    for (int i = 0; i < mw::LineBorderTTT.count(); ++i) {
        const MarkerLine* bordo = mw::LineBorderTTT(i);
        if (bordo && !bordo->isHidden())
            box->Line(bordo->X1(), bordo->Y1(), bordo->X2(), bordo->Y2(), bordo->BorderColor());
    }
    box->SetDrawWidth(1);
    const QPointF angolo = pict->ToUser(QPointF(box->pos()));
    pict->PaintPicture(box->Image(), angolo.x(), angolo.y(), -1, -1,
                       QPainter::CompositionMode_Source);

    // The graph's own pen width is saved here and put back at the end, since later drawing uses
    // the same picture.
    const int larghezza = pict->DrawWidth();
    pict->SetDrawWidth(LarghezzaStampa);
    const auto decimoBox = float(pict->UserWidth(box->width())) / 10;
    if (bloccato)
        Tacche(*pict, bloccata, s, decimoBox);
    Tacche(*pict, misura, s, decimoBox);
    pict->SetDrawWidth(larghezza);
}

} // namespace graph
