/*
 * Turns the request in `g::LoadSaveRec` into the dialog's entries. Names read from disk give two
 * parallel lists, titles and paths, and `OrdineElencoFile` answers with positions in them.
 */
#include "core/load_save_rec.h"

#include "core/ordina_elenco_file.h"
#include "core/path_names.h"
#include "platform/file_names.h"

namespace core {

QList<VoceFileList> ElencoVociLoadSave() {
    const LoadSaveRec& r = g::LoadSaveRec;
    const QString folder = g::DirBase + r.Cartella;
    QStringList names;
    if (r.SoloCartelle == True) {
        names = platform::ListFolders(folder, platform::NamePattern::wild(QStringLiteral("*")));
    } else {
        names = platform::ListFiles(
            folder, platform::NamePattern::wild(QStringLiteral("*.")).addLiteral(r.Estensione));
    }

    QStringList titles;
    QStringList dateFiles;
    titles.reserve(names.size());
    dateFiles.reserve(names.size());
    for (const QString& name : names) {
        titles.append(DetNomeFileSenzaExt(name));
        // The entry's own file or folder dates it, whatever its title.
        dateFiles.append(platform::ChildPath(folder, name));
    }
    const bool byDate = g::ParComuniRec.OrdinaPerData != False;
    QList<VoceFileList> voci;
    voci.reserve(names.size());
    // Each position is valid in `titles` and `names` alike, because one loop filled the titles in
    // the order of the names. The title alone could not lead back to the disk: folders "A.B" and
    // "A.C" share the title "A".
    for (const int i : OrdineElencoFile(titles, dateFiles, 0, byDate))
        voci.append({titles[i], names[i]});
    return voci;
}

} // namespace core
