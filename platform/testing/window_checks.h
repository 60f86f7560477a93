#pragma once

// What an operator and a screen reader find wrong in a shown window, for the tests: a caption
// cut by its own box or covered by a control above it, a list entry wider than its combo, a
// control out of its container, and an accessible name that is not what the control shows.
// Qt only, and the program's classes known by their class names, so that the operator driver
// that the whole-program tests load into the program runs the same checks.
//
// Each fault is one line, "NAME: what is wrong", NAME the control's object name.

#include <QRect>
#include <QStringList>

class QTableView;
class QWidget;

namespace window_checks {

/// The visible named controls of `window` (not those of the windows it owns), without Qt's own
/// parts and the marks a picture parks beyond its edges.
QList<const QWidget*> NamedVisibleControls(const QWidget& window);

/// Every visible caption (label, button, check, option, frame title, the display controls'
/// Caption, a grid's heading) that its own box does not show whole: wider than the box in the
/// control's font, or more lines (a label's or a heading's wrapped ones too) than its height
/// holds, or with a visible control lying over the text.
QStringList CutCaptions(const QWidget& window);

/// Every cell of `row` (a row of the view's model) whose text, wrapped in its column as the cell
/// shows it, needs more than the row's height or its width: a grid whose headings stand in a
/// row of cells.
QStringList CutCells(const QTableView& grid, int row);

/// Every entry of a visible combo wider than the combo's text field.
QStringList CutComboEntries(const QWidget& window);

/// Every visible named control that reaches out of its container (a label on a picture by its
/// text only: the graph sizes its labels with a margin that the picture's edge may clip).
QStringList ControlsOutside(const QWidget& window);

/// The window when it reaches beyond the screen it is on (its frame against the screen's work
/// area): "off the screen (x,y w x h on W x H)". One parked wholly beyond it is not looked at.
QStringList WindowOffScreen(const QWidget& window);

/// Every visible control and the window itself, as the accessibility tree gives them, whose
/// name is its control name, differs from the caption or text it shows, or is empty where the
/// control shows no caption but takes input or shows a picture.
QStringList AccessibleNameFaults(const QWidget& window);

} // namespace window_checks
