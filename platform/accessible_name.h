#pragma once

#include <QString>

class QWidget;

namespace platform {

/// A caption as a screen reader is to say it, as the control shows it: the "&" of its access
/// key taken out, a CR (alone or before an LF) the line break the control draws, and no blanks
/// at its ends.
QString SpokenCaption(const QString& caption);

/// Gives a control that draws its own caption (the battery indicator) or a frame the accessible
/// name that screen readers use: its `SpokenCaption`, none without a caption. The program's
/// buttons say theirs the same way (XPButton); Qt's other controls need no call: a reader says
/// their text or caption as it stands, and a box says the caption of the label that is its
/// buddy or of the frame that holds it.
void RefreshAccessibleName(QWidget* control, const QString& caption);

} // namespace platform
