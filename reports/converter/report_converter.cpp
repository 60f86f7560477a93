/*
 * Sends a finished report text to the PDF or RTF route by the target's extension and keeps the
 * operator out of the main window meanwhile. `SalvaFileReport` disables the window, runs one
 * branch, then gives the window its saved size back, enables it and takes the message box down.
 * Nothing is returned to the caller, and these closing steps follow whichever branch ran.
 */
#include "reports/converter/report_converter.h"

#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/init_form.h"
#include "core/main_window.h"
#include "core/path_names.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "reports/converter/main_form_resize.h"
#include "reports/converter/pdf_report.h"
#include "reports/converter/rtf_report.h"
#include "shell/frm_msgbox.h"

#include <QWidget>
#include <QtDebug>

namespace reports {

namespace {

constexpr QChar CR(13);

void Avviso(const QString& testo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, core::mainwin::Window());
}

void AbilitaFinestra(bool abilita) {
    if (QWidget* finestra = core::mainwin::Window())
        finestra->setEnabled(abilita);
}

void ViaPDF(const QString& target, const QString& messaggio, const RichiestaReportPDF& r) {
    // `ShowFRMMsgBox` is handed only the parent window; text, size and duration reach the box
    // through these shared variables, so they are set first.
    shell::DimCarMsgBox = 12;
    shell::TestoMsgBox = messaggio;
    shell::DurataMsgBox = 0;
    shell::ShowFRMMsgBox(core::mainwin::Window());
    // Lets the box paint before `CreaReportPDF` occupies the thread; without it the message could
    // stay blank until the work is over.
    platform::DoEvents();
    // The writer puts the document in place of the target only once it is whole.
    QString errore;
    platform::WriteResult esito;
    if (!CreaReportPDF(r, target, core::SplashPicture().toImage(), errore, esito)) {
        // The detailed reason goes to the log, while the operator's box is built from the target
        // and `esito`.
        qWarning().noquote() << "PDF report not written:" << errore;
        core::AvvisoNonScritto(target, esito, core::mainwin::Window());
    }
}

} // namespace

void SalvaFileReport(const QString& target, const QString& immagine, const QString& testo,
                     const QString& header, bool titolo, float dimensionePDF, int16_t carta,
                     float dimensioneRTF, const QString& nome, float rapportoImmagine) {
    core::g::FlagChiusuraForm = core::True;
    AbilitaFinestra(false);
    const QString estensione = core::DetEstensione(target).toUpper();
    const QString titoloFile =
        core::DetNomeFileSenzaExt(target) + QChar('.') + core::DetEstensione(target);
    if (estensione == QLatin1String("RTF")) {
        RichiestaReportRTF r;
        r.immagine = immagine;
        r.testo = testo;
        r.header = header;
        r.target = target;
        r.caption =
            QStringLiteral("Creating File ") + titoloFile + QStringLiteral("...   Please wait");
        r.punti = dimensioneRTF;
        r.nome = nome;
        r.titolo = titolo;
        CreaReportRTF(r, core::mainwin::Window());
    } else if (estensione == QLatin1String("PDF")) {
        RichiestaReportPDF r;
        r.immagine = immagine;
        r.testo = testo;
        r.header = header;
        r.titolo = titolo;
        r.dimensione = dimensionePDF;
        r.carta = carta;
        r.nome = nome;
        r.rapportoImmagine = rapportoImmagine;
        ViaPDF(target,
               QStringLiteral("Creating File ") + titoloFile + QStringLiteral("...") + CR +
                   QStringLiteral("Please wait"),
               r);
    } else {
        Avviso(core::TestoTipoNonOfferto(target, {QStringLiteral("PDF"), QStringLiteral("RTF")}));
    }
    // Also after a name of another kind typed in the RTF dialog: the window never keeps the size
    // its RTF picture was taken at.
    RipristinaMainFormReport();
    // Has to come after the restore, which on its way to a maximised window serves events and puts
    // back the enabled state it found, here disabled.
    AbilitaFinestra(true);
    // Reached by the RTF and refused-kind branches too, though of the three only the PDF one opens
    // the box here.
    shell::UnloadFRMMsgBox();
}

} // namespace reports
