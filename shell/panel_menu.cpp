#include "shell/panel_menu.h"

#include "core/globals.h"
#include "core/menu_icons.h"
#include "core/panel_commands.h"
#include "shell/main_form.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace shell {

namespace {

enum Tab { SweepsArchive = 0, Sweep = 1, Analyzer = 2, Manual = 3 };

QAction* menuItem(MainForm& form, const char* name, const QString& caption) {
    auto* action = new QAction(form.MNUFile());
    action->setObjectName(name);
    core::SetMenuCaption(*action, caption);
    form.MNUFile()->addAction(action);
    return action;
}

} // namespace

void CreaMenuPannelli(MainForm& form) {
    QAction* open = menuItem(form, "MNUOpenPanel", QStringLiteral("Open Panel|#s_Key2"));
    QAction* save = menuItem(form, "MNUSavePanel", QStringLiteral("Save Panel|#s_Key4"));
    QObject::connect(open, &QAction::triggered, &form, [&form] { MNUOpenPanelClick(form); });
    QObject::connect(save, &QAction::triggered, &form, [&form] { MNUSavePanelClick(form); });
}

void MNUOpenPanelClick(MainForm& form) {
    switch (form.SSTabMode()->currentIndex()) {
    case SweepsArchive:
    case Sweep:
    case Manual:
        core::RichiamafinestraCarica(&form);
        break;
    case Analyzer:
        core::g::RichiestaCaricaPannello = core::True;
        break;
    default:
        break;
    }
}

void MNUSavePanelClick(MainForm& form) {
    switch (form.SSTabMode()->currentIndex()) {
    case SweepsArchive:
    case Sweep:
    case Manual:
        core::RiciamafinestraSalva(&form);
        break;
    case Analyzer:
        core::g::RichiestaSalvaPannello = core::True;
        break;
    default:
        break;
    }
}

} // namespace shell
