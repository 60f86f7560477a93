/*
 * Builds the window that shows mast and turntable while they are driven, and takes the operator's
 * targets. Enter, the keypad, leaving a box and the jog timer lead to the two `ControllaMinMax`
 * members, which pass the text to the target rules and store a changed target in the shared
 * run-window state. In typed positioning a changed target also queues a request. Next Frequency
 * and the unload answer a run through `RichiestaTableMast`. One window is loaded at a time, found
 * through `Istanza()` together with `shell::TableMastAperta`.
 */
#include "masttable/run_window/frm_table_mast.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "graph/picture_labels.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/run_window/run_window_state.h"
#include "masttable/run_window/target_rules.h"
#include "platform/control_registry.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"
#include "platform/xp_text.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "sweep/run/mast_table_positions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace masttable {

namespace {

using core::False;
using core::True;

/// The run window's place: 190 twips in from the main window's right edge, 600 below its top.
constexpr int RientroDestro = 190;
constexpr int DiscesaDallAlto = 600;
// Clicks are gathered for this long before a jog is carried out.
constexpr int IntervalloJogMs = 50;
constexpr int PassoJog = 3;
constexpr int16_t KeypadNumero = 4;
constexpr int16_t ValoreRichiestaMT = 1000;
/// The system button text colour of a label at rest.
constexpr int32_t ColoreTestoPulsanti = static_cast<int32_t>(0x80000012);

// The QPointer turns null by itself when Qt deletes the window, so deletion together with the main
// window leaves no dangling pointer here.
QPointer<FrmTableMast>& Istanza() {
    static QPointer<FrmTableMast> finestra;
    return finestra;
}

/// A label of the label library at its design place, or a plain label when it is missing.
QWidget* Etichetta(QWidget* dove, const char* nome, const QString& caption, int x, int y,
                   int larghezza, int altezza) {
    QWidget* etichetta = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), dove);
    if (etichetta == nullptr)
        etichetta = new QLabel(dove);
    graph::SetLabelCaption(etichetta, caption);
    core::ImpostaColoreCaption(etichetta, ColoreTestoPulsanti);
    return shell::Placed(etichetta, nome, x, y, larghezza, altezza);
}

// A hidden picture label at the top of `dove`; it gets its pixmap when a motion is shown. 495 x
// 375 twips are 33 x 25 pixels at 15 twips a pixel, the size of the drawn pictures.
QLabel* Icona(QWidget* dove, const char* nome, const char* cosa, int x) {
    auto* icona = shell::Placed(new QLabel(dove), nome, x, 0, 495, 375);
    icona->setAccessibleName(QString::fromLatin1(cosa));
    icona->hide();
    return icona;
}

/// The typed box of a frame, with its unit and two jog buttons.
void Gruppo(XPFrame* frame, const char* box, XPText*& testo, const char* unita, QWidget*& lbUnita,
            const char* piu, XPButton*& cmbPiu, const char* meno, XPButton*& cmbMeno) {
    testo = shell::Placed(new XPText(frame), box, 100, 100, 800, 300);
    lbUnita = Etichetta(frame, unita, QStringLiteral("---"), 1000, 100, 400, 300);
    cmbPiu = shell::Placed(new XPButton(QStringLiteral("+"), frame), piu, 1500, 75, 345, 195);
    cmbMeno = shell::Placed(new XPButton(QStringLiteral("-"), frame), meno, 1500, 275, 345, 195);
}

/// Appends the typed positioning's request to the pending settings.
void AccodaRichiestaMT() {
    settings::AccodaImpRx(settings::IDParLineSwitchPosizionatori, ValoreRichiestaMT);
}

} // namespace

FrmTableMast::FrmTableMast(QWidget* principale) : QWidget(principale, Qt::Tool) {
    setObjectName(QStringLiteral("FrmTableMast"));
    shell::TableMastChiusa = False;
    shell::TableMastAperta = True;
    // The controls come first because the lines below, `Disponi` and `Collega` use their pointers.
    CreaControlli();
    setWindowTitle(QStringLiteral("Table - Mast ") + NomeModelloConfigurato());
    core::ImpostaAspettoForm(this);
    LatoFineTableMT = false;
    // Both axes start as stopped, otherwise `Jog` would drop the clicks.
    FermoMast = True;
    FermoTable = True;
    // `Disponi` may show this button again for operator-driven measuring, but leaves it disabled.
    CMBNextFreq->setVisible(false);
    CMBNextFreq->setEnabled(false);
    // The size must be fixed before the window is placed: its left edge is counted back from the
    // main window's right edge by its own width.
    Disponi();
    if (principale != nullptr) {
        const QRect p = principale->frameGeometry();
        move(p.x() + p.width() - width() - shell::twips::ToPixels(RientroDestro),
             p.y() + shell::twips::ToPixels(DiscesaDallAlto));
    }
    Collega();
}

// A window destroyed without `Scarica`, for instance along with its parent, resets the flags here.
// After `Scarica` they are left alone, because deletion is deferred and a newer window may already
// have set them.
FrmTableMast::~FrmTableMast() {
    if (!scaricata_) {
        shell::TableMastChiusa = True;
        shell::TableMastAperta = False;
        ModoPosDigitataMT = False;
    }
}

void FrmTableMast::CreaControlli() {
    PictTableMast =
        shell::Placed(new platform::PictureBox(this), "PictTableMast", 100, 100, 4100, 4000);
    PictTableMast->setAccessibleName(QStringLiteral("Mast and table positions"));
    PictTableMast->SetAutoRedraw(true);
    // The three pictures are children of the picture box, so their positions count from its
    // corner.
    PictureTab = Icona(PictTableMast, "PictureTab", "Table", 1560);
    PictureMastL = Icona(PictTableMast, "PictureMastL", "Mast", 0);
    PictureMastR = Icona(PictTableMast, "PictureMastR", "Mast", 3050);
    PBMastTable = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), this);
    if (PBMastTable == nullptr)
        PBMastTable = new QWidget(this); // the bar library is missing
    shell::Placed(PBMastTable, "PBMastTable", 120, 4200, 4095, 345);
    PBMastTable->hide();
    LBMast = Etichetta(this, "LBMast", QStringLiteral("Mast:"), 100, 4600, 2000, 350);
    LBTable = Etichetta(this, "LBTable", QStringLiteral("Table:"), 2200, 4600, 2000, 350);
    FraMast = shell::Placed(new XPFrame(this), "FraMast", 100, 5100, 2000, 495);
    Gruppo(FraMast, "TBMast", TBMast, "LBUMMast", LBUMMast, "CMBMastPiu", CMBMastPiu, "CMBMastMeno",
           CMBMastMeno);
    // The frames show no caption: the boxes say what they hold.
    TBMast->setAccessibleName(QStringLiteral("Mast position"));
    FraMast->hide();
    FraTable = shell::Placed(new XPFrame(this), "FraTable", 2200, 5100, 2000, 495);
    Gruppo(FraTable, "TBTable", TBTable, "LBUMTable", LBUMTable, "CMBTablePiu", CMBTablePiu,
           "CMBTableMeno", CMBTableMeno);
    TBTable->setAccessibleName(QStringLiteral("Table position"));
    FraTable->hide();
    CMBNextFreq =
        shell::Placed(new XPButton(QStringLiteral(" "), this), "CMBNextFreq", 100, 5700, 4100, 495);
    TimerMT = new QTimer(this);
    TimerMT->setObjectName(QStringLiteral("TimerMT"));
}

// Picks the layout from the use in force at loading. With `AutoScanMT` 0, `StatoStep2MT` 1 and
// typed positioning off, the window is 6695 twips high and shows Next Frequency; typed positioning
// gives 6095, display only 5450.
void FrmTableMast::Disponi() {
    int altezza = AltezzaSoloVista;
    if (TargetDigitatiVisibili()) {
        // Without an enabled mast just the table frame is offered, at its usual place.
        FraMast->setVisible(core::g::ParComuniRec.MastAbilitato != 0);
        FraTable->setVisible(true);
        graph::SetLabelCaption(LBUMMast, QStringLiteral("cm"));
        graph::SetLabelCaption(LBUMTable, QStringLiteral("Deg"));
        // Once the targets are visible, typed positioning being off implies `StatoStep2MT` above
        // 0, so the else branch is operator-driven measuring.
        if (ModoPosDigitataMT == True || settings::StatoStep2MT <= 0) {
            altezza = AltezzaDigitata;
        } else {
            CMBNextFreq->setVisible(true);
            altezza = AltezzaConProssima;
        }
    } else {
        FraMast->hide();
        FraTable->hide();
    }
    setFixedSize(shell::twips::ToPixels(LarghezzaFrmTableMast), shell::twips::ToPixels(altezza));
}

void FrmTableMast::Collega() {
    // The stopped flag is read at the click, not when connecting, so a jog is refused while its
    // axis is moving.
    connect(CMBMastPiu, &XPButton::Click, this, [this] { Jog("0", FermoMast == True); });
    connect(CMBMastMeno, &XPButton::Click, this, [this] { Jog("1", FermoMast == True); });
    connect(CMBTablePiu, &XPButton::Click, this, [this] { Jog("2", FermoTable == True); });
    connect(CMBTableMeno, &XPButton::Click, this, [this] { Jog("3", FermoTable == True); });
    connect(TimerMT, &QTimer::timeout, this, [this] { TimerMTTimer(); });
    connect(CMBNextFreq, &XPButton::Click, this, [this] { CMBNextFreqClick(); });
    // Wires one box. Enter and the keypad opened by a double click check the text unconditionally;
    // losing the focus checks it when its number differs from the stored target. `target` is taken
    // by reference so that the comparison sees the value of that moment.
    const auto box = [this](XPText* testo, int16_t& target, void (FrmTableMast::*accetta)()) {
        connect(testo, &QLineEdit::returnPressed, this, [this, accetta] { (this->*accetta)(); });
        connect(testo, &XPText::DblClick, this, [this, testo, accetta] {
            core::ApriKeyboardTB(*testo, KeypadNumero);
            (this->*accetta)();
        });
        connect(testo, &XPText::LostFocus, this, [this, testo, &target, accetta] {
            // Leaving the box with "120" while the target is 120 does nothing; with "130" the new
            // value is checked.
            if (core::Val(testo->text()) != double(target))
                (this->*accetta)();
        });
    };
    box(TBMast, PosDigitataMast, &FrmTableMast::ControllaMinMaxMast);
    box(TBTable, PosDigitataTable, &FrmTableMast::ControllaMinMaxTable);
}

// Applies what the rules decide about the mast's text. The `masttable::` prefix is needed, since
// the bare name would find this member instead of the free function.
void FrmTableMast::ControllaMinMaxMast() {
    const TargetDigitatoMT t = masttable::ControllaMinMaxMast(
        TBMast->text(), PosDigitataMast, InizioPosDigitataMast, FinePosDigitataMast);
    // The box takes the rules' text even when the target has not changed, so it shows what they
    // made of the entry.
    TBMast->setText(t.Testo);
    if (!t.Variato)
        return;
    // The frames stay disabled until a call with a non-zero argument, which keeps a second target
    // from being typed over this one.
    ImpControlliFrmTableMast(False);
    PosDigitataMast = t.Valore;
    // In operator-driven measuring the target is just stored; no request is queued.
    if (ModoPosDigitataMT == True)
        AccodaRichiestaMT();
}

void FrmTableMast::ControllaMinMaxTable() {
    const TargetDigitatoMT t =
        masttable::ControllaMinMaxTable(TBTable->text(), PosDigitataTable, InizioPosDigitataTable,
                                        FinePosDigitataTable, LatoFineTableMT);
    // The side is kept before the early return, so it follows the last entry even when the angle
    // is unchanged.
    LatoFineTableMT = t.LatoFine;
    TBTable->setText(t.Testo);
    if (!t.Variato)
        return;
    ImpControlliFrmTableMast(False);
    PosDigitataTable = t.Valore;
    if (ModoPosDigitataMT == True)
        AccodaRichiestaMT();
}

void FrmTableMast::Jog(const char* tag, bool fermo) {
    if (!fermo)
        return;
    // A second click within the interval takes the place of the first.
    TagTimerMT = QString::fromLatin1(tag);
    TimerMT->start(IntervalloJogMs);
}

// Carries out the pending jog. An empty tag becomes -1 and does nothing; it must not pass for 0,
// the mast's plus button.
void FrmTableMast::TimerMTTimer() {
    const int tag = TagTimerMT.isEmpty() ? -1 : int(core::Val(TagTimerMT));
    TagTimerMT.clear();
    // A QTimer repeats unless stopped, and one click must give one step.
    TimerMT->stop();
    switch (tag) {
    case 0:
    case 1:
        // Tags 0 and 2 step by +3, 1 and 3 by -3. The new text takes the same path as a typed one,
        // so a jog obeys the same rules and can queue the same request.
        TBMast->setText(TestoJogMT(TBMast->text(), tag == 0 ? PassoJog : -PassoJog));
        ControllaMinMaxMast();
        break;
    case 2:
    case 3:
        TBTable->setText(TestoJogMT(TBTable->text(), tag == 2 ? PassoJog : -PassoJog));
        ControllaMinMaxTable();
        break;
    default:
        break;
    }
}

void FrmTableMast::CMBNextFreqClick() {
    // Disabling at the click keeps a second click from repeating the request.
    CMBNextFreq->setEnabled(false);
    RichiestaTableMast = 2;
}

void FrmTableMast::changeEvent(QEvent* event) {
    // Qt sends ActivationChange on losing activation too; the flag is raised just on gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        core::g::FlagChiusuraForm = True;
    QWidget::changeEvent(event);
}

void FrmTableMast::closeEvent(QCloseEvent* event) {
    // Only the program unloads the window: the operator's close minimises it.
    if (!scaricata_) {
        event->ignore();
        showMinimized();
        return;
    }
    QWidget::closeEvent(event);
}

// Unloads once; a repeated call returns at once. The request word gets -1 from typed positioning,
// 1 when `AutoScanMT` is 0, otherwise 0.
void FrmTableMast::Scarica() {
    if (scaricata_)
        return;
    // This must be decided before `ModoPosDigitataMT` is cleared below.
    if (ModoPosDigitataMT == True)
        RichiestaTableMast = -1;
    else
        RichiestaTableMast = core::g::ParComuniRec.AutoScanMT == 0 ? 1 : 0;
    // Set before `close()`, otherwise `closeEvent` would minimise the window instead of closing
    // it.
    scaricata_ = true;
    shell::TableMastChiusa = True;
    shell::TableMastAperta = False;
    ModoPosDigitataMT = False;
    // A later load is another window: this one no longer answers to the name.
    setObjectName(QString());
    close();
    // Deletion waits for the event loop, so code of this window still on the call stack can
    // finish.
    deleteLater();
}

// The pointer alone is not enough: after `Scarica` it stays non-null until the deferred deletion,
// while the flag already says closed.
FrmTableMast* FinestraTableMast() {
    FrmTableMast* f = Istanza();
    return f != nullptr && shell::TableMastAperta == True ? f : nullptr;
}

FrmTableMast& MostraFrmTableMast() {
    FrmTableMast* f = FinestraTableMast();
    if (f == nullptr) {
        // The main window becomes the parent and so the owner; the constructor raises the flag
        // that `FinestraTableMast` tests.
        f = new FrmTableMast(core::mainwin::Window());
        Istanza() = f;
    }
    f->show();
    return *f;
}

void ControllaChiusuraFrmTableMast() {
    if (FrmTableMast* f = FinestraTableMast())
        f->Scarica();
}

// Without a loaded window this does nothing, so callers need not test for one.
void ImpControlliFrmTableMast(int16_t abilita) {
    if (FrmTableMast* f = FinestraTableMast()) {
        f->FraMast->setEnabled(abilita != 0);
        f->FraTable->setEnabled(abilita != 0);
    }
}

// Besides the layout, this decides whether a redraw of the picture writes the current positions
// into the boxes.
bool TargetDigitatiVisibili() {
    return (core::g::ParComuniRec.AutoScanMT == 0 && settings::StatoStep2MT > 0) ||
           ModoPosDigitataMT == True;
}

// Clears targets, limits and the typed mode. The request word and the stopped flags are not
// touched.
void AzzeraStatoFinestraMT() {
    PosDigitataMast = 0;
    PosDigitataTable = 0;
    InizioPosDigitataMast = 0;
    FinePosDigitataMast = 0;
    InizioPosDigitataTable = 0;
    FinePosDigitataTable = 0;
    ModoPosDigitataMT = 0;
}

// Takes the scan's current positions as targets, so the targets ask for no movement until a new
// one is entered. Start and stop are copied as they stand, neither ordered nor checked.
void PosDigitateDaScansione(const sweep::ScansioneMT& s) {
    PosDigitataMast = s.PosMast;
    PosDigitataTable = s.PosTable;
    InizioPosDigitataMast = s.StartMast;
    InizioPosDigitataTable = s.StartTable;
    FinePosDigitataMast = s.StopMast;
    FinePosDigitataTable = s.StopTable;
}

} // namespace masttable
