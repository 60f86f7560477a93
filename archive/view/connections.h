#pragma once

namespace archive {

/// Connects the Sweeps Archive tab's combo (its pick, Enter on a typed name and the Delete
/// key), the compare box `CHKLock` (its operator's click only) and `CMBRedoSweep`.
void CollegaControlliArchivio();

} // namespace archive
