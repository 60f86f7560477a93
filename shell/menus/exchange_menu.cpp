/*
 * Runs the Import, Export and Retrieve commands by calling the archive's windows through a table
 * of functions, then brings the archive list and the current measure back into agreement. The
 * windows are modal, so the code after each call sees what the user did in them. Whether the
 * current measure changed is worked out before the list is refilled, and the answer decides
 * whether the archive tab is entered again. Retrieve learns the new measures' names from two
 * shared strings that the remote window fills.
 */
#include "shell/menus/exchange_menu.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "platform/file_names.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/menus/exchange_calls.h"
#include "shell/mode_calls.h"
#include "shell/new_measure.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

namespace shell {

namespace {

// Ends in "/" so that a measure folder's name can be appended directly.
QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

// A missing combo reads as an empty name.
QString testoCombo() {
    const QComboBox* combo = core::CBXSweepsArchive();
    return combo ? core::Trim(combo->currentText()) : QString();
}

/// True when the measure folder (a name ending in "/") holds a file.
bool misuraPresente(const QString& cartella) {
    const QString percorso = cartellaSweep() + cartella;
    return QFileInfo(percorso).isDir() &&
           !platform::ListFiles(percorso, platform::NamePattern::wild(QStringLiteral("*.*")))
                .isEmpty();
}

/// True when the current measure's folder is gone or the archive combo names another one;
/// the measure name is reduced to its title on the way.
bool misuraCambiata() {
    // The folder is determined before the name is rewritten below.
    const QString cartella = core::DetDirMeasSweep();
    QString& misura = core::g::ParStandRec.NomeMisura;
    misura = core::DetNomeFileSenzaExt(core::Trim(misura));
    return !misuraPresente(cartella) || testoCombo() != misura;
}

} // namespace

// `indice` is the item's index: 0 import, 1 export, 2 the TQ70 import, which skips the refresh and
// leaves `ModoImportExport` alone.
void MNUImportExportClick(int indice) {
    ExchangeCalls& calls = exchangeCalls();
    ModeCalls& modi = modeCalls();
    if (indice == 2) {
        core::CallInstalled("LoadMeasereTQ70", calls.LoadMeasereTQ70);
        return;
    }
    // Must be set before the window opens, as the window takes its mode from it.
    ModoImportExport = int16_t(indice);
    core::CallInstalled("MostraFrmImportExport", calls.MostraFrmImportExport);
    const QString cartella = core::DetDirMeasSweep();
    // Both answers are taken before the calls below replace the current measure or refill the
    // combo, which would hide the change. `sparita` is kept apart because `cambiata` is also true
    // when the folder exists but the combo names another measure.
    const bool sparita = !misuraPresente(cartella);
    const bool cambiata = misuraCambiata();
    if (indice == 0) {
        // A current measure that went away is replaced by the first one listed.
        if (sparita)
            core::CallInstalled("ControllaEsistenzaMeasIE", calls.ControllaEsistenzaMeasIE);
        core::CallInstalled("CompilaCBXSweepsArchive", modi.CompilaCBXSweepsArchive);
        // Asked after the refill. An archive that was empty when its tab was last entered has to
        // be entered again even if the current measure is the same; export has no such case.
        const bool vuoto = core::CallInstalled("ArchivioVuoto", calls.ArchivioVuoto) != 0;
        if (cambiata || vuoto)
            core::CallInstalled("AttivaSweepsArchive", modi.AttivaSweepsArchive);
        return;
    }
    core::CallInstalled("CompilaCBXSweepsArchive", modi.CompilaCBXSweepsArchive);
    if (cambiata)
        core::CallInstalled("AttivaSweepsArchive", modi.AttivaSweepsArchive);
}

void MNURetrieveClick() {
    ExchangeCalls& calls = exchangeCalls();
    ModeCalls& modi = modeCalls();
    core::g::AbortRx = core::False;
    // The report windows are built later; until then there is none to close.
    if (modi.ChiudiReport)
        modi.ChiudiReport();
    // Cleared first, so that a name found after the window closes comes from this run.
    NomeMisuraRemota.clear();
    core::CallInstalled("MostraFrmLoadswpRemote", calls.MostraFrmLoadswpRemote);

    const QString nuova = NomeMisuraRemota;
    // The name counts only if a folder with exactly that name exists under the sweep folder;
    // otherwise the ordinary refresh below runs.
    if (!nuova.isEmpty() &&
        !platform::ListFolders(cartellaSweep(), platform::NamePattern::literal(nuova)).isEmpty()) {
        NomeMisuraRemota.clear();
        VisualizzaNuovaMisura(nuova);
        return;
    }
    const bool cambiata = misuraCambiata();
    core::CallInstalled("CompilaCBXSweepsArchive", modi.CompilaCBXSweepsArchive);
    if (cambiata)
        core::CallInstalled("AttivaSweepsArchive", modi.AttivaSweepsArchive);
    if (!NomeMisuraTQ70Remota.isEmpty()) {
        // The text is set only when it differs, but the selection handler is called either way, so
        // the measure is shown even if the combo already named it.
        if (testoCombo() != NomeMisuraTQ70Remota)
            core::ImpostaTestoCBXSweepsArchive(NomeMisuraTQ70Remota);
        // The selection shows the measure the combo names.
        core::CallInstalled("CBXSweepsArchiveClick", calls.CBXSweepsArchiveClick);
        // Cleared after use, or the next Retrieve would show the same measure again.
        NomeMisuraTQ70Remota.clear();
    }
}

void CollegaMenuScambio(MainForm& form) {
    for (int i = 0; i <= 2; ++i)
        if (QAction* voce = FindControl<QAction>(form, "MNUImportExport", i))
            QObject::connect(voce, &QAction::triggered, &form, [i] { MNUImportExportClick(i); });
    if (QAction* voce = FindControl<QAction>(form, "MNURetrieve"))
        QObject::connect(voce, &QAction::triggered, &form, MNURetrieveClick);
}

// The table is built on first use, so start-up code can fill it whatever the initialisation order;
// installers and commands share this one instance.
ExchangeCalls& exchangeCalls() {
    static ExchangeCalls calls;
    return calls;
}

} // namespace shell
