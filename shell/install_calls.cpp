#include "shell/install_calls.h"

#include "core/upper_hooks.h"
#include "settings/main_window_access.h"
#include "settings/upper_calls.h"
#include "shell/command_switches.h"
#include "shell/frm_msgbox.h"
#include "shell/main_controls.h"
#include "shell/main_visibility.h"

namespace shell {

void InstallCalls() {
    settings::UpperCalls& settingsCalls = settings::upperCalls();
    settingsCalls.MostraMsgBox = [](const QString& testo, int32_t durataMs, int16_t dimCar) {
        TestoMsgBox = testo;
        DurataMsgBox = static_cast<float>(durataMs);
        DimCarMsgBox = dimCar;
        ShowFRMMsgBox(settings::FinestraPrincipale());
    };
    settingsCalls.ColoraControlLimit = [](int16_t indice) {
        if (QWidget* finestra = settings::FinestraPrincipale())
            ColoraControlLimit(*finestra, indice);
    };
    settingsCalls.VisCHKAutoSaveReport = VisCHKAutoSaveReport;

    core::upperHooks().SetUndoEnabled = [](bool enabled) {
        if (QWidget* window = settings::FinestraPrincipale())
            if (QWidget* undo = FindControl(*window, "CMBUndo"))
                undo->setEnabled(enabled);
    };
}

} // namespace shell
