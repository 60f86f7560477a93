/*
 * Brings the shared controls of the main window into the state that the current mode tab needs. A
 * table sets the plain visibility, then one placement routine for the tab sizes and stacks the
 * frames from the edges of those already placed, so the order of its statements matters. The
 * routines also move frames between containers, lock or release settings and lay the colour marks
 * around the limit selections. The results live in the controls themselves and in shared globals.
 */
#include "shell/main_visibility.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "link/error_display.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"

#include <QAbstractButton>

namespace shell {

using namespace twips;

namespace {

// The values must match what `CurrentTab` returns, for they index the letters of `perTab`; the
// first two also serve as item numbers of `FrmPosition` in `placeWorst`.
enum Tab { SweepsArchive = 0, Sweep = 1, Analyzer = 2, Manual = 3, Click = 4 };
constexpr int TabCount = 5;

/// The place of `FrmWorst` in the archive's and the Sweep tab's frame.
constexpr int FrmWorstLeft = 9950;
constexpr int FrmWorstTop = 350;

/// The end state per tab of the controls the placement steps below do not touch: 'S' shown,
/// 'H' hidden, ' ' unchanged. A name stands for every item of its array, unless a range of
/// items is given.
struct VisibilityRow {
    const char* nome;
    // One letter per tab in the order of `Tab`, so each string needs `TabCount` letters, spaces
    // included.
    const char* perTab;
    int primo = -1;
    int ultimo = -1;
};

// The row of `Factlev`, for example, hides items 0 to 3 in the first three tabs, shows them in
// Manual and leaves them as they are in Click; items from 4 up are not touched.
const VisibilityRow VisibilityTable[] = {
    {"MainPict", "SSSHH"},
    {"ScalePict", "HHH H"},
    {"FRMTab", "HHHHS"},
    {"MSFLClickDetails", "HHHHH"},
    {"MSFLGWorstLineSearch", "HHHHH"},
    {"MSFLGLqCalculation", "HHHHH"},
    {"MSFLGFinalTestReport", "HHHHH"},
    {"ChKCoupled", "SSSH "},
    {"Factlev", "HHHS ", 0, 3},
    {"ChkSommaFact", "HHHS "},
    {"LBGlobal", "HHHS "},
    {"LBSommaFactlev", "HHHS "},
    {"FRMAttenuator", "HHSS "},
    {"FRMMinAtt", "HHSS "},
    {"FRMBWIF", "HHSS "},
    {"OptPresel", "HHSS "},
    {"OptPreAmp", "HHSS "},
    {"CHKLineSwitch", "HHSS "},
    {"CBXLisn", "SSSS "},
    {"FRMAncillary", "SSSS "},
};

/// The window's controls by name, for the placement steps.
class Controls {
public:
    explicit Controls(QWidget& form) : form_(form) {}
    QWidget* operator()(const char* nome, int indice = -1) const {
        return FindControl(form_, nome, indice);
    }
    QWidget& form() const { return form_; }

private:
    QWidget& form_;
};

void setShown(QWidget* c, bool visibile) {
    if (c)
        c->setVisible(visibile);
}

/// Every item of the array `nome` (or the single control).
void showAll(const QWidget& form, const char* nome, bool visibile) {
    for (QWidget* c : form.findChildren<QWidget*>(QString::fromLatin1(nome)))
        c->setVisible(visibile);
}

// Items of an array share one object name, so the search reaches them all at any depth; a name not
// found changes nothing.
void enableAll(const QWidget& form, const char* nome, bool abilita) {
    for (QWidget* c : form.findChildren<QWidget*>(QString::fromLatin1(nome)))
        c->setEnabled(abilita);
}

/// A control changing container keeps its place values and whether it was visible.
void moveInto(QWidget* c, QWidget* contenitore) {
    if (!c || !contenitore || c->parentWidget() == contenitore)
        return;
    // Qt hides a widget when its parent changes, so the state is read first and set again after.
    // `isHidden` gives the control's own state, where `isVisible` would also be false merely
    // because a container is not shown.
    const bool nascosto = c->isHidden();
    c->setParent(contenitore);
    c->setVisible(!nascosto);
}

void applyTable(QWidget& form, int tab) {
    for (const VisibilityRow& v : VisibilityTable) {
        const char stato = v.perTab[tab];
        if (stato == ' ')
            continue;
        if (v.primo < 0) {
            showAll(form, v.nome, stato == 'S');
            continue;
        }
        for (int i = v.primo; i <= v.ultimo; ++i)
            setShown(FindControl(form, v.nome, i), stato == 'S');
    }
    // In every tab the three views start from the top left; the layout sizes them.
    for (const char* nome : {"MainPict", "ScalePict", "FRMTab"}) {
        QWidget* c = FindControl(form, nome);
        SetLeft(c, 0);
        SetTop(c, 0);
    }
}

/// The factor frame of every tab but Manual: as high as its first four rows, as wide as a combo.
void sizeFactors(const Controls& c) {
    // With `Factlev` 3 at a top of 1500 and 300 high, the frame becomes 1500 + 300 + 50 = 1850
    // high.
    QWidget* fattori = c("FRMFactors");
    const QWidget* livello3 = c("Factlev", 3);
    const QWidget* combo0 = c("ComboFact", 0);
    SetHeight(fattori, Top(livello3) + Height(livello3) + 50);
    SetWidth(fattori, Left(combo0) + Width(combo0) + 50);
}

/// FrmWorst moves to the frame of the archive or of the Sweep tab, always at the same place,
/// with the tab's button and insertion-loss picture stacked under it.
void placeWorst(const Controls& c, int tab, const char* pulsante, const char* immagine) {
    // The container comes first, because Left and Top count from the parent. The button and the
    // picture take their places from the frame, so they must follow it.
    QWidget* worst = c("FrmWorst");
    moveInto(worst, c("FrmPosition", tab));
    SetTop(worst, FrmWorstTop);
    SetLeft(worst, FrmWorstLeft);
    setShown(worst, true);

    QWidget* bottone = c(pulsante);
    SetLeft(bottone, Left(worst));
    SetTop(bottone, Top(worst) + Height(worst) + 50);
    QWidget* pict = c(immagine);
    // Centres the picture under the button: a button at 9950 and 1500 wide with a picture 900 wide
    // gives 9950 + 750 - 450 = 10250.
    SetLeft(pict, Left(bottone) + Width(bottone) / 2.0 - Width(pict) / 2.0);
    SetTop(pict, Top(bottone) + Height(bottone) + 50);
}

// Builds two columns: factors, limits and file tree on the left, their companion frames on the
// right. A left frame needs its final width before its neighbour is placed, since the neighbour
// starts from its right edge.
void placeArchive(const Controls& c) {
    QWidget& form = c.form();
    AbDisabContArchiveSweep(form, false);
    QWidget* fattori = c("FRMFactors");
    QWidget* ancillary = c("FRMAncillary");
    sizeFactors(c);
    SetTop(fattori, Top(ancillary));

    QWidget* limiti = c("FRMLimits");
    const int ultimoLimite = LastIndex(form, "ComboLimit");
    const QWidget* comboUltimo = c("ComboLimit", ultimoLimite);
    SetTop(limiti, Top(fattori) + Height(fattori) + 25);
    SetWidth(limiti, Width(fattori));
    // The frame grows to hold every limit selection, while in Analyzer and Manual it ends after
    // selection 1.
    SetHeight(limiti, Top(comboUltimo) + Height(comboUltimo) + 50);
    setShown(limiti, true);
    VisNascLimAgg(form, true);
    for (int i = 0; i <= ultimoLimite; ++i)
        ColoraControlLimit(form, int16_t(i));

    const QWidget* lisn = c("CBXLisn");
    SetWidth(ancillary, Left(lisn) + Width(lisn) + 75);
    SetLeft(ancillary, Left(fattori) + Width(fattori) + 25);

    QWidget* multiMarker = c("FRMMultiMarker");
    SetTop(multiMarker, Top(limiti));
    SetLeft(multiMarker, Left(limiti) + Width(limiti) + 25);
    SetWidth(multiMarker, Width(ancillary));
    SetHeight(multiMarker, Height(limiti));
    setShown(multiMarker, true);

    QWidget* zf27 = c("FraZF27");
    // This frame is hidden further down but still placed, because the tree's top is taken from its
    // lower edge.
    SetTop(zf27, Top(limiti) + Height(limiti) + 25);
    QWidget* tree = c("TreeViewFileSweep");
    SetTop(tree, Top(zf27) + Height(zf27) + 100);
    SetLeft(tree, Left(limiti));
    SetWidth(tree, Width(limiti));
    QWidget* detSel = c("FRMDetSelMeas");
    SetTop(detSel, Top(tree) - 100);
    SetLeft(detSel, Left(tree) + Width(tree) + 50);
    SetWidth(detSel, Width(ancillary));
    setShown(detSel, true);

    for (const char* nome : {"FrmTimerSweep", "FrmTriggerSweep", "CMBExecuteSweep", "FraZF27"})
        setShown(c(nome), false);
    placeWorst(c, SweepsArchive, "CMBRedoSweep", "PictInsLosSweepArchive");
    PosizionaCBXLisn(form);
}

// Stacks factors, timer, battery, ZF27 and the execute button with gaps of 50, the trigger frame
// level with the timer. With the factors ending at 4000 the timer starts at 4050; each later top
// needs the one before it already set.
void placeSweep(const Controls& c) {
    QWidget& form = c.form();
    AbDisabContArchiveSweep(form, true);
    QWidget* fattori = c("FRMFactors");
    QWidget* ancillary = c("FRMAncillary");
    sizeFactors(c);
    SetTop(fattori, Top(ancillary));
    for (const char* nome : {"FRMLimits", "FRMMultiMarker", "TreeViewFileSweep", "FRMDetSelMeas"})
        setShown(c(nome), false);

    const QWidget* lisn = c("CBXLisn");
    SetWidth(ancillary, Left(lisn) + Width(lisn) + 100);
    SetLeft(ancillary, Left(fattori) + Width(fattori) + 25);

    QWidget* timer = c("FrmTimerSweep");
    QWidget* trigger = c("FrmTriggerSweep");
    setShown(timer, true);
    setShown(trigger, true);
    SetTop(timer, Top(fattori) + Height(fattori) + 50);
    SetTop(trigger, Top(timer));

    QWidget* battery = c("Frmbattery");
    // The Click tab leaves this frame in `SSTabComuni`, so it must return before it gets
    // coordinates that count from `FrmPosCom`.
    moveInto(battery, c("FrmPosCom"));
    SetTop(battery, Top(timer) + Height(timer) + 50);
    SetLeft(battery, Left(timer));
    QWidget* zf27 = c("FraZF27");
    SetTop(zf27, Top(battery) + Height(battery) + 50);
    SetLeft(zf27, Left(battery));
    QWidget* execute = c("CMBExecuteSweep");
    setShown(execute, true);
    SetTop(execute, Top(zf27) + Height(zf27) + 50);
    setShown(zf27, true);

    placeWorst(c, Sweep, "CMBUndo", "PictInsLosSweep");
    // The display settings of the working panel are no longer those of the copy kept for the
    // archive: they must not be restored from it.
    core::g::CopiaObsoleta = core::True;
    PosizionaCBXLisn(form);
}

/// The Analyzer and the Manual tabs differ in the factor rows (Manual adds the sum and the
/// values, so its frame is as wide as the column) and in tighter gaps.
void placeAnalyzerManual(const Controls& c, bool manual) {
    QWidget& form = c.form();
    const int gap = manual ? 25 : 50;
    AbDisabContArchiveSweep(form, true);

    QWidget* fattori = c("FRMFactors");
    QWidget* frontEnd = c("FRMFrontEnd");
    if (manual) {
        const QWidget* livello3 = c("Factlev", 3);
        QWidget* somma = c("ChkSommaFact");
        // The sum row goes 100 below row 3. Its labels and the frame's height are both taken from
        // this check box, so it is placed first.
        SetTop(somma, Top(livello3) + Height(livello3) + 100);
        SetTop(c("LBGlobal"), Top(somma) - 50);
        SetTop(c("LBSommaFactlev"), Top(somma) - 50);
        SetHeight(fattori, Top(somma) + Height(somma) + 150);
        SetWidth(fattori, Left(frontEnd) + Width(frontEnd) - 25);
    } else {
        sizeFactors(c);
    }
    QWidget* ancillary = c("FRMAncillary");
    // Here the factors go under the ancillary frame, while in the archive and the Sweep tab the
    // two stand side by side.
    SetTop(fattori, Top(ancillary) + Height(ancillary) + gap);

    QWidget* limiti = c("FRMLimits");
    const QWidget* limite1 = c("ComboLimit", 1);
    SetTop(limiti, Top(fattori) + Height(fattori) + gap);
    SetWidth(limiti, Width(fattori));
    // The frame ends after selection 1 because `VisNascLimAgg` hides the later ones just below.
    SetHeight(limiti, Top(limite1) + Height(limite1) + (manual ? 50 : 100));
    setShown(limiti, true);
    VisNascLimAgg(form, false);

    QWidget* battery = c("Frmbattery");
    moveInto(battery, c("FrmPosCom"));
    SetTop(battery, Top(limiti) + Height(limiti) + gap);
    SetLeft(battery, Left(limiti));
    QWidget* zf27 = c("FraZF27");
    SetTop(zf27, Top(battery) + Height(battery) + gap);
    SetLeft(zf27, Left(battery));

    for (const char* nome : {"FRMMultiMarker", "TreeViewFileSweep", "FRMDetSelMeas"})
        setShown(c(nome), false);
    SetWidth(ancillary, Width(frontEnd));
    SetLeft(ancillary, Left(frontEnd));
    for (const char* nome : {"FrmTimerSweep", "FrmTriggerSweep", "CMBExecuteSweep", "FraZF27"})
        setShown(c(nome), false);
    PosizionaCBXLisn(form);
}

void placeClick(const Controls& c) {
    QWidget* battery = c("Frmbattery");
    const QWidget* exit = c("CMBExit");
    moveInto(battery, c("SSTabComuni"));
    // The frame's foot ends 50 above the Exit button: a button at 8000 and a frame 900 high give a
    // top of 7050.
    SetTop(battery, Top(exit) - Height(battery) - 50);
    SetLeft(battery, Left(exit));
    setShown(c("FraZF27"), false);
}

} // namespace

// The log fields are reset before the tab is checked, so an index out of range still clears them
// but places nothing. That check also keeps the table lookup in `applyTable` within its five
// letters.
void VisualizzaControlli(QWidget& form) {
    rxlink::NascondiBatteriaRx();
    LogDataOraMa = core::False;
    LoggedHeadingMa.clear();
    UltimaFreqLogMa.clear();
    ProssimoLogMa = -1;

    const int tab = core::mainwin::CurrentTab();
    if (tab < 0 || tab >= TabCount)
        return;
    applyTable(form, tab);
    const Controls c(form);
    switch (tab) {
    case SweepsArchive:
        placeArchive(c);
        break;
    case Sweep:
        placeSweep(c);
        break;
    case Analyzer:
        placeAnalyzerManual(c, false);
        break;
    case Manual:
        placeAnalyzerManual(c, true);
        break;
    default:
        placeClick(c);
        break;
    }
}

void AbDisabContArchiveSweep(QWidget& form, bool abilita) {
    for (const char* nome :
         {"FRMGenerator", "OptRFOut", "OptTracking", "TBLevel", "TBTGFreq", "FRMLevelgen",
          "FRMFrequencygen", "FRMFrontEnd", "OptPulseLim", "FRMAncillary", "CBXLisn", "CHKAntenna"})
        enableAll(form, nome, abilita);

    // "/SETFCSWEEP" keeps the factors usable on a stored sweep, which is then redrawn with them.
    const bool fattori = abilita || core::SwitchPresente(QStringLiteral("/SETFCSWEEP"));
    // Qt disables the children of a disabled widget, so the frame must be enabled too, or the
    // factor selections inside it would stay locked.
    if (QWidget* frame = FindControl(form, "FRMFactors"))
        frame->setEnabled(fattori);
    for (int i = 0; i <= LastIndex(form, "ChkFact"); ++i) {
        for (const char* nome : {"ChkFact", "ComboFact"})
            if (QWidget* c = FindControl(form, nome, i))
                c->setEnabled(fattori);
    }

    for (const char* nome : {"FrmWorst", "OPTWors", "TBNWorst", "FraZF27"})
        enableAll(form, nome, abilita);
    // With this box checked the filter stays disabled even when `abilita` is true; with the box
    // unchecked or absent the filter follows `abilita`.
    const auto* antennaZF27 = FindControl<QAbstractButton>(form, "CHKAntennaZF27");
    // The HP filter has no meaning on the high-impedance input.
    if (QWidget* filtro = FindControl(form, "CHKFiltroZF27"))
        filtro->setEnabled(antennaZF27 && antennaZF27->isChecked() ? false : abilita);
    if (QWidget* antenna = FindControl(form, "CHKAntennaZF27"))
        antenna->setEnabled(abilita);
}

// The last index comes from `ComboLimit` and serves the other three arrays as well. For items 0
// and 1 only the marks are set; their combo and check box are left alone.
void VisNascLimAgg(QWidget& form, bool visibile) {
    for (int i = 0; i <= LastIndex(form, "ComboLimit"); ++i) {
        if (i < 2) {
            setShown(FindControl(form, "ShapeCHKLim", i), true);
            setShown(FindControl(form, "ShapeCBXLim", i), true);
            continue;
        }
        for (const char* nome : {"ComboLimit", "ChkLimit", "ShapeCHKLim", "ShapeCBXLim"})
            setShown(FindControl(form, nome, i), visibile);
    }
}

// Call this once the limit controls have their place, since the marks are laid around where they
// stand at that moment. An index outside the colour list is ignored.
void ColoraControlLimit(QWidget& form, int16_t indice) {
    const auto& colori = core::g::ParStandRec.ColoreLimit;
    if (indice < 0 || static_cast<size_t>(indice) >= colori.size())
        return;
    const int32_t colore = colori[static_cast<size_t>(indice)];
    const auto marca = [&](const char* nomeMarca, const char* nomeControllo, int margine,
                           int margineLarghezza) {
        QWidget* shape = FindControl(form, nomeMarca, indice);
        const QWidget* control = FindControl(form, nomeControllo, indice);
        if (!shape || !control)
            return;
        // The mark reaches 30 above and below the control. Sideways, a combo at 1000 and 2000 wide
        // gets a mark from 970 to 3030; a check box gets 20 on each side.
        Move(shape, Left(control) - margine, Top(control) - 30, Width(control) + margineLarghezza,
             Height(control) + 60);
        shape->setProperty("FillColor", colore);
        shape->setProperty("BorderColor", colore);
    };
    marca("ShapeCBXLim", "ComboLimit", 30, 60);
    marca("ShapeCHKLim", "ChkLimit", 20, 40);
}

} // namespace shell
