#pragma once

// The Sweeps Archive's picture: the selected stored sweeps redrawn in the picture colours with
// the report parameter block under them, and the archive graph redrawn for the screen after.

#include <QImage>

namespace reports {

/// The composed picture, the graph back in its size and screen colours; with `marker` the
/// sweep markers are drawn on the picture.
QImage ComponiImmagineArchivio(bool marker);

} // namespace reports
