/*
 * Brings the RF-output and tracking settings in line with the identity record, first in the shared
 * parameter record and then in the options that show them. AllineaGeneratoreSweep goes by the OEM
 * edition and model, AllineaFrontEndSweep by the front-end number, and only the second can put a
 * question to the operator and return a refusal. Options and frame are looked up when needed and
 * skipped when null, so the records are corrected even without the controls.
 */
#include "sweep/checks/generator_settings.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "link/lt52_replies.h"
#include "platform/dialogs.h"
#include "platform/xp_frame.h"
#include "platform/xp_option.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "sweep/checks/check_messages.h"

#include <QSignalBlocker>

namespace sweep {

namespace {

using core::True;

constexpr int16_t TipoJN55F = 3;

// The records are written here already: the options only show them, without their handlers.
void Mostra(XPOption* opzione, int16_t valore) {
    if (!opzione)
        return;
    const QSignalBlocker blocco(opzione);
    // Only 1 counts as on; any other stored value shows the option as off.
    opzione->setChecked(valore == 1);
}

void AbilitaGeneratore(bool abilitato) {
    if (XPFrame* frame = settings::mw::FRMGenerator())
        frame->setEnabled(abilitato);
}

void SpegniGeneratore() {
    AbilitaGeneratore(false);
    settings::DisabControlFrameGen();
}

} // namespace

void AllineaGeneratoreSweep() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    core::ParComuniRec& par = core::g::ParComuniRec;
    if (id.OEM60 == True || id.TipoOEM >= 1 || id.ModelloTQ60 == True) {
        // Type 3 also passes the TipoOEM >= 1 test, so it has to be taken out here, before the
        // switch-off; its stored settings stay as they are.
        if (id.TipoOEM == TipoJN55F) {
            AbilitaGeneratore(true);
            return;
        }
        par.UscitaRF = 0;
        par.Tracking = 0;
        Mostra(scantab::mw::OptRFOut(), 0);
        Mostra(scantab::mw::OptTracking(), 0);
        SpegniGeneratore();
        return;
    }
    // Tracking is neither written nor shown again on this path.
    Mostra(scantab::mw::OptRFOut(), par.UscitaRF);
    AbilitaGeneratore(true);
}

bool AllineaFrontEndSweep() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    core::ParComuniRec& par = core::g::ParComuniRec;
    XPOption* tracking = scantab::mw::OptTracking();
    switch (id.FrontEnd) {
    case 1:
    case 3:
        if (par.UscitaRF != 1)
            return true;
        // Set before the question is asked: after Cancel tracking stays 1 and only the option is
        // unlocked again, while after OK the option stays locked.
        par.Tracking = 1;
        Mostra(tracking, 1);
        if (tracking)
            tracking->setEnabled(false);
        if (platform::dialogs().MsgBox(rxlink::DetMsgRFOutZF27(), platform::MsgButtons::OKCancel,
                                       platform::MsgIcon::Information,
                                       QString()) == platform::MsgResult::Cancel) {
            if (tracking)
                tracking->setEnabled(true);
            return false;
        }
        return true;
    case 2:
        if (id.VarianteF == True) {
            AbilitaGeneratore(true);
            return true;
        }
        // The message appears only if tracking was on; an active RF output is dropped without one.
        if (par.Tracking == 1) {
            MessaggioControllo(QStringLiteral("Tracking not available"),
                               platform::MsgIcon::Information);
            par.Tracking = 0;
            Mostra(tracking, 0);
        }
        if (par.UscitaRF == 1) {
            par.UscitaRF = 0;
            Mostra(scantab::mw::OptRFOut(), 0);
        }
        SpegniGeneratore();
        return true;
    default:
        return true;
    }
}

} // namespace sweep
