#pragma once

// The band builder `FRMTDScanTab`: a modeless window beside the right-clicked line of
// `GridScanTab` that inserts or sets predefined bands as scan-table rows, removes a row or
// clears the table, and closes itself when it loses activation.

class QWidget;

namespace scantab {

/// Shows the window (loaded anew when it was closed) for the line of `RigaMouseGridScanTab`.
void MostraFRMTDScanTab(QWidget& mainForm);
/// The window while it is open, else null.
QWidget* FRMTDScanTab();

} // namespace scantab
