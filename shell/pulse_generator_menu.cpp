/*
 * Opens the pulse-generator window in the way the current tab calls for: after a link and model
 * check in the Sweep tab, with the measure's header loaded first in the archive, and directly in
 * the Analyzer, Manual and Click tabs. A second call returns at once while the window's open flag
 * is set.
 */
#include "shell/pulse_generator_menu.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "link/identification.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"

namespace shell {

namespace {

/// The Sweep tab has no link of its own: the window's changes need one to a TQ70.
bool ApriLinkTQ70() {
    // Both false returns close the port first, so the caller has nothing to undo; on true the port
    // stays open for the window.
    if (!rxlink::ApriLinkRx(true)) {
        rxlink::ChiudiPortaRx();
        return false;
    }
    rxlink::LeggiIDNRx(core::mainwin::Window());
    if (core::g::IdentitaRxRec.ModelloTQ70 != core::True) {
        // Closed before the notice, so that no later open finds the port still held.
        rxlink::ChiudiPortaRx();
        platform::dialogs().MsgBox("Pulse Generator available only with TQ70",
                                   platform::MsgButtons::OK, platform::MsgIcon::Information,
                                   core::g::TitoloProgramma, core::mainwin::Window());
        return false;
    }
    return true;
}

void MostraMisuraInArchivio() {
    // A reference, so the trimmed name is stored back in the options record before the path is
    // built from it.
    auto& nome = core::g::ParStandRec.NomeMisura;
    nome = core::Trim(nome);
    const QString cartella = core::DetDirMeasSweep();
    // The folder is joined to the file name with no separator, so it must bring its own trailing
    // slash. The name's extension is replaced by .ZEH.
    core::CaricaHeaderSweep(core::g::DirBase + "Sweep/" + cartella +
                            core::DetNomeFileSenzaExt(nome) + ".ZEH");
    settings::MostraFrmGenPulTQ7(true);
    // The window above is modal, so this runs only once the operator has closed it.
    core::RipristinaParVisDaCopia();
}

} // namespace

void MNUPulseGeneratorTQ70Click() {
    if (settings::FinestraGenPulAperta != core::False)
        return;
    // Read once, so the test at the end concerns the same tab that chose the branch.
    const int16_t tab = core::mainwin::CurrentTab();
    switch (tab) {
    case core::mainwin::TabSweep:
        if (!ApriLinkTQ70())
            return;
        settings::MostraFrmGenPulTQ7(false);
        break;
    case core::mainwin::TabAnalyzer:
    case core::mainwin::TabManual:
    case core::mainwin::TabClick:
        settings::MostraFrmGenPulTQ7(false);
        break;
    case core::mainwin::TabSweepsArchive:
        MostraMisuraInArchivio();
        break;
    default:
        return;
    }
    if (tab == core::mainwin::TabManual) {
        // Starting a QTimer that is already running restarts its interval, so the next reading is
        // counted from here.
        if (QTimer* lettura = settings::mw::TimerLoopRead())
            lettura->start();
    }
}

} // namespace shell
