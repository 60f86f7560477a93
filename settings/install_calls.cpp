/*
 * Connects the layers at start-up by filling call tables of the link, the core and the settings,
 * so that lower layers reach these routines without including them.
 */
#include "settings/install_calls.h"

#include "core/upper_hooks.h"
#include "link/identification.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/data_log_check.h"
#include "settings/rules/sweep_detectors.h"
#include "settings/upper_calls.h"

namespace settings {

void InstallCalls() {
    // The inner call is the settings routine of the same name, not this hook, so it does not
    // recurse.
    rxlink::AzzeraCodaImpRx = [] {
        AzzeraCodaImpRx();
        RichiestaImpIniziale = 0;
    };
    rxlink::statusHooks().AlzaRichiestaImpIniziale = [] { RichiestaImpIniziale = -1; };
    rxlink::identificationHooks().AzzeraClickFreq30P = [] { OrigineCattura = OrigineNormale; };
    // The lock is read at each call, not once at installation.
    core::upperHooks().SelTuttiDetSweep = [] { SelTuttiDetSweep(SweepLockTicked()); };
    upperCalls().ControllaTimeLoopDataLogManual = ControllaTimeLoopDataLogManual;
    upperCalls().AzzeraOptGenPulseTQ = AzzeraOptGenPulseTQ;
    upperCalls().FrmGenPulTQ7Mostrata = FrmGenPulTQ7Mostrata;
    InstallaFormeMinimeCampi();
}

} // namespace settings
