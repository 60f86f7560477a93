#pragma once

// The archive tree `TreeViewFileSweep` in the TreeView vocabulary, and the pictures of its image
// list `ImageListTV`.

#include <QList>
#include <QPixmap>

namespace platform {
class TreeView;
}

namespace archive {

/// The stand-in of the main window's tree; null while the window has none.
platform::TreeView* AlberoTV();

/// `ImageListTV`: pictures 1 to 13 of 16 x 16 pixels, drawn in code: 1 an envelope or measure
/// trace and the roots, 2 a worst line, 3 a reference, measure or difference result (and the
/// ancillary codes 1, 6, 7, 8), 4 ancillary code 2, 5 ancillary code 0, 6 and 7 a vertical and
/// a horizontal polarisation, 8 a difference, 11 ancillary code 4, 12 a turntable angle, 13 a
/// mast height; 9 and 10 are blank.
QList<QPixmap> ImageListTV();

} // namespace archive
