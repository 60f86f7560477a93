#pragma once

namespace platform {

/// Runs the events that are pending now, once, and returns: how a long loop keeps the windows
/// alive on the single UI thread.
void DoEvents();

/// Held by a timer handler that yields: a tick of its own timer that falls due while it runs
/// the events finds `busy` set and does nothing.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~ReentryGuard() {
        if (entered_)
            busy_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    /// False when the handler was already running: the caller returns at once.
    bool entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

} // namespace platform
