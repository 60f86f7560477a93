#pragma once

#include <QString>

namespace masttable {

/// A file of the test that cannot be opened or written: `testo` with Retry and Cancel. Retry
/// returns (the caller repeats the operation); Cancel closes the receiver link and ends the
/// program.
void ChiediRiprovaOChiudiMT(const QString& testo);

} // namespace masttable
