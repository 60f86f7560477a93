#pragma once

// The request and answer of the file-list dialog `FrmLoadSave`: the caller fills the input
// fields, shows the dialog modally and reads `NomeScelto` once it has closed.

#include "core/globals.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace core {

struct LoadSaveRec {
    /// Caption of the window ("Save Limit As").
    QString Titolo;
    /// Extension without the dot ("EAM"); empty in folder mode.
    QString Estensione;
    /// Folder below `DirBase`, ending with "/" ("Panels/").
    QString Cartella;
    /// The name box's text when `NomeCorrente` is empty, and again after a refused name.
    QString NomeDefault;
    /// The name of the caller's open file, or empty.
    QString NomeCorrente;
    /// The answer: empty when the operator chose nothing.
    QString NomeScelto;
    /// The callers' memo of the last name saved; the dialog never touches it.
    QString NomeSalvato;
    /// True: load mode; False: save mode.
    int16_t ModoLoad = False;
    /// True: the name "NONE" is refused (the limit and factor lists use it for no table).
    int16_t NoneVietato = False;
    /// True: the entries are the sub-folders, and the answer carries no extension.
    int16_t SoloCartelle = False;
};

/// One entry of the dialog's list: the title shown and the whole name on disk behind it, so
/// that a folder "A.B" shown as "A" is still handled as "A.B".
struct VoceFileList {
    QString titolo;
    QString nome;
};

/// The entries of `DirBase` + `Cartella` that the request lists, in the order of the sort
/// option: files named "*." + `Estensione`, or the sub-folders in folder mode. A missing folder
/// gives no entry.
QList<VoceFileList> ElencoVociLoadSave();

} // namespace core

namespace core::g {

inline core::LoadSaveRec LoadSaveRec;
/// The kind of table the table editor handles: 0 limit, 1 factor, 2 frequency table,
/// 3 mast-table list, -1 none. 0 and 1 bring the receiver area into the save dialog.
inline int16_t TipoTabellaEditor = -1;
/// A request to the table editor to open a table by itself when it activates: the kind
/// ("VSL" Limits/, "VSC" Factors/, "VSF" Table/) and the name; the editor clears the name.
inline QString EstTabAutoApri;
inline QString NomeTabAutoApri;
/// True while the sweep download uses the dialog as its measure chooser.
inline int16_t ModoArchivioLS = False;
/// 0 idle, 1 a receiver exchange of the dialog is running, 2 the dialog is closing after an
/// abandoned exchange (the next opening then closes at once).
inline int16_t StatoScambioLS = 0;

} // namespace core::g
