#pragma once

class QWidget;

namespace shell {

/// The area of `FRMTab` that holds the three evaluation grids: the frame's width below its
/// caption, taller under a vertical scroll bar when the stacked grids reach below the frame (a
/// full report on a 1024 x 768 screen). Returns the widget the grids are placed on.
QWidget* CreateClickGridStack(QWidget* frmTab);

} // namespace shell
