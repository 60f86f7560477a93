/*
 * Turns the clicks of a two-step test's buttons into shared flags that the waiting and measuring
 * code reads. Resuming blocks inside `AttendiInputTableMast` until its wait is over, while Pause,
 * Stop and Abort only set state and adjust the window. The buttons have to be registered before
 * `CollegaControlliMastTable` runs, because it looks them up at that moment.
 */
#include "masttable/two_step/run_buttons.h"

#include "core/globals.h"
#include "graph/sweep_view_controls.h"
#include "link/main_window_controls.h"
#include "link/usb_selection.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/tcp_link.h"
#include "masttable/main_window_controls.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/two_step/second_step.h"
#include "platform/dialogs.h"
#include "platform/xp_button.h"
#include "settings/main_window_state.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/run/pause_resume.h"
#include "sweep/run/run_state.h"

namespace masttable {

namespace {

using core::False;
using core::True;

bool Si(const QString& domanda) {
    return platform::dialogs().MsgBox(domanda, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation,
                                      QString()) == platform::MsgResult::Yes;
}

// State 2 makes `AttendiInputTableMast` try the saved progress before it asks for a new list, so
// the state and the restart flag have to be set before that call.
void Riprendi(int16_t daInizio) {
    sweep::DeterminaDetOriginaliMT();
    RipartiDaInizioMT = daInizio;
    settings::StatoStep2MT = 2;
    sweep::SweepAppenaFinito = true;
    AttendiInputTableMast();
}

void DisabilitaPausaStop() {
    for (QWidget* b : {rxlink::mw::CMBPauseMT(), rxlink::mw::CMBStopMT()})
        if (b != nullptr)
            b->setEnabled(false);
}

// A null handle, or a widget that is not an `XPButton`, is skipped. The button is also the
// connection's context, so the connection ends with it.
template <class Handle> void Collega(const Handle& handle, void (*click)()) {
    if (auto* b = qobject_cast<XPButton*>(handle()))
        QObject::connect(b, &XPButton::Click, b, click);
}

} // namespace

void CMBMeasIncClick() {
    AsseTcpMT = -1;
    if (Si(QStringLiteral("        The test was not finished\rWould you like to resume and "
                          "complete it?"))) {
        Riprendi(False);
        return;
    }
    // Reached only after a No to resuming; a second No starts nothing and leaves the test
    // unfinished.
    if (Si(QStringLiteral("Would you like to restart it from the beginning?")))
        Riprendi(True);
}

void CMBPauseMTClick() {
    DisabilitaPausaStop();
    auto* pausa = qobject_cast<XPButton*>(rxlink::mw::CMBPauseMT());
    // One button serves both ways: `PausaMT` decides, and the caption names what the next click
    // will do.
    if (PausaMT == True) {
        PausaMT = False;
        if (pausa != nullptr)
            pausa->setText(QStringLiteral("Pause"));
    } else {
        PausaMT = True;
        if (pausa != nullptr)
            pausa->setText(QStringLiteral("Resume"));
    }
}

void CMBStopMTClick() {
    DisabilitaPausaStop();
    // `PausaMT` stays as it is, since a pause also ends on Stop.
    StopMT = True;
}

void CMBAbortClick() {
    sweep::StatoPausaSweep = sweep::PausaNessuna;
    for (QWidget* b : {rxlink::mw::CMBStopMT(), rxlink::mw::CMBPauseMT()})
        if (b != nullptr)
            b->hide();
    ControllaChiusuraFrmTableMast();
    core::g::AbortRx = True;
    rxlink::SceltaUSBRx.clear();
}

void CollegaControlliMastTable() {
    Collega(graph::mw::CMBMeasInc, CMBMeasIncClick);
    Collega(rxlink::mw::CMBPauseMT, CMBPauseMTClick);
    Collega(rxlink::mw::CMBStopMT, CMBStopMTClick);
    Collega(mw::CMBAbort, CMBAbortClick);
}

} // namespace masttable
