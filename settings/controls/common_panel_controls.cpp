/*
 * Puts values into single controls for the code that displays settings. The functions accept a
 * null control and do nothing with it, so callers need not know which controls exist. Number texts
 * pass through NormalizzaSepDec on their way into a box; the variants differ in whether the box is
 * also marked as applied and the caret kept.
 */
#include "settings/controls/common_panel_controls.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>

namespace settings::panel {

void ShowCheck(QAbstractButton* button, int16_t value) {
    if (button != nullptr)
        button->setChecked(value != 0);
}

void SelectOption(const core::mainwin::ControlArray<XPOption>& options, int index) {
    // The chosen option is ticked before the others are cleared, so the group does not pass
    // through a state with none ticked. An index without a control clears all the others.
    if (XPOption* chosen = options(index))
        chosen->setChecked(true);
    for (int i = 0; i < options.count(); ++i)
        if (i != index)
            if (XPOption* other = options(i))
                other->setChecked(false);
}

void ShowNumber(XPText* box, const QString& text) {
    if (box != nullptr)
        box->setText(core::NormalizzaSepDec(text));
}

void ShowNumberApplied(XPText* box, const QString& text) {
    if (box != nullptr) {
        box->setText(core::NormalizzaSepDec(text));
        MarkApplied(box);
    }
}

void ShowNumberKeepingCaret(XPText* box, const QString& text) {
    if (box == nullptr)
        return;
    // Read before the text is replaced, since setting the text moves the cursor.
    int16_t caret = static_cast<int16_t>(box->cursorPosition());
    box->setText(core::NormalizzaSepDec(text));
    MarkApplied(box);
    caret = static_cast<int16_t>(caret - 1);
    core::RipristinaSelStartTB(*box, caret);
}

QString DoubleText(double x) {
    return core::CStrDbl(x);
}

QString SingleText(float x) {
    return core::CStrSng(x);
}

QString IntegerText(int x) {
    return core::StrInt(x);
}

void ShowComboText(XPCombo* combo, const QString& text) {
    if (combo == nullptr)
        return;
    int entry = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Only the searched text is trimmed, so this finds "dB" for "dB " but not the reverse.
    if (entry < 0)
        entry = combo->findText(core::Trim(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

QString ComboText(const XPCombo* combo) {
    return combo != nullptr ? combo->currentText() : QString();
}

void SelectComboEntry(XPCombo* combo, int entry) {
    // An entry out of range keeps the current selection, whereas ShowComboText can clear it.
    if (combo != nullptr && entry >= 0 && entry < combo->count())
        combo->setCurrentIndex(entry);
}

// XPButton is tried before QAbstractButton, whose setText is not virtual. A widget of another kind
// gets the caption as a property.
void ShowCaption(QWidget* control, const QString& caption) {
    // setText of the XP controls also renews their accessible name.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* xp = qobject_cast<XPButton*>(control))
        xp->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (control != nullptr)
        control->setProperty("Caption", caption);
}

void CheckMenu(QAction* item, bool checked) {
    if (item == nullptr)
        return;
    // Comes first because an action shows a tick only when it is checkable.
    item->setCheckable(true);
    item->setChecked(checked);
}

} // namespace settings::panel
