#pragma once

// The "Display Measure" window `FrmSelectNode`, opened modeless over the archive tree by a
// right-click: every trace selected or unselected, the tree collapsed or expanded, and the
// result files of the node's set erased from the measure's Sub_Measure folder after a question.
// It closes after each command but Erase, and whenever it loses the activation.

#include <QString>

class QWidget;

namespace archive {

/// Opens the window for the node `FileNodoSel` and `CaptionNodoSel` name; one open at a time.
void MostraFrmSelectNode();
/// The open window; null when there is none.
QWidget* FrmSelectNode();

/// The window's commands, as its buttons run them.
void CMBSelAllTraceClick();
void CMBUnselectAllTraceClick();
void CMBCollapseClick();
void CMBExpandClick();
void CMBEraseClick();

} // namespace archive
