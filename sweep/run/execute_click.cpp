/*
 * Serves the one button that both starts and stops a sweep, with its caption telling which. Each
 * press first resets shared state, then either starts a run or takes the stop branch. Stopping
 * does not end the run directly: it leaves a request in StopSweepRichiesto for the run to find.
 */
#include "sweep/run/execute_click.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/sweep_zoom.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/upper_calls.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/main_window_controls.h"
#include "sweep/run/pause_resume.h"
#include "sweep/run/run_state.h"
#include "sweep/run/sweep_run.h"

namespace sweep {

namespace {

using core::False;
using core::True;

/// What every press does first, the Stop press included.
void TestaClick() {
    if (settings::FinestraGenPulAperta != False)
        settings::ChiudiFrmGenPulTQ7();
    if (platform::PictureBox* grafico = graph::mw::MainPict())
        grafico->setCursor(Qt::ArrowCursor);
    core::g::StatoZoomSweep.FattoreZoom = 1.0f;
    core::g::StatoZoomSweep.MisuraZoomata = False;
    if (QWidget* stato = mw::LBSweep())
        stato->setProperty("Caption", QString());
    rxlink::AvvisoFTD2XXMostrato = False;
    // Disabled from here on, so that a second press cannot come in while this one is being served.
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(false);
    // Whatever an earlier exchange gave up on, this press starts afresh.
    core::g::AbortRx = False;
}

/// The press while a run waits: the run sees the request at its next wait.
void RamoStop() {
    NascondiCMBPauseSweep(LarghezzaCMBExecuteSalvata);
    StatoPausaSweep = 0;
    rxlink::Delay(0.1f);
    rxlink::AbortSweepRx(core::mainwin::Window());
    // The caption is what the click handler tests, so putting it back makes the next press a start
    // again.
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setText(QStringLiteral("Execute"));
    StopSweepRichiesto = True;
    if (const auto& chiudi = settings::upperCalls().ControllaChiusuraFrmTableMast)
        chiudi();
}

} // namespace

void CMBExecuteSweepClick() {
    StatoRunSweep run;
    // The time is taken before TestaClick, so anything that takes time there, such as closing the
    // pulse generator window, counts as after the click.
    run.TempoClick = OraSweep();
    TestaClick();
    const XPButton* esegui = scantab::mw::CMBExecuteSweep();
    // Any caption other than exactly "Execute" means stop, so changing this text here requires the
    // same change in RamoStop. Without a button the press counts as a start.
    if (esegui && esegui->text() != QStringLiteral("Execute")) {
        RamoStop();
        return;
    }
    EseguiSweep(run);
}

void CollegaControlliSweep() {
    // The button is both sender and context, so the connection ends with it; a second call would
    // make one press run the handler twice.
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        QObject::connect(esegui, &XPButton::Click, esegui, [] { CMBExecuteSweepClick(); });
    CollegaCMBPauseSweep();
}

} // namespace sweep
