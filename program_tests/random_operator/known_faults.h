#pragma once

// The faults the random operator finds that are points of the open issues another developer
// is mending ("Faults found in use" and "Nothing outside the program's folders"): seen, they are
// counted and the session goes on. An entry goes when its mend lands.

#include <QString>
#include <optional>

namespace random_operator {

/// The issue and point of a broken invariant's text, or nothing for a fault of its own.
std::optional<QString> KnownFault(const QString& invariant, const QString& message);

} // namespace random_operator
