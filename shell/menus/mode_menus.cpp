/*
 * Sets which menu commands are available on entering the Sweeps Archive or the Click tab. Each
 * public function walks its own constant table of name, index and enabled state, applies each row
 * to the main window's menus, then hides three of the TQ70 items. Items outside the tables keep
 * the state they had. Both tables list the same 26 items in the same order, so entering one tab
 * overwrites all that the other's table set.
 */
#include "shell/menus/mode_menus.h"

#include "shell/main_controls.h"

#include <QAction>
#include <QMenu>

namespace shell {

namespace {

// One table row. An indice of -1 goes with a name that stands for a single item; 0 and up pick one
// of several items sharing a name, such as MNUZoomMode 0 and 1.
struct Stato {
    const char* nome;
    int indice;
    bool abilitata;
};

/// A top menu is a QMenu, an item a QAction.
void abilita(const Stato& s) {
    // The action is looked up first, by name and index; only when there is none is the name tried
    // as a menu, without the index. A name found as neither is skipped silently.
    if (QAction* voce = WindowControl<QAction>(s.nome, s.indice)) {
        voce->setEnabled(s.abilitata);
    } else if (auto* menu = WindowControl<QMenu>(s.nome)) {
        menu->setEnabled(s.abilitata);
        // The title in the menu bar belongs to the menu's action, so its state is set along with
        // the widget's.
        menu->menuAction()->setEnabled(s.abilitata);
    }
}

// Changes visibility only; the enabled state set by abilita stays as it is.
void mostra(const char* nome, int indice, bool visibile) {
    if (QAction* voce = WindowControl<QAction>(nome, indice))
        voce->setVisible(visibile);
}

// Item 1 is left out and keeps its visibility; items 2 and 3 are hidden whatever the argument,
// which decides item 0 alone.
void nascondiTQ70(bool primaVisibile) {
    mostra("MNUPreAmpTQ70", 0, primaVisibile);
    mostra("MNUPreAmpTQ70", 2, false);
    mostra("MNUPreAmpTQ70", 3, false);
}

} // namespace

void ImpostaMenuSweepsArchive() {
    static constexpr Stato stati[] = {{"MNUSavePanel", -1, true},
                                      {"MNUSaveImage", -1, true},
                                      {"MNUSsaveClipboard", -1, true},
                                      {"MNUAutoSaveReport", -1, true},
                                      {"MNUOpenPanel", -1, false},
                                      {"MNURemoteLink", -1, true},
                                      {"MNUInsertionLoss", -1, false},
                                      {"mnuScrollSize", -1, true},
                                      {"MNUZoomMode", 0, true},
                                      {"MNUZoomMode", 1, true},
                                      {"MNUOverwriteWarning", -1, true},
                                      {"MNUorderForDate", -1, true},
                                      {"MNUCheckSweepArchiveSize", -1, true},
                                      {"MNUZF27OpMet", -1, true},
                                      {"MNUPreAmpTQ70", 0, false},
                                      {"MNUPreAmpTQ70", 1, false},
                                      {"MNUPreAmpTQ70", 2, false},
                                      {"MNUPreAmpTQ70", 3, false},
                                      {"MNUTools", -1, true},
                                      {"MNUMakeLimits", -1, true},
                                      {"MNUMakeFactors", -1, true},
                                      {"MNUMakeTabFreq", -1, true},
                                      {"MNUMakeTabSubRange", -1, true},
                                      {"MNUMastTableAnMa", -1, false},
                                      {"mnuHeaderTitle", -1, true},
                                      {"mnuTestComment", -1, true}};
    for (const Stato& s : stati)
        abilita(s);
    // With false, items 0, 2 and 3 disappear, while item 1 is only disabled by its row above.
    nascondiTQ70(false);
}

void ImpostaMenuClick() {
    // A row added here needs its twin in the Sweeps Archive table, or the state set on this tab
    // could outlast a change to that one. MNUTools stays enabled so that Header Title can be
    // reached in its menu.
    static constexpr Stato stati[] = {{"MNUSavePanel", -1, false},
                                      {"MNUSaveImage", -1, false},
                                      {"MNUSsaveClipboard", -1, false},
                                      {"MNUAutoSaveReport", -1, false},
                                      {"MNUOpenPanel", -1, false},
                                      {"MNURemoteLink", -1, true},
                                      {"MNUInsertionLoss", -1, false},
                                      {"mnuScrollSize", -1, false},
                                      {"MNUZoomMode", 0, false},
                                      {"MNUZoomMode", 1, false},
                                      {"MNUOverwriteWarning", -1, false},
                                      {"MNUorderForDate", -1, true},
                                      {"MNUCheckSweepArchiveSize", -1, false},
                                      {"MNUZF27OpMet", -1, false},
                                      {"MNUPreAmpTQ70", 0, false},
                                      {"MNUPreAmpTQ70", 1, false},
                                      {"MNUPreAmpTQ70", 2, false},
                                      {"MNUPreAmpTQ70", 3, false},
                                      {"MNUTools", -1, true},
                                      {"MNUMakeLimits", -1, false},
                                      {"MNUMakeFactors", -1, false},
                                      {"MNUMakeTabFreq", -1, false},
                                      {"MNUMakeTabSubRange", -1, false},
                                      {"MNUMastTableAnMa", -1, false},
                                      {"mnuHeaderTitle", -1, true},
                                      {"mnuTestComment", -1, false}};
    for (const Stato& s : stati)
        abilita(s);
    nascondiTQ70(false);
}

} // namespace shell
