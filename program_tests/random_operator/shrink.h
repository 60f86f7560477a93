#pragma once

// A failing session cut down to a short action list: actions are dropped, a chunk at a time
// and then one by one, while a replay of what is left still breaks the same invariant.

#include "program_tests/random_operator/session.h"

#include <QStringList>

namespace random_operator {

/// The shortest list found within `seconds` whose replay under `plan` (its seed chooses the
/// seeded panel) breaks `invariant`; the replays are printed as they go.
QStringList Shrink(const SessionPlan& plan, const QStringList& actions, const QString& invariant,
                   int seconds);

} // namespace random_operator
