// The controls of `FrmGridSR` (twips): the column headers and the cells of the grid frame, the
// detector, limit, peak, hold-time and tune-step frames below it, and the buttons at the foot.
// `CreaGridSRVuota` moves them from their design places to the grid's width.

#include "subrange/window/frm_grid_sr.h"

#include "core/number_text.h"
#include "platform/control_registry.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"

#include <QLabel>
#include <QTimer>

namespace subrange {

namespace {

using shell::Placed;
namespace tw = shell::twips;

constexpr int AltezzaTitoli = 300;
constexpr int AltezzaCella = 350;
constexpr int TopTitoli = 200;
constexpr int LeftPrimoTitolo = 1150;
constexpr int TopPulsanti = 7300;

// Indexed by column, in the same order as `celle` and the `titoli` arrays; a change of order must
// be made in all of them.
constexpr std::array NomiCelle{"TBFStart", "TBFStop", "TBNPicchi", "TBMargin"};

/// A label of the label library (a plain label where it is missing).
QWidget* Etichetta(QWidget* dove, const char* nome, int x, int y, int larghezza, int altezza) {
    // The result is a plain QWidget because its real type varies. Code that sets the text tests
    // for a QLabel and otherwise writes the "Caption" property.
    QWidget* e = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), dove);
    if (e == nullptr)
        e = new QLabel(dove);
    return Placed(e, nome, x, y, larghezza, altezza);
}

/// No button of the window is a default one: Enter in a box applies the box, never a button.
XPButton* SenzaDefault(XPButton* b) {
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The buttons at the foot share one top and one size, so only the left edge is passed.
XPButton* Pulsante(QWidget* dove, const char* nome, const QString& caption, int x) {
    return SenzaDefault(Placed(new XPButton(caption, dove), nome, x, TopPulsanti, 1395, 495));
}

// The left edge is 0 for now; `CreaGridSRVuota` spaces the headings out.
QLabel* Titolo(QWidget* dove, const char* nome, const char* testo, int larghezza) {
    auto* l = new QLabel(QString::fromLatin1(testo), dove);
    l->setAlignment(Qt::AlignCenter);
    return Placed(l, nome, 0, TopTitoli, larghezza, AltezzaTitoli);
}

} // namespace

// The order matters for the grid: `creaCella` needs `FraGridSR` as the parent and reads the
// heading's text, so the frame and the four headings come before the cells. Only row 0 is made
// here; `allineaRighe` adds the others.
void FrmGridSR::creaControlli() {
    setWindowTitle(QStringLiteral("Sub Range"));
    FraGridSR = Placed(new XPFrame(this), "FraGridSR", 105, 105, 7200, 4335);
    LBFStart = Titolo(FraGridSR, "LBFStart", "F. Start MHz", 1400);
    LBFStop = Titolo(FraGridSR, "LBFStop", "F. Stop MHz", 1400);
    LBNPicchi = Titolo(FraGridSR, "LBNPicchi", "N of Peak", 1100);
    LBMargin = Titolo(FraGridSR, "LBMargin", "Margin (dB)", 1100);
    for (int c = 0; c < NumColonneSR; ++c)
        celle[size_t(c)].push_back(creaCella(c, 0));

    CMBRemoveRowSR = SenzaDefault(Placed(new XPButton(QStringLiteral("Remove"), this),
                                         "CMBRemoveRowSR", 100, 6800, 7200, 375));
    CMBSaveSRAs = Pulsante(this, "CMBSaveSRAs", QStringLiteral("Save"), 100);
    CMBSaveSRAs->setEnabled(false);
    CMBLoadSR = Pulsante(this, "CMBLoadSR", QStringLiteral("Load"), 1550);
    // The design caption "    Edit    Freqencies Table" wraps in two lines on the button.
    CMBEditFreqTab =
        Pulsante(this, "CMBEditFreqTab",
                 QStringLiteral("Edit") + QChar('\r') + QStringLiteral("Freqencies Table"), 3000);
    CMBEditFreqTab->setEnabled(false);
    CMBExecuteSR = Pulsante(this, "CMBExecuteSR", QString(), 4450);
    CMBExecuteSR->setEnabled(false);
    CMBExitSR = Pulsante(this, "CMBExitSR", QStringLiteral("Exit"), 5900);

    FraDetectorSR = Placed(new XPFrame(QStringLiteral("Detector"), this), "FraDetectorSR", 120,
                           4600, 3255, 1995);
    // The boxes stand 300 twips apart: the last, k = 5, has its top at 220 + 1500 = 1720 and ends
    // at 1915, inside the frame's 1995. "Det1" is only a first caption, which `VisualizzaParaSR`
    // replaces.
    for (int k = 0; k < 6; ++k) {
        CHKDetectorSR[size_t(k)] = Placed(new XPCheck(QStringLiteral("Det1"), FraDetectorSR),
                                          "CHKDetectorSR", 100, 220 + 300 * k, 1000, 195, k);
    }
    CHKDetectorSR[0]->setChecked(true);
    FraLimitSR =
        Placed(new XPFrame(QStringLiteral("Limit"), this), "FraLimitSR", 4000, 4600, 3255, 650);
    LBLimSR = Etichetta(FraLimitSR, "LBLimSR", 120, 250, 3045, 315);
    FraHighestPeaksSR = Placed(new XPFrame(QStringLiteral("Highest Peaks"), this),
                               "FraHighestPeaksSR", 4000, 5250, 3255, 645);
    LBHighestPeaksSR = Etichetta(FraHighestPeaksSR, "LBHighestPeaksSR", 120, 250, 3045, 315);
    FraHoldTimeSR = Placed(new XPFrame(QStringLiteral("Hold Time (ms)"), this), "FraHoldTimeSR",
                           4005, 5950, 1600, 645);
    TBHoldTimeSR = Placed(new XPText(FraHoldTimeSR), "TBHoldTimeSR", 100, 255, 1400, 315);
    FraNumStepFTSR = Placed(new XPFrame(QStringLiteral("Tune +/- Step"), this), "FraNumStepFTSR",
                            5650, 5955, 1600, 645);
    TBNumStepFTSR = Placed(new XPText(FraNumStepFTSR), "TBNumStepFTSR", 100, 255, 1400, 315);
    TimerInsFreqGraf = shell::NameControl(new QTimer(this), "TimerInsFreqGraf");
    // Left repeating: `TimerInsFreqGrafTimer` stops it at the first tick.
    TimerInsFreqGraf->setSingleShot(false);
}

// The boxes of a column share one name and are told apart by the row index. The accessible name
// counts from 1, so row 0 is read out as band 1 under its heading.
XPText* FrmGridSR::creaCella(int colonna, int riga) {
    auto* cella = new XPText(FraGridSR);
    shell::NameControl(cella, NomiCelle[size_t(colonna)], riga);
    // Said as its column's heading and its band.
    const QLabel* titoli[] = {LBFStart, LBFStop, LBNPicchi, LBMargin};
    cella->setAccessibleName(titoli[colonna]->text() + QLatin1Char(' ') + core::StrInt(riga + 1));
    collegaCella(cella, colonna);
    // Qt keeps a child hidden when it is added to a parent already on screen, as happens when a
    // row is added later.
    cella->show();
    return cella;
}

// Everything follows from the headings: their widths give the frame's, and the frame's gives those
// of the controls below. With the design widths the headings start at 1150, 2570, 3990 and 5110
// twips and the last ends at 6210, so `larghezza` is 6210 + 1150 + 50 = 7410, before any rounding
// to pixels.
void FrmGridSR::CreaGridSRVuota() {
    QLabel* titoli[] = {LBFStart, LBFStop, LBNPicchi, LBMargin};
    int x = LeftPrimoTitolo;
    for (QLabel* t : titoli) {
        tw::SetLeft(t, x);
        tw::SetTop(t, TopTitoli);
        x += tw::Width(t) + 20;
    }
    const int larghezza = tw::Left(LBMargin) + tw::Width(LBMargin) + LeftPrimoTitolo + 50;
    tw::SetWidth(FraGridSR, larghezza);
    tw::SetLeft(FraGridSR, 105);
    // Half the grid less 100, and a gap of 200 between the halves, make both sides end flush. For
    // 7410, `meta` is 3605, the right half starts at 105 + 3605 + 200 = 3910 and ends at 7515,
    // which is also 105 + 7410.
    const int meta = larghezza / 2 - 100;
    tw::SetLeft(FraDetectorSR, tw::Left(FraGridSR));
    tw::SetWidth(FraDetectorSR, meta);
    const int leftLimite = tw::Left(FraDetectorSR) + meta + 200;
    for (XPFrame* f : {FraLimitSR, FraHighestPeaksSR}) {
        tw::SetLeft(f, leftLimite);
        tw::SetWidth(f, meta);
    }
    // Two quarters and a gap of 100 fill the right half: for 3605 each is 1752.5, and 1752.5 + 100
    // + 1752.5 = 3605. The division is in double to keep the half twip.
    const double quarto = meta / 2.0 - 50;
    tw::SetLeft(FraHoldTimeSR, leftLimite);
    tw::SetWidth(FraHoldTimeSR, quarto);
    tw::SetLeft(FraNumStepFTSR, leftLimite + quarto + 100);
    tw::SetWidth(FraNumStepFTSR, quarto);
    // Each control is inset by 100 on both sides of its parent, so the parent frames must already
    // have their final widths.
    for (QWidget* w :
         {LBLimSR, static_cast<QWidget*>(TBHoldTimeSR), static_cast<QWidget*>(TBNumStepFTSR)}) {
        tw::SetLeft(w, 100);
        tw::SetWidth(w, tw::Width(w->parentWidget()) - 200);
    }
    tw::SetLeft(LBHighestPeaksSR, 100);
    tw::SetWidth(LBHighestPeaksSR, meta - 200);
    tw::SetLeft(CMBRemoveRowSR, tw::Left(FraGridSR));
    tw::SetWidth(CMBRemoveRowSR, larghezza);
    int xp = tw::Left(FraGridSR);
    // Four buttons run from the left with gaps of 100, at 105, 1600, 3095 and 4590 for a width of
    // 1395. Exit is placed from the right edge instead, at 6120.
    for (XPButton* b : {CMBSaveSRAs, CMBLoadSR, CMBEditFreqTab, CMBExecuteSR}) {
        tw::SetLeft(b, xp);
        xp += tw::Width(b) + 100;
    }
    tw::SetLeft(CMBExitSR, tw::Left(FraGridSR) + larghezza - tw::Width(CMBExitSR));
    resize(tw::ToPixels(tw::Left(FraGridSR) + larghezza + 250),
           tw::ToPixels(tw::Top(CMBExitSR) + tw::Height(CMBExitSR) + 150));
    ::subrange::CreaGridSRVuota(griglia);
    // Comes after the model's reset, so that the boxes are matched to the rows the model now has.
    allineaRighe();
}

// The model's row count decides: surplus boxes go, missing ones are made, and then all are placed
// again. It can run at any time after `creaControlli`, as long as the model has at least one row.
void FrmGridSR::allineaRighe() {
    QLabel* titoli[] = {LBFStart, LBFStop, LBNPicchi, LBMargin};
    const size_t righe = griglia.righe.size();
    for (int c = 0; c < NumColonneSR; ++c) {
        std::vector<XPText*>& colonna = celle[size_t(c)];
        while (colonna.size() > righe) {
            // The cell may be the one whose focus handler runs: it goes once that has returned.
            XPText* via = colonna.back();
            colonna.pop_back();
            // The box lives on until the event loop deletes it; without its name it cannot be
            // mistaken for a new box made for the same row.
            via->setObjectName(QString());
            via->hide();
            via->deleteLater();
        }
        while (colonna.size() < righe)
            colonna.push_back(creaCella(c, int(colonna.size())));
        // Row 0 starts at 200 + 300 + 20 = 520 twips and each further row 350 lower, so row 2 is
        // at 1220. Left edge and width are taken from the heading, which must be in place before.
        for (size_t r = 0; r < righe; ++r)
            tw::Move(colonna[r], tw::Left(titoli[c]),
                     TopTitoli + AltezzaTitoli + 20 + AltezzaCella * int(r), tw::Width(titoli[c]),
                     AltezzaCella);
    }
    // The frame ends 100 twips below the last row: 970 high for one row, 1320 for two. Calling
    // back() needs a column that is not empty.
    const QWidget* ultima = celle[0].back();
    tw::SetHeight(FraGridSR, tw::Top(ultima) + tw::Height(ultima) + 100);
}

} // namespace subrange
