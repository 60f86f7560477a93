#pragma once

// The positioner window `FrmDevice` ("Table - Mast") in its least form: the positioner settings
// of `ParComuniRec` shown read-only and an OK button. Opened modally from the Ancillary cell of
// the first line of a scan-table grid in mast-table mode; while `FrmDeviceDaArchivio`
// (main_grid.h) is set its settings are disabled at load, as the stored measure's configuration
// is only shown.

class QWidget;

namespace scantab {

/// Shows the window modally over owner and returns once it is closed.
void MostraFrmDevice(QWidget& owner);

} // namespace scantab
