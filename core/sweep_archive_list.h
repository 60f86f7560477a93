#pragma once

// The list of the measures of the sweep archive (the folders of Sweep/), the current measure's
// repair when its folder is gone, and the deletion of a whole measure folder.

#include "core/guarded_removal.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;

namespace core::g {

/// The measure folder names, as stored on disk; empty when Sweep/ holds no measure. Every
/// writer rebuilds it with `CompilaElencoSweepArchivio` and sorts it at once.
inline QStringList ElencoSweepArchivio;
/// The measure the archive functions handle; the file-list dialog writes a deleted one here.
inline QString NomeMisuraArchivio;

} // namespace core::g

namespace core {

/// The start of the name of a folder that a copy of a measure is built in beside its
/// destination, or that a replaced measure leaves through: a program temporary, no measure.
inline const QString PrefissoPassaggio = QStringLiteral(".spectrane-");
bool CartellaDiPassaggio(const QString& folderName);

/// The folders of Sweep/ in listing order, folders of passage left out.
QStringList CartelleSweep();

/// Rebuilds `ElencoSweepArchivio`, unsorted, from the folders of Sweep/ that can be listed; a
/// folder whose header file (*.ZEH) carries another measure's name is left out (and left on
/// disk). A folder without a header stays in the list.
void CompilaElencoSweepArchivio();

/// The folder of that name below Sweep/ holds a header file (*.ZEH, the first listed) of
/// another measure: it is no measure folder.
bool HeaderDiAltraMisura(const QString& folderName);

/// Rebuilds `ElencoSweepArchivio` and sorts it by name or by header date.
void CompilaEOrdinaElencoSweepArchivio();

/// The position to show after the measure name is deleted: the one before its first exact
/// match in `ElencoSweepArchivio`, not below 0; 0 when it is not there.
int16_t DetIndiceArchivioPrec(const QString& name);

/// True when a folder of Sweep/ has the title of the current measure `NomeMisura` (ignoring
/// case). Otherwise the last folder of the listing becomes the current measure (name + ".EST")
/// and the result is True; with no folder the name stays and the result is False.
bool ControllaEsistenzaSweepCorrente();

/// Deletes the measure folder of that exact name below Sweep/: its header first, then its files,
/// those of its Sub_Measure, Factors and Limits sub-folders, those sub-folders and the folder
/// itself, each
/// step through the guard (a link inside goes as the link). A measure folder that is a link
/// goes as the link alone, `collegamento` set. Files beside the folder are not touched. The
/// result is that of the folder's own removal: a folder that keeps other content stays.
EsitoRimozione CancellaCartellaMisura(const QString& folderName);
/// Tells the operator, under `title`, when a deletion took only a link away: the measure left
/// the archive, but what the link led to is still there.
void AvvisaSeSoloCollegamento(const EsitoRimozione& esito, const QString& title);

/// The main window's archive selector, registered by the window that builds it (none until
/// then: the routines that set it do nothing).
void RegistraCBXSweepsArchive(QComboBox* combo);
QComboBox* CBXSweepsArchive();
/// Sets the selector's text: the entry of that text when it has one, else the typed text.
void ImpostaTestoCBXSweepsArchive(const QString& text);

} // namespace core
