// The setting frames of the common-parameter column (`FrmPosCom`), which the tab display shows,
// hides and stacks per tab: minimum attenuation, front end, generator, ancillary with the line
// and polarisation checks, the Sweep tab's start frames, battery, ZF27 front end, the Execute
// button and, for the archive, the tree of stored measures and its detector frame. The IF
// bandwidth and attenuator frames and the preamplifier and preselector switches are the
// receiver controls' (receiver_controls.cpp), created into the frames made here.

#include "platform/control_registry.h"
#include "platform/gemlot.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeWidget>

namespace shell {

namespace {

XPFrame* frame(QWidget* container, const char* name, const char* caption, int left, int top,
               int width, int height) {
    return Placed(new XPFrame(QString::fromUtf8(caption), container), name, left, top, width,
                  height);
}

/// The front-end and generator switches are independent of each other, not one choice.
XPOption* switchOption(QWidget* container, const char* name, const char* caption, int left, int top,
                       int width) {
    auto* option = new XPOption(QString::fromLatin1(caption), container);
    option->setAutoExclusive(false);
    return Placed(option, name, left, top, width, 255);
}

XPCheck* check(QWidget* container, const char* name, const char* caption, int left, int top,
               int width, int index = -1) {
    return Placed(new XPCheck(QString::fromLatin1(caption), container), name, left, top, width, 240,
                  index);
}

void createMinAttAndFrontEnd(QWidget* column) {
    frame(column, "FRMMinAtt", "Min. Att.", 2900, 50, 975, 900);
    XPFrame* frontEnd = frame(column, "FRMFrontEnd", "Front-End", 2050, 1000, 1825, 1605);
    switchOption(frontEnd, "OptPulseLim", "Pulse Limiter", 75, 1200, 1650);
}

void createGenerator(QWidget* column) {
    XPFrame* generator = frame(column, "FRMGenerator", "Generator", 50, 1000, 1975, 1605);
    switchOption(generator, "OptRFOut", "RF Out", 75, 240, 825);
    switchOption(generator, "OptTracking", "Tracking", 975, 240, 950);
    XPFrame* frequency = frame(generator, "FRMFrequencygen", "Frequency MHz", 100, 495, 1775, 510);
    Placed(new XPText(frequency), "TBTGFreq", 75, 210, 1625, 285);
    // The caption gets the level unit when the window loads.
    XPFrame* level = frame(generator, "FRMLevelgen", "Level", 100, 1020, 1775, 510);
    Placed(new XPText(level), "TBLevel", 75, 210, 1625, 285);
}

void createAncillary(QWidget* column) {
    XPFrame* ancillary = frame(column, "FRMAncillary", "Ancillary", 2050, 2655, 1825, 1215);
    Placed(new XPCombo(ancillary), "CBXLisn", 75, 450, 1200, 315);
    // The polarisation checks take the places of the first line checks when an antenna is
    // the ancillary.
    const char* const lines[] = {"N", "L1", "L2", "L3"};
    for (int i = 0; i < 4; ++i)
        check(ancillary, "CHKLineSwitch", lines[i], 1300, 210 + 240 * i, 480, i);
    const char* const polarisations[] = {"V", "H"};
    for (int i = 0; i < 2; ++i)
        check(ancillary, "CHKAntenna", polarisations[i], 1300, 210 + 240 * i, 480, i)->hide();
    // Shown only for the LISN models that have a LISN output.
    check(ancillary, "CHKLisnout", "LISN Out", 75, 840, 1200)->hide();
}

void createSweepStart(QWidget* column) {
    XPFrame* timer = frame(column, "FrmTimerSweep", "Start Sweep Delay", 50, 4200, 1975, 660);
    check(timer, "ChkTimerSweep", "", 100, 300, 255);
    Placed(new XPText(timer), "TBTimerSweep", 400, 270, 1000, 285);
    XPFrame* trigger = frame(column, "FrmTriggerSweep", "Trigger Sweep", 2050, 4200, 1825, 660);
    check(trigger, "ChkTriggerSweep", "Low", 100, 300, 800, 0);
    check(trigger, "ChkTriggerSweep", "High", 950, 300, 800, 1);
}

void createBatteryAndZF27(QWidget* column) {
    // The battery frames stay hidden until a battery reading shows them.
    XPFrame* battery = frame(column, "Frmbattery", "Battery", 50, 4900, 1975, 900);
    XPFrame* vr41 = frame(battery, "FrmbatteryVR41", "VR41", 75, 240, 850, 585);
    Placed(new Gemlot(vr41), "BAT_VR41", 50, 210, 750, 300);
    vr41->hide();
    XPFrame* vx23 = frame(battery, "FrmbatteryVX23", "VX23", 1025, 240, 850, 585);
    Placed(new Gemlot(vx23), "BAT_VX23", 50, 210, 750, 300);
    vx23->hide();
    battery->hide();

    // Shown only with a ZF27 front end.
    XPFrame* zf27 = frame(column, "FraZF27", "ZF27", 50, 5850, 1975, 810);
    check(zf27, "CHKFiltroZF27", "HP 150 kHz", 100, 225, 1725);
    check(zf27, "CHKAntennaZF27", "HiZ receiver", 100, 495, 1725);
    zf27->hide();
}

void createArchiveTree(QWidget* column) {
    Placed(new XPButton(QStringLiteral("Execute"), column), "CMBExecuteSweep", 850, 6800, 2200,
           600);
    // The sweep run shows it beside Execute.
    Placed(new XPButton(QStringLiteral("Pause"), column), "CMBPauseSweep", 850, 7450, 2200, 600)
        ->hide();
    auto* tree = Placed(new QTreeWidget(column), "TreeViewFileSweep", 50, 6000, 2225, 2500);
    tree->setAccessibleName(QStringLiteral("Traces of the measure"));
    // A selected node looks as a marked one, blue behind white, not in the platform's highlight.
    QPalette colori = tree->palette();
    for (const QPalette::ColorGroup gruppo : {QPalette::Active, QPalette::Inactive}) {
        colori.setColor(gruppo, QPalette::Highlight, QColor(0, 0, 255));
        colori.setColor(gruppo, QPalette::HighlightedText, Qt::white);
    }
    tree->setPalette(colori);
    tree->header()->hide();
    // Laid over the tree while the tree is built or the sweep's factors are stored.
    if (QWidget* bar = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), column)) {
        Placed(bar, "PBTreeView", 50, 6000, 2225, 2500);
        bar->hide();
    }
    frame(column, "FRMDetSelMeas", "Detector", 2325, 5900, 1350, 2550);
}

} // namespace

void CreateCommonColumn(MainForm& form) {
    QWidget* column = FindControl(form, "FrmPosCom");
    createMinAttAndFrontEnd(column);
    createGenerator(column);
    createAncillary(column);
    createSweepStart(column);
    createBatteryAndZF27(column);
    createArchiveTree(column);
}

} // namespace shell
