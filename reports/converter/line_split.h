#pragma once

// `SpezzaRiga`: a line of the report header cut into pieces of at most a given number of
// characters, at the last blank before the width where there is one.

#include <QString>
#include <QStringList>

namespace reports {

/// A text no longer than `larghezza` is its own one piece. A longer one is cut before the last
/// blank that the first `larghezza` + 1 characters hold (a blank in the first place does not
/// count), both sides trimmed; with no such blank its first `larghezza` - 4 characters go
/// untrimmed and the rest, trimmed, goes on. Every character but the blanks at a cut stays, in
/// order.
QStringList SpezzaRiga(const QString& testo, int larghezza);

} // namespace reports
