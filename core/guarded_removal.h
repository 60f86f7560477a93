#pragma once

// The one way the program deletes or empties anything. A path goes only when it lies inside
// one of the program's own folders below DirBase, the folder the caller names (or a folder the
// operator chose for it); every step below that folder is opened without following a link, so
// a link planted inside the archive (a measure folder that points at the operator's documents)
// is never entered: a link found inside a folder being removed goes as a link, its target
// untouched.

#include "platform/file_names.h"

#include <QString>
#include <optional>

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
    /// DirBase itself, for the program's own files there (the receiver's traffic logs).
    Programma,
};

/// The folder of an area with its closing "/": DirBase + "Sweep/", DirBase + "Mast-Table/" ...
QString CartellaArea(AreaProgramma area);

/// The area of a folder named relative to DirBase as the file dialogs name it ("Panels/",
/// "Mast-Table/"); none for any other text.
std::optional<AreaProgramma> AreaDiCartella(const QString& relativa);

/// Where a removal may act: one of the program's folders, or a folder outside them that the
/// operator chose (the other place of an import or export) or that the correlation utility was
/// given. The area's folder itself may be a link the operator made.
class AreaRimozione {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): every program area is a removal area.
    AreaRimozione(AreaProgramma area) : programma_(area) {}
    static AreaRimozione Scelta(const QString& cartella);

    /// The folder, absolute and clean, without a closing "/".
    QString Radice() const;
    /// The name a message gives it: "Sweep", or the chosen folder's path.
    QString Nome() const;

private:
    AreaRimozione() = default;
    std::optional<AreaProgramma> programma_;
    QString scelta_;
};

/// What a removal did. `motivo` names the path and the cause of a refusal or a failure.
struct EsitoRimozione {
    bool riuscita = false;
    /// The path named a link where a folder was asked for: nothing was removed, or (when
    /// `riuscita`) only the link went or was replaced, and `motivo` says so.
    bool collegamento = false;
    QString motivo;
    explicit operator bool() const { return riuscita; }
};

/// Removes the file at `path`, a path inside the area's folder. A link goes as the link, its
/// target stays. A missing file counts as removed; a folder is refused.
EsitoRimozione RimuoviFileInArea(const AreaRimozione& area, const QString& path);

/// Removes the files (links among them, as links) of exactly `folder`, not of its sub-folders,
/// whose names match `pattern`. `folder` is the area's folder or one inside it, reached
/// through no link; a missing folder counts as empty.
EsitoRimozione SvuotaCartellaInArea(const AreaRimozione& area, const QString& folder,
                                    const platform::NamePattern& pattern);

/// What to do when the folder asked for is itself a link.
enum class SeCollegamento { Rifiuta, SoloCollegamento };

/// Removes `folder`, a folder strictly inside the area's folder, with everything below it:
/// sub-folders are entered only when they are real folders, links inside go as links. A
/// folder that is itself a link is refused (`collegamento` set), or with `SoloCollegamento`
/// only the link goes. A missing folder counts as removed.
EsitoRimozione RimuoviAlberoInArea(const AreaRimozione& area, const QString& folder,
                                   SeCollegamento seCollegamento = SeCollegamento::Rifiuta);

/// Makes `folder`, strictly inside the area's folder, a real folder to write into: missing
/// folders on its way are created, a link in its own place goes (only the link, its target
/// untouched; `collegamento` set) and a folder takes its place. A link or a file on its way,
/// or a folder that cannot be made, is a failure: nothing is then to be written there.
EsitoRimozione CartellaRealeInArea(const AreaRimozione& area, const QString& folder);

/// Removes `folder`, the area's folder or one inside it reached through no link, when it is
/// empty; a folder that still holds entries stays (and counts as a failure).
EsitoRimozione RimuoviCartellaVuotaInArea(const AreaRimozione& area, const QString& folder);

} // namespace core
