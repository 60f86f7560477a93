#pragma once

// The table editor's load and save of a table through the file dialog, for each kind.

#include <QString>

namespace tables {

class FrmTableLimFacFT;

/// The message of the operator's Load when the chosen file cannot be read.
inline const QString MsgTabellaNonCaricata = QStringLiteral("The table could not be loaded.");

/// The message of a save whose file could not be written; the editor then stays open.
inline const QString MsgTabellaNonSalvata = QStringLiteral("The table could not be saved.");

/// The click of `CMBLoadFT`.
void CMBLoadFTClick(FrmTableLimFacFT& editor);
/// Loads the table `nome` (no extension) of the current kind into the working list and sets
/// the caption; false when its file is missing or unreadable (the list then holds nothing of it).
bool CaricaFileLimFacFT(FrmTableLimFacFT& editor, const QString& nome);
/// The click of `CMBSaveFTAs`; always closes the window.
void CMBSaveFTAsClick(FrmTableLimFacFT& editor);

} // namespace tables
