#pragma once

// A text cut to the width of a grid column, as the scan-table grids of both programs show it.

#include <QString>

class QFont;

namespace core {

/// The text cut to a column `larghezzaTwips` wide in `font`: characters are taken one at a
/// time, and as soon as the width so far reaches the column's the last three go (no ellipsis).
/// A text that fits comes back whole.
QString TroncaAColonna(const QString& testo, int larghezzaTwips, const QFont& font);

} // namespace core
