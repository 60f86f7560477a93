#include "shell/control_lock.h"

#include "core/globals.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace shell {

namespace {

/// Qt names its own inner parts of a widget with these prefixes: they are not controls.
bool internalName(const QString& nome) {
    return nome.startsWith(QLatin1String("qt_")) || nome.startsWith(QLatin1String("_q_"));
}

bool controlNamed(QObject* o) {
    return !o->objectName().isEmpty() && !internalName(o->objectName()) &&
           (o->isWidgetType() || qobject_cast<QAction*>(o));
}

/// A child window (a dialog, a tool window) is a window of its own; the menus are the
/// window's own.
bool childWindow(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->isWindow() && !qobject_cast<QMenu*>(w);
}

void collect(QObject* padre, QList<QObject*>& controlli) {
    for (QObject* figlio : padre->children()) {
        if (childWindow(figlio))
            continue;
        if (controlNamed(figlio))
            controlli.append(figlio);
        collect(figlio, controlli);
    }
}

/// The control's own Enabled, not the one it inherits from a disabled container.
bool isEnabledFor(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o))
        return !w->testAttribute(Qt::WA_ForceDisabled);
    return static_cast<QAction*>(o)->isEnabled();
}

void applyTo(QObject* o, bool abilita) {
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(abilita);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(abilita);
}

/// Every object between an excluded control and the window: disabling one would disable the
/// excluded control with it.
QSet<QObject*> containersOfExcluded(QWidget& finestra, const QList<QObject*>& controlli,
                                    const QStringList& esclusi) {
    QSet<QObject*> contenitori;
    for (QObject* c : controlli) {
        if (!esclusi.contains(c->objectName()))
            continue;
        for (QObject* p = c->parent(); p && p != &finestra; p = p->parent())
            contenitori.insert(p);
    }
    return contenitori;
}

} // namespace

void AbilitaDisabilitaControlli(QWidget& Finestra, int16_t Abilita, const QStringList& Esclusi) {
    const bool abilita = Abilita != core::False;
    QList<QObject*> controlli;
    collect(&Finestra, controlli);

    if (!abilita) {
        ControlliDisabilitati.clear();
        for (QObject* c : controlli) {
            if (!isEnabledFor(c))
                ControlliDisabilitati.append(c);
        }
    }

    const QSet<QObject*> contenitori = containersOfExcluded(Finestra, controlli, Esclusi);
    for (QObject* c : controlli) {
        if (Esclusi.contains(c->objectName()))
            continue;
        if (contenitori.contains(c)) {
            if (auto* tab = qobject_cast<QTabWidget*>(c))
                tab->tabBar()->setEnabled(abilita);
            continue;
        }
        applyTo(c, abilita);
    }

    if (!abilita)
        return;
    // Only controls still on this window: one that went away during the run drops out.
    const QSet<QObject*> presenti(controlli.cbegin(), controlli.cend());
    for (const QPointer<QObject>& c : std::as_const(ControlliDisabilitati)) {
        if (c && presenti.contains(c.data()))
            applyTo(c, false);
    }
}

} // namespace shell
