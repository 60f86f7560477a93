#pragma once

// Colour files (Panels/Color.COL by default): one whole options record, of which a load takes
// only the graph and Manual colours.

#include <QString>

class QWidget;

namespace shell {

/// The colour file proposed by Load and Save.
QString FileColoriPredefinito();

/// Takes the graph and Manual colours of the colour file `path` into `ParStandRec`; no other
/// field changes. A missing file gives the factory colours and is created with them. A file
/// shorter than a whole record is refused with a message and nothing changes; colours out of
/// range take their factory values, with a message. True when the colours were taken.
bool CaricaColoriDaFile(const QString& path, QWidget* parent = nullptr);

} // namespace shell
