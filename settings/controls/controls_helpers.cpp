/*
 * Reads and changes main-window controls for the setting code without keeping state of its own:
 * the tab tests ask the main window on each call, and a missing control reads as off or 0.
 */
#include "settings/controls/controls_helpers.h"

#include "core/main_window.h"
#include "core/number_text.h"
#include "platform/xp_text.h"

#include <QAbstractButton>

namespace settings {

bool InSweepsArchiveTab() {
    return core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive;
}

bool InAnalyzerOrManualTab() {
    const int16_t tab = core::mainwin::CurrentTab();
    return tab == core::mainwin::TabAnalyzer || tab == core::mainwin::TabManual;
}

bool IsChecked(const QAbstractButton* button) {
    return button != nullptr && button->isChecked();
}

int16_t CheckValue(const QAbstractButton* button) {
    return IsChecked(button) ? 1 : 0;
}

void SetEnabled(QWidget* control, bool enabled) {
    if (control != nullptr)
        control->setEnabled(enabled);
}

void SetShown(QWidget* control, bool shown) {
    if (control != nullptr)
        control->setVisible(shown);
}

double BoxNumber(const XPText* box) {
    // Separators are normalised before the text is parsed, so "2,5" gives 2.5 and keeps its
    // fraction.
    return box != nullptr ? core::Val(core::NormalizzaSepDec(box->text())) : 0;
}

void MarkApplied(XPText* box) {
    if (box != nullptr)
        box->setBackColor(ColoreFinestraBox);
}

} // namespace settings
