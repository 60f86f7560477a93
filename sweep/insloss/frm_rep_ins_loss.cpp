/*
 * Shows the points flagged by the L1/L2 check for one detector at a time and saves that table as
 * text, PDF or RTF. The first show enables the detector options, prepares the grid and fills it
 * from RigheInsLoss; a click on an option stores the detector in ParStandRec and fills the grid
 * again. Each fill ends by laying out the whole window for the new number of rows. The saves read
 * the grid back, so they carry the rows on screen. OK, Cancel and the close box all pass through
 * done(), and the decision is left in CancellaMisuraInsLoss for the caller.
 */
#include "sweep/insloss/frm_rep_ins_loss.h"

#include "core/command_line.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/temporary_folder.h"
#include "core/text_export.h"
#include "core/window_style.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/command_switches.h"
#include "shell/main_controls.h"
#include "sweep/insloss/ins_loss_setup.h"
#include "sweep/insloss/ins_loss_text.h"
#include "sweep/insloss/rep_ins_loss_layout.h"
#include "sweep/insloss/rep_ins_loss_pdf_rtf.h"
#include "sweep/run/ins_loss_run.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace sweep {

namespace {

namespace tw = shell::twips;

// Sizes are in twips, the unit of the tw helpers; ToPixels converts only where Qt itself is given
// a size.
constexpr int32_t AltezzaIntestazione = 500;
constexpr int32_t AltezzaRiga = 315;
// Row number, frequency, L1, L2 and delta: 500 + 1600 + 3 x 1200 = 5700 in all.
constexpr std::array<int32_t, 5> LarghezzeColonne = {500, 1600, 1200, 1200, 1200};
constexpr int32_t GridTop = 1350;
constexpr int32_t BottoneW = 1200;
constexpr int32_t BottoneH = 375;

template <class T> T* Posto(T* c, const char* nome, int left, int top, int w, int h, int i = -1) {
    return shell::Placed(c, nome, left, top, w, h, i);
}

// Any kind other than PDF and RTF falls back to text. The result is used both as the file
// extension and in the dialog's filter.
QString Estensione(int16_t tipo) {
    return tipo == SalvaPDF   ? QStringLiteral("PDF")
           : tipo == SalvaRTF ? QStringLiteral("RTF")
                              : QStringLiteral("TXT");
}

QString TitoloSalva(int16_t tipo) {
    return tipo == SalvaPDF   ? QStringLiteral("Save As PDF")
           : tipo == SalvaRTF ? QStringLiteral("Save As RTF")
                              : QStringLiteral("Save As Text");
}

// Read afresh on each call, because the stored choice changes while the window is open. It can lie
// outside 0 .. 5, so code that uses it as an index checks it first.
int16_t DetectorReport() {
    return core::g::ParStandRec.DetectorReport;
}

// One row of the scan table with the detector on is enough. The index is not checked here; the
// caller keeps it within the six options.
bool DetectorNellaScanTab(size_t d) {
    for (const core::ScanTabRangeRec& r : core::g::ScanTabRec.RigheScanTab)
        if (r.DetectorRiga[d] == 1)
            return true;
    return false;
}

// Without a primary screen a height of 768 pixels is assumed, so that the layout still has a limit
// to work with.
int32_t AltezzaSchermo() {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry().height() * tw::PerPixel : 768 * tw::PerPixel;
}

} // namespace

QString TitoloMisuraInsLoss() {
    return core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
}

// Builds the controls at provisional places. The grid gets its rows only at the first show, and
// DimensionaGridInsLoss then moves the buttons and frames, taking the button widths set here as
// its input.
FrmRepInsLoss::FrmRepInsLoss(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmRepInsLoss");
    core::g::FlagChiusuraForm = core::True;
    core::ImpostaAspettoForm(this);
    setWindowTitle(QStringLiteral("Warning: U1 values of L1 - L2 too different"));

    frmDetectors_ =
        Posto(new XPFrame(QStringLiteral("Detectors"), this), "FRMDetectors", 100, 100, 3000, 1100);
    // Three options to a row: i = 4 gives column 1 and row 1, so left 150 + 950 = 1100 and top 300
    // + 400 = 700. The captions are replaced by the detector names at the first show.
    for (int i = 0; i < 6; ++i)
        opzioni_[size_t(i)] =
            Posto(new XPOption(QStringLiteral("Det") + core::StrInt(i + 1), frmDetectors_),
                  "OPTDetector", 150 + (i % 3) * 950, 300 + (i / 3) * 400, 900, 300, i);
    frmTolerance_ = Posto(new XPFrame(QStringLiteral("Tolerance (dB)"), this), "FRMTolerance", 3200,
                          100, 3000, 1100);
    lbTolerance_ = Posto(new QLabel(frmTolerance_), "LBTolerance", 150, 400, 2000, 300);
    lbTolerance_->setText(TestoTolleranzaInsLoss(core::g::ParComuniRec.InsertionLossDefault));
    grid_ = Posto(new FlexGrid(this), "GridInsLoss", 100, GridTop, 6000, 3000);
    ok_ = Posto(new XPButton(QStringLiteral("OK"), this), "CMBOK", 100, 4500, BottoneW, BottoneH);
    salvaTesto_ = Posto(new XPButton(QStringLiteral("Save as text"), this), "CMBSaveAsText",
                        100 + BottoneW + 50, 4500, BottoneW, BottoneH);
    salvaPDF_ = Posto(new XPButton(QStringLiteral("Save as PDF"), this), "CMBSaveAsPDF",
                      100 + 2 * (BottoneW + 50), 4500, BottoneW, BottoneH);
    salvaRTF_ = Posto(new XPButton(QStringLiteral("Save as RTF"), this), "CMBSaveAsRTF",
                      100 + 3 * (BottoneW + 50), 4500, BottoneW, BottoneH);
    cancel_ = Posto(new XPButton(QStringLiteral("Cancel"), this), "CMBCancel",
                    100 + 4 * (BottoneW + 50), 4500, BottoneW, BottoneH);
    // An auto-default button takes over the Enter key when it has the focus. Switching that off
    // keeps Enter on OK, so it cannot start a save or the deletion by accident.
    for (XPButton* b : {salvaTesto_, salvaPDF_, salvaRTF_, cancel_})
        b->setAutoDefault(false);
    ok_->setDefault(true);

    // The unit is read once, so the grid headings and the saved report name the same one even if
    // the main window changes later. A missing combo box gives "[]".
    const XPCombo* unita = settings::mw::CBXUnitaDiMisura();
    unita_ =
        QLatin1Char('[') + core::Trim(unita ? unita->currentText() : QString()) + QLatin1Char(']');

    // OK closes with 0, which keeps the measure.
    connect(ok_, &XPButton::Click, this, [this] { Chiudi(0); });
    connect(cancel_, &XPButton::Click, this, &FrmRepInsLoss::CMBCancelClick);
    // Only the text save asks for the general header; the PDF and RTF saves pass the report lines
    // without it.
    connect(salvaTesto_, &XPButton::Click, this, [this] { SalvaFileInsLosTXT(SalvaTesto, true); });
    connect(salvaPDF_, &XPButton::Click, this, [this] { SalvaFileInsLosTXT(SalvaPDF, false); });
    connect(salvaRTF_, &XPButton::Click, this, [this] { SalvaFileInsLosTXT(SalvaRTF, false); });
    for (int16_t i = 0; i < 6; ++i)
        connect(opzioni_[size_t(i)], &XPOption::Click, this, [this, i] { OPTDetectorClick(i); });
}

// A save hides the window and shows it again, and each show arrives here. The flag limits the
// setup to the first one, so the grid and the chosen detector survive a save.
void FrmRepInsLoss::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (std::exchange(attivata_, true))
        return;
    move(x(), 0);
    // The order matters: this call may change the stored detector, which the fill reads, and the
    // grid needs its five columns before cells are written to it.
    AbDisabOPTDetRepInsLoss();
    InizTabInsLoss();
    CompilaTabInsLoss();
    ok_->setFocus();
}

// Offers only detectors that are on in the scan table and makes sure the stored choice is one of
// them. With none on, no option is checked here and the stored value stays as it was.
void FrmRepInsLoss::AbDisabOPTDetRepInsLoss() {
    for (size_t d = 0; d < opzioni_.size(); ++d) {
        opzioni_[d]->setText(QString(rxlink::TabNomiDet[d].Nome));
        opzioni_[d]->setEnabled(DetectorNellaScanTab(d));
    }
    core::ParStandRec& stand = core::g::ParStandRec;
    const int16_t scelto = stand.DetectorReport;
    // The range test comes first because the stored value is used as an index.
    if (scelto >= 0 && scelto < 6 && opzioni_[size_t(scelto)]->isEnabled()) {
        opzioni_[size_t(scelto)]->setChecked(true);
        return;
    }
    // The stored detector cannot be used, so the first enabled one replaces it: stored 4 with only
    // 0 and 2 on becomes 0. The change is made in memory; the panel file is written only by a
    // click on an option.
    for (int16_t d = 0; d < 6; ++d)
        if (opzioni_[size_t(d)]->isEnabled()) {
            opzioni_[size_t(d)]->setChecked(true);
            stand.DetectorReport = d;
            return;
        }
}

// Leaves the grid with its heading row alone. The column widths set here are summed again by
// DimensionaGridInsLoss.
void FrmRepInsLoss::InizTabInsLoss() {
    grid_->SetRows(1);
    grid_->SetCols(5);
    grid_->SetRowHeight(0, AltezzaIntestazione);
    const std::array<QString, 5> intestazioni = {
        QString(), QStringLiteral("Frequency\r[MHz]"), QStringLiteral("L1\r") + unita_,
        QStringLiteral("L2\r") + unita_, QStringLiteral("Delta\r[dB]")};
    int32_t larghezza = 0;
    for (int c = 0; c < 5; ++c) {
        grid_->SetColWidth(c, LarghezzeColonne[size_t(c)]);
        grid_->SetColAlignment(c, c == 0 ? 7 : 1);
        grid_->SetTextMatrix(0, c, intestazioni[size_t(c)]);
        larghezza += LarghezzeColonne[size_t(c)];
    }
    // 5700 of columns plus 350 gives a grid of 6050 and a window of 6250. The grid width is read
    // back as an input of the later layout.
    tw::SetWidth(grid_, larghezza + 350);
    tw::SetWidth(this, tw::Width(grid_) + 200);
}

// Rebuilds the rows for the current detector, then the button states and the window size that
// depend on them. The grid is hidden meanwhile, so the half-filled table is not painted.
void FrmRepInsLoss::CompilaTabInsLoss() {
    grid_->hide();
    // Going back to one row drops the points of the previous detector and keeps the headings.
    grid_->SetRows(1);
    const float offset = core::g::ScalaGrafRec.OffsetCampioni;
    const float riferimento = settings::FreqGrafSweep.SpanMaxMHz;
    for (const InsLossRowRec& riga : RigheInsLoss) {
        const std::optional<CelleRigaInsLoss> celle =
            CelleInsLoss(riga, DetectorReport(), offset, riferimento, shell::NoLevelThreshold != 0);
        // A point for which CelleInsLoss gives no cells takes no row, so the number in column 0
        // counts shown rows and is not an index into RigheInsLoss.
        if (!celle)
            continue;
        // The row count before growing is the index of the new row: with only the heading, 1
        // becomes both the index and the number shown.
        const int r = grid_->Rows();
        grid_->SetRows(r + 1);
        grid_->SetRowHeight(r, AltezzaRiga);
        grid_->SetTextMatrix(r, 0, core::StrInt(r));
        grid_->SetTextMatrix(r, 1, celle->Frequenza);
        grid_->SetTextMatrix(r, 2, celle->L1);
        grid_->SetTextMatrix(r, 3, celle->L2);
        grid_->SetTextMatrix(r, 4, celle->Delta);
    }
    // The heading always counts as one row, so more than one means there is a point to save.
    const bool conRighe = grid_->Rows() > 1;
    for (XPButton* b : {salvaTesto_, salvaPDF_, salvaRTF_})
        b->setEnabled(conRighe);
    DimensionaGridInsLoss(conRighe);
    grid_->show();
}

// Gathers the present measures in twips, lets the free function of the same name compute the
// layout, and applies it. It runs after each fill, because the height follows the number of rows.
void FrmRepInsLoss::DimensionaGridInsLoss(bool conRighe) {
    MisureRepInsLoss m;
    m.AltezzaIntestazione = grid_->RowHeight(0);
    // Row 1 does not exist when no point is shown, so the standard row height stands in for it.
    m.AltezzaRiga = conRighe ? grid_->RowHeight(1) : AltezzaRiga;
    m.Righe = grid_->Rows();
    m.GridTop = tw::Top(grid_);
    m.GridWidth = tw::Width(grid_);
    for (int c = 0; c < grid_->Cols(); ++c)
        m.LarghezzaColonne += grid_->ColWidth(c);
    for (XPButton* b : {ok_, salvaTesto_, salvaPDF_, salvaRTF_, cancel_})
        m.LarghezzaBottoni += tw::Width(b);
    m.OKWidth = tw::Width(ok_);
    m.OKHeight = tw::Height(ok_);
    m.SaveAsTextLeft = tw::Left(salvaTesto_);
    m.AltezzaSchermo = AltezzaSchermo();
    // The qualification is needed: without it the name would find this member function instead of
    // the free one.
    const LayoutRepInsLoss l =
        sweep::DimensionaGridInsLoss(m, conRighe, tw::Width(salvaTesto_), tw::Width(salvaPDF_));
    tw::Move(grid_, l.GridLeft, m.GridTop, l.GridWidth, l.GridHeight);
    for (XPButton* b : {ok_, salvaTesto_, salvaPDF_, salvaRTF_, cancel_})
        tw::SetTop(b, l.BottoniTop);
    tw::SetLeft(ok_, l.OKLeft);
    tw::SetLeft(salvaTesto_, l.SaveAsTextLeft);
    tw::SetLeft(salvaPDF_, l.SaveAsPDFLeft);
    tw::SetLeft(salvaRTF_, l.SaveAsRTFLeft);
    tw::SetLeft(cancel_, l.CancelLeft);
    tw::Move(frmDetectors_, l.DetectorsLeft, tw::Top(frmDetectors_), l.FrameWidth,
             tw::Height(frmDetectors_));
    tw::Move(frmTolerance_, l.ToleranceLeft, tw::Top(frmTolerance_), l.FrameWidth,
             tw::Height(frmTolerance_));
    // A size the screen cannot take is left to the window system.
    setFixedSize(tw::ToPixels(l.FormWidth), tw::ToPixels(l.FormHeight));
    // Centred across the screen the window is on, keeping its vertical place. The screen's own
    // left edge is added so that a second monitor works too: left 1920, width 1000 and a window of
    // 400 give 1920 + 300 = 2220. The fixed size has to be set before this, since width() enters
    // the sum.
    if (const QScreen* schermo = screen())
        move(schermo->availableGeometry().x() +
                 (schermo->availableGeometry().width() - width()) / 2,
             y());
}

// The choice is stored first because both the panel file and the fill take it from ParStandRec.
// The new detector may have another number of rows, so the window can change size too.
void FrmRepInsLoss::OPTDetectorClick(int16_t indice) {
    core::g::ParStandRec.DetectorReport = indice;
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
    CompilaTabInsLoss();
}

// Any answer but OK leaves the window open and the decision untouched.
void FrmRepInsLoss::CMBCancelClick() {
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Are you sure you want to delete ") + TitoloMisuraInsLoss() +
            QStringLiteral(" ?"),
        platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, QString(), this);
    if (risposta == platform::MsgResult::OK)
        Chiudi(1);
}

// Both values must be set before accept(), which runs done() at once: without the flag done()
// would take this for the close box and turn a confirmed deletion back into 0.
void FrmRepInsLoss::Chiudi(int16_t cancella) {
    CancellaMisuraInsLoss = cancella;
    chiusuraDaCodice_ = true;
    accept();
}

// Every real end of the dialog passes here, including Escape and the close box, which QDialog
// turns into a reject. A plain hide() does not, which is how Finita() tells a save from an end.
void FrmRepInsLoss::done(int result) {
    // The close box goes on with the run.
    if (!chiusuraDaCodice_)
        CancellaMisuraInsLoss = 0;
    finita_ = true;
    core::g::FlagChiusuraForm = core::True;
    QDialog::done(result);
}

// Collects the report from the globals and the grid cells; TestoFileInsLoss does the formatting.
QByteArray FrmRepInsLoss::TestoReport() const {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const QString titolo = TitoloMisuraInsLoss();
    ReportInsLossTXT report;
    report.Titolo = titolo + QLatin1Char(' ') +
                    core::DetDataOraMisura(core::g::DirBase + QStringLiteral("Sweep/") +
                                           core::DetDirScanTab() + titolo);
    report.ReleaseSW = par.ReleaseSWMisura;
    report.ReleaseFW = par.ReleaseFWMisura;
    report.Modello = par.TestoMisura2;
    report.Seriale = par.TestoMisura1;
    // A detector outside 0 .. 5 gives an empty name instead of reading past the table.
    const int16_t det = DetectorReport();
    report.Detector =
        det >= 0 && det < 6 ? QString(rxlink::TabNomiDet[size_t(det)].Nome) : QString();
    report.Unita = unita_;
    // This count includes the heading row, so three points give 4, while the loop below appends
    // only the three. The row number in column 0 is left out.
    report.RigheGrid = grid_->Rows();
    for (int r = 1; r < grid_->Rows(); ++r)
        report.Righe.append({grid_->TextMatrix(r, 1), grid_->TextMatrix(r, 2),
                             grid_->TextMatrix(r, 3), grid_->TextMatrix(r, 4)});
    return TestoFileInsLoss(report);
}

// Asks for a file name and writes the report there. The window is disabled and hidden while this
// runs and comes back at the end whether the save was made, cancelled or failed.
void FrmRepInsLoss::SalvaFileInsLosTXT(int16_t tipo, bool header) {
    setEnabled(false);
    hide();
    const QString sweep = core::g::DirBase + QStringLiteral("Sweep/");
    core::CreaDirSenzaErrori(sweep);
    const QString ext = Estensione(tipo);
    QString proposta =
        sweep + QStringLiteral("Ins_Loss_") + TitoloMisuraInsLoss() + QLatin1Char('.') + ext;
    QString scelto;
    const QString target = core::RichiamaCommonDialog(
        2, QStringLiteral("Text File (*.") + ext + QStringLiteral(")|*.") + ext + QLatin1Char('|'),
        TitoloSalva(tipo), proposta, scelto);
    // An empty name means that no file was chosen, and nothing is written.
    if (!target.isEmpty()) {
        const QByteArray testo = (header ? core::TestoHeaderTXT() : QByteArray()) + TestoReport();
        if (tipo == SalvaTesto) {
            if (const platform::WriteResult scritto = platform::WriteWholeFile(target, testo);
                !scritto)
                core::AvvisoNonScritto(target, scritto);
        } else {
            // PDF and RTF go through an intermediate text file, which is then converted into the
            // target. This object supplies both intermediate paths and has to outlive the
            // conversion, so it is declared at the top of the block.
            const core::FileIntermedi intermedi;
            const QString titolo = core::DetNomeFileSenzaExt(target);
            const QString uscita = intermedi.percorso(titolo + QStringLiteral(".TPT"));
            // The conversion starts only when its input was written. A failure is reported with
            // the name the user chose, not with that of the intermediate file.
            if (const platform::WriteResult scritto = intermedi.scrivi(uscita, testo); !scritto)
                core::AvvisoNonScritto(target, scritto);
            else
                SalvaReportInsLossPDFRTF(target, uscita,
                                         intermedi.percorso(titolo + QStringLiteral(".TPI")), tipo);
        }
    }
    setEnabled(true);
    show();
}

// The window lives on the stack and is gone on return; what remains of the user's answer is
// CancellaMisuraInsLoss.
void MostraFrmRepInsLoss() {
    FrmRepInsLoss finestra(core::mainwin::Window());
    // A save hides the window, which ends its modal run; it comes back until it is closed.
    while (!finestra.Finita())
        finestra.exec();
}

} // namespace sweep
