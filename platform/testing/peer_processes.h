#pragma once

namespace platform::testing {

/// The emulators a test runs as processes of their own, which the test clock waits for: while
/// one is running or ready to run it has work in hand, and a reply may be on its way however
/// late a loaded machine lets it come.
void AddPeerProcess(long long pid);
void RemovePeerProcess(long long pid);

/// Whether a thread of a peer is running or on a run queue.
bool APeerProcessRuns();

} // namespace platform::testing
