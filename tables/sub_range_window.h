#pragma once

// The sub-range window `FrmGridSR` as the table editor and the main window see it: open or
// not, shown again after the editor it hid itself for, closed with the tables. The window
// registers itself while it is open.

#include <functional>

class QWidget;

namespace tables {

/// The open sub-range window (null: none). It is dropped by itself when the window goes.
void RegistraFrmGridSR(QWidget* finestra);
/// True while the sub-range window is open, also while it hides itself behind the editor.
bool FrmGridSRAperta();
/// Shows the open sub-range window again; nothing when none is open.
void MostraFrmGridSR();
/// Closes the open sub-range window; nothing when none is open.
void ChiudiFrmGridSR();
/// What a pick on the graph (a double click, Enter, a click on the readout box) does for the
/// sub-range window; set by the window's library.
void RegistraPickFrmGridSR(std::function<void()> pick);
/// The pick handed to the sub-range window; nothing when none was set.
void PickFrmGridSR();

} // namespace tables
