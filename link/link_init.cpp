/*
 * Hands the core the error display, then runs the installer of the identification sources.
 */
#include "link/link_init.h"

#include "core/upper_hooks.h"
#include "link/error_display.h"
#include "link/identification.h"

namespace rxlink {

void InizializzaHookLink() {
    core::upperHooks().VisualizzaErroreRx = &VisualizzaErroreRx;
    InstallaSorgentiIdentificazioneRx();
}

} // namespace rxlink
