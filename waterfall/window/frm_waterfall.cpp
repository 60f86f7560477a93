// The waterfall window's controls at their design places (pixels; the window fits a 1024 x 768
// screen), their events connected to the handlers of the other files, and its life events.

#include "waterfall/window/frm_waterfall.h"

#include "core/globals.h"
#include "graph/picture_labels.h"
#include "platform/control_registry.h"
#include "shell/main_controls.h"
#include "waterfall/exports/export_buttons.h"
#include "waterfall/list/list_handlers.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/navigation.h"
#include "waterfall/view3d/handlers3d.h"
#include "waterfall/window/window_life.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace waterfall {

namespace {

// Holds the current window for the constructor, closeEvent and FinestraWF. The QPointer becomes
// null by itself when the window is destroyed.
QPointer<FrmWaterfall>& finestraCorrente() {
    static QPointer<FrmWaterfall> finestra;
    return finestra;
}

// Names and places a new control and returns it with its own type, so each member is set in one
// expression. The coordinates are relative to the control's parent.
template <class T> T* posa(T* controllo, const char* nome, int x, int y, int w, int h) {
    shell::NameControl(controllo, nome);
    controllo->setGeometry(x, y, w, h);
    return controllo;
}

// The fixed place suits the frames of 250 by 54 pixels that hold the sliders: 8 + 234 leaves 8
// pixels on the right.
QSlider* slider(QWidget* frame, const char* nome) {
    auto* s = posa(new QSlider(Qt::Horizontal, frame), nome, 8, 18, 234, 28);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

// Single shot, so each start gives one timeout. No interval is set and nothing is started here. As
// a child of the window, a pending timer goes away with it.
QTimer* timer(QWidget* finestra, const char* nome) {
    auto* t = shell::NameControl(new QTimer(finestra), nome);
    t->setSingleShot(true);
    return t;
}

/// A picture of the window's own: its unit is the pixel.
platform::PictureBox* picture(QWidget* finestra, const char* nome, int x, int y, int w, int h) {
    auto* p = posa(new platform::PictureBox(finestra), nome, x, y, w, h);
    p->Scale(0, 0, w, h);
    p->SetAutoRedraw(true);
    // StrongFocus accepts focus by click and by Tab; the control lock also moves the focus to a
    // picture when it releases.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

/// A label control (a plain label where the library is missing), design caption "---".
QWidget* etichetta(QWidget* contenitore, const char* nome, int indice, int x, int y, int w, int h) {
    // A null result selects the plain label, and the code after it treats both kinds alike. indice
    // is the label's place in its array, with -1 passed for the single labels LBFreq and LBLev.
    QWidget* l = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), contenitore);
    if (l == nullptr)
        l = new QLabel(contenitore);
    shell::NameControl(l, nome, indice);
    l->setGeometry(x, y, w, h);
    graph::SetLabelCaption(l, QStringLiteral("---"));
    return l;
}

// Hidden and given no place in the design, unlike the labels made by etichetta.
QLabel* statistica(QWidget* finestra, const char* nome) {
    auto* l = shell::NameControl(new QLabel(finestra), nome);
    l->hide();
    return l;
}

// The pictures start at x 10, so they end at 555. The scroll bar stands at 559 and is 17 wide,
// ending at 576, just before the Events Horizon frame at 578. A wider picture needs all of these
// moved.
constexpr int LatoPicture = 545;
constexpr int AltezzaRigaDati = 18;
constexpr int LarghezzaDati = 151;
constexpr int Larghezza = 1000;
constexpr int Altezza = 690;
/// The right-hand column of controls.
constexpr int Colonna = 740;
// The column ends at 740 + 250 = 990, 10 pixels inside the window's width.
constexpr int LarghezzaColonna = 250;

} // namespace

// Builds the controls parent first, then connects the handlers, then runs the load. The member
// pointers have no initial value, so nothing may read one before its line here has run.
FrmWaterfall::FrmWaterfall(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FrmWaterfall"));
    // Closing destroys the window, so a pointer kept across a close has to be a QPointer or be
    // fetched again through FinestraWF.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Spectrogram"));
    setFixedSize(Larghezza, Altezza);
    // Set before the handlers and FormLoad, so FinestraWF already returns this window while they
    // run.
    finestraCorrente() = this;

    // The 3-D picture is created before the 2-D one at the same place. Later siblings lie on top,
    // so the spectrogram covers it at first, which fits the 2D choice set below.
    PictWF3D = picture(this, "PictWF3D", 10, 10, LatoPicture, 600);
    PictWF3D->setAccessibleName(QStringLiteral("Waterfall"));
    PictWF2D = picture(this, "PictWF2D", 10, 10, LatoPicture, 600);
    PictWF2D->setAccessibleName(QStringLiteral("Spectrogram"));
    // The two working pictures have the size of the visible ones. Hiding them explicitly keeps
    // them from appearing when the window is shown.
    PictWF2DTMP = picture(this, "PictWF2DTMP", 0, 0, LatoPicture, 600);
    PictWF2DTMP->hide();
    PictTMPWF = picture(this, "PictTMPWF", 0, 0, LatoPicture, 600);
    PictTMPWF->hide();
    // Each marker is a child of its picture, so its position is in that picture's coordinates and
    // it is clipped at the picture's edge.
    MarkerWF2D = picture(PictWF2D, "MarkerWF2D", 0, 0, 11, 11);
    MarkerWF2D->setAccessibleName(QStringLiteral("Marker"));
    MarkerWF2D->hide();
    MarkerWF3D = picture(PictWF3D, "MarkerWF3D", 0, 0, 11, 11);
    MarkerWF3D->setAccessibleName(QStringLiteral("Marker"));
    MarkerWF3D->hide();
    ScrollWF =
        posa(new QScrollBar(Qt::Vertical, this), "ScrollWF", 10 + LatoPicture + 4, 10, 17, 600);

    FraEventsHorizon = posa(new XPFrame(QStringLiteral("Events Horizon"), this), "FraEventsHorizon",
                            578, 4, LarghezzaDati + 8, 606);
    FrmDatiSingolaTraccia = posa(new XPFrame(QString(), FraEventsHorizon), "FrmDatiSingolaTraccia",
                                 2, 14, LarghezzaDati + 4, 384);
    FrmFactorsWF = posa(new XPFrame(QStringLiteral("Factors"), FraEventsHorizon), "FrmFactorsWF", 2,
                        400, LarghezzaDati + 4, 94);
    {
        // The label numbers in row order: 18 to 21 are left out because they go into the Factors
        // frame, so label 22 takes row 18 at y = 2 + 18 * 18 = 326. The 21 rows end at 380, within
        // the frame's height of 384.
        static constexpr int colonna[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                          11, 12, 13, 14, 15, 16, 17, 22, 23, 24};
        int y = 2;
        for (int i : colonna) {
            LBDatiTraccia[size_t(i)] = etichetta(FrmDatiSingolaTraccia, "LBDatiTraccia", i, 2, y,
                                                 LarghezzaDati, AltezzaRigaDati);
            y += AltezzaRigaDati;
        }
        // Labels 18 to 21 restart at the top of their own frame, at y 16, 34, 52 and 70.
        for (int i = 18; i <= 21; ++i)
            LBDatiTraccia[size_t(i)] =
                etichetta(FrmFactorsWF, "LBDatiTraccia", i, 2, 16 + (i - 18) * AltezzaRigaDati,
                          LarghezzaDati, AltezzaRigaDati);
    }
    LBFreq = etichetta(FraEventsHorizon, "LBFreq", -1, 4, 500, LarghezzaDati, 48);
    LBLev = etichetta(FraEventsHorizon, "LBLev", -1, 4, 552, LarghezzaDati, 48);
    for (QWidget* c :
         std::initializer_list<QWidget*>{FrmDatiSingolaTraccia, FrmFactorsWF, LBFreq, LBLev})
        c->hide();
    // Loads label 0 so the list is never empty after construction. PictWF2D must exist by now,
    // being its parent.
    CaricaLbWaterfall2D(0)->hide();

    FraWaterfall =
        posa(new XPFrame(QStringLiteral("Graph"), this), "FraWaterfall", Colonna, 4, 130, 74);
    Opt_2d = posa(new XPOption(QStringLiteral("2D"), FraWaterfall), "Opt_2d", 10, 18, 50, 20);
    Opt_3d = posa(new XPOption(QStringLiteral("3D"), FraWaterfall), "Opt_3d", 10, 44, 50, 20);
    ChkWFTime =
        posa(new XPCheck(QStringLiteral("Time"), FraWaterfall), "ChkWFTime", 66, 18, 58, 20);
    Opt_2d->setChecked(true);

    CMBDefaultWF =
        posa(new XPButton(QStringLiteral("Default"), this), "CMBDefaultWF", 878, 6, 112, 22);
    CMBCancel =
        posa(new XPButton(QStringLiteral("Display restore"), this), "CMBCancel", 878, 31, 112, 22);
    // The control lock saves this disabled state and gives it back, so a drawing does not enable
    // the button by accident.
    CMBCancel->setEnabled(false);
    // Exit is not in the control lock's table, so it stays usable while a drawing yields, and the
    // window may be gone when that drawing resumes.
    CMBExitWF = posa(new XPButton(QStringLiteral("Exit"), this), "CMBExitWF", 878, 56, 112, 22);

    FraColorCenter = posa(new XPFrame(QStringLiteral("Ref. Level"), this), "FraColorCenter",
                          Colonna, 82, LarghezzaColonna, 54);
    SliderRefLevelWF = slider(FraColorCenter, "SliderRefLevelWF");
    FraDynamicsColorWF = posa(new XPFrame(QStringLiteral("Dynamic"), this), "FraDynamicsColorWF",
                              Colonna, 140, LarghezzaColonna, 54);
    SliderDynamicsColorWF = slider(FraDynamicsColorWF, "SliderDynamicsColorWF");
    FrmNumTracce = posa(new XPFrame(QStringLiteral("N\u00B0 track"), this), "FrmNumTracce", Colonna,
                        198, LarghezzaColonna, 54);
    SliderNTracce = slider(FrmNumTracce, "SliderNTracce");
    SliderNTracce->setRange(1, 10);
    SliderNTracce->setValue(2);
    FrmPuntiTraccia = posa(new XPFrame(QStringLiteral("Point of track"), this), "FrmPuntiTraccia",
                           Colonna, 256, LarghezzaColonna, 54);
    SliderPuntiTraccia = slider(FrmPuntiTraccia, "SliderPuntiTraccia");
    // Only 0 can be chosen until another range is set.
    SliderPuntiTraccia->setRange(0, 0);

    FraMeasureWF = posa(new XPFrame(QStringLiteral("Measure"), this), "FraMeasureWF", Colonna, 314,
                        LarghezzaColonna, 150);
    FraMeasWF =
        posa(new XPFrame(QStringLiteral("Archive"), FraMeasureWF), "FraMeasWF", 8, 16, 234, 50);
    CBXMeasWF = posa(new XPCombo(FraMeasWF), "CBXMeasWF", 8, 20, 218, 22);
    FrmNameMeasWF =
        posa(new XPFrame(QStringLiteral("Name"), FraMeasureWF), "FrmNameMeasWF", 8, 68, 234, 50);
    TBNameMeasWF = posa(new XPText(FrmNameMeasWF), "TBNameMeasWF", 8, 20, 218, 22);
    CMBImport =
        posa(new XPButton(QStringLiteral("Import"), FraMeasureWF), "CMBImport", 8, 122, 112, 22);
    CMBExport =
        posa(new XPButton(QStringLiteral("Export"), FraMeasureWF), "CMBExport", 130, 122, 112, 22);

    CHKMarker =
        posa(new XPCheck(QStringLiteral("Marker"), this), "CHKMarker", Colonna, 470, 100, 20);
    CBXUnitaDiMisura = posa(new XPCombo(this), "CBXUnitaDiMisura", Colonna + 150, 468, 100, 22);
    CBXMarker = posa(new XPCombo(this), "CBXMarker", Colonna, 494, LarghezzaColonna, 22);
    CBXMarker->hide();

    FRASaveRepWF = posa(new XPFrame(QStringLiteral("Save"), this), "FRASaveRepWF", Colonna, 522,
                        LarghezzaColonna, 86);
    CMBSaveTracWF = posa(new XPButton(QStringLiteral("Save Trace"), FRASaveRepWF), "CMBSaveTracWF",
                         8, 18, 114, 28);
    CMBSaveFreqWF = posa(new XPButton(QStringLiteral("Save Freq. vs. Time"), FRASaveRepWF),
                         "CMBSaveFreqWF", 128, 18, 114, 28);
    CMBSaveImageWF = posa(new XPButton(QStringLiteral("Save Image"), FRASaveRepWF),
                          "CMBSaveImageWF", 8, 52, 114, 28);
    CMBSaveClipboardWF = posa(new XPButton(QStringLiteral("Save Clipboard"), FRASaveRepWF),
                              "CMBSaveClipboardWF", 128, 52, 114, 28);

    FrmMovement =
        posa(new XPFrame(QStringLiteral("Movement"), this), "FrmMovement", 10, 614, 230, 72);
    opt_movXY =
        posa(new XPOption(QStringLiteral("Move (XY)"), FrmMovement), "opt_movXY", 8, 18, 100, 20);
    opt_movXZ =
        posa(new XPOption(QStringLiteral("Move (XZ)"), FrmMovement), "opt_movXZ", 8, 44, 100, 20);
    opt_rotXY = posa(new XPOption(QStringLiteral("Rotate (XY)"), FrmMovement), "opt_rotXY", 114, 18,
                     110, 20);
    opt_rotXY->setChecked(true);
    Frame3 = posa(new XPFrame(QStringLiteral("Rotate Options"), this), "Frame3", 248, 614, 290, 72);
    Option2 =
        posa(new XPOption(QStringLiteral("Transform Camera"), Frame3), "Option2", 8, 18, 140, 20);
    Option1 =
        posa(new XPOption(QStringLiteral("Transform  Model"), Frame3), "Option1", 8, 44, 140, 20);
    Option2->setChecked(true);
    OKButton = posa(new XPButton(QStringLiteral("OK"), Frame3), "OKButton", 190, 30, 90, 24);
    FraPosition =
        posa(new XPFrame(QStringLiteral("Position"), this), "FraPosition", 546, 614, 190, 72);
    LBXAxis = posa(new QLabel(QStringLiteral("X - Axis:"), FraPosition), "LBXAxis", 8, 18, 170, 20);
    LBYAxis = posa(new QLabel(QStringLiteral("Y - Axis:"), FraPosition), "LBYAxis", 8, 44, 170, 20);
    Label16 = posa(new QLabel(this), "Label16", 870, 616, 120, 20);
    Label17 = posa(new QLabel(this), "Label17", 870, 640, 120, 20);
    Label5 = statistica(this, "Label5");
    Label8 = statistica(this, "Label8");
    Label10 = statistica(this, "Label10");
    Label11 = statistica(this, "Label11");

    TimerSetFocusPict = timer(this, "TimerSetFocusPict");
    TimerFocusCBXMeasWF = timer(this, "TimerFocusCBXMeasWF");
    TimerProgressBar = timer(this, "TimerProgressBar");
    TimerClickCBXMK = timer(this, "TimerClickCBXMK");
    TimerBordoWF3D = timer(this, "TimerBordoWF3D");

    // The connections come after the initial choices and slider values, so setting those runs no
    // handler. FormLoad comes last, with all the controls built and connected.
    CollegaControlliWF(*this);
    CollegaNavigazioneWF(*this);
    CollegaListaWF(*this);
    CollegaVista3DWF(*this);
    CollegaMarkerWF(*this);
    CollegaEsportazioniWF(*this);
    FormLoad(*this);
}

// The body runs before QWidget's destructor deletes the child controls, so FormUnload can still
// use them.
FrmWaterfall::~FrmWaterfall() {
    // A window destroyed without its close (the program's end) still runs the close's steps.
    if (!chiusa_) {
        chiusa_ = true;
        FormUnload(*this);
    }
}

// Fills the list up to indice: with one label loaded, asking for 3 creates 1, 2 and 3. indice must
// not be negative. A label added while the picture is already visible stays hidden until it is
// shown.
QLabel* FrmWaterfall::CaricaLbWaterfall2D(int indice) {
    while (LbWaterfall2D.size() <= indice) {
        auto* label =
            shell::NameControl(new QLabel(PictWF2D), "LbWaterfall2D", int(LbWaterfall2D.size()));
        label->setAutoFillBackground(true);
        LbWaterfall2D.append(label);
    }
    return LbWaterfall2D[indice];
}

void FrmWaterfall::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once, for example after being hidden, but FormActivate is
    // scheduled only the first time.
    if (attivata_)
        return;
    attivata_ = true;
    // The first activation comes once the window is on screen, out of the show.
    QTimer::singleShot(0, this, [this] { FormActivate(*this); });
}

void FrmWaterfall::closeEvent(QCloseEvent* event) {
    if (!chiusa_) {
        // Set before the unload steps, so neither a second close event nor the destructor repeats
        // them.
        chiusa_ = true;
        // The comparison keeps a window that is closing from clearing the pointer to another one.
        // It is cleared before FormUnload, so code called from there gets null from FinestraWF.
        if (finestraCorrente() == this)
            finestraCorrente() = nullptr;
        FormUnload(*this);
    }
    // The close is accepted every time, which lets WA_DeleteOnClose destroy the window.
    event->accept();
}

// Returns null from the start of a close, even though the object lives a little longer, so callers
// must test the result each time.
FrmWaterfall* FinestraWF() {
    return finestraCorrente();
}

} // namespace waterfall
