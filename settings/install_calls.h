#pragma once

namespace settings {

/// Sets what the receiver settings offer the link and the core (the pending-settings queue's
/// reset and initial-settings request, the click-frequency flag, the sweep detector selection)
/// and the settings' own data-log check that the hold-time read-back calls. Called once at
/// start-up, before any window shows.
void InstallCalls();

} // namespace settings
