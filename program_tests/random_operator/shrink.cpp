/*
 * Cuts a failing action list down by replaying ever smaller candidates through RunSession. Shrink
 * proposes a list with one chunk removed, stillFails runs it, and a candidate that fails the same
 * way becomes the new base. The time limit is checked between replays, so one already running is
 * finished.
 */
#include "program_tests/random_operator/shrink.h"

#include <QElapsedTimer>
#include <iostream>

namespace random_operator {

namespace {

bool stillFails(const SessionPlan& plan, const QStringList& actions, const QString& invariant) {
    SessionPlan replay = plan;
    replay.replay = actions;
    replay.verbose = false;
    const SessionResult result = RunSession(replay);
    std::cout << "  shrink: " << actions.size() << " actions "
              << (result.failed ? "fail: " + result.invariant.toStdString() : std::string("pass"))
              << std::endl;
    // A failure of another invariant counts as a pass, so the search stays on the original one.
    return result.failed && result.invariant == invariant;
}

} // namespace

QStringList Shrink(const SessionPlan& plan, const QStringList& actions, const QString& invariant,
                   int seconds) {
    QElapsedTimer clock;
    clock.start();
    QStringList kept = actions;
    qsizetype parts = 2;
    while (kept.size() > 1 && clock.elapsed() < seconds * 1000LL) {
        // Rounded up so that the parts cover the whole list: 5 actions in 4 parts give chunks of
        // 2.
        const qsizetype chunk = (kept.size() + parts - 1) / parts;
        bool cut = false;
        for (qsizetype from = 0; from < kept.size() && clock.elapsed() < seconds * 1000LL;
             from += chunk) {
            QStringList candidate = kept;
            candidate.remove(from, qMin(chunk, kept.size() - from));
            if (!candidate.isEmpty() && stillFails(plan, candidate, invariant)) {
                kept = candidate;
                parts = qMax<qsizetype>(parts - 1, 2);
                cut = true;
                break;
            }
        }
        if (!cut) {
            // Every single action was tried and none could go.
            if (chunk == 1)
                break;
            parts = qMin(kept.size(), parts * 2);
        }
    }
    return kept;
}

} // namespace random_operator
