/*
 * Shows the records of the global ArrFreqLevLimRepDSD with one detector choice for each of two
 * limit lines. The first show presets both detectors from the scan table, selects their options
 * and builds the grid, where only records within the margin get a row. The layout is derived from
 * shell::TipoReportDSD whenever it is needed, so columns, sizes and exported text follow the same
 * value. A click on an option stores the detector in the shared settings, then redraws and
 * rebuilds. The build may be cancelled or the window closed midway.
 */
#include "reports/window/frm_report_dsd.h"

#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_export.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "reports/window/report_save.h"
#include "reports/window/report_state.h"
#include "reports/window/report_text.h"
#include "scantab/rows.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QShowEvent>

namespace reports {

namespace {

using shell::Placed;
namespace twips = shell::twips;

// Used by the layout record and again when the grid is cut to its heading; the two heights have to
// agree.
constexpr int AltezzaIntestazione = 750;

// Makes a frame and fills the caller's array with its six options, each created with its detector
// index. The title stays empty until DimensionaFrmReportDSD puts the limit's name there.
XPFrame* frameDet(QWidget* w, const char* nome, int left, std::array<XPOption*, 6>& opzioni,
                  const char* nomeOpzioni) {
    auto* f = Placed(new XPFrame(QString(), w), nome, left, 60, 5400, 700);
    for (int16_t i = 0; i < 6; ++i)
        opzioni[size_t(i)] =
            Placed(new XPOption(NomeDetector(i), f), nomeOpzioni, 120 + 880 * i, 300, 860, 300, i);
    return f;
}

} // namespace

FrmReportDSD* FrmReportDSDAperta() {
    return qobject_cast<FrmReportDSD*>(FinestraReportAperta());
}

FrmReportDSD::FrmReportDSD(QWidget* owner) : FinestraReportBase(owner, "FrmReportDSD", 900) {
    FRMDetectors1L = frameDet(this, "FRMDetectors1L", 120, OptDetector1L, "OptDetector1L");
    FRMDetectors2L = frameDet(this, "FRMDetectors2L", 5620, OptDetector2L, "OptDetector2L");
    twips::SetLeft(FRMMargin, 11120);
    // The first argument tells the limit lines apart, 0 for the first and 1 for the second, and
    // decides which setting a click changes.
    for (int16_t i = 0; i < 6; ++i) {
        connect(OptDetector1L[size_t(i)], &XPOption::Click, this,
                [this, i] { OptDetectorClick(0, i); });
        connect(OptDetector2L[size_t(i)], &XPOption::Click, this,
                [this, i] { OptDetectorClick(1, i); });
    }
    Carica(2);
}

void FrmReportDSD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!attivata_)
        Attivazione();
}

void FrmReportDSD::Attivazione() {
    attivata_ = true;
    twips::SetTop(this, 0);
    // Has to run before the two updates below, which select their options from the settings it
    // writes.
    SelezionaDetDSD();
    AggiornaOpzioniDetReport1L();
    // The update unloads the window when the report was cancelled, so the second group is not
    // touched after that.
    if (scaricata_)
        return;
    AggiornaOpzioniDetReport2L();
    if (scaricata_)
        return;
    MostraMargine();
    Ricostruisci();
    if (scaricata_)
        return;
    if (QWidget* main = core::mainwin::Window())
        twips::SetLeft(this, std::max(0, (twips::Width(main) - twips::Width(this)) / 2));
}

// The first row that passes both checks decides alone. The first detector becomes 1, the second
// the lowest of 2 to 5 whose flag is 1: flags at 3 and 5 give 1 and 3. If none of the four is set,
// the second keeps its stored value; if no row passes, both do.
void FrmReportDSD::SelezionaDetDSD() {
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    std::array<int16_t, 2> det = {core::g::ParStandRec.Detector1ReportDSD,
                                  core::g::ParStandRec.Detector2ReportDSD};
    for (int16_t i = 0; i < int16_t(righe.size()); ++i) {
        if (!scantab::RigaUsata(i) || !scantab::ControllaDSDRigaScanTab(i))
            continue;
        det[0] = 1;
        for (int16_t j = 2; j <= 5; ++j)
            if (righe[size_t(i)].DetectorRiga[size_t(j)] == 1) {
                det[1] = j;
                break;
            }
        break;
    }
    core::g::ParStandRec.Detector1ReportDSD = det[0];
    core::g::ParStandRec.Detector2ReportDSD = det[1];
}

// The text export calls this before it reads the records; a list that already has some is used as
// it stands, without another redraw.
void FrmReportDSD::ControllaDetFreqLevLimRepDSD() {
    if (core::g::ArrFreqLevLimRepDSD.empty())
        archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
}

// An empty list gives -1, three records give 2.
int32_t FrmReportDSD::UBoundArrFreqLevLimRepDSD() const {
    return int32_t(core::g::ArrFreqLevLimRepDSD.size()) - 1;
}

void FrmReportDSD::AggiornaOpzioniDetReport1L() {
    AggiornaOpzioniDet(OptDetector1L, core::g::ParStandRec.Detector1ReportDSD, 1);
    if (AnnullaReport != 0)
        Scarica();
    else
        MostraMargine();
}

void FrmReportDSD::AggiornaOpzioniDetReport2L() {
    AggiornaOpzioniDet(OptDetector2L, core::g::ParStandRec.Detector2ReportDSD, 1);
    if (AnnullaReport != 0)
        Scarica();
    else
        MostraMargine();
}

// Read from the shared type at each call and not kept in the window: when the type changes while
// the window is open, the next rebuild takes the other layout.
LayoutReport FrmReportDSD::layout() const {
    return shell::TipoReportDSD == 0 ? LayoutReport::DSD : LayoutReport::DSDFull;
}

// The full layout goes one column further. Columns and sizes must use the same bound, so both ask
// here.
int FrmReportDSD::ultimaColonna() const {
    return layout() == LayoutReport::DSD ? 4 : 5;
}

FinestraReport FrmReportDSD::parti() {
    FinestraReport f = Parti();
    f.pulsanti = {CMBSaveAsText, CMBSaveAsPDF, CMBSaveAsRTF, CMBSaveAsFreqTab, CMBExit};
    f.frame = FRMDetectors1L;
    f.gap = 300;
    f.altezzaIntestazione = AltezzaIntestazione;
    f.topSwatch = 250;
    return f;
}

void FrmReportDSD::DimensionaFrmReportDSD() {
    const DimensioniReport d = ApplicaDimensioni(parti(), colonne_, ultimaColonna());
    const auto& par = core::g::ParComuniRec;
    const bool l1 = par.LimitOn[0] == 1;
    const bool l2 = par.LimitOn[1] == 1;
    FRMDetectors1L->setVisible(l1);
    FRMDetectors2L->setVisible(l2);
    FRMDetectors1L->setTitle(core::Trim(par.NomeLimit[0]));
    FRMDetectors2L->setTitle(core::Trim(par.NomeLimit[1]));
    // Both frames get one common width, so the larger need counts: 5000 and 5400 give 5400. A
    // hidden frame is measured too.
    BisognoFrame bisogno = AffiancaOpzioniDet(FRMDetectors1L, OptDetector1L);
    bisogno.detectors =
        std::max(bisogno.detectors, AffiancaOpzioniDet(FRMDetectors2L, OptDetector2L).detectors);
    const FrameReportDSD f = FrameFrmReportDSD(d, l1, l2, bisogno);
    twips::SetWidth(this, f.windowWidth);
    twips::SetLeft(FRMDetectors1L, f.det1Left);
    twips::SetWidth(FRMDetectors1L, f.detWidth);
    twips::SetLeft(FRMDetectors2L, f.det2Left);
    twips::SetWidth(FRMDetectors2L, f.detWidth);
    twips::SetLeft(FRMMargin, f.marginLeft);
    twips::SetWidth(FRMMargin, f.marginWidth);
    TieniSulloSchermo();
}

// Everything is disabled first even when enabling, so a detector no longer on offer does not stay
// enabled from an earlier call.
void FrmReportDSD::abilitaOpzioni(bool abilita) {
    for (auto* opzioni : {&OptDetector1L, &OptDetector2L}) {
        for (XPOption* o : *opzioni)
            o->setEnabled(false);
        if (abilita)
            for (int16_t d : DetDisponibiliTab())
                if (d >= 0 && d < 6)
                    (*opzioni)[size_t(d)]->setEnabled(true);
    }
}

void FrmReportDSD::CompilaRigheReportDSD() {
    const std::vector<archive::RigaReportDSDRec>& righe = core::g::ArrFreqLevLimRepDSD;
    CostruttoreRighe c(parti());
    if (righe.empty()) {
        c.Vuota();
        DimensionaFrmReportDSD();
        c.MostraVuota();
        return;
    }
    // Room for every row at once, cut to the rows shown at the end: the grid never grows by one.
    c.Inizia(int(righe.size()) + 1);
    DimensionaFrmReportDSD();
    // A click on an option would rebuild inside this build: they wait for its end.
    abilitaOpzioni(false);
    c.Prepara(int(righe.size()) - 1);
    twips::SetWidth(PBReport, twips::Width(GridReport));
    // Settings and detectors are read once before the loop, so every row of a build is worked out
    // with the same values.
    const ImpostazioniCelle s = ImpostazioniCelleCorrenti();
    const std::array<int16_t, 2> det = {core::g::ParStandRec.Detector1ReportDSD,
                                        core::g::ParStandRec.Detector2ReportDSD};
    int conta = 0;
    bool annullato = false;
    for (size_t k = 0; k < righe.size(); ++k) {
        bool inMargine = false;
        const QStringList celle = RigaCelleDSD(colonne_, s, det, righe[k], inMargine);
        // Records outside the margin leave no gap, because conta moves only when a row is written:
        // if records 0 and 3 pass, they take grid rows 1 and 2, below the heading.
        if (inMargine) {
            c.Scrivi(conta + 1, conta + 1, celle);
            ++conta;
        }
        // Called for the records left out too, so progress and cancelling go on through a long
        // stretch without a shown row.
        const CostruttoreRighe::Esito e = c.Progresso(int(k), conta);
        // The window was closed during the progress step: leave at once, with grid and options
        // untouched.
        if (e == CostruttoreRighe::Esito::Chiusa)
            return;
        if (e == CostruttoreRighe::Esito::Annullata) {
            annullato = true;
            break;
        }
    }
    // Drops the spare rows of a completed build: two rows shown leave three with the heading. A
    // cancelled build is not cut here.
    if (!annullato)
        GridReport->SetRows(conta + 1);
    // No record was shown: only the heading is left, its height is set again and the window is
    // sized anew for the shorter grid.
    if (conta == 0) {
        GridReport->SetRows(1);
        GridReport->SetRowHeight(0, AltezzaIntestazione);
        DimensionaFrmReportDSD();
    }
    abilitaOpzioni(true);
    c.Fine(!annullato);
}

// The columns are worked out anew each time, since the layout may have changed, and before the
// rows, whose cells and sizes depend on them.
void FrmReportDSD::Ricostruisci() {
    colonne_ = ApplicaColonne(parti(), layout(), ultimaColonna());
    CompilaRigheReportDSD();
}

// Ignored while SelezioneOptDetInCorso is set. The choice is stored before the redraw because the
// build reads both detectors from the settings, not from the options.
void FrmReportDSD::OptDetectorClick(int16_t linea, int16_t indice) {
    if (SelezioneOptDetInCorso != 0)
        return;
    (linea == 0 ? core::g::ParStandRec.Detector1ReportDSD
                : core::g::ParStandRec.Detector2ReportDSD) = indice;
    SalvaOpzioniReport();
    RidisegnaERicostruisci();
}

// Works from the records and the current settings, so the grid gives only its column count. The
// check for an empty list has to come before the records are used.
void FrmReportDSD::SalvaReportComTesto(int16_t tipo, bool conIntestazione) {
    const auto testo = [this](int& fattori) {
        ControllaDetFreqLevLimRepDSD();
        return TestoReportDSD(TestaReportCorrente(), ImpostazioniCorrenti(layout()),
                              ImpostazioniCelleCorrenti(), core::DetSeparatoreTXT(),
                              core::g::ArrFreqLevLimRepDSD, fattori);
    };
    SalvaReportFinestra(*this, tipo, conIntestazione, testo, GridReport->Cols());
}

void MostraFrmReportDSD(int16_t tipo) {
    AbilitaMenuReport(false);
    archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
    // Set before the window is shown, because its first build chooses the layout by this value.
    shell::TipoReportDSD = tipo;
    if (FinestraReportAperta() != nullptr)
        return;
    (new FrmReportDSD(core::mainwin::Window()))->show();
}

} // namespace reports
