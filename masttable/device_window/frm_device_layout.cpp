// The controls of `FrmDevice` at their design places (twips): the device groups in a row at
// the top, the prescan and measuring groups below them, the preset groups and the buttons at
// the foot.

#include "masttable/device_window/frm_device.h"
#include "masttable/device_window/window_parts.h"

#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"

#include <QTimer>

namespace masttable {

namespace {

using shell::Placed;

// Builds the window's control tree in one pass: small helpers create a control, give it to
// `Placed` with its name, place and size, and return the pointer. `creaControlli` keeps that
// pointer in a member where the handlers need the control later, and otherwise lets it go. Places
// count from the parent's own corner, so moving a frame moves all that stands in it. Controls that
// form an array share one object name and differ by their index, which for the option pairs is
// also the value stored in the configuration.
constexpr int Box = 330;
// Height of an option or check with one line of text; the detector checks use 285 instead, to fit
// three rows in their frame.
constexpr int Riga = 300;

// `indice` is the box's position in an array of boxes with the same name; a box that stands alone
// keeps -1.
XPText* casella(QWidget* dove, const char* nome, int x, int y, int larghezza, int indice = -1) {
    return Placed(new XPText(dove), nome, x, y, larghezza, Box, indice);
}

XPFrame* gruppo(QWidget* dove, const char* nome, const QString& caption, int x, int y,
                int larghezza, int altezza) {
    return Placed(new XPFrame(caption, dove), nome, x, y, larghezza, altezza);
}

XPCombo* elenco(QWidget* dove, const char* nome, int x, int y, int larghezza) {
    return Placed(new XPCombo(dove), nome, x, y, larghezza, 360);
}

/// The turntable's or the mast's endpoint: four octet boxes and the port.
XPFrame* gruppoEthernet(QWidget* dove, const char* nome, const QString& caption,
                        const char* nomeOttetti, const char* nomePorta,
                        std::array<XPText*, 4>& ottetti, XPText*& porta, int y) {
    // `FraTable` and `FraMast` each get this frame and the one of `gruppoGpib` at the same y and
    // size, so the two cover the same area, and the one created later lies on top while both are
    // shown.
    XPFrame* g = gruppo(dove, nome, caption, 120, y, 2610, 1020);
    Etichetta(g, "LBAddressETH", QStringLiteral("Address"), 120, 330, 750);
    // The boxes start at 900, 1320, 1740 and 2160; each is 390 wide, which leaves a gap of 30 and
    // ends the last one at 2550, inside the frame's 2610.
    for (int i = 0; i < 4; ++i)
        ottetti[size_t(i)] = casella(g, nomeOttetti, 900 + i * 420, 300, 390, i);
    Etichetta(g, "LBPortETH", QStringLiteral("Port"), 120, 690, 750);
    porta = casella(g, nomePorta, 900, 660, 900);
    return g;
}

// Writes the new box into the caller's pointer and returns the frame, so one call fills both
// members. The single device passes index -1; the turntable and the mast pass 0 and 1 and share
// the name `TxtAddr`.
XPFrame* gruppoGpib(QWidget* dove, const char* nome, XPText*& box, const char* nomeBox, int indice,
                    int y) {
    XPFrame* g = gruppo(dove, nome, QStringLiteral("GPIB Address"), 120, y, 2610, 1020);
    box = casella(g, nomeBox, 150, 390, 900, indice);
    return g;
}

} // namespace

// Each frame is created before the controls that stand in it, because it is their parent. Frames
// held only in local variables live on after the method returns, owned by their Qt parent.
// `collegaScelte` and `collegaPreset` connect the controls made here, so this has to run before
// them.
void FrmDevice::creaControlli() {
    // The device groups.
    XPFrame* fraDevice = gruppo(this, "FraDevice", QStringLiteral("Device"), 120, 120, 2850, 2520);
    Etichetta(fraDevice, "LBModel", QStringLiteral("Model"), 150, 300, 900);
    CBXModello = elenco(fraDevice, "CBXModello", 150, 600, 2550);
    FraAddreaGPIBSingolo =
        gruppoGpib(fraDevice, "FraAddreaGPIBSingolo", TxtAddrSingolo, "TxtAddrSingolo", -1, 1140);

    // The top row keeps gaps of 120: the frames start at 120, 3090, 6060 and 9030, and the last
    // ends at 10680, which leaves 120 of the window's 10800. Widening one means moving those to
    // its right.
    XPFrame* fraTable = gruppo(this, "FraTable", QStringLiteral("Table"), 3090, 120, 2850, 2520);
    FraAddreaGPIBTable = gruppoGpib(fraTable, "FraAddreaGPIBTable", TxtAddr[0], "TxtAddr", 0, 600);
    FraEthernetTable = gruppoEthernet(
        fraTable, "FraEthernetTable", QStringLiteral("Ethernet Table"), "TBRemoteHostETHTable",
        "TBRemotePortETHTable", TBRemoteHostETHTable, TBRemotePortETHTable, 600);
    // The limits are valid for both kinds of address, so they stand outside the address frames,
    // which end at 600 + 1020 = 1620.
    Etichetta(fraTable, "LBMinTable", QStringLiteral("Min"), 150, 1740, 700);
    TxtMinPosTable = casella(fraTable, "TxtMinPosTable", 900, 1700, 900);
    Etichetta(fraTable, "LBMaxTable", QStringLiteral("Max"), 150, 2100, 700);
    TxtMaxPosTable = casella(fraTable, "TxtMaxPosTable", 900, 2060, 900);

    XPFrame* fraMast = gruppo(this, "FraMast", QStringLiteral("Mast"), 6060, 120, 2850, 2520);
    ChkMastEnabled = Placed(new XPCheck(QStringLiteral("Enabled"), fraMast), "ChkMastEnabled", 150,
                            270, 1500, Riga);
    FraAddreaGPIBMast = gruppoGpib(fraMast, "FraAddreaGPIBMast", TxtAddr[1], "TxtAddr", 1, 600);
    FraEthernetMast = gruppoEthernet(fraMast, "FraEthernetMast", QStringLiteral("Ethernet Mast"),
                                     "TBRemoteHostETHMast", "TBRemotePortETHMast",
                                     TBRemoteHostETHMast, TBRemotePortETHMast, 600);
    Etichetta(fraMast, "LBMinMast", QStringLiteral("Min"), 150, 1740, 700);
    TxtMinPosMast = casella(fraMast, "TxtMinPosMast", 900, 1700, 900);
    Etichetta(fraMast, "LBMaxMast", QStringLiteral("Max"), 150, 2100, 700);
    TxtMaxPosMast = casella(fraMast, "TxtMaxPosMast", 900, 2060, 900);

    XPFrame* fraPolarization =
        gruppo(this, "FraPolarization", QStringLiteral("Polarization"), 9030, 120, 1650, 2520);
    // The index is the value that `collegaScelte` stores in `Polarizzazione`: 0 for vertical, 1
    // for horizontal. Swapping the two options would change the meaning of configurations already
    // stored.
    OptPolarity[0] = Placed(new XPOption(QStringLiteral("Vertical"), fraPolarization),
                            "OptPolarity", 150, 400, 1350, Riga, 0);
    OptPolarity[1] = Placed(new XPOption(QStringLiteral("Horizontal"), fraPolarization),
                            "OptPolarity", 150, 800, 1350, Riga, 1);

    // The first step.
    FraPrescan =
        gruppo(this, "FraPrescan", QStringLiteral("Prescan ( 1st Step ) "), 120, 2760, 5250, 2430);
    XPFrame* fraStepping = gruppo(FraPrescan, "FraScanStepping", QStringLiteral("Scan Stepping"),
                                  120, 270, 2400, 1170);
    Etichetta(fraStepping, "LBStepTable", QStringLiteral("Table [Deg]"), 120, 330, 1200);
    TxtStep = casella(fraStepping, "TxtStep", 1350, 290, 900);
    Etichetta(fraStepping, "LBStepMast", QStringLiteral("Mast [cm]"), 120, 750, 1200);
    TxtMastStep = casella(fraStepping, "TxtMastStep", 1350, 710, 900);
    // As with the polarity, the index goes straight into the configuration, here into
    // `PrioritaMT`.
    OptPriority[0] = Placed(new XPOption(QStringLiteral("Table Priority"), FraPrescan),
                            "OptPriority", 120, 1560, 2400, Riga, 0);
    OptPriority[1] = Placed(new XPOption(QStringLiteral("Mast Priority"), FraPrescan),
                            "OptPriority", 120, 1920, 2400, Riga, 1);
    XPFrame* frmDetector =
        gruppo(FraPrescan, "FRMDetector", QStringLiteral("Detector"), 2640, 270, 2490, 1200);
    // Two columns by three rows, filled row by row: index 1 stands at (1290, 300), index 2 at
    // (120, 585) and index 5 at (1290, 870). The last row ends at 1155 in a frame 1200 high. The
    // index is also the detector's place in `DetectorPrescan`.
    for (int i = 0; i < 6; ++i)
        OPTDetector[size_t(i)] = Placed(new XPCheck(frmDetector), "OPTDetector",
                                        120 + (i % 2) * 1170, 300 + (i / 2) * 285, 1140, 285, i);
    XPFrame* frmHoldTime =
        gruppo(FraPrescan, "FRMHoldTime", QStringLiteral("Hold Time (ms)"), 2640, 1560, 2490, 750);
    TBHoldTime = casella(frmHoldTime, "TBHoldTime", 120, 330, 1200);

    // The second step.
    FraMeasuring = gruppo(this, "FraMeasuring", QStringLiteral("Measuring (2nd Step)"), 5490, 2760,
                          5190, 4500);
    XPFrame* fraScan = gruppo(FraMeasuring, "FraScan", QStringLiteral("Scan"), 120, 270, 2550, 690);
    // Index 0 or 1 is what `AutoScanMT` receives.
    OptAutoScan[0] = Placed(new XPOption(QStringLiteral("Manual"), fraScan), "OptAutoScan", 120,
                            300, 1050, Riga, 0);
    OptAutoScan[1] = Placed(new XPOption(QStringLiteral("Automatic"), fraScan), "OptAutoScan", 1200,
                            300, 1290, Riga, 1);
    ChkRevTable = Placed(new XPCheck(QStringLiteral("Manual Table Revision"), FraMeasuring),
                         "ChkRevTable", 2790, 480, 2300, Riga);
    XPFrame* fraFreqTable = gruppo(FraMeasuring, "FraFreqTable",
                                   QStringLiteral("Frequencies Table"), 120, 1050, 4950, 1590);
    // Both options of this pair are children of `fraFreqTable` and not of the frames they choose.
    // `OptNumFreqLimClick` disables `FraNumberOfFrequencies`, and a disabled Qt widget disables
    // its children, so an option inside it could not be clicked to come back.
    OptNumFreqLim[0] = Placed(new XPOption(fraFreqTable), "OptNumFreqLim", 120, 600, 330, Riga, 0);
    FraNumberOfFrequencies =
        gruppo(fraFreqTable, "FraNumberOfFrequencies", QString(), 480, 270, 1890, 1200);
    // This label and `LBMargin` are kept in members, unlike the other labels, because
    // `OptNumFreqLimClick` changes their colour with the choice.
    LBHighestPeaks = Etichetta(FraNumberOfFrequencies, "LBHighestPeaks",
                               QStringLiteral("Highest Peaks"), 120, 240, 1700);
    TBNumberOfFrequencies = casella(FraNumberOfFrequencies, "TBNumberOfFrequencies", 120, 630, 900);
    // The two options choose between the frames beside them, whose captions say them.
    OptNumFreqLim[0]->setAccessibleName(QStringLiteral("Highest Peaks"));
    TBNumberOfFrequencies->setAccessibleName(QStringLiteral("Highest Peaks"));
    OptNumFreqLim[1] = Placed(new XPOption(fraFreqTable), "OptNumFreqLim", 2460, 600, 330, Riga, 1);
    OptNumFreqLim[1]->setAccessibleName(QStringLiteral("Above Limits"));
    XPFrame* fraLimits =
        gruppo(fraFreqTable, "fraLimits", QStringLiteral("Above Limits"), 2820, 270, 2010, 1200);
    CBXLimits = elenco(fraLimits, "CBXLimits", 120, 300, 1830);
    LBMargin = Etichetta(fraLimits, "LBMargin", QStringLiteral("Margin [dB]"), 120, 780, 1000);
    TBMargin = casella(fraLimits, "TBMargin", 1140, 740, 810);
    Etichetta(FraMeasuring, "LBNumStepFT", QStringLiteral("Tune +/- Step"), 120, 2820, 1500);
    TBNumStepFT = casella(FraMeasuring, "TBNumStepFT", 1650, 2780, 750);
    XPFrame* fraTableAuto = gruppo(FraMeasuring, "FraTableAutomatic",
                                   QStringLiteral("Table (Automatic)"), 120, 3270, 2430, 1110);
    XPFrame* fraMastAuto = gruppo(FraMeasuring, "FraMastAutomatic",
                                  QStringLiteral("Mast (Automatic)"), 2640, 3270, 2430, 1110);
    // Indexes 0 and 1 belong to the turntable, 2 and 3 to the mast; even ones hold the maximum
    // swing, odd ones the step. So i = 3 gives the mast's "Swing Step", with its label at 720 and
    // its box at 680.
    for (int i = 0; i < 4; ++i) {
        XPFrame* g = i < 2 ? fraTableAuto : fraMastAuto;
        const bool passo = i % 2 == 1;
        Etichetta(g, passo ? "LBSwingStep" : "LBMaxSwing",
                  passo ? QStringLiteral("Swing Step") : QStringLiteral("Max Swing"), 120,
                  passo ? 720 : 330, 1100);
        TxtDevice[size_t(i)] = casella(g, "TxtDevice", 1290, passo ? 680 : 290, 900, i);
    }

    // The presets and the buttons.
    FraLoad = gruppo(this, "FraLoad", QStringLiteral("Load"), 120, 7380, 3000, 840);
    CBXLoad = elenco(FraLoad, "CBXLoad", 150, 330, 2700);
    FraSave = gruppo(this, "FraSave", QStringLiteral("Save "), 3240, 7380, 4350, 840);
    TxtSave = casella(FraSave, "TxtSave", 150, 330, 2850);
    // The button stands beside `TxtSave` because `DeleteFileParMT` deletes the preset named in
    // that box, not one picked in `CBXLoad`.
    CMBDeleteFileParMT = Placed(new XPButton(QStringLiteral("Delete"), FraSave),
                                "CMBDeleteFileParMT", 3120, 300, 1080, 390);
    CMBExitPT =
        Placed(new XPButton(QStringLiteral("OK"), this), "CMBExitPT", 7830, 7650, 1350, 450);
    CMBCancel =
        Placed(new XPButton(QStringLiteral("Cancel"), this), "CMBCancel", 9330, 7650, 1350, 450);

    // Enter belongs to the boxes: no button is the window's default.
    for (XPButton* pulsante : {CMBDeleteFileParMT, CMBExitPT, CMBCancel})
        pulsante->setAutoDefault(false);

    // Started by `CBXLimitsClick` when "NONE" is chosen; being single-shot, it brings one return
    // to the highest peaks for each start.
    TimerLimitsNone = new QTimer(this);
    TimerLimitsNone->setObjectName("TimerLimitsNone");
    TimerLimitsNone->setSingleShot(true);

    // The controls have fixed places and no layout manages them, so a window of another size would
    // only cut them off or leave empty space.
    setFixedSize(shell::twips::ToPixels(LarghezzaFinestra),
                 shell::twips::ToPixels(AltezzaFinestra));
}

} // namespace masttable
