#pragma once

// The smallest size of the main window at which its layout still holds.

#include <QSize>

class QWidget;

namespace shell {

/// From the controls' design sizes, before the first layout: the widest tab frame fits in
/// `SSTabMode` beside the common column, the graph keeps a usable height above the tabs, and
/// the column `SSTabComuni` holds its frame `FrmPosCom` above the Exit button. Pixels of the
/// window's own area; the caller sets it as the window's minimum size.
QSize DimensioneMinimaMain(const QWidget& form);

} // namespace shell
