// The window's controls at their design places (twips in their container) and the handlers
// they run.

#include "scantab/scan_tab_form_window.h"

#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"

#include <QTimer>
#include <QVariant>

namespace scantab {

using shell::Placed;

namespace {

// All boxes made here are 255 twips high. `index` is given only for members of a control array; -1
// stands for a single box.
XPCheck* casella(QWidget* frame, const char* name, const QString& caption, int left, int top,
                 int width, int index = -1) {
    return Placed(new XPCheck(caption, frame), name, left, top, width, 255, index);
}

XPText* testo(QWidget* frame, const char* name, int left, int top, int width) {
    return Placed(new XPText(frame), name, left, top, width, 285);
}

XPCombo* lista(QWidget* frame, const char* name, int left, int top, int width) {
    auto* combo = Placed(new XPCombo(frame), name, left, top, width, 315);
    combo->setEditable(true);
    // A typed name is checked against the list, never added to it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

XPFrame* riquadro(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
    return Placed(new XPFrame(caption, parent), name, left, top, width, height);
}

// A box without a value: it only takes the focus where nothing else can, for its Enter key.
XPText* boxVuoto(QWidget* frame, const char* name, int left, int top) {
    // 15 twips are one pixel at 96 dpi, so the box is practically invisible yet can still hold the
    // focus.
    return Placed(new XPText(frame), name, left, top, 15, 15);
}

} // namespace

void ImpostaColoreSfondo(QWidget& control, int32_t oleColor) {
    // The raw OLE value is kept because the palette holds only the resolved colour, from which a
    // system colour such as 0x8000000F could not be read back by `ColoreSfondo`.
    control.setProperty("BackColor", oleColor);
    if (auto* box = qobject_cast<XPText*>(&control)) {
        box->setBackColor(oleColor);
        return;
    }
    QPalette colori = control.palette();
    const QColor colore = platform::OleColorToQColor(oleColor);
    // A combo paints its edit field from Base and its button from Button, so both roles are set.
    if (qobject_cast<QComboBox*>(&control) != nullptr) {
        colori.setColor(QPalette::Base, colore);
        colori.setColor(QPalette::Button, colore);
    } else {
        colori.setColor(QPalette::Window, colore);
        colori.setColor(QPalette::Button, colore);
        // Child widgets do not fill their own background by default in Qt, so without this the
        // Window colour would not show.
        control.setAutoFillBackground(true);
    }
    control.setPalette(colori);
}

int32_t ColoreSfondo(const QWidget& control) {
    if (auto* box = qobject_cast<const XPText*>(&control))
        return box->backColor();
    const QVariant colore = control.property("BackColor");
    if (colore.isValid())
        return colore.toInt();
    // Reached only by a control never painted through `ImpostaColoreSfondo`: a combo then counts
    // as window background, the others as button face.
    return qobject_cast<const QComboBox*>(&control) != nullptr ? ColoreSfondoFinestra
                                                               : ColoreFacciaPulsante;
}

// As a `Qt::Tool` child it is a window of its own that `owner` destroys with itself. The pages
// must be created before the `collega...` calls, since the control pointers are null until then.
ScanTabFormWindow::ScanTabFormWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    shell::NameControl(this, "ScanTabForm");
    creaPaginaStep();
    creaPaginaDetector();
    creaPaginePiccole();
    XPText1 = Placed(new XPText(this), "XPText1", 0, 0, 15, 15);
    XPText1->setAccessibleName(QStringLiteral("Scan Tab"));
    collegaPaginaStep();
    collegaPaginaDetector();
    collegaPaginePiccole();
    collegaTastiEFocus();
    // Sized only by its activation.
    ImpostaAltezzaTw(0);
    ImpostaLarghezzaTw(0);
}

void ScanTabFormWindow::creaPaginaStep() {
    // The frame's size also decides the window's: `impostaPagina` adds 200 twips to the width and
    // 550 to the height, so this page gives 2600 by 2950. Resizing a page frame here therefore
    // resizes the window too.
    FRMStep = riquadro(this, "FRMStep", QString(), 50, 50, 2400, 2400);
    // The tops are 300 and 1300, which puts option 0 beside the "Step MHz" frame and option 1
    // beside "Frequencies Table".
    for (int i = 0; i < 2; ++i)
        OPTStep[size_t(i)] =
            Placed(new XPOption(FRMStep), "OPTStep", 100, 300 + 1000 * i, 300, 255, i);
    FRMAutoStep = riquadro(FRMStep, "FRMAutoStep", QStringLiteral("Step MHz"), 400, 50, 1900, 850);
    TBStep = testo(FRMAutoStep, "TBStep", 150, 350, 1000);
    CHKAutoStep = casella(FRMAutoStep, "CHKAutoStep", QStringLiteral("Auto"), 1200, 365, 650);
    FRMFrequenciesTable = riquadro(FRMStep, "FRMFrequenciesTable",
                                   QStringLiteral("Frequencies Table"), 400, 1000, 1900, 1300);
    CBXFileStep = lista(FRMFrequenciesTable, "CBXFileStep", 150, 300, 1600);
    // Nested in `FRMFrequenciesTable`, so hiding or disabling that frame takes this one and its
    // text box with it.
    FrmFreqTab = riquadro(FRMFrequenciesTable, "FrmFreqTab", QStringLiteral("Tune +/- Step"), 150,
                          700, 1600, 550);
    TBNumStepFT = testo(FrmFreqTab, "TBNumStepFT", 150, 230, 700);
    TBVuoto1 = boxVuoto(FRMStep, "TBVuoto1", 100, 2250);
    TimerDisabFileStep = shell::NameControl(new QTimer(this), "TimerDisabFileStep");
    // Each start fires once, 100 ms later; nothing starts the timer here.
    TimerDisabFileStep->setSingleShot(true);
    TimerDisabFileStep->setInterval(100);
}

void ScanTabFormWindow::creaPaginaDetector() {
    FRMDetector = riquadro(this, "FRMDetector", QStringLiteral("Detector"), 50, 50, 4920, 4750);
    CHKSmart = casella(FRMDetector, "CHKSmart", QStringLiteral("Smart Detector"), 150, 250, 1500);
    // The step of 240 equals the height, so the six boxes stack without gaps from 550 to 1990.
    // They are created without captions.
    for (int i = 0; i < 6; ++i)
        OPTDetector[size_t(i)] =
            Placed(new XPCheck(FRMDetector), "OPTDetector", 150, 550 + 240 * i, 1400, 240, i);
    // Ticked while the page is being built, before `collegaPaginaDetector` runs.
    OPTDetector[0]->setChecked(true);
    // Frame and box are passed as references to the member pointers, so the call itself fills the
    // members. With tops of 200, 1100 and 2000 and a height of 700, the frames lie 200 twips
    // apart.
    const auto boxInRiquadro = [this](const char* frameName, const QString& caption, int top,
                                      const char* boxName, XPFrame*& frame, XPText*& box) {
        frame = riquadro(FRMDetector, frameName, caption, 1750, top, 3020, 700);
        box = testo(frame, boxName, 150, 300, 1500);
    };
    boxInRiquadro("FRMHoldTime", QStringLiteral("Hold Time (ms)"), 200, "TBHoldTime", FRMHoldTime,
                  TBHoldTime);
    boxInRiquadro("FRMHoldTimeSD", QStringLiteral("Hold Time Smart Detector (ms)"), 1100,
                  "TBHoldTimeSD", FRMHoldTimeSD, TBHoldTimeSD);
    boxInRiquadro("FRMMargin", QStringLiteral("Margin (dB)"), 2000, "TBMargin", FRMMargin,
                  TBMargin);
    // The check has no caption and ends at 405, just left of the combo at 450, so it reads as that
    // list's on/off tick. The lower frame ends at 4600, inside the page's 4750.
    const auto limiti = [this](const char* frameName, int top, const char* checkName,
                               const char* comboName, XPFrame*& frame, XPCheck*& check,
                               XPCombo*& combo) {
        frame = riquadro(FRMDetector, frameName, QStringLiteral("Limits"), 1750, top, 3020, 750);
        check = casella(frame, checkName, QString(), 150, 330, 255);
        combo = lista(frame, comboName, 450, 300, 2400);
    };
    limiti("FRMCustomLimits", 2900, "CHKLimits", "ComboBoxLimits", FRMCustomLimits, CHKLimits,
           ComboBoxLimits);
    limiti("FRMCustomLimitsDSD", 3850, "CHKLimitsDSD", "ComboBoxLimitsDSD", FRMCustomLimitsDSD,
           CHKLimitsDSD, ComboBoxLimitsDSD);
}

void ScanTabFormWindow::creaPaginePiccole() {
    FRMMsgBoxIniziale = riquadro(this, "FRMMsgBoxIniziale", QStringLiteral("Prompt start sweep"),
                                 50, 50, 4905, 705);
    // The captionless check ends at 300, exactly where the text box starts.
    CHKMsgBoxIniziale = casella(FRMMsgBoxIniziale, "CHKMsgBoxIniziale", QString(), 90, 330, 210);
    TBMsgBoxIniziale = testo(FRMMsgBoxIniziale, "TBMsgBoxIniziale", 300, 300, 4500);

    FRMAncillary = riquadro(this, "FRMAncillary", QStringLiteral("Ancillary"), 50, 50, 1200, 1500);
    const char* linee[] = {"N", "L1", "L2", "L3"};
    // The index follows the caption order, 0 for N up to 3 for L3. The tops run from 300 to 1200,
    // so the last box ends at 1455, just above `TBVuoto2` at 1470.
    for (int i = 0; i < 4; ++i)
        CHKLineSwitch[size_t(i)] =
            casella(FRMAncillary, "CHKLineSwitch", QString::fromLatin1(linee[i]), 100,
                    300 * (i + 1), 1050, i);
    const char* polarizzazioni[] = {"Vertical", "Horizontal"};
    for (int i = 0; i < 2; ++i) {
        // These two take the same places as N and L1, tops 300 and 600, so the line boxes and the
        // polarisation boxes must not be visible together.
        CHKAntenna[size_t(i)] =
            casella(FRMAncillary, "CHKAntenna", QString::fromLatin1(polarizzazioni[i]), 100,
                    300 * (i + 1), 1050, i);
        // An explicit hide outlasts the showing of the parent frame: the box stays hidden until it
        // is itself shown.
        CHKAntenna[size_t(i)]->hide();
    }
    TBVuoto2 = boxVuoto(FRMAncillary, "TBVuoto2", 100, 1470);

    // By the same sums as the other pages, this one gives a window of 1400 by 1645 twips.
    FRMLink = riquadro(this, "FRMLink", QStringLiteral("Link"), 50, 50, 1200, 1095);
    const char* link[] = {"Link1", "Link2"};
    for (int i = 0; i < 2; ++i)
        CHKLinkSweep[size_t(i)] = casella(FRMLink, "CHKLinkSweep", QString::fromLatin1(link[i]),
                                          150, 300 * (i + 1), 900, i);
}

} // namespace scantab
