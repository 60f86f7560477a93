/*
 * Runs one menu command that acts by the current tab: it either queues the start of a recording,
 * which the recorder carries out later, or opens the window on the stored measures. Both ways set
 * PercorsoMisuraWF from NomeWFAperto first.
 */
#include "waterfall/open_waterfall.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "settings/queue/pending_queue.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/recorder.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/level_window.h"
#include "waterfall/window/window_life.h"

namespace waterfall {

void MNUWaterfallClick() {
    core::ParStandRec& par = core::g::ParStandRec;
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == core::mainwin::TabAnalyzer) {
        // Must come before the name is copied: it trims NomeMisuraWF and asks about replacing an
        // existing file.
        if (ControllaEsistenzaMisuraWF()) {
            par.NomeWFAperto = par.NomeMisuraWF;
            SalvaOpzioniWF();
            PercorsoMisuraWF = PercorsoFileWF(par.NomeWFAperto);
            settings::AccodaImpRx(settings::TabIDParRx.IDParWaterfall, int16_t{1});
            AvvioRegistrazioneInCodaWF = true;
            mw::AbilitaMenuWF(false);
        }
        // Cleared even when the user refuses to replace the file.
        if (XPCheck* hold = mw::ChkHoldWhenDone())
            hold->setChecked(false);
        return;
    }
    if (tab != core::mainwin::TabSweepsArchive)
        return;
    shell::RegistrazioneWFAttiva = core::False;
    PercorsoMisuraWF = PercorsoFileWF(par.NomeWFAperto);
    if (QWidget* principale = core::mainwin::Window())
        principale->hide();
    // No owner is passed, as the main window is hidden; a recording's window is owned by it.
    MostraFrmWaterfall(nullptr);
}

void CollegaMenuWaterfall() {
    QWidget* finestra = core::mainwin::Window();
    if (QAction* voce = mw::MNUWaterfall(); voce != nullptr && finestra != nullptr)
        QObject::connect(voce, &QAction::triggered, finestra, MNUWaterfallClick);
}

} // namespace waterfall
