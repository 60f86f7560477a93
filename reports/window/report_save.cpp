#include "reports/window/report_save.h"

#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_export.h"
#include "graph/marker_readout.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "reports/converter/page_format.h"
#include "reports/converter/report_converter.h"
#include "reports/pictures/graph_report.h"
#include "shell/main_controls.h"

#include <QBuffer>
#include <QWidget>

namespace reports {

namespace {

namespace twips = shell::twips;

constexpr int16_t AncillareMastTable = 5;

void messaggio(const QString& testo, QWidget* owner) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, owner);
}

} // namespace

bool ScriviTestoReport(const QString& percorso, bool conIntestazione, const QByteArray& testo,
                       QWidget* owner) {
    QByteArray tutto;
    if (conIntestazione) {
        QBuffer intestazione(&tutto);
        intestazione.open(QIODevice::WriteOnly);
        core::CopiaHeaderTXT(intestazione);
    }
    tutto += testo;
    const bool ok = bool(platform::WriteWholeFile(percorso, tutto));
    if (!ok)
        messaggio(QStringLiteral("Cannot write file ") + percorso, owner);
    return ok;
}

void SalvaReportFinestra(QWidget& finestra, int16_t tipo, bool conIntestazione,
                         const std::function<QByteArray(int& fattori)>& testo, int colonne) {
    const double top = twips::Top(&finestra);
    const double left = twips::Left(&finestra);
    finestra.hide();
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Sweep/"));
    static const char* const estensioni[] = {"TXT", "PDF", "RTF"};
    static const char* const titoli[] = {"Save As Text", "Save As PDF", "Save As RTF"};
    const int k = tipo >= 0 && tipo <= 2 ? tipo : 0;
    const QString ext = QString::fromLatin1(estensioni[k]);
    const QString nomeMisura =
        core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    QString proposta = core::g::DirBase + QStringLiteral("Sweep/Report_") + nomeMisura + "." + ext;
    QString scelto;
    const QString file = core::RichiamaCommonDialog(
        core::CommonDialogSave,
        QStringLiteral("Text File (*.") + ext + QStringLiteral(")|*.") + ext + QStringLiteral("|"),
        QString::fromLatin1(titoli[k]), proposta, scelto, finestra.parentWidget());
    if (!file.isEmpty()) {
        int fattori = 0;
        const QByteArray corpo = testo(fattori);
        const QString base = core::DetDirDaPercorso(file) + core::DetNomeFileSenzaExt(file);
        if (k == 0) {
            ScriviTestoReport(file, conIntestazione, corpo, finestra.parentWidget());
        } else if (ScriviTestoReport(base + QStringLiteral(".TPT"), false, corpo,
                                     finestra.parentWidget())) {
            const QString immagine = base + QStringLiteral(".TPI");
            float rapporto = 0;
            SalvaImmagineReport(immagine, QString(), conIntestazione ? core::True : core::False,
                                rapporto, false, tipo);
            const bool mastTable =
                core::g::ParComuniRec.Accessorio == AncillareMastTable && graph::TipoNodoMTSel >= 1;
            const FormatoPDF pdf = DetDimCaratEOrientReport(fattori > 0, mastTable);
            SalvaFileReport(file, immagine, base + QStringLiteral(".TPT"),
                            core::g::DirBase + QStringLiteral("Header.TXT"), true, pdf.dimensione,
                            pdf.carta, DetDimCaratRTF(int16_t(colonne)), nomeMisura, rapporto);
        }
    }
    finestra.show();
    twips::SetTop(&finestra, top);
    twips::SetLeft(&finestra, left);
}

} // namespace reports
