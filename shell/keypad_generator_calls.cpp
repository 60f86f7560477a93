/*
 * Registers the on-screen keypad with the core and points entries of the settings and mode call
 * tables at the pulse-generator window's functions.
 */
#include "shell/keypad_generator_calls.h"

#include "core/keypad.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/upper_calls.h"
#include "shell/keypad/frm_keyboard.h"
#include "shell/mode_calls.h"

namespace shell {

void InstallKeypadAndGeneratorCalls() {
    // Static, as the core is given its address for later use.
    static TastieraSchermo tastiera;
    core::setKeypad(&tastiera);
    settings::upperCalls().AzzeraOptGenPulseTQ = settings::AzzeraOptGenPulseTQ;
    settings::upperCalls().FrmGenPulTQ7Mostrata = settings::FrmGenPulTQ7Mostrata;
    modeCalls().ChiudiFrmGenPulTQ7 = settings::ChiudiFrmGenPulTQ7;
    settings::InstallaFormeMinimeCampi();
}

} // namespace shell
