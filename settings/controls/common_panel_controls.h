#pragma once

// How the common-parameter panel writes a stored value into a main-window control: check
// boxes and options show "on" for any non-zero value, number boxes get the number's text with
// "." and the window colour back, combos select an entry by index or text. Each takes what a
// handle of settings/main_window_controls.h returned; null is skipped.

#include "core/main_window.h"
#include "platform/xp_option.h"

#include <QString>
#include <cstdint>

class QAbstractButton;
class QAction;
class QWidget;
class XPCombo;
class XPText;

namespace settings::panel {

void ShowCheck(QAbstractButton* button, int16_t value);
/// Sets item `index` of an option array on and its other items off.
void SelectOption(const core::mainwin::ControlArray<XPOption>& options, int index);

/// The text of a number box, with "." as decimal separator.
void ShowNumber(XPText* box, const QString& text);
/// The same, and the box gets its window colour back (its value counts as applied).
void ShowNumberApplied(XPText* box, const QString& text);
/// As `ShowNumberApplied`, keeping the caret one character before where it stood.
void ShowNumberKeepingCaret(XPText* box, const QString& text);
QString DoubleText(double x);
QString SingleText(float x);
QString IntegerText(int x);

/// Selects the combo entry equal to `text` (else the one equal to it trimmed); an editable
/// combo takes a text it does not list, a list-only one then shows no entry.
void ShowComboText(XPCombo* combo, const QString& text);
QString ComboText(const XPCombo* combo);
/// Selects entry `entry` when the combo has it.
void SelectComboEntry(XPCombo* combo, int entry);

/// The caption of a label (a Qt label or a control with a "Caption" property) or a button.
void ShowCaption(QWidget* control, const QString& caption);

void CheckMenu(QAction* item, bool checked);

} // namespace settings::panel
