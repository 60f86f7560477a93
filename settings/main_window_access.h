#pragma once

// The main-window controls the setting routines read and set. The shell builds the window
// above this layer; the routines find its controls by name (and "Index" for control arrays),
// so a missing control is simply skipped, and a test window with the same names serves too.

#include "core/main_window.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

class QAction;

namespace settings {

/// The top-level window named "MainForm", or null.
QWidget* FinestraPrincipale();

/// The current tab of `SSTabMode` (0 Sweeps Archive, 1 Sweep, 2 Analyzer, 3 Manual, 4 Click),
/// -1 without a window.
int16_t TabModo();

using core::mainwin::TabAnalyzer;
using core::mainwin::TabClick;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

/// A control of the main window by name; null when the window or the control is missing.
template <class T> T* Controllo(const char* nome) {
    QWidget* w = FinestraPrincipale();
    return w ? w->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

/// Item `indice` of a control array of the main window; null when missing.
template <class T> T* Controllo(const char* nome, int indice) {
    QWidget* w = FinestraPrincipale();
    if (!w)
        return nullptr;
    for (T* c : w->findChildren<T*>(QString::fromLatin1(nome))) {
        const QVariant v = c->property("Index");
        if (v.isValid() && v.toInt() == indice)
            return c;
    }
    return nullptr;
}

/// A menu item of the main window (a QAction by name), or item `indice` of a menu array.
QAction* VoceMenu(const char* nome);
QAction* VoceMenu(const char* nome, int indice);

} // namespace settings
