#pragma once

// The one way to the platform's open and save dialogs: it starts in the folder of the file last
// chosen (remembered in Panels/Untitled.PTH), enforces the program's name rules and leaves the
// current folder at DirBase.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace core {

constexpr int16_t CommonDialogOpen = 1;
constexpr int16_t CommonDialogSave = 2;

/// Shows the open (azione 1) or save (azione 2) dialog and returns the chosen full path, or the
/// empty text when the operator cancelled or an open name was too long.
///
/// filtro is the Windows form of alternating descriptions and patterns, "TQ70 (*.ZEH)|*.ZEH|".
/// nomeFile is the proposed path; on return it holds the proposal as adjusted (the remembered
/// folder, a name shortened on save). nomeScelto receives the chosen name and extension without
/// its folder. Unless the extension is "CKR" (click-analysis files keep their own folder) the
/// dialog starts in the folder of the file last chosen and the choice is remembered. A name
/// holding "+" shows "Not valid name" and the dialog again; a save name that is too long is
/// shortened and proposed again. A save onto an existing file asks before replacing it, as the
/// standard dialog did, so callers need not ask. A save name typed without extension has that
/// of the filter chosen; one of a type the caller does not write (tipiScritti, when it writes
/// more than the filter offers; else the filter's types) ends the save with a message naming
/// the types written.
QString RichiamaCommonDialog(int16_t azione, const QString& filtro, const QString& titolo,
                             QString& nomeFile, QString& nomeScelto, QWidget* parent = nullptr,
                             const QStringList& tipiScritti = {});

/// The message of a save name whose type is not written: the path, and the types that are
/// ("PDF", "BMP or JPG", "TXT, PDF or RTF").
QString TestoTipoNonOfferto(const QString& percorso, const QStringList& tipi);

/// The name filters of a dialog from the Windows filter text: each description with its
/// pattern in brackets ("TQ70 (*.ZEH)"), ";" between patterns becoming a blank.
QStringList FileDialogFilters(const QString& filtro);

} // namespace core
