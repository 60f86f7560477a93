#pragma once

namespace core {

// The options as they stood when an option window opened (Panels/TMP.TMP), so that Cancel can
// put them back: the aspect, colour and export windows and the link-choice dialog use these.

/// Writes the options record as the snapshot file.
void SalvaSnapshotOpzioni();

/// Copies the snapshot over the options file atomically and reads it back into the record;
/// without a whole snapshot nothing changes and the result is false.
bool RipristinaSnapshotOpzioni();

/// Deletes the snapshot file.
void CancellaSnapshotOpzioni();

} // namespace core
