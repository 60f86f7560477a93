/*
 * Finds the main window's tab and menu items by name at each call, keeping no pointers, so a
 * window that is closed or replaced leaves nothing stale here.
 */
#include "settings/main_window_access.h"

#include "link/receiver_window.h"

#include <QAction>
#include <QTabWidget>

namespace settings {

QWidget* FinestraPrincipale() {
    return rxlink::FinestraPrincipaleRx();
}

int16_t TabModo() {
    auto* tab = Controllo<QTabWidget>("SSTabMode");
    return tab ? static_cast<int16_t>(tab->currentIndex()) : int16_t{-1};
}

QAction* VoceMenu(const char* nome) {
    QWidget* w = FinestraPrincipale();
    return w ? w->findChild<QAction*>(QString::fromLatin1(nome)) : nullptr;
}

QAction* VoceMenu(const char* nome, int indice) {
    QWidget* w = FinestraPrincipale();
    if (!w)
        return nullptr;
    for (QAction* a : w->findChildren<QAction*>(QString::fromLatin1(nome))) {
        // Without the validity test, an action lacking "Index" would convert to 0 and pass for
        // item 0.
        const QVariant v = a->property("Index");
        if (v.isValid() && v.toInt() == indice)
            return a;
    }
    return nullptr;
}

} // namespace settings
