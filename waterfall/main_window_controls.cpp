/*
 * Enables or disables a fixed set of main-window menus, skipping a handle that yields no menu.
 */
#include "waterfall/main_window_controls.h"

namespace waterfall::mw {

void AbilitaMenuWF(bool abilita) {
    for (const auto* handle : {&MNUTools, &MNUFile, &MNUOptions})
        if (QMenu* menu = (*handle)()) {
            menu->setEnabled(abilita);
            menu->menuAction()->setEnabled(abilita);
        }
}

} // namespace waterfall::mw
