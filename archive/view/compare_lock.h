#pragma once

// The compare box `CHKLock`: ticked, the measure on display stays as the locked reference and
// every measure picked next is drawn over it; unticked, the comparison ends. Only the
// operator's click acts: the program's own writes of the box raise nothing.

namespace archive {

void CHKLockClick();
/// The tool tips of the combo and of `CHKLock` name the locked measure; unlocked, none, and
/// the box reads "Compared".
void VisTTTCBXCompareSweepArchivio();

} // namespace archive
