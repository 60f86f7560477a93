// The controls of `CorrelForm` at their design places (twips), and their handlers.

#include "controls/dravin/dravin_dispids.h"
#include "controls/holtex/holtex_dispids.h"
#include "core/number_text.h"
#include "correl/form/correl_form.h"
#include "correl/form/gtem_picture.h"
#include "platform/accessible_name.h"
#include "platform/control_registry.h"
#include "platform/flex_grid.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"

#include <QFrame>

namespace correl {

namespace {

// At 96 dots per inch an inch of 1440 twips is 96 pixels, hence 1440 / 96 = 15.
constexpr int TwipsPerPixel = 15;

// A width of 760 twips is 50.67 pixels and becomes 51. Left, top, width and height are rounded
// separately, so a right edge can differ by a pixel from the rounded sum of left and width.
int pixel(double twips) {
    return static_cast<int>(core::RoundHalfEven(twips / TwipsPerPixel));
}

/// Names the control (an item of a control array carries its "Index") and puts it at its design
/// place in its container.
template <class T>
T* posto(T* controllo, const char* nome, int left, int top, int width, int height,
         int indice = -1) {
    controllo->setObjectName(QString::fromLatin1(nome));
    // With the default -1 the "Index" property is not set at all, so a single control can be told
    // from item 0 of an array.
    if (indice >= 0)
        controllo->setProperty("Index", indice);
    controllo->setGeometry(pixel(left), pixel(top), pixel(width), pixel(height));
    return controllo;
}

// Makes a caption label through the control registry. When the registry gives no control, a plain
// widget takes its place, so callers get a widget with the name, place and accessible name in
// either case and need no null check.
QWidget* etichetta(QWidget* contenitore, const char* nome, const QString& caption, int left,
                   int top, int width, int height, int indice = -1) {
    QWidget* label = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), contenitore);
    if (!label)
        label = new QWidget(contenitore);
    posto(label, nome, left, top, width, height, indice);
    platform::SetPropertyById(label, holtex::dispid::Caption, caption);
    platform::RefreshAccessibleName(label, caption);
    return label;
}

// Makes a picture box and fills it with the image that `disegno` draws. `posto` has to run first,
// because `disegno` is given the box's size in pixels: 9860 by 3075 twips gives it 657 by 205.
// `PaintPicture` gets the same extent in twips.
platform::PictureBox* immagine(QWidget* contenitore, const char* nome, int left, int top, int width,
                               int height, QImage (*disegno)(QSize)) {
    auto* picture = posto(new platform::PictureBox(contenitore), nome, left, top, width, height);
    picture->SetAutoRedraw(true);
    picture->PaintPicture(disegno(picture->size()), 0, 0, width, height);
    return picture;
}

} // namespace

// Creates the controls, parent before child, and stores their pointers in the members. It has to
// run before `CollegaControlli`, which uses these pointers without testing them.
void CorrelForm::CreaControlli() {
    panelMain_ =
        posto(new QFrame(this), "PanelMain", 0, 0, LarghezzaTwips - 120, AltezzaTwips - 400);
    panelMain_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelMain_->setMouseTracking(true);
    CreaFrameFile(panelMain_);
    CreaFrameInferiori(panelMain_);
}

void CorrelForm::CreaFrameFile(QWidget* pannello) {
    frameFile_ =
        posto(new XPFrame(QStringLiteral("Sweeps"), pannello), "FrameFile", 120, 60, 13170, 3495);
    const QStringList assi = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                              QStringLiteral("OUT")};
    // The four frames stand 790 twips apart and are 760 high, so their tops are 270, 1060, 1850
    // and 2640 and the last ends at 3400, inside the 3495 of `FrameFile`. Items 0 to 2 hold a
    // combo for X, Y and Z; item 3 holds the OUT name box instead.
    for (int i = 0; i < 4; ++i) {
        frmAsse_[size_t(i)] =
            posto(new XPFrame(assi[i], frameFile_), "FrmAsse", 120, 270 + i * 790, 2900, 760, i);
        if (i < 3) {
            auto* combo =
                posto(new XPCombo(frmAsse_[size_t(i)]), "CBXSweepsArchive", 120, 330, 2660, 315, i);
            // Without an edit field the combo can show just one of its items, so a text that is
            // not in the list leaves it empty.
            combo->setEditable(false);
            cbxSweepsArchive_[size_t(i)] = combo;
        }
    }
    nameFileTxt_ = posto(new XPText(frmAsse_[3]), "NameFileTxt", 120, 330, 2660, 315);
    nameFileTxt_->setAlignment(Qt::AlignCenter);

    pictureGTEM_ = immagine(frameFile_, "PictureGTEM", 3180, 300, 9860, 3075, DisegnoGTEM);
    pictureGTEM_->setAccessibleName(QStringLiteral("GTEM cell"));
    // The grid covers exactly the rectangle of `PictureGTEM`. One of the two is visible at a time,
    // and `VisualizzaScanTAB` and `NascondiScanTab` switch between them.
    gridArchiveScanTab_ =
        posto(new FlexGrid(frameFile_), "GridArchiveScanTab", 3180, 300, 9860, 3075);
    gridArchiveScanTab_->setAccessibleName(QStringLiteral("Scan table"));
    // Without tracking, Qt reports mouse moves just while a button is held, and the tooltip could
    // not follow the pointer over the cells.
    gridArchiveScanTab_->setMouseTracking(true);
    gridArchiveScanTab_->hide();
}

void CorrelForm::CreaFrameInferiori(QWidget* pannello) {
    frameAntenna_ = posto(new XPFrame(QStringLiteral("Antenna Height"), pannello), "FrameAntenna",
                          120, 3640, 2200, 1300);
    // The position in this list is the value kept in `OpzioneAltezza`: 0 for 1 - 4 m, 1 for 2 - 6
    // m. A change of order would change the meaning of saved parameters.
    const QStringList altezze = {QStringLiteral("1 - 4 m."), QStringLiteral("2 - 6 m.")};
    for (int i = 0; i < 2; ++i)
        optionAntenna_[size_t(i)] = posto(new XPOption(altezze[i], frameAntenna_), "OptionAntenna",
                                          180, 330 + i * 330, 1900, 300, i);

    frameCDist_ = posto(new XPFrame(QStringLiteral("Correlated Distance"), pannello), "FrameCDist",
                        2440, 3640, 2200, 1300);
    // The position is the value kept in `OpzioneDistanza`: 0, 1 and 2 for 3, 10 and 30 m.
    const QStringList distanze = {QStringLiteral("3 m."), QStringLiteral("10 m."),
                                  QStringLiteral("30 m.")};
    for (int i = 0; i < 3; ++i)
        optionCdist_[size_t(i)] = posto(new XPOption(distanze[i], frameCDist_), "OptionCdist", 180,
                                        300 + i * 300, 1900, 280, i);
    for (QWidget* frame :
         {static_cast<QWidget*>(frameAntenna_), static_cast<QWidget*>(frameCDist_)})
        frame->setMouseTracking(true);

    frameDist_ = posto(new XPFrame(QStringLiteral("Distances"), pannello), "FrameDist", 4760, 3640,
                       3900, 1300);
    // Item 0 is the EUT and item 1 the septum; `ControllaAltezza`, `VisualizzaDatiPCR` and
    // `LeggiControlliPCR` rely on this order.
    const QStringList nomi = {QStringLiteral("&EUT Height"), QStringLiteral("Septum Height")};
    // Placeholders until `VisualizzaDatiPCR` writes the heights of the parameter record over them.
    const QStringList valori = {QStringLiteral("0.80 m"), QStringLiteral("1 m")};
    for (int i = 0; i < 2; ++i) {
        distanceLbl_[size_t(i)] =
            etichetta(frameDist_, "DistanceLbl", nomi[i], 150, 360 + i * 450, 1800, 345, i);
        auto* box = posto(new XPText(frameDist_), "DistanceTxt", 2100, 360 + i * 450, 1600, 345, i);
        box->setAlignment(Qt::AlignCenter);
        box->setText(valori[i]);
        // The ampersand marks the shortcut letter in the caption and is no part of the name to be
        // read out.
        box->setAccessibleName(QString(nomi[i]).remove(QChar('&')));
        distanceTxt_[size_t(i)] = box;
    }

    picture1_ = immagine(pannello, "Picture1", 8780, 3700, 1300, 1200, DisegnoSito);
    picture1_->setAccessibleName(QStringLiteral("Open site"));
    buttonStart_ = posto(new XPButton(QStringLiteral("&Start"), pannello), "ButtonStart", 10300,
                         3760, 1400, 495);
    buttonExit_ = posto(new XPButton(QStringLiteral("&Exit"), pannello), "ButtonExit", 11850, 3760,
                        1400, 495);
    // Stays hidden except while `SceltaCombo` reads a measure file.
    panelStatus_ = etichetta(pannello, "Panelstatus", QString(), 10300, 4400, 2950, 400);
    panelStatus_->hide();

    // The progress bar of the run, with the same plain-widget fallback as `etichetta`. It starts
    // hidden; `BarraForm` shows and moves it.
    barPnl_ = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), pannello);
    if (!barPnl_)
        barPnl_ = new QWidget(pannello);
    posto(barPnl_, "BarPnl", 120, 5040, 13170, 300);
    barPnl_->hide();
}

// Connects the controls to their handlers, and should run once, since a second call would connect
// each signal twice.
void CorrelForm::CollegaControlli() {
    for (int i = 0; i < 3; ++i) {
        XPCombo* combo = cbxSweepsArchive_[size_t(i)];
        combo->installEventFilter(this);
        // The index and the combo are captured by value because both are locals of the loop and
        // are gone when the signal arrives.
        QObject::connect(combo, &XPCombo::Change, this,
                         [this, i, combo] { SceltaCombo(i, combo->currentText()); });
    }
    for (int i = 0; i < 2; ++i) {
        XPText* box = distanceTxt_[size_t(i)];
        QObject::connect(box, &QLineEdit::returnPressed, this, [this, i] { ControllaAltezza(i); });
        QObject::connect(box, &XPText::LostFocus, this, [this, i] { ControllaAltezza(i); });
    }
    nameFileTxt_->installEventFilter(this);
    // Two stages for the OUT name: while it is typed, invalid characters are taken out; when the
    // box is left, the base name goes into the record.
    QObject::connect(nameFileTxt_, &XPText::Change, this, [this] { CambioNomeOut(); });
    QObject::connect(nameFileTxt_, &XPText::LostFocus, this, [this] { AggiornaNomeOut(); });
    QObject::connect(gridArchiveScanTab_, &FlexGrid::MouseMove, this,
                     [this] { ToolTipTextScanTab(); });
    for (QWidget* w : {static_cast<QWidget*>(frameAntenna_), static_cast<QWidget*>(frameCDist_),
                       static_cast<QWidget*>(panelMain_)})
        w->installEventFilter(this);
    QObject::connect(buttonStart_, &XPButton::Click, this, [this] { ButtonStartClick(); });
    // Closes without setting `chiusuraDaProgramma_`, which marks the close that follows a
    // completed run.
    QObject::connect(buttonExit_, &XPButton::Click, this, [this] { close(); });
}

} // namespace correl
