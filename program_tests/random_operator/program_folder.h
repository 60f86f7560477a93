#pragma once

// The scratch program folder a session starts in, written from the byte layouts alone: the
// bench's options, a panel with a positioner on the emulator's bus, scan tables, limits,
// factors, frequency lists, a positioner preset, stored measures of one and two ranges (one
// with positions), a closed waterfall recording and a click report; and, outside it, the
// operator's own folder that a measure link inside Sweep/ leads to.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace random_operator {

/// The names the seeded files carry, for the operator's typed names and the checks.
inline const QString LinkedMeasure = QStringLiteral("Linked");
inline const QString WaterfallName = QStringLiteral("Bench waterfall");

/// The record sizes of the layouts, by upper-cased extension (0: none fixed).
int RecordSize(const QString& extension);

/// A waterfall file of `traces` traces of `points` points, closed with its checksum.
QByteArray WaterfallFile(int points, int traces);

/// A click report in the current form, as a fetch stores it (the dump and one 0 byte).
QByteArray ClickReport();

/// Writes every seeded file below `folder`. `variant` picks the panel: 0 the bench's, 1 the
/// mast-table ancillary of a two-step radiated test. With `linkedShown` the archive starts on
/// the measure that is a link to the operator's own folder.
void SeedProgramFolder(const QString& folder, int variant, bool linkedShown);

/// The operator's folder outside the program folder: a measure's files beside documents of
/// theirs, by their paths below it.
QMap<QString, QByteArray> OperatorFiles();

} // namespace random_operator
