/*
 * Routes the two picture commands by the current tab. The Manual tab hands over to
 * SalvaImmagineManual, which asks for its own file, and its reading is started again afterwards.
 * For the Analyzer and archive tabs the file command first settles the path and type, then
 * composes and saves, while the clipboard command composes at once. A refused or cancelled dialog
 * therefore costs no redraw.
 */
#include "reports/pictures/picture_commands.h"

#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "reports/pictures/analyzer_picture.h"
#include "reports/pictures/archive_picture.h"
#include "reports/pictures/jpeg_writer.h"
#include "reports/pictures/manual_picture.h"
#include "reports/pictures/picture_files.h"
#include "shell/menus/menu_hooks.h"

namespace reports {

namespace {

using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweepsArchive;

constexpr int16_t ModoClipboard = 1;
constexpr int16_t ModoFile = 2;
/// The Analyzer picture on the clipboard has the BMP's 2000 twips under the graph.
constexpr int AltezzaLegenda = 2000;

void Avviso(const QString& testo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, core::mainwin::Window());
}

// The names end with a slash because they are joined directly between DirBase and the file name.
// Tabs other than these two get an empty string, which leaves DirBase itself.
QString CartellaTab(int16_t tab) {
    if (tab == TabSweepsArchive)
        return QStringLiteral("Sweep/");
    if (tab == TabAnalyzer)
        return QStringLiteral("Analyzer/");
    return {};
}

} // namespace

void MNUSaveImageClick() {
    // The tab is read once, before the dialog, so that the folder proposed and the picture saved
    // belong to the same tab.
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == TabManual) {
        SalvaImmagineManual(ModoFile);
        // This runs whatever came of the save, a cancelled dialog included, because
        // SalvaImmagineManual returns nothing to test.
        shell::RiattivaLetturaManuale();
        return;
    }
    const QString cartella = CartellaTab(tab);
    // The folder has to exist before the dialog proposes a name inside it.
    core::CreaDirSenzaErrori(core::g::DirBase + cartella);
    QString proposta = core::g::DirBase + cartella + QStringLiteral("Image");
    QString scelto;
    const QString percorso = core::RichiamaCommonDialog(
        core::CommonDialogSave, QStringLiteral("BitMap ") + DetFiltroImmagine(),
        QStringLiteral("Save Image As"), proposta, scelto, core::mainwin::Window());
    if (percorso.isEmpty())
        return;
    // Folder and name are split off because the JPEG routes put the path together again with an
    // upper-case extension: trace.jpg becomes trace.JPG.
    const QString cartellaScelta = core::DetDirDaPercorso(percorso);
    const QString nome = core::DetNomeFileSenzaExt(percorso);
    const QString estensione = core::DetEstensione(percorso).toUpper();
    const bool bmp = estensione == QLatin1String("BMP");
    if (!bmp && estensione != QLatin1String("JPG")) {
        Avviso(core::TestoTipoNonOfferto(percorso, {QStringLiteral("BMP"), QStringLiteral("JPG")}));
        return;
    }
    if (tab == TabAnalyzer) {
        float rapporto = 0;
        if (bmp) {
            // Report kind 0 leaves the main window at its present size. The ratio is required by
            // the call but has no use here. SalvaImageAnalyzerBMP shows no message, so a failed
            // write is reported at this point.
            if (const platform::WriteResult scritto = SalvaImageAnalyzerBMP(percorso, rapporto, 0);
                !scritto)
                core::AvvisoNonScritto(percorso, scritto, core::mainwin::Window());
        } else {
            // The result can be dropped, since SalvaJPG shows its own message when encoding or
            // writing fails.
            SalvaImageAnalyzerJPG(cartellaScelta, nome);
        }
    } else if (tab == TabSweepsArchive) {
        // The file gets the sweep markers; the clipboard command passes false and leaves them out.
        const QImage immagine = ComponiImmagineArchivio(true);
        if (bmp)
            SalvaImmagineBMP(immagine, percorso);
        else
            SalvaImmagineJPG(immagine, cartellaScelta + nome + QStringLiteral(".JPG"));
    }
}

// The clipboard is filled without a dialog, and a tab other than these three does nothing.
void MNUSsaveClipboardClick() {
    switch (core::mainwin::CurrentTab()) {
    case TabManual:
        SalvaImmagineManual(ModoClipboard);
        shell::RiattivaLetturaManuale();
        break;
    case TabAnalyzer:
        // With false the markers are not placed again after the graph returns to its screen
        // colours.
        ImmagineInClipboard(ComponiImmagineAnalyzer(AltezzaLegenda, false));
        break;
    case TabSweepsArchive:
        ImmagineInClipboard(ComponiImmagineArchivio(false));
        break;
    default:
        break;
    }
}

} // namespace reports
