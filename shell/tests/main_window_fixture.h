#pragma once

// What the whole-window tests share: the tab numbers, the waits, the end of the program seen
// as an exception, and a clean program state before each test.

#include "link/testing/rxsim_link.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/tests/installed_calls.h"

#include <QString>
#include <QTest>

namespace shell::testing {

// The program's end is seen as the exception the test run's end handler throws from the tick
// of `TimerTask`. Qt's own event dispatcher lets it pass to the test's wait; the glib one would
// keep pointing at the dispatch it unwound.
inline const bool dispatcherQt = [] {
    qputenv("QT_NO_GLIB", "1");
    return true;
}();

inline constexpr int Archivio = 0;
inline constexpr int Sweep = 1;
inline constexpr int Analyzer = 2;
inline constexpr int Manual = 3;
inline constexpr int Click = 4;
inline constexpr int AttesaMs = 30000;

/// Runs the events until the program ends, which the end handler throws out of the wait;
/// returns after the whole wait when it does not end.
inline void attendiLaFine() {
    [[maybe_unused]] const bool mai = QTest::qWaitFor([] { return false; }, AttesaMs);
}

/// The records, the link, the settings' window state, the queue and the mode calls as at the
/// program's start, with the program folder in `folder`.
inline void AzzeraProgramma(const QString& folder) {
    rxlink::testing::PreparaLinkReale(folder);
    settings::ResetStatoFinestra();
    settings::AzzeraCodaImpRx();
    settings::upperCalls() = {};
    shell::AzzeraStatoModi();
    shell::modeCalls() = {};
    InstallCallsUpToShell();
}

} // namespace shell::testing
