/*
 * Opens the Sub Range window over the main window, puts the main window back when it closes, and
 * passes limit changes and graph picks to it while it is open. The opener saves the detector
 * list's enabled state and sets `FinestraSRAperta`; `RipristinaMainWindow` relies on both, so its
 * full restore runs only after an opening. Controls of the main window are tested for null before
 * use, and the window itself is found through `FinestraGridSR`.
 */
#include "subrange/window/open_close.h"

#include "archive/main_window_controls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/sweep_points.h"
#include "graph/sweep_view_controls.h"
#include "link/child_window.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "subrange/window/frm_grid_sr.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/main_window_controls.h"
#include "tables/sub_range_window.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace subrange {

namespace {

// A menu's entry in its parent menu or bar is a separate action, so both are switched together.
void abilita(QMenu* menu, bool si) {
    if (menu != nullptr) {
        menu->setEnabled(si);
        menu->menuAction()->setEnabled(si);
    }
}

void mostra(QWidget* w, bool si) {
    if (w != nullptr)
        w->setVisible(si);
}

} // namespace

void MNUMakeTabSubRangeClick() {
    // Emptied before the tests below, so this happens even when no window opens.
    core::g::SubRangeRec = {};
    core::g::FreqTabMTRec = {};
    QWidget* finestra = core::mainwin::Window();
    if (finestra == nullptr || core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive)
        return;
    // An open window is only raised. Going on would save the detector list's state a second time,
    // after it had been enabled here, and lose the original one.
    if (FrmGridSR* aperta = FinestraGridSR()) {
        aperta->raise();
        return;
    }
    XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    mostra(picchi, false);
    mostra(graph::mw::TBNumOFPeaks(), false);
    mostra(graph::mw::CMBFileTable(), false);
    if (picchi != nullptr)
        picchi->setChecked(false);
    if (XPCombo* det = tables::mw::CBXDetectorMeasSweep()) {
        // Saved before the list is enabled, or the closing would always give back true.
        StatoCBXDetectorSalvato = det->isEnabled();
        det->setEnabled(true);
    }
    if (XPFrame* multi = graph::mw::FRMMultiMarker())
        multi->setTitle(QStringLiteral("Highest Peaks"));
    rxlink::FinestraOpzioniAperta = core::True;
    core::g::FlagChiusuraForm = core::True;
    FinestraSRAperta = true;
    core::g::MultiMKTab.InsFreqDaGrafSR = core::True;
    auto* f = new FrmGridSR(finestra);
    f->setWindowFlag(Qt::Window);
    f->show();
    abilita(tables::mw::MNUTools(), false);
}

void RipristinaMainWindow() {
    rxlink::FinestraOpzioniAperta = core::False;
    core::g::FlagChiusuraForm = core::True;
    core::g::MultiMKTab.InsFreqDaGrafSR = core::False;
    // The three flags above are reset on every call; what follows undoes the opener and needs the
    // state it saved.
    if (!FinestraSRAperta)
        return;
    abilita(tables::mw::MNUTools(), true);
    abilita(tables::mw::MNUFile(), true);
    abilita(tables::mw::MNUOptions(), true);
    mostra(tables::mw::CHKShowHighestPeaks(), true);
    mostra(graph::mw::TBNumOFPeaks(), true);
    mostra(graph::mw::CMBFileTable(), true);
    if (XPCombo* det = tables::mw::CBXDetectorMeasSweep())
        det->setEnabled(StatoCBXDetectorSalvato);
    if (XPFrame* multi = graph::mw::FRMMultiMarker())
        multi->setTitle(QStringLiteral("Multi Marker"));
    platform::PictureBox* pict = graph::mw::MainPict();
    platform::PictureBox* copia = archive::mw::PictBandeSR(1);
    // The saved image goes back only if it still has the graph's size, so a copy of another size
    // is never painted over it. Source mode replaces the pixels instead of blending them with
    // those already there.
    if (pict != nullptr && copia != nullptr && copia->Image().size() == pict->Image().size()) {
        pict->PaintPicture(copia->Image(), pict->ScaleLeft(), pict->ScaleTop(), -1, -1,
                           QPainter::CompositionMode_Source);
        pict->Refresh();
    }
    // Cleared last; a further call then stops at the test above.
    FinestraSRAperta = false;
}

void AggiornaFrmGridSR(int16_t riga) {
    FrmGridSR* f = FinestraGridSR();
    if (f == nullptr || riga != 0)
        return;
    const bool on = core::g::ParComuniRec.LimitOn[0] == 1;
    f->FraLimitSR->setVisible(on);
    f->AggiornaLimite();
    QPalette p = f->LBMargin->palette();
    // The heading stays visible and turns grey while the first limit is off, whereas the limit
    // frame is hidden.
    p.setColor(QPalette::WindowText,
               on ? f->palette().color(QPalette::ButtonText) : QColor(128, 128, 128));
    f->LBMargin->setPalette(p);
    const XPCombo* limite = settings::mw::ComboLimit(0);
    const QString testo = limite != nullptr ? limite->currentText() : QString();
    if (auto* l = qobject_cast<QLabel*>(f->LBLimSR))
        l->setText(testo);
    else
        f->LBLimSR->setProperty("Caption", testo);
}

void PickGraficoSR() {
    FrmGridSR* f = FinestraGridSR();
    if (f == nullptr || !FinestraSRAperta || tables::EditorAperto() != nullptr)
        return;
    // The interval is set each time because the tick handler puts it back to 0. Starting a running
    // timer restarts it, so picks in quick succession end in a single tick.
    f->TimerInsFreqGraf->setInterval(10);
    f->TimerInsFreqGraf->start();
}

} // namespace subrange
