#pragma once

#include <QString>

class QWidget;

namespace platform {

/// Gives the control the accessible name that screen readers and window-driving tools use: its
/// caption without the "&" of its access key, or its control name when it has no caption.
/// The XP controls call it whenever their caption or object name changes.
void RefreshAccessibleName(QWidget* control, const QString& caption = {});

} // namespace platform
