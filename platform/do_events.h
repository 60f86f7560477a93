#pragma once

#include <chrono>

namespace platform {

/// Runs the events that are pending now, once, and returns: how a long loop keeps the windows
/// alive on the single UI thread.
void DoEvents();

/// Runs the events as they come until one has been handled or `upTo` has passed: how a wait
/// blocks when what it waits for wakes the event loop (a port's or a socket's data, a timer, the
/// operator), so that it costs nothing while nothing comes. Without an application it sleeps a
/// millisecond at most.
void BlockForEvents(std::chrono::milliseconds upTo);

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
