/*
 * Exports the graph as PDF or RTF in two stages: an intermediate picture and text are made first,
 * then SalvaFileReport turns both into the chosen file. ClickMNUSaveAsPDFRTF picks the source by
 * the current tab: the archive goes through SalvaImmagineReport, the Analyzer through
 * ScriviTestoAnalyzer and SalvaImageAnalyzerBMP. Both run inside SenzaOperatore and return a write
 * result, which must be good before the converter is called. The main window's report size is
 * shared state: it stays in force on success and is undone on failure.
 */
#include "reports/pictures/graph_report.h"

#include "archive/engine/engine.h"
#include "archive/view/redraw.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "graph/sweep_limits.h"
#include "platform/picture_box.h"
#include "reports/blocks/parameter_block.h"
#include "reports/blocks/picture_size.h"
#include "reports/converter/main_form_resize.h"
#include "reports/converter/page_format.h"
#include "reports/converter/report_converter.h"
#include "reports/main_window_controls.h"
#include "reports/pictures/analyzer_picture.h"
#include "reports/pictures/picture_files.h"
#include "reports/text/text_commands.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"
#include "shell/command_switches.h"

#include <QTabWidget>

namespace reports {

namespace {

constexpr int16_t TipoRTF = 2;
constexpr int16_t AncillareMastTable = 5;

/// The main window takes no act of the operator's while a report's picture and text are made:
/// a tab changed in the events they yield to would leave the text of another mode, or none.
template <class Fare>
platform::WriteResult SenzaOperatore(Fare fare) {
    // The pointer is fetched once, so the window disabled is the one enabled again. That happens
    // before the result is returned, so a caller's failure box opens over an enabled window.
    QWidget* finestra = core::mainwin::Window();
    if (finestra)
        finestra->setEnabled(false);
    const platform::WriteResult esito = fare();
    if (finestra)
        finestra->setEnabled(true);
    return esito;
}

void MostraTab(bool mostra) {
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->tabBar()->setVisible(mostra);
}

// A row with start frequency 0 counts as unused and is skipped. For the others the first limit is
// drawn with index 0 and the second with index 1, each with its own on/off field.
void LimitiRighe() {
    for (const core::ScanTabRangeRec& r : core::g::ScanTabRec.RigheScanTab) {
        if (r.FreqStartRiga == 0)
            continue;
        graph::VisualizzaLimiteSweep(core::Trim(r.NomeLimitRiga), r.LimitOnRiga, 0);
        graph::VisualizzaLimiteSweep(core::Trim(r.NomeLimit2Riga), r.Limit2OnRiga, 1);
    }
}

QString Header() {
    return core::g::DirBase + QStringLiteral("Header.TXT");
}

} // namespace

// Null boxes are passed over. Two ticked factors and one detector give 3, and the mast-table
// accessory makes it 5.
int16_t DetNumColMeasSweep() {
    int16_t n = 0;
    for (int i = 0; i < mw::ChkFact.count(); ++i)
        if (const XPCheck* c = mw::ChkFact(i); c && c->isChecked())
            ++n;
    for (int i = 0; i < mw::CHKDetector.count(); ++i)
        if (const XPCheck* c = mw::CHKDetector(i); c && c->isChecked())
            ++n;
    if (core::g::ParComuniRec.Accessorio == AncillareMastTable)
        n += 2;
    return n;
}

// Redraws the archive graph in picture colours, has the text written during a second redraw,
// composes and saves the picture, then redraws for the screen. A failure along the way does not
// return early, because the colours, the box shape and the tab bar must be put back in every case.
platform::WriteResult SalvaImmagineReport(const QString& immagine, const QString& testo,
                                          int16_t opzione, float& rapporto, bool limiti,
                                          int16_t tipo) {
    bool ridimensionata = false;
    if (shell::NoRidimImmagineRTF == 0 && tipo == TipoRTF) {
        RidimensionaMainFormReport();
        ridimensionata = true;
    }
    MostraTab(false);
    settings::ColoriImmagine = core::True;
    archive::RidisegnaSweepArchivio(core::True, QString(), opzione, core::True);
    platform::WriteResult esito;
    if (!testo.isEmpty()) {
        // The redraw reports its text export through this global. It is cleared first so that an
        // earlier export's failure is not taken for this one's.
        archive::EsitoEsportazioneTXT = {};
        archive::RidisegnaSweepArchivio(core::True, testo, opzione, core::True);
        esito = archive::EsitoEsportazioneTXT;
    }
    // The limit lines are drawn after the redraws, and again after the last one below, since each
    // redraw makes the graph anew.
    if (limiti)
        LimitiRighe();
    platform::PictureBox* pict = mw::MainPict();
    if (pict) {
        // The shape is recorded before the block is composed, because the box is given it back
        // afterwards.
        const FormaPict forma = DetFormaPict(*pict);
        const QImage composta = StampaParametriReport(false, ridimensionata);
        // The picture is written even when the text has failed. Its result replaces esito just
        // when esito is still good, so a text failure is the one returned.
        if (const platform::WriteResult scritta = ScriviImmagineBMP(composta, immagine); esito)
            esito = scritta;
        // A composed image of zero width gives 0 instead of a division by zero; 1000 wide by 1500
        // high gives 1.5.
        rapporto = composta.width() > 0 ? float(composta.height()) / float(composta.width()) : 0;
        RipristinaFormaPict(*pict, forma);
        pict->Cls();
    }
    settings::ColoriImmagine = core::False;
    archive::RidisegnaSweepArchivio(core::True, QString(), 0, core::True);
    if (limiti)
        LimitiRighe();
    MostraTab(true);
    // No converter follows a failure to give the window its size back.
    if (!esito)
        RipristinaMainFormReport();
    return esito;
}

void ClickMNUSaveAsPDFRTF(const QString& estensione, int16_t tipo) {
    // Elsewhere the dialog opens in the program folder with no name.
    QString proposta = PropostaSalvataggio().value_or(core::g::DirBase) + QChar('.') + estensione;
    QString scelto;
    const QString target = core::RichiamaCommonDialog(
        core::CommonDialogSave,
        QStringLiteral("Text File (*.") + estensione + QStringLiteral(")|*.") + estensione + "|",
        QStringLiteral("Save As ") + estensione, proposta, scelto, core::mainwin::Window());
    // An empty path ends the command before any window or file is touched.
    if (target.isEmpty())
        return;
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab != core::mainwin::TabSweepsArchive && tab != core::mainwin::TabAnalyzer)
        return;
    // Both intermediate paths come from this object, so it must stay in scope until
    // SalvaFileReport has used them.
    const core::FileIntermedi intermedi;
    if (!intermedi.pronti()) {
        core::AvvisoNonScritto(target, intermedi.esito(), core::mainwin::Window());
        return;
    }
    const QString titolo = core::DetNomeFileSenzaExt(target);
    // The intermediate names follow the chosen one: a target named Scan.PDF gives Scan.TPI for the
    // picture and Scan.TPT for the text.
    const QString immagine = intermedi.percorso(titolo + QStringLiteral(".TPI"));
    const QString testo = intermedi.percorso(titolo + QStringLiteral(".TPT"));
    float rapporto = 0;
    if (tab == core::mainwin::TabSweepsArchive) {
        const int16_t colonne = DetNumColMeasSweep();
        const FormatoPDF formato = DetDimCaratEOrientMeasurePDF(colonne);
        // The RTF size is asked for two columns more than the measured values: 3 value columns are
        // passed as 5.
        const float rtf = DetDimCaratRTF(int16_t(colonne + 2));
        // rapporto is captured by reference and filled in here, so the converter call has to come
        // after this step.
        if (const platform::WriteResult scritti = SenzaOperatore([&] {
                return SalvaImmagineReport(immagine, testo, 0, rapporto, false, tipo);
            });
            !scritti) {
            core::AvvisoNonScritto(target, scritti, core::mainwin::Window());
            return;
        }
        SalvaFileReport(target, immagine, testo, Header(), true, formato.dimensione, formato.carta,
                        rtf, NomeMisuraArchivio(), rapporto);
        return;
    }
    // The text goes first and the picture is not attempted if it fails, unlike the archive path,
    // which tries both.
    const platform::WriteResult scritti = SenzaOperatore([&] {
        const platform::WriteResult esito = ScriviTestoAnalyzer(testo, TracciaEsportata(), false);
        return esito ? SalvaImageAnalyzerBMP(immagine, rapporto, tipo) : esito;
    });
    if (!scritti) {
        // SalvaImageAnalyzerBMP leaves the window at report size, so a failure has to undo it
        // here. On the archive path SalvaImmagineReport does this itself.
        RipristinaMainFormReport();
        core::AvvisoNonScritto(target, scritti, core::mainwin::Window());
        return;
    }
    // The Analyzer report has no variable columns, so fixed size and paper values stand where the
    // archive derives them from the column count.
    SalvaFileReport(target, immagine, testo, Header(), true, 10, 0, 10, NomeAnalyzer(), rapporto);
}

} // namespace reports
