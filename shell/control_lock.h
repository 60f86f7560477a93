#pragma once

// The lock of a window for the length of a long run (the sweep run, the Manual mast-table
// run): every control is disabled except the named ones and the timers, and the unlock returns
// each control to the Enabled state it had when the lock began.
//
// A window's controls are its named widgets and menu items (QAction), child windows excluded
// (they are windows of their own) and Qt's internal parts ("qt_" names) ignored.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <cstdint>

class QObject;
class QWidget;

namespace shell {

/// The controls the last lock found disabled. Emptied by every lock, so a control disabled at
/// an earlier run cannot be disabled again by a later unlock; a control that went away during
/// the run simply drops out.
inline QList<QPointer<QObject>> ControlliDisabilitati;

/// Abilita False (0) locks `Finestra`, True (any other value) unlocks it; `Esclusi` names the
/// controls left alone (all members of a named array), the same list for a lock and its unlock.
///
/// In Qt a disabled container disables everything inside it, so a container that holds a
/// control of `Esclusi` stays enabled itself (the controls around it are disabled one by one);
/// a tab control in that case disables its tab strip, so that the tabs cannot change.
void AbilitaDisabilitaControlli(QWidget& Finestra, int16_t Abilita, const QStringList& Esclusi);

} // namespace shell
