/*
 * Imports a TQ70 measure chosen in the open dialog and shows it in the archive. The header is
 * converted first, because the data conversion works from the globals it fills; a refused header
 * ends the import. Afterwards the archive list is rebuilt and the measure is selected if the list
 * holds it.
 */
#include "archive/exchange/tq70/measure_import.h"

#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/list/archive_list.h"
#include "archive/main_window_controls.h"
#include "archive/view/archive_combo.h"
#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/sweep_archive_list.h"
#include "modes/main_window_controls.h"
#include "platform/xp_combo.h"
#include "sweep/run/timed_start.h"

#include <QDir>

namespace archive {

void LoadMeasereTQ70() {
    const QString corrente = QDir::currentPath();
    const QString sweep = core::g::DirBase + QStringLiteral("Sweep/");
    core::CreaDirSenzaErrori(sweep);
    QString proposta = sweep + QStringLiteral("Untitled.Q7D");
    QString nomeScelto;
    const QString percorso = core::RichiamaCommonDialog(
        core::CommonDialogOpen, QStringLiteral("TQ70 (*.Q7D)|*.Q7D|"), QStringLiteral("Load "),
        proposta, nomeScelto, core::mainwin::Window());
    // Restores the working directory whatever the dialog did to it, also when the user cancelled.
    QDir::setCurrent(corrente);
    if (percorso.isEmpty())
        return;

    // The header is expected beside the data file under the same title: for "abc.Q7D" it is
    // "abc.Q7S".
    const QString titolo = core::DetNomeFileSenzaExt(percorso);
    const QString cartella = core::DetDirDaPercorso(percorso);
    int16_t risposta = 0;
    if (!ConvertiHeaderTQ70(risposta, 0, cartella, titolo + QStringLiteral(".Q7S"),
                            titolo + QStringLiteral(".Q7S")))
        return;
    QWidget* barra = modes::mw::PBTimerSweep(0);
    if (barra)
        barra->setVisible(true);
    sweep::PosizionaPBTimerSweep();
    // The result is not needed: the list is rebuilt either way, and a measure taken away after a
    // failure is not found in the combo below, which ends the import there.
    ConvertiDatiTQ70(cartella, core::DetNomeFileConExt(percorso), barra);

    // The list rebuilt and sorted, and the combo with it, so that the new measure is there to
    // pick.
    CompilaCBXSweepsArchive();
    XPCombo* combo = mw::CBXSweepsArchive();
    if (titolo.isEmpty() || !combo ||
        combo->findText(titolo, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return;
    // The combo's text set to a listed entry selects it, and the selection shows the measure.
    if (combo->currentText() != titolo)
        core::ImpostaTestoCBXSweepsArchive(titolo);
    // Called even when the combo already showed this title, as the text is then not set again.
    CBXSweepsArchiveClick();
}

} // namespace archive
