/*
 * Saves a report window's content under a name the user picks, as plain text or converted to PDF
 * or RTF. The window is hidden while the dialog and the writing run, then shown at its old place
 * if it is still the open report. Text goes straight to the chosen file; the other formats first
 * write text and picture as intermediate files, which the converter gets together with the
 * header's path. The body comes from the caller's function, which also gives the number of factor
 * columns the page format depends on.
 */
#include "reports/window/report_save.h"

#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "core/text_export.h"
#include "graph/marker_readout.h"
#include "platform/atomic_file.h"
#include "reports/converter/page_format.h"
#include "reports/converter/report_converter.h"
#include "reports/pictures/graph_report.h"
#include "reports/window/report_window.h"
#include "shell/main_controls.h"

#include <QPointer>
#include <QWidget>

namespace reports {

namespace {

namespace twips = shell::twips;

constexpr int16_t AncillareMastTable = 5;

/// The PDF or RTF `file`: the report text and picture among the intermediate files, then the
/// converter. A failure is told once, naming the chosen file.
void SalvaReportConvertito(const QString& file, int16_t tipo, bool conIntestazione,
                           const QByteArray& corpo, int fattori, int colonne,
                           const QString& nomeMisura, QWidget* owner) {
    const core::FileIntermedi intermedi;
    const QString titolo = core::DetNomeFileSenzaExt(file);
    // Both intermediate files take the chosen file's title: Report_A.pdf gives Report_A.TPT and
    // Report_A.TPI.
    const QString testo = intermedi.percorso(titolo + QStringLiteral(".TPT"));
    const QString immagine = intermedi.percorso(titolo + QStringLiteral(".TPI"));
    platform::WriteResult scritti = intermedi.scrivi(testo, corpo);
    float rapporto = 0;
    // The picture is tried only once the text is written. `scritti` then holds the result of the
    // last step tried, so one check covers both and the converter does not run on half its input.
    if (scritti)
        scritti = SalvaImmagineReport(
            immagine, QString(), conIntestazione ? core::True : core::False, rapporto, false, tipo);
    if (!scritti) {
        core::AvvisoNonScritto(file, scritti, owner);
        return;
    }
    const bool mastTable =
        core::g::ParComuniRec.Accessorio == AncillareMastTable && graph::TipoNodoMTSel >= 1;
    const FormatoPDF pdf = DetDimCaratEOrientReport(fattori > 0, mastTable);
    SalvaFileReport(file, immagine, testo, core::g::DirBase + QStringLiteral("Header.TXT"), true,
                    pdf.dimensione, pdf.carta, DetDimCaratRTF(int16_t(colonne)), nomeMisura,
                    rapporto);
}

} // namespace

platform::WriteResult ScriviTestoReport(const QString& percorso, bool conIntestazione,
                                        const QByteArray& testo) {
    // Header and body are joined first and go out in a single write, so the old file is not
    // replaced by a header without its body.
    return platform::WriteWholeFile(
        percorso, (conIntestazione ? core::TestoHeaderTXT() : QByteArray()) + testo);
}

void SalvaReportFinestra(QWidget& finestra, int16_t tipo, bool conIntestazione,
                         const std::function<QByteArray(int& fattori)>& testo, int colonne) {
    // Read before the window is hidden, for the last lines to put it back.
    const double top = twips::Top(&finestra);
    const double left = twips::Left(&finestra);
    // The save yields to the events: a tab change meanwhile closes the report, which is then
    // neither read nor shown again.
    const QPointer<QWidget> report(&finestra);
    // Taken now, because the window may be gone when a failed write needs an owner for its
    // message.
    QWidget* const owner = finestra.parentWidget();
    finestra.hide();
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Sweep/"));
    static const char* const estensioni[] = {"TXT", "PDF", "RTF"};
    static const char* const titoli[] = {"Save As Text", "Save As PDF", "Save As RTF"};
    // A type outside 0 to 2 is saved as text: `k`, not `tipo`, picks the branch below, so a 7 does
    // not reach the converter.
    const int k = tipo >= 0 && tipo <= 2 ? tipo : 0;
    const QString ext = QString::fromLatin1(estensioni[k]);
    const QString nomeMisura =
        core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    QString proposta = core::g::DirBase + QStringLiteral("Sweep/Report_") + nomeMisura + "." + ext;
    QString scelto;
    const QString file = core::RichiamaCommonDialog(
        core::CommonDialogSave,
        QStringLiteral("Text File (*.") + ext + QStringLiteral(")|*.") + ext + QStringLiteral("|"),
        QString::fromLatin1(titoli[k]), proposta, scelto, owner);
    // An empty name, or a report destroyed during the dialog, skips the writing; after an empty
    // name the window is still shown again below.
    if (!file.isEmpty() && report) {
        int fattori = 0;
        const QByteArray corpo = testo(fattori);
        if (k == 0) {
            if (const platform::WriteResult scritto =
                    ScriviTestoReport(file, conIntestazione, corpo);
                !scritto)
                core::AvvisoNonScritto(file, scritto, owner);
        } else {
            SalvaReportConvertito(file, tipo, conIntestazione, corpo, fattori, colonne, nomeMisura,
                                  owner);
        }
    }
    // Checked again after the writing. A null pointer means the window was destroyed; another open
    // report means this one is no longer current, and it stays hidden.
    if (!report || FinestraReportAperta() != report)
        return;
    finestra.show();
    twips::SetTop(&finestra, top);
    twips::SetLeft(&finestra, left);
}

} // namespace reports
