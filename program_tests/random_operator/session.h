#pragma once

// One session of the random operator: the program started in a scratch program folder seeded
// from the byte layouts, with the receiver and positioner emulators, then N random actions
// from the weighted table (or an action list replayed as it stands), the invariants checked
// after every one.

#include <QString>
#include <QStringList>
#include <optional>

namespace random_operator {

struct SessionPlan {
    quint64 seed = 1;
    /// The actions of a generated session; a replay takes its list instead.
    int actions = 150;
    std::optional<QStringList> replay;
    /// A bound in seconds on the actions' time (0: none); the session then ends early.
    int seconds = 0;
    /// The time-outs' factor: the sanitized build runs slower.
    int slowness = 1;
    /// Keeps the scratch folder (it is always kept after a failure).
    bool keep = false;
    /// Prints each action as it is taken.
    bool verbose = false;
};

struct SessionResult {
    bool failed = false;
    /// The broken invariant's short name ("alive", "outside", "record", ...) and its text.
    QString invariant;
    QString message;
    /// The actions taken, the failing one last.
    QStringList actions;
    /// The scratch folder (kept after a failure), the program's last output.
    QString folder;
    QString output;
    double seconds = 0;
    /// Runs of the long roads reached: sweeps, waterfall recordings, mast-table runs,
    /// exchanges and downloads, restarts.
    QStringList reached;
    /// The long runs that ran at least once, by their names in LongRuns.
    QStringList longRuns;
};

/// The long runs whose reach a session records: a sweep that got points, a waterfall file
/// that gained a trace, a positioner move, a download or click fetch that ran.
inline const QStringList LongRuns = {QStringLiteral("sweep"), QStringLiteral("waterfall"),
                                     QStringLiteral("mast-table"), QStringLiteral("exchange")};

SessionResult RunSession(const SessionPlan& plan);

/// The failure as a message: seed, action, invariant, the action list and the program's last
/// output.
QString FailureText(const SessionPlan& plan, const SessionResult& result);

} // namespace random_operator
