#pragma once

// The File menu's export commands connected to the reports once the main window has registered.

namespace reports {

/// `MNUSaveAs`(0) Save As Text, (1) Save As PDF, (2) Save As RTF, `MNUSaveImage`,
/// `MNUSsaveClipboard`, `MNUReport`(0..2) the report windows.
void CollegaMenuReport();

} // namespace reports
