#pragma once

namespace platform {

/// Runs the events that are pending now, once, and returns: how a long loop keeps the windows
/// alive on the single UI thread.
void DoEvents();

} // namespace platform
