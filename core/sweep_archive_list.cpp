/*
 * Lists, repairs and deletes the measures of the archive, each a folder below Sweep/.
 * `CartelleSweep` reads the disk anew at each call, while the shared `g::ElencoSweepArchivio` is
 * only as fresh as its last rebuild: a deletion here does not touch it. A position asked of
 * `DetIndiceArchivioPrec` therefore has to be taken before a rebuild drops the name. The selector
 * routines work on a combo box that another part builds and owns.
 */
#include "core/sweep_archive_list.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>

namespace core {

namespace {

// The `QPointer` turns null when the combo box is destroyed, so a closed window counts as none
// registered.
QPointer<QComboBox>& selector() {
    static QPointer<QComboBox> combo;
    return combo;
}

// Joined anew at each call, so a changed `DirBase` takes effect at once; `DirBase` has to end in
// "/".
QString sweepDir() {
    return g::DirBase + QStringLiteral("Sweep/");
}

const platform::NamePattern& everyFile() {
    static const platform::NamePattern all = platform::NamePattern::wild(QStringLiteral("*.*"));
    return all;
}

/// Deletes the files of folder and then the folder itself (when that left it empty).
void clearFolder(const QString& folder) {
    CancellaFileSenzaErrori(AreaProgramma::Sweep, folder, everyFile());
    CancellaDirSenzaErrori(AreaProgramma::Sweep, folder);
}

} // namespace

bool CartellaDiPassaggio(const QString& folderName) {
    return folderName.startsWith(PrefissoPassaggio);
}

QStringList CartelleSweep() {
    QStringList folders =
        platform::ListFolders(sweepDir(), platform::NamePattern::wild(QStringLiteral("*")));
    folders.removeIf(CartellaDiPassaggio);
    return folders;
}

void CompilaElencoSweepArchivio() {
    g::ElencoSweepArchivio.clear();
    QStringList listable;
    for (const QString& name : CartelleSweep()) {
        const QString path = platform::ChildPath(sweepDir(), name);
        const QFileInfo info(path);
        // On a folder, execute permission is what lets its files be reached; the header is looked
        // for only where both permissions hold.
        if (!path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable())
            listable.append(name);
    }
    for (const QString& name : listable)
        if (!HeaderDiAltraMisura(name))
            g::ElencoSweepArchivio.append(name);
}

bool HeaderDiAltraMisura(const QString& folderName) {
    const QStringList found =
        platform::ListFiles(platform::ChildPath(sweepDir(), folderName),
                            platform::NamePattern::wild(QStringLiteral("*.ZEH")));
    // For the folder "Run1", "RUN1.ZEH" is its own header and "Old.ZEH" another measure's.
    return !found.isEmpty() && found.constFirst().toUpper() != folderName.toUpper() + ".ZEH";
}

void CompilaEOrdinaElencoSweepArchivio() {
    CompilaElencoSweepArchivio();
    OrdinaElencoFile(g::ElencoSweepArchivio, sweepDir(), QStringLiteral("ZEH"), 0, true);
}

int16_t DetIndiceArchivioPrec(const QString& name) {
    if (g::ElencoSweepArchivio.isEmpty())
        return 0;
    return int16_t(TrovaIDPrecInElenco(name, g::ElencoSweepArchivio));
}

bool ControllaEsistenzaSweepCorrente() {
    // A reference: the repair below changes the global record itself, in memory only.
    QString& current = g::ParStandRec.NomeMisura;
    const QString wanted = DetNomeFileSenzaExt(Trim(current)).toUpper();
    QString last;
    // This walks the unfiltered folders, so one that `HeaderDiAltraMisura` keeps out of the list
    // can still match or become the current measure.
    for (const QString& name : CartelleSweep()) {
        if (wanted == name.toUpper())
            return true;
        last = name;
    }
    if (last.isEmpty())
        return false;
    current = last + QStringLiteral(".EST");
    return true;
}

EsitoRimozione CancellaCartellaMisura(const QString& folderName) {
    const QString measure = platform::ChildPath(sweepDir(), folderName);
    // Going on with an empty path would make the sub-folder paths below start at the root, as
    // "/Sub_Measure".
    if (measure.isEmpty()) {
        EsitoRimozione refused;
        refused.motivo =
            QStringLiteral("Not removed: ") + folderName + QStringLiteral(" (not a folder name)");
        return refused;
    }
    // A measure folder that is a link goes as the link: what it leads to is no file of ours.
    if (QFileInfo(measure).isSymLink())
        return RimuoviAlberoInArea(AreaProgramma::Sweep, measure, SeCollegamento::SoloCollegamento);
    // The header first: a deletion cut short leaves no folder that passes for a whole measure.
    CancellaFileSenzaErrori(AreaProgramma::Sweep, measure,
                            platform::NamePattern::wild(QStringLiteral("*.ZEH")));
    clearFolder(measure + QStringLiteral("/Sub_Measure"));
    CancellaFileSenzaErrori(AreaProgramma::Sweep, measure, everyFile());
    clearFolder(measure + QStringLiteral("/Factors"));
    clearFolder(measure + QStringLiteral("/Limits"));
    // The steps before report nothing; a file or sub-folder that stayed shows here, as this
    // removes only an empty folder.
    return RimuoviCartellaVuotaInArea(AreaProgramma::Sweep, measure);
}

void AvvisaSeSoloCollegamento(const EsitoRimozione& esito, const QString& title) {
    if (esito.riuscita && esito.collegamento)
        platform::dialogs().MsgBox(esito.motivo, platform::MsgButtons::OK,
                                   platform::MsgIcon::Information, title);
}

void RegistraCBXSweepsArchive(QComboBox* combo) {
    selector() = combo;
}

QComboBox* CBXSweepsArchive() {
    return selector().data();
}

void ImpostaTestoCBXSweepsArchive(const QString& text) {
    QComboBox* combo = selector().data();
    if (!combo)
        return;
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // A text without an entry reaches an editable selector only; a fixed one keeps its selection.
    if (combo->isEditable() && combo->currentText() != text)
        combo->setEditText(text);
}

} // namespace core
