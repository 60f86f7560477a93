#pragma once

// The File menu's "Save Image" and "Save Clipboard": the picture of the current tab's view (the
// stored sweep with its parameter block, the Analyzer graph with its legend, the Manual view)
// into a BMP or JPEG file or onto the clipboard.

namespace reports {

void MNUSaveImageClick();
void MNUSsaveClipboardClick();

} // namespace reports
