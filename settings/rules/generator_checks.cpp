/*
 * Decides from the mode tab and the identity record whether the generator frame may be used,
 * applies the TQ70 display choice, and forces a start/stop pair into its ranges. The tab is judged
 * first, and the receiver model counts just on the Analyzer and Manual tabs. Where a model is
 * refused for want of a generator, the stored RF output and tracking are cleared too, so record
 * and controls agree.
 */
#include "settings/rules/generator_checks.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "link/setting_commands.h"
#include "platform/dialogs.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/working_panel.h"

#include <QAbstractButton>
#include <QAction>

namespace settings {

namespace {

using core::False;
using core::True;

void AbilitaFrameGen(bool abilita) {
    SetEnabled(mw::FRMGenerator(), abilita);
}

int16_t FrameGenNonUsabile() {
    AbilitaFrameGen(false);
    DisabControlFrameGen();
    return False;
}

/// Switches the option off through its control, whose own handler then stores and queues it.
void switchOff(QAbstractButton* opzione) {
    if (opzione != nullptr)
        opzione->setChecked(false);
}

/// A model without a generator: RF output and tracking go off in the record and the controls.
int16_t GeneratoreAssente() {
    auto& par = core::g::ParComuniRec;
    FrameGenNonUsabile();
    // The record is cleared here as well as through the button: a missing or already unchecked
    // button raises no change, and its handler would then store nothing.
    par.UscitaRF = 0;
    switchOff(mw::OptRFOut());
    par.Tracking = 0;
    switchOff(mw::OptTracking());
    return False;
}

int16_t ControllaImpGenAnMa() {
    const auto& id = core::g::IdentitaRxRec;
    // OEM receivers are settled before the model and front end are looked at. Type 3 may use the
    // generator; types 1 and 2, or OEM60 with another type, may not.
    if (id.OEM60 != 0 || (id.TipoOEM >= 1 && id.TipoOEM <= 3)) {
        if (id.TipoOEM != 3)
            return FrameGenNonUsabile();
        AbilitaFrameGen(true);
        return True;
    }
    if (id.ModelloLT52 != 0 || id.ModelloTQ60 != 0)
        return GeneratoreAssente();
    // Front end 1 answers False but leaves frame, record and controls as they are.
    if (id.FrontEnd == 1)
        return False;
    if ((id.FrontEnd == 2 || id.FrontEnd == 3) && id.VarianteF == 0)
        return GeneratoreAssente();
    AbilitaFrameGen(true);
    return True;
}

} // namespace

int16_t ControllaImpGen() {
    switch (CurrentTab()) {
    case TabSweepsArchive:
        return FrameGenNonUsabile();
    case TabSweep:
        AbilitaFrameGen(true);
        return True;
    case TabAnalyzer:
    case TabManual:
        return ControllaImpGenAnMa();
    default:
        return False;
    }
}

void ControllaVentolaDisplay() {
    auto& par = core::g::ParComuniRec;
    if (core::g::IdentitaRxRec.ModelloTQ70 != 0) {
        rxlink::ImpostaDisplayRx(core::mainwin::Window(), par.PreAmpTQ70);
        return;
    }
    // Resetting the stored 1 to 0 below and saving it keeps the message from coming back at the
    // next sweep.
    if (par.PreAmpTQ70 != 1)
        return;
    platform::dialogs().MsgBox(QStringLiteral("Display shutdown available only with TQ70"),
                               platform::MsgButtons::OK, platform::MsgIcon::Information,
                               core::g::TitoloProgramma, core::mainwin::Window());
    par.PreAmpTQ70 = 0;
    if (QAction* voce = mw::MNUPreAmpTQ70(rxlink::mw::VoceDisplayTQ70))
        voce->setChecked(false);
    SalvaPannelloLavoro();
}

void CoontrolloSSFreq(double& start, double& stop, double startMin, double startMax, double stopMin,
                      double stopMax) {
    // A replayed stream carries the recorded receiver's frequencies.
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return;
    if (start < startMin || start > startMax)
        start = startMin;
    if (stop < stopMin || stop > stopMax)
        stop = stopMax;
    // An equal pair counts as reversed. With both ranges 9 to 30, start 20 and stop 10 each pass
    // alone, yet the pair becomes 9 and 30.
    if (stop <= start) {
        start = startMin;
        stop = stopMax;
    }
}

} // namespace settings
