#pragma once

// Free names for new measures: the folder under Sweep/ that a sweep run writes, and the
// scan-table file under Panels/ that the redo of a stored measure writes. Both propose the
// wanted name or its first free numbered variant (name_000, name_001 ...) and, with the
// "Overwrite Warning" option on, ask whether to rename or to overwrite. Neither creates
// anything.

#include <QString>

namespace core {

/// The folder name to use under DirBase + "Sweep/" for the file title of the trimmed wanted
/// name (a path or an extension is dropped); an entry of any kind and of any case occupies a
/// name. Empty when the operator refused, or at once, without a question, when the title is
/// not a usable folder name (blank, "." or "..", a character of CarNonValidiNomeFile or a
/// control character): an empty result cancels the caller's run.
QString ControlNameMeasTorvick(const QString& wanted);

/// The scan-table name (without extension) to use under DirBase + "Panels/": the file title of
/// the trimmed measureName followed by suffix, with name + ".EST" looked up. Empty when the
/// operator refused or the name is not usable, as for ControlNameMeasTorvick.
QString RedoTorvick(const QString& suffix, const QString& measureName);

} // namespace core
