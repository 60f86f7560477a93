/*
 * Shows the records of the global ArrFreqLevLimRep as a grid for one selectable detector. The
 * opening functions redraw the archive, then create the window; its first show runs the
 * activation, which selects the detector, sets the columns and fills the rows. A click on a
 * detector stores the choice, then redraws and rebuilds. While the two-step mast-table test waits,
 * the options are hidden and the grid's frequencies go back to the test. Steps of the activation
 * may unload the window, so scaricata_ is tested after them.
 */
#include "reports/window/frm_report.h"

#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/text_export.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_save.h"
#include "reports/window/report_state.h"
#include "reports/window/report_text.h"
#include "settings/main_window_state.h"
#include "shell/main_controls.h"

#include <QShowEvent>

namespace reports {

namespace {

using shell::Placed;
namespace twips = shell::twips;

/// The last column `PosizionaLBColorLim` passes for this window.
constexpr int UltimaColonna = 4;

} // namespace

// Null both when no report window is open and when the open one is of another class.
FrmReport* FrmReportAperta() {
    return qobject_cast<FrmReport*>(FinestraReportAperta());
}

FrmReport::FrmReport(QWidget* owner) : FinestraReportBase(owner, "FrmReport", 900) {
    FRMDetectors =
        Placed(new XPFrame(QStringLiteral("Detectors"), this), "FRMDetectors", 120, 60, 5400, 700);
    // Each handler keeps its own copy of the index, which is also the detector number stored on a
    // click. Option i stands at 120 + 880 * i, so the third is at 1880.
    for (int16_t i = 0; i < 6; ++i) {
        OPTDetector[size_t(i)] =
            Placed(new XPOption(QStringLiteral("Det%1").arg(i + 1), FRMDetectors), "OPTDetector",
                   120 + 880 * i, 300, 860, 300, i);
        connect(OPTDetector[size_t(i)], &XPOption::Click, this, [this, i] { OPTDetectorClick(i); });
    }
    LBDetRepMastTable = Placed(ControlloReport("Pro_Holtex.Holtex", FRMDetectors),
                               "LBDetRepMastTable", 120, 300, 2000, 300);
    LBDetRepMastTable->setProperty("Caption", QStringLiteral("Peak"));
    CMBContinue = PulsanteReport(this, "CMBContinue", "Continue", 0, 1100);
    // Six buttons in a row of the same margins as five: they stand nearly touching.
    AffiancaPulsanti(
        {CMBSaveAsText, CMBSaveAsPDF, CMBSaveAsRTF, CMBSaveAsFreqTab, CMBContinue, CMBExit}, 100,
        10);
    connect(CMBContinue, &XPButton::Click, this, [this] { CMBContinueClick(); });

    Carica(1);
    // The label and the first option share the same place in the frame, so a waiting test shows
    // the label alone and every other opening the options alone.
    const bool attesa = settings::StatoStep2MT > 0;
    CMBContinue->setVisible(attesa);
    for (XPOption* o : OPTDetector)
        o->setVisible(!attesa);
    LBDetRepMastTable->setVisible(attesa);
}

void FrmReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The offscreen platform never activates a new window: the first show counts as one.
    if (!attivata_)
        Attivazione();
}

void FrmReport::Attivazione() {
    // Set before the other steps, so that a show event arriving during them does not start a
    // second activation.
    attivata_ = true;
    twips::SetTop(this, 0);
    AggiornaOpzioniDetReport();
    // A cancelled report has been unloaded by the call above, and the build below can end with the
    // window closed; nothing more may be done to it then.
    if (scaricata_)
        return;
    Ricostruisci();
    if (scaricata_)
        return;
    // Centred on the main window's width: 15000 against 9000 gives 3000. A report wider than the
    // main window is held at 0.
    if (QWidget* main = core::mainwin::Window())
        twips::SetLeft(this, std::max(0, (twips::Width(main) - twips::Width(this)) / 2));
    if (settings::StatoStep2MT > 0) {
        if (margineMT_)
            TBMargin->setText(core::NormalizzaSepDec(core::CStrSng(*margineMT_)));
        TBMarginInvio();
        // With TavolaInversa at 0 the test goes on without the operator: Continue is run at once.
        // Otherwise the window stays open until the operator acts.
        if (!scaricata_ && core::g::ParComuniRec.TavolaInversa == 0)
            CMBContinueClick();
    }
}

// Capped so that the result fits its type: 40000 records give 32767. An empty list gives -1.
int16_t FrmReport::UBoundArrFreqLevLimRep() const {
    return int16_t(std::min<size_t>(core::g::ArrFreqLevLimRep.size(), 32768) - 1);
}

void FrmReport::ControllaDetFreqLevLimRep() {
    if (!core::g::ArrFreqLevLimRep.empty())
        return;
    archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
}

// Enabling touches only the detectors on offer and leaves the others as they are, so a disabling
// call has to come first. Numbers outside 0 to 5 are skipped.
void FrmReport::AbilitaOPTDetector(bool abilita) {
    if (!abilita) {
        for (XPOption* o : OPTDetector)
            o->setEnabled(false);
        return;
    }
    for (int16_t d : DetDisponibiliTab())
        if (d >= 0 && d < 6)
            OPTDetector[size_t(d)]->setEnabled(true);
}

void FrmReport::AggiornaOpzioniDetReport() {
    AggiornaOpzioniDet(OPTDetector, core::g::ParStandRec.DetectorReport, 0);
    if (AnnullaReport == 0)
        MostraMargine();
    else
        Scarica();
}

void FrmReport::ImpostaColonneReport() {
    colonne_ = ApplicaColonne(parti(), LayoutReport::Singolo, UltimaColonna);
}

// The column, size and row helpers receive the window through this record, so a button they are to
// handle has to be listed here.
FinestraReport FrmReport::parti() {
    FinestraReport f = Parti();
    f.pulsanti = {CMBContinue,  CMBSaveAsText,    CMBSaveAsPDF,
                  CMBSaveAsRTF, CMBSaveAsFreqTab, CMBExit};
    f.frame = FRMDetectors;
    f.gap = 200;
    f.altezzaIntestazione = 500;
    f.topSwatch = 100;
    return f;
}

// Takes its sizes from colonne_, so the columns must have been set before.
void FrmReport::DimensionaFrmReport() {
    const DimensioniReport d = ApplicaDimensioni(parti(), colonne_, UltimaColonna);
    const FrameReport f = FrameFrmReport(d, AffiancaOpzioniDet(FRMDetectors, OPTDetector));
    twips::SetWidth(this, f.windowWidth);
    twips::SetWidth(PBReport, f.pbWidth);
    twips::SetLeft(FRMDetectors, f.detLeft);
    twips::SetWidth(FRMDetectors, f.detWidth);
    twips::SetLeft(LBDetRepMastTable, twips::Left(OPTDetector[0]));
    // The label keeps the first option's left as its margin on both sides: a frame of 5400 with a
    // left of 120 gives 5160. A frame too narrow gives 0, not a negative width.
    twips::SetWidth(LBDetRepMastTable, std::max(0.0, f.detWidth - 2 * twips::Left(OPTDetector[0])));
    twips::SetLeft(FRMMargin, f.marginLeft);
    twips::SetWidth(FRMMargin, f.marginWidth);
    TieniSulloSchermo();
}

void FrmReport::CompilaRigheReport() {
    const std::vector<archive::RigaReportRec>& righe = core::g::ArrFreqLevLimRep;
    CostruttoreRighe c(parti());
    if (righe.empty()) {
        c.Vuota();
        DimensionaFrmReport();
        c.MostraVuota();
        return;
    }
    // The extra row is the heading, so record k goes to grid row k + 1.
    c.Inizia(int(righe.size()) + 1);
    DimensionaFrmReport();
    AbilitaOPTDetector(false);
    c.Prepara(int(righe.size()) - 1);
    const ImpostazioniCelle s = ImpostazioniCelleCorrenti();
    bool annullato = false;
    for (size_t k = 0; k < righe.size(); ++k) {
        c.Scrivi(int(k) + 1, int(k) + 1, RigaCelle(colonne_, s, righe[k]));
        const CostruttoreRighe::Esito e = c.Progresso(int(k), int(k));
        // A window closed during the progress step must not be touched again, so not even the
        // options are enabled. A cancel only ends the loop: the options come back and Fine is told
        // that the list is incomplete.
        if (e == CostruttoreRighe::Esito::Chiusa)
            return;
        if (e == CostruttoreRighe::Esito::Annullata) {
            annullato = true;
            break;
        }
    }
    AbilitaOPTDetector(true);
    c.Fine(!annullato);
}

// The columns come first, because both the sizes and the cells of each row are taken from
// colonne_.
void FrmReport::Ricostruisci() {
    ImpostaColonneReport();
    CompilaRigheReport();
}

// While SelezioneOptDetInCorso is set a click is ignored; it would otherwise store the index and
// rebuild. The index is stored before the redraw, so that the redraw finds the new detector.
void FrmReport::OPTDetectorClick(int16_t indice) {
    if (SelezioneOptDetInCorso != 0)
        return;
    core::g::ParStandRec.DetectorReport = indice;
    SalvaOpzioniReport();
    RidisegnaERicostruisci();
}

bool FrmReport::QueryUnload(int modo) {
    if (!FinestraReportBase::QueryUnload(modo))
        return false;
    // Asked only while the test waits, and only for a close with modo 0 or one started by the
    // program. Any answer but Yes keeps the window; Yes gives up the test's list before the close
    // goes on.
    if (settings::StatoStep2MT > 0 && (modo == 0 || chiusuraDaProgramma_)) {
        const platform::MsgResult r = platform::dialogs().MsgBox(
            QStringLiteral("Abort Test?"), platform::MsgButtons::YesNo,
            platform::MsgIcon::Exclamation, core::g::TitoloProgramma, this);
        if (r != platform::MsgResult::Yes) {
            chiusuraDaProgramma_ = false;
            // A refused close takes the stop back: the next change builds its rows again.
            AnnullaReport = core::False;
            return false;
        }
        AbbandonaListaMT();
    }
    return true;
}

void FrmReport::CMBContinueClick() {
    // Read from the grid while the window still exists, and before either branch passes the list
    // on.
    core::g::FreqTabMTRec = ListaDaGriglia(*GridReport, colonne_, false);
    if (core::g::ParComuniRec.TavolaInversa == 0)
        ConsegnaListaMT();
    else
        ApriRevisioneListaMT();
    Scarica();
}

// The text is built from the records, not from the grid cells. An empty list is filled by a redraw
// first, so that check has to stay ahead of TestoReport.
void FrmReport::SalvaReportComTesto(int16_t tipo, bool conIntestazione) {
    const auto testo = [this](int& fattori) {
        ControllaDetFreqLevLimRep();
        return TestoReport(TestaReportCorrente(), ImpostazioniCorrenti(LayoutReport::Singolo),
                           ImpostazioniCelleCorrenti(), core::DetSeparatoreTXT(),
                           core::g::ArrFreqLevLimRep, fattori);
    };
    SalvaReportFinestra(*this, tipo, conIntestazione, testo, GridReport->Cols());
}

void MostraFrmReport() {
    AbilitaMenuReport(false);
    // Runs before the test for an open window, so a call with a report already open still redraws
    // the archive but creates no second window.
    archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
    if (FinestraReportAperta() != nullptr)
        return;
    (new FrmReport(core::mainwin::Window()))->show();
}

void MostraFrmReportMastTable(float margine) {
    AbilitaMenuReport(false);
    archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
    if (FinestraReportAperta() != nullptr)
        return;
    auto* f = new FrmReport(core::mainwin::Window());
    // Must come before show, since the first show runs the activation that reads the preset.
    f->PresetMargineMT(margine);
    f->show();
}

} // namespace reports
