/*
 * Fills the tables of functions through which the settings, the core and the mode code call upward
 * to the main window, its notice and the keypad. The entries run later, and those written as
 * lambdas look up the main window at that moment.
 */
#include "shell/install_calls.h"

#include "core/keypad.h"
#include "core/main_window.h"
#include "core/upper_hooks.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/upper_calls.h"
#include "shell/command_switches.h"
#include "shell/frm_msgbox.h"
#include "shell/keypad/frm_keyboard.h"
#include "shell/main_controls.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

namespace shell {

void InstallCalls() {
    settings::UpperCalls& settingsCalls = settings::upperCalls();
    settingsCalls.MostraMsgBox = [](const QString& testo, int32_t durataMs, int16_t dimCar) {
        TestoMsgBox = testo;
        DurataMsgBox = static_cast<float>(durataMs);
        DimCarMsgBox = dimCar;
        ShowFRMMsgBox(core::mainwin::Window());
    };
    settingsCalls.ColoraControlLimit = [](int16_t indice) {
        if (QWidget* finestra = core::mainwin::Window())
            ColoraControlLimit(*finestra, indice);
    };
    settingsCalls.VisCHKAutoSaveReport = VisCHKAutoSaveReport;

    // Static because the core is given its address and may use it after this function returns.
    static OnScreenKeypad keypad;
    core::setKeypad(&keypad);
    modeCalls().ChiudiFrmGenPulTQ7 = settings::ChiudiFrmGenPulTQ7;

    core::upperHooks().SetUndoEnabled = [](bool enabled) {
        // Without a main window or a control of that name the call has no effect.
        if (QWidget* window = core::mainwin::Window())
            if (QWidget* undo = FindControl(*window, "CMBUndo"))
                undo->setEnabled(enabled);
    };
}

} // namespace shell
