// The editor window's controls at their design places (twips) and its window events. The grid
// fill sizes the grid and stacks the buttons beneath it; these places hold until it does.

#include "tables/editor/frm_table_lim_fac_ft.h"

#include "platform/control_registry.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "tables/editor/cell_commit.h"
#include "tables/editor/edit_keys.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/export_text.h"
#include "tables/editor/import_text.h"
#include "tables/editor/load_save.h"
#include "tables/editor/open_editor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace tables {

namespace {

using shell::Placed;

// All these are twips. Four buttons across set the window's width: 120 + 3 * 1440 + 1350 + 120 =
// 5910.
constexpr int Margine = 120;
constexpr int TopGriglia = 500;
constexpr int LarghezzaGriglia = 3670;
constexpr int AltezzaGriglia = 4000;
constexpr int LarghezzaPulsante = 1350;
constexpr int AltezzaPulsante = 375;
constexpr int Passo = LarghezzaPulsante + 90;
// The three button rows start at 4650, 5125 and 5600. The gaps of 150 and 100 are those
// DimensionaTabFreqTable and ImpilaPulsanti use, so a change here belongs there too.
constexpr int TopRimuovi = TopGriglia + AltezzaGriglia + 150;
constexpr int TopSalva = TopRimuovi + AltezzaPulsante + 100;
constexpr int TopCarica = TopSalva + AltezzaPulsante + 100;
constexpr int LarghezzaFinestra = Margine + 3 * Passo + LarghezzaPulsante + Margine;
constexpr int AltezzaFinestra = TopCarica + 2 * AltezzaPulsante + 150;

// Places a button by its column, 0 to 3, in one of the three rows; column 3 starts at 120 + 3 *
// 1440 = 4440.
XPButton* pulsante(QWidget* parent, const char* nome, const QString& caption, int colonna,
                   int top) {
    auto* button = Placed(new XPButton(caption, parent), nome, Margine + colonna * Passo, top,
                          LarghezzaPulsante, AltezzaPulsante);
    // Enter belongs to the edit box, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Esc would close a dialog past its closing questions: the editor closes by Exit or close box.
class FiltroEsc : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the dialog itself, it also meets an Esc that a child control ignored, since Qt
    // passes such keys up to the parent. Other keys go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The unit list has no lost-focus signal of its own.
class FiltroFocusUnita : public QObject {
public:
    explicit FiltroFocusUnita(FrmTableLimFacFT& editor) : QObject(&editor), editor_(editor) {}

protected:
    // The handler runs before the list sees the event, and the event is not swallowed, so the list
    // still finishes its own loss of focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            CBXUMTableLimLostFocus(editor_);
        return QObject::eventFilter(watched, event);
    }

private:
    FrmTableLimFacFT& editor_;
};

// Single shot: each start gives one timeout, and a start before it expires begins the wait anew.
QTimer* timer(QObject* parent, const char* nome) {
    auto* t = new QTimer(parent);
    t->setObjectName(nome);
    t->setSingleShot(true);
    return t;
}

} // namespace

// The order matters: controls first, then filters and connections, and the load last, because it
// works on the finished window and any signal it raises must find its handler.
FrmTableLimFacFT::FrmTableLimFacFT(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmTableLimFacFT");
    shell::twips::SetWidth(this, LarghezzaFinestra);
    shell::twips::SetHeight(this, AltezzaFinestra);

    TabFreqTable = Placed(new FlexGrid(this), "TabFreqTable", Margine, TopGriglia, LarghezzaGriglia,
                          AltezzaGriglia);
    // Said as the table it edits; the window's caption names which.
    TabFreqTable->setAccessibleName(QStringLiteral("Table"));
    // The offset 2630 is what CompilaGrigliaTabFreq arrives at without a scroll bar: 500 + 1500
    // for the first two columns, then 600 + 30.
    CBXUMTableLim =
        Placed(new XPCombo(this), "CBXUMTableLim", Margine + 2630, TopGriglia + 40, 950, 315);
    // Free text can be typed here, which is why the loss of focus has to check for a unit name.
    CBXUMTableLim->setEditable(true);
    CBXUMTableLim->hide();
    CHKBoxLimLin =
        Placed(new XPCheck(QStringLiteral("Linear"), this), "CHKBoxLimLin", 300, 100, 1000, 255);
    CHKBoxLimLin->hide();
    TBCella = Placed(new XPText(this), "TBCella", Margine + 500, TopGriglia + 255, 1500, 255);
    TBCella->setAccessibleName(QStringLiteral("Table cell"));

    CMBRemoveRowTab = pulsante(this, "CMBRemoveRowTab", QStringLiteral("Remove"), 0, TopRimuovi);
    CMBSaveFTAs = pulsante(this, "CMBSaveFTAs", QStringLiteral("Save"), 0, TopSalva);
    CMBSaveFTAsText =
        pulsante(this, "CMBSaveFTAsText", QStringLiteral("Save as text"), 1, TopSalva);
    CMBSaveFTAsPDF = pulsante(this, "CMBSaveFTAsPDF", QStringLiteral("Save as PDF"), 2, TopSalva);
    CMBSaveFTAsRTF = pulsante(this, "CMBSaveFTAsRTF", QStringLiteral("Save as RTF"), 3, TopSalva);
    CMBLoadFT = pulsante(this, "CMBLoadFT", QStringLiteral("Load"), 0, TopCarica);
    CMBLoadFromTXTFT =
        pulsante(this, "CMBLoadFromTXTFT", QStringLiteral("Load from text"), 1, TopCarica);
    // Shares the load row with Load, Load from text and Exit, so ImpilaPulsanti moves it with them
    // even while it is hidden.
    CMBStop = pulsante(this, "CMBStop", QStringLiteral("Cancel"), 2, TopCarica);
    CMBStop->hide();
    CMBExitFT = pulsante(this, "CMBExitFT", QStringLiteral("Exit"), 3, TopCarica);
    CMBUndo = Placed(new XPButton(QStringLiteral("Undo"), this), "CMBUndo", 50, 75,
                     LarghezzaPulsante, AltezzaPulsante);
    CMBUndo->setAutoDefault(false);
    CMBUndo->hide();

    // Without the registered control a plain widget takes its place, so PBFreqTable is never null
    // and setting its properties stays harmless.
    PBFreqTable = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), this);
    if (PBFreqTable == nullptr)
        PBFreqTable = new QWidget(this);
    // Fills the row beside Remove, from the second button column to the right edge of the fourth:
    // 1560 + 4230 = 5790.
    Placed(PBFreqTable, "PBFreqTable", Margine + Passo, TopRimuovi, 3 * Passo - 90,
           AltezzaPulsante);
    PBFreqTable->hide();

    TimerAutoOpenFT = timer(this, "TimerAutoOpenFT");
    TimerInsFreqGraf = timer(this, "TimerInsFreqGraf");
    // The edit box and the unit list lie over the grid.
    TBCella->raise();
    CBXUMTableLim->raise();

    // The positions count: the next two lines install element 0 on the window and element 1 on the
    // unit list.
    filtri_ = {new FiltroEsc(this), new FiltroFocusUnita(*this)};
    installEventFilter(filtri_[0]);
    CBXUMTableLim->installEventFilter(filtri_[1]);
    connect(CBXUMTableLim, &XPCombo::Click, this, [this] { CBXUMTableLimClick(*this); });
    connect(CHKBoxLimLin, &XPCheck::Click, this, [this] { CHKBoxLimLinClick(*this); });
    connect(CMBSaveFTAs, &XPButton::Click, this, [this] { CMBSaveFTAsClick(*this); });
    connect(CMBLoadFT, &XPButton::Click, this, [this] { CMBLoadFTClick(*this); });
    connect(CMBLoadFromTXTFT, &XPButton::Click, this, [this] { CMBLoadFromTXTFTClick(*this); });
    // The numbers are the formats of export_text.cpp: 0 text, 1 PDF, 2 RTF. Only the text export
    // asks for the header.
    connect(CMBSaveFTAsText, &XPButton::Click, this,
            [this] { SalvaFreqTableTXTPDFRTF(*this, 0, true); });
    connect(CMBSaveFTAsPDF, &XPButton::Click, this,
            [this] { SalvaFreqTableTXTPDFRTF(*this, 1, false); });
    connect(CMBSaveFTAsRTF, &XPButton::Click, this,
            [this] { SalvaFreqTableTXTPDFRTF(*this, 2, false); });
    connect(CMBRemoveRowTab, &XPButton::Click, this, [this] { CMBRemoveRowTabClick(*this); });
    connect(CMBUndo, &XPButton::Click, this, [this] { CMBUndoClick(*this); });
    connect(CMBExitFT, &XPButton::Click, this, [this] { CMBExitFTClick(*this); });
    connect(CMBStop, &XPButton::Click, this, [this] { CMBStopClick(*this); });
    connect(TimerAutoOpenFT, &QTimer::timeout, this, [this] { TimerAutoOpenFTTimer(*this); });
    connect(TimerInsFreqGraf, &QTimer::timeout, this, [this] { TimerInsFreqGrafTimer(*this); });
    // Whatever this returns joins the list, so that the destructor removes it with the other
    // filters.
    filtri_.append(CollegaEventiTabella(*this));

    RegistraEditorAperto(this);
    CaricaFinestraTabella(*this);
}

FrmTableLimFacFT::~FrmTableLimFacFT() {
    // Deleting a filter takes it off the objects it watches and out of its parent's children, so
    // the QObject part does not delete it a second time.
    qDeleteAll(filtri_);
}

// Where the window manager does activate the window, one opening gets here and to changeEvent as
// well, so the activation code has to bear being called twice.
void FrmTableLimFacFT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The offscreen and some window managers never activate a new window: show counts as one.
    AttivaFinestraTabella(*this);
}

void FrmTableLimFacFT::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The same event type also reports the loss of activation, which must not pull the focus back
    // to the edit box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        AttivaFinestraTabella(*this);
}

void FrmTableLimFacFT::closeEvent(QCloseEvent* event) {
    // A property never set reads as false, so a close without the mark counts as the close box.
    const bool daCodice = property("ChiusuraDaCodice").toBool();
    // Cleared before the questions: if this close is refused, the mark must not pass to the
    // operator's next one.
    setProperty("ChiusuraDaCodice", false);
    // A refusal ignores the event and leaves everything as it was; ChiusuraTabella runs for an
    // accepted close only.
    if (!ConsentiChiusuraTabella(*this, daCodice)) {
        event->ignore();
        return;
    }
    ChiusuraTabella(*this);
    QDialog::closeEvent(event);
}

} // namespace tables
