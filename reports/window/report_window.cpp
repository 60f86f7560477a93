/*
 * Builds the controls that the report windows share and runs their margin edits, button clicks and
 * closing. Carica has to run before Parti, because it notes the button row's top that Parti hands
 * on, and it also records the window as the open one. A margin entered with Return or by leaving
 * the box is clamped, saved, and followed by a redraw and the derived window's Ricostruisci.
 * AnnullaReport and CompilazioneReportInCorso tie closing to a running build: Exit or the close
 * box then only asks for a stop, and the unload follows once the build has given up. Both closing
 * routes end in chiudi.
 */
#include "reports/window/report_window.h"

#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_state.h"
#include "shell/colours/options_restore.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "tables/main_window_controls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace reports {

namespace {

using shell::Placed;
namespace twips = shell::twips;

constexpr int AltezzaPulsante = 375;
constexpr int TopPulsanti = 1700;

// A QPointer turns null by itself when the window is destroyed, so no stale address is handed out.
QPointer<FinestraReportBase>& aperta() {
    static QPointer<FinestraReportBase> finestra;
    return finestra;
}

// The menu's action is switched along with the menu, since the action is what a menu bar shows and
// opens; a null menu is skipped.
void AbilitaMenu(QMenu* menu, bool on) {
    if (menu == nullptr)
        return;
    menu->setEnabled(on);
    menu->menuAction()->setEnabled(on);
}

} // namespace

FinestraReportBase* FinestraReportAperta() {
    return aperta().data();
}

void AbilitaMenuReport(bool on) {
    AbilitaMenu(tables::mw::MNUFile(), on);
    AbilitaMenu(tables::mw::MNUOptions(), on);
    AbilitaMenu(tables::mw::MNUTools(), on);
}

// Falls back to a plain QWidget when the class cannot be created, so callers may use the result
// without a null test.
QWidget* ControlloReport(const char* classe, QWidget* contenitore) {
    QWidget* w = platform::CreateControl(QString::fromLatin1(classe), contenitore);
    return w ? w : new QWidget(contenitore);
}

XPButton* PulsanteReport(QWidget* w, const char* nome, const char* testo, int left, int width) {
    auto* b = Placed(new XPButton(QString::fromLatin1(testo), w), nome, left, TopPulsanti, width,
                     AltezzaPulsante);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in another
    // field could then press one.
    b->setAutoDefault(false);
    return b;
}

void SalvaOpzioniReport() {
    core::SalvaFileEPN(shell::FileOpzioni());
}

FinestraReportBase::FinestraReportBase(QWidget* owner, const char* nome, int topGriglia)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(nome));
    setModal(false);
    FRMMargin =
        Placed(new XPFrame(QStringLiteral("Margin (dB)"), this), "FRMMargin", 5620, 60, 2000, 700);
    TBMargin = Placed(new XPText(FRMMargin), "TBMargin", 120, 300, 1200, 300);
    TBMargin->installEventFilter(this);
    connect(TBMargin, &XPText::Change, this, [this] { TBMarginChange(); });
    connect(TBMargin, &XPText::LostFocus, this, [this] { TBMarginLostFocus(); });

    GridReport = Placed(new FlexGrid(this), "GridReport", 200, topGriglia, 7000, 600);
    GridReport->setAccessibleName(QStringLiteral("Report"));
    GridReport->setWordWrap(true);
    GridReport->setMouseTracking(true);
    connect(GridReport, &FlexGrid::MouseMove, this, [this] { GridReportMouseMove(); });
    for (int i = 0; i < 2; ++i) {
        LBColorLim[size_t(i)] =
            Placed(ControlloReport("Pro_Holtex.Holtex", this), "LBColorLim", 0, 0, 600, 200, i);
        // A swatch is colour only: the label's own caption would show through it.
        LBColorLim[size_t(i)]->setProperty("Caption", QString());
        LBColorLim[size_t(i)]->hide();
    }
    PBReport = Placed(ControlloReport("Pro_Dravin.Dravin", this), "PBReport", 200,
                      TopPulsanti - 400, 7000, 300);
    PBReport->hide();

    CMBSaveAsText = PulsanteReport(this, "CMBSaveAsText", "Save as text", 0, 1300);
    CMBSaveAsPDF = PulsanteReport(this, "CMBSaveAsPDF", "Save as PDF", 0, 1300);
    CMBSaveAsRTF = PulsanteReport(this, "CMBSaveAsRTF", "Save as RTF", 0, 1300);
    CMBSaveAsFreqTab =
        PulsanteReport(this, "CMBSaveAsFreqTab", "Save as Freqencies Table", 0, 2300);
    CMBExit = PulsanteReport(this, "CMBExit", "Exit", 0, 1000);
    // Needs the widths set above: before any rounding to pixels the lefts are 150, 1500, 2850,
    // 4200 and, past the 2300 wide table button, 6550 for Exit.
    AffiancaPulsanti({CMBSaveAsText, CMBSaveAsPDF, CMBSaveAsRTF, CMBSaveAsFreqTab, CMBExit}, 150,
                     50);
    connect(CMBSaveAsText, &XPButton::Click, this, [this] { SalvaReportComTesto(0, true); });
    connect(CMBSaveAsPDF, &XPButton::Click, this, [this] { SalvaReportComTesto(1, false); });
    connect(CMBSaveAsRTF, &XPButton::Click, this, [this] { SalvaReportComTesto(2, false); });
    connect(CMBSaveAsFreqTab, &XPButton::Click, this, [this] { CMBSaveAsFreqTabClick(); });
    connect(CMBExit, &XPButton::Click, this, [this] { CMBExitClick(); });
}

void FinestraReportBase::AffiancaPulsanti(std::initializer_list<XPButton*> fila, int sinistra,
                                          int spazio) {
    for (XPButton* b : fila) {
        twips::SetLeft(b, sinistra);
        sinistra += twips::Width(b) + spazio;
    }
}

void FinestraReportBase::Carica(int16_t finestra) {
    core::ImpostaAspettoForm(this);
    aperta() = this;
    shell::ReportAperto = finestra;
    core::g::FlagChiusuraForm = core::True;
    ChiusuraFrmReport = AnnullaReport = CompilazioneReportInCorso = core::False;
    // Read while the row is still where the constructor put it, because a layout may move it
    // later.
    TopPulsantiReport = twips::Top(CMBSaveAsText);
    twips::SetHeight(this, 0);
}

FinestraReport FinestraReportBase::Parti() {
    FinestraReport f;
    f.finestra = this;
    f.grid = GridReport;
    f.pb = PBReport;
    f.margine = TBMargin;
    f.exit = CMBExit;
    f.saveAsText = CMBSaveAsText;
    f.swatch = LBColorLim;
    f.topPulsanti = TopPulsantiReport;
    f.scarica = [this] {
        // The close box stopped the build: the stopped build asks as the close box does.
        chiusuraDaProgramma_ = true;
        return Scarica();
    };
    return f;
}

BisognoFrame FinestraReportBase::AffiancaOpzioniDet(const XPFrame* frame,
                                                    const std::array<XPOption*, 6>& opzioni) {
    // Each frame needs the larger of its contents and its title. For the margin box that is 120 +
    // 1200 + 120 = 1440 twips unless the title is wider.
    constexpr int Bordo = 120;
    const int destra =
        shell::SideBySide(std::vector<QWidget*>(opzioni.begin(), opzioni.end()), Bordo, 100);
    const auto titolo = [](const XPFrame* f) {
        return double(f->minimumSizeHint().width() * twips::PerPixel);
    };
    return {
        std::max(destra + Bordo + 0.0, titolo(frame)),
        std::max(twips::Left(TBMargin) + twips::Width(TBMargin) + Bordo + 0.0, titolo(FRMMargin))};
}

void FinestraReportBase::TieniSulloSchermo() {
    const QScreen* schermo = screen();
    if (!schermo)
        return;
    const QRect area = schermo->availableGeometry();
    const QRect cornice = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919 an 800 wide
    // frame goes to 1120. A frame wider than the area keeps its left edge on screen instead.
    if (cornice.right() > area.right())
        move(std::max(area.left(), area.right() + 1 - cornice.width()) + (x() - cornice.x()), y());
}

void FinestraReportBase::MostraMargine() {
    int16_t pos = int16_t(TBMargin->cursorPosition() - 1);
    TBMargin->setText(core::NormalizzaSepDec(core::CStrSng(core::g::ParStandRec.MargineReport)));
    core::RipristinaSelStartTB(*TBMargin, pos);
}

void FinestraReportBase::RidisegnaERicostruisci() {
    archive::RidisegnaSweepArchivio(core::True, QString(), core::False, core::True);
    Ricostruisci();
    // The window may have been closed during the rebuild, or the build stopped by Exit or the
    // close box; a stop is completed here as an unload by the program.
    if (scaricata_ || AnnullaReport == 0)
        return;
    chiusuraDaProgramma_ = true;
    Scarica();
}

void FinestraReportBase::TBMarginChange() {
    // Text that does not read as a number leaves the flag as it was; typing the stored value back
    // clears it.
    if (const std::optional<float> v = LeggiNumeroReport(TBMargin->text()))
        margineCambiato_ = *v != core::g::ParStandRec.MargineReport;
}

void FinestraReportBase::TBMarginInvio() {
    float& margine = core::g::ParStandRec.MargineReport;
    const std::optional<float> v = LeggiNumeroReport(TBMargin->text());
    if (!v) {
        TBMargin->setText(core::NormalizzaSepDec(core::CStrSng(margine)));
        return;
    }
    margine = core::MinVar(core::MaxVar(*v, -999.0f), 999.0f);
    int16_t pos = int16_t(TBMargin->cursorPosition());
    TBMargin->setText(core::NormalizzaSepDec(core::CStrSng(margine)));
    core::RipristinaSelStartTB(*TBMargin, pos);
    // Cleared before the redraw and rebuild, so that the box losing focus meanwhile does not start
    // a second round.
    margineCambiato_ = false;
    SalvaOpzioniReport();
    RidisegnaERicostruisci();
    if (!scaricata_)
        TBMargin->setFocus();
}

void FinestraReportBase::TBMarginLostFocus() {
    if (!margineCambiato_ || scaricata_)
        return;
    // Also covers text that cannot be read, where TBMarginInvio returns before clearing the flag
    // itself.
    margineCambiato_ = false;
    TBMarginInvio();
}

bool FinestraReportBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TBMargin && event->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(event);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            TBMarginInvio();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FinestraReportBase::GridReportMouseMove() {
    GridReport->SetToolTipText(
        TooltipIntestazione(colonne_, GridReport->MouseRow(), GridReport->MouseCol()));
}

void FinestraReportBase::CMBSaveAsFreqTabClick() {
    SalvaComeTabellaFrequenze(*GridReport, colonne_, this);
}

void FinestraReportBase::CMBExitClick() {
    // During a build this only raises the flag, because unloading now would take away the grid
    // being filled; the unload is left to the code that sees the build stop.
    AnnullaReport = core::True;
    if (CompilazioneReportInCorso == 0) {
        chiusuraDaProgramma_ = true;
        Scarica();
    }
}

void FinestraReportBase::reject() {
    // Escape is no way out of these windows: only Exit and the close box are.
}

void FinestraReportBase::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; chiudi does the hiding and
    // deletion, and a refused unload leaves the window open.
    event->ignore();
    if (!scaricata_ && QueryUnload(0))
        chiudi();
}

bool FinestraReportBase::Scarica() {
    if (scaricata_)
        return true;
    if (!QueryUnload(1))
        return false;
    chiudi();
    return true;
}

bool FinestraReportBase::QueryUnload(int modo) {
    if (modo == 0 && CompilazioneReportInCorso != 0) {
        // ChiusuraFrmReport records that the close box asked for the stop; Exit raises
        // AnnullaReport alone.
        AnnullaReport = ChiusuraFrmReport = core::True;
        return false;
    }
    return true;
}

void FinestraReportBase::chiudi() {
    // Set first, since hiding the window can take the focus from the margin box and
    // TBMarginLostFocus must then do nothing.
    scaricata_ = true;
    core::g::FlagChiusuraForm = core::True;
    shell::ReportAperto = 0;
    if (aperta() == this)
        aperta() = nullptr;
    GridReport->hide();
    AbilitaMenuReport(true);
    hide();
    // Deferred deletion, because this can run inside a handler of the window or of one of its own
    // controls, such as Exit's click.
    deleteLater();
}

} // namespace reports
