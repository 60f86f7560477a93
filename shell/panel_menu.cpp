/*
 * Routes the two panel commands by the tab in front: most tabs call the load or save window
 * directly, while the Analyzer branch just sets a flag in the globals. Every path, an unknown tab
 * included, ends by refreshing the main window's caption.
 */
#include "shell/panel_menu.h"

#include "core/globals.h"
#include "core/panel_commands.h"
#include "settings/controls/common_panel.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/menus/menu_hooks.h"

#include <QAction>
#include <QTabWidget>

namespace shell {

namespace {

// The values are page indexes of SSTabMode, so they must follow the order of its tabs.
enum Tab { SweepsArchive = 0, Sweep = 1, Analyzer = 2, Manual = 3 };

} // namespace

void CreaMenuPannelli(MainForm& form) {
    QAction* open = FindControl<QAction>(form, "MNUOpenPanel");
    QAction* save = FindControl<QAction>(form, "MNUSavePanel");
    // The form is also the context object, so Qt drops both connections with it and the captured
    // reference is not used after its end.
    QObject::connect(open, &QAction::triggered, &form, [&form] { MNUOpenPanelClick(form); });
    QObject::connect(save, &QAction::triggered, &form, [&form] { MNUSavePanelClick(form); });
}

void MNUOpenPanelClick(MainForm& form) {
    switch (form.SSTabMode()->currentIndex()) {
    case SweepsArchive:
    case Sweep:
        core::RichiamafinestraCarica(&form);
        // Runs after the load call has returned; the Manual branch has no such step.
        settings::VisualizzaParComuni(true);
        break;
    case Manual:
        RiattivaLetturaManuale();
        core::RichiamafinestraCarica(&form);
        break;
    case Analyzer:
        // No window opens here, so the caption refresh below runs before this request has been
        // served.
        core::g::RichiestaCaricaPannello = core::True;
        break;
    default:
        break;
    }
    // The caption shows the panel's name.
    settings::AggiornaCaptionMainForm();
}

void MNUSavePanelClick(MainForm& form) {
    switch (form.SSTabMode()->currentIndex()) {
    case SweepsArchive:
    case Sweep:
        core::RiciamafinestraSalva(&form);
        break;
    case Manual:
        RiattivaLetturaManuale();
        core::RiciamafinestraSalva(&form);
        break;
    case Analyzer:
        core::g::RichiestaSalvaPannello = core::True;
        break;
    default:
        break;
    }
    // The caption shows the panel's name.
    settings::AggiornaCaptionMainForm();
}

} // namespace shell
