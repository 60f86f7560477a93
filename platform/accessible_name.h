#pragma once

#include <QString>

class QWidget;

namespace platform {

/// Gives a control that draws its own caption (the battery indicator) or a frame the accessible
/// name that screen readers use: the caption without the "&" of its access key, none without a
/// caption. Qt's other controls need no call: a reader says their text or caption as it stands,
/// and a box says the caption of the label that is its buddy or of the frame that holds it.
void RefreshAccessibleName(QWidget* control, const QString& caption);

} // namespace platform
