#pragma once

// Small helpers the setting routines share for the main-window controls they reach through
// settings/main_window_controls.h: the tab shown, a check box or option as a setting, enabling
// and showing a control, the number an entry box holds, and the window colour an entry box
// gets back. Each takes what a handle returned, so a control the window lacks (null) is
// skipped here; the window's name test is what keeps that from happening in the program.

#include <cstdint>

class QAbstractButton;
class QWidget;
class XPText;

namespace settings {

/// The window colour an entry box gets back when its pending value has been applied.
inline constexpr int32_t ColoreFinestraBox = static_cast<int32_t>(0x80000005);

bool InSweepsArchiveTab();
bool InAnalyzerOrManualTab();

bool IsChecked(const QAbstractButton* button);
/// A check box or option as a 0/1 setting; 0 when it is missing.
int16_t CheckValue(const QAbstractButton* button);

void SetEnabled(QWidget* control, bool enabled);
void SetShown(QWidget* control, bool shown);

/// The number an entry box holds, its decimal comma read as a point; 0 for a text without a
/// leading number or a missing box.
double BoxNumber(const XPText* box);

/// The entry box's typed value has gone to the receiver: the box gets its window colour back.
void MarkApplied(XPText* box);

} // namespace settings
