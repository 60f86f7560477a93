#pragma once

// The one way the program deletes or empties anything. A path goes only when it lies inside
// one of the program's own folders below DirBase, the folder the caller names; every step
// below that folder is opened without following a link, so a link planted inside the archive
// (a measure folder that points at the operator's documents) is never entered: a link found
// inside a folder being removed goes as a link, its target untouched.

#include "platform/file_names.h"

#include <QString>

namespace core {

/// The program's folders below DirBase that a deletion may act in.
enum class AreaProgramma {
    Sweep,
    Panels,
    Limits,
    Factors,
    Table,
    MastTable,
    Click,
    Waterfall,
    Analyzer,
    Report,
    Tmp,
};

/// The folder of an area with its closing "/": DirBase + "Sweep/", DirBase + "Mast-Table/" ...
QString CartellaArea(AreaProgramma area);

/// What a removal did. `motivo` names the path and the cause of a refusal or a failure.
struct EsitoRimozione {
    bool riuscita = false;
    /// The path named a link where a folder was asked for (nothing was removed).
    bool collegamento = false;
    QString motivo;
    explicit operator bool() const { return riuscita; }
};

/// Removes the file at `path`, a path inside the area's folder. A link goes as the link, its
/// target stays. A missing file counts as removed; a folder is refused.
EsitoRimozione RimuoviFileInArea(AreaProgramma area, const QString& path);

/// Removes the files (links among them, as links) of exactly `folder`, not of its sub-folders,
/// whose names match `pattern`. `folder` is the area's folder or one inside it, reached
/// through no link; a missing folder counts as empty.
EsitoRimozione SvuotaCartellaInArea(AreaProgramma area, const QString& folder,
                                    const platform::NamePattern& pattern);

/// What to do when the folder asked for is itself a link.
enum class SeCollegamento { Rifiuta, SoloCollegamento };

/// Removes `folder`, a folder strictly inside the area's folder, with everything below it:
/// sub-folders are entered only when they are real folders, links inside go as links. A
/// folder that is itself a link is refused (`collegamento` set), or with `SoloCollegamento`
/// only the link goes. A missing folder counts as removed.
EsitoRimozione RimuoviAlberoInArea(AreaProgramma area, const QString& folder,
                                   SeCollegamento seCollegamento = SeCollegamento::Rifiuta);

/// Removes `folder`, strictly inside the area's folder and reached through no link, when it is
/// empty; a folder that still holds entries stays (and counts as a failure).
EsitoRimozione RimuoviCartellaVuotaInArea(AreaProgramma area, const QString& folder);

} // namespace core
