// What each mode tab shows and hides, where it stacks the column's frames and moves the battery
// and worst-line frames, which settings the archive locks, and the limit selections' marks.

#include "core/command_line.h"
#include "core/globals.h"
#include "settings/upper_calls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/main_visibility.h"
#include "shell/tests/main_window_fixture.h"
#include "shell/tests/twips_pixels.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using shell::twips::Height;
using shell::twips::Left;
using shell::twips::Top;
using shell::twips::Width;

using shell::testing::px;

int bottom(const QWidget* w) {
    return Top(w) + Height(w);
}

// Geometry is checked relative to neighbouring controls, in twips turned into pixels, so the tests
// pin down which control each frame hangs from and the gap between them.
class MainVisibilityTest : public shell::testing::MainFormTest {
protected:
    void TearDown() override {
        MainFormTest::TearDown();
        // The command line is shared by the whole process. One test sets a switch in it, which
        // would otherwise leave the factors unlocked in the archive for the tests that follow.
        core::ImpostaRigaComando({});
    }

    QWidget* c(const char* name, int index = -1) const {
        QWidget* w = shell::FindControl(*form, name, index);
        EXPECT_NE(w, nullptr) << name << " " << index;
        return w;
    }
    /// Shows the tab's controls without the tab change's handler, which would enter the mode.
    void show(int tab) {
        {
            // The blocker lives only in this inner scope, so the tab control's signals work again
            // by the time the visibility code runs.
            const QSignalBlocker blocker(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(tab);
        }
        shell::VisualizzaControlli(*form);
    }
};

TEST_F(MainVisibilityTest, EachTabShowsAndHidesItsControls) {
    // Per tab 0-4: 'S' shown, 'H' hidden, ' ' left as it was.
    struct Row {
        const char* name;
        int index;
        const char* perTab;
    };
    // Each string holds five characters and is indexed by the tab number; index -1 marks a single
    // control. ScalePict, for example, is hidden in tabs 0, 1, 2 and 4 and left alone in tab 3.
    const Row rows[] = {
        {"MainPict", -1, "SSSHH"},
        {"ScalePict", -1, "HHH H"},
        {"FRMTab", -1, "HHHHS"},
        {"MSFLClickDetails", -1, "HHHHH"},
        {"MSFLGWorstLineSearch", -1, "HHHHH"},
        {"MSFLGLqCalculation", -1, "HHHHH"},
        {"MSFLGFinalTestReport", -1, "HHHHH"},
        {"ChKCoupled", -1, "SSSH "},
        {"Factlev", 0, "HHHS "},
        {"Factlev", 3, "HHHS "},
        {"ChkSommaFact", -1, "HHHS "},
        {"LBGlobal", -1, "HHHS "},
        {"LBSommaFactlev", -1, "HHHS "},
        {"FRMAttenuator", -1, "HHSS "},
        {"FRMMinAtt", -1, "HHSS "},
        {"FRMBWIF", -1, "HHSS "},
        {"OptPresel", -1, "HHSS "},
        {"OptPreAmp", -1, "HHSS "},
        {"CHKLineSwitch", 0, "HHSS "},
        {"CHKLineSwitch", 3, "HHSS "},
        {"CBXLisn", -1, "SSSS "},
        {"FRMAncillary", -1, "SSSS "},
        {"FRMLimits", -1, "SHSS "},
        {"ComboLimit", 2, "S HH "},
        {"ChkLimit", 4, "S HH "},
        {"ShapeCBXLim", 3, "S HH "},
        {"ShapeCHKLim", 1, "S SS "},
        {"FRMMultiMarker", -1, "SHHH "},
        {"TreeViewFileSweep", -1, " HHH "},
        {"FRMDetSelMeas", -1, "SHHH "},
        {"FrmTimerSweep", -1, "HSHH "},
        {"FrmTriggerSweep", -1, "HSHH "},
        {"CMBExecuteSweep", -1, "HSHH "},
        {"FraZF27", -1, "HSHHH"},
        {"FrmWorst", -1, "SS   "},
        {"Frmbattery", -1, "HHHHH"},
    };
    for (int tab = 0; tab < 5; ++tab) {
        // Twice, from all shown and from all hidden, so that "left as it was" shows.
        for (const bool before : {true, false}) {
            // ComboLimit 2 in tab 1 shows why both passes are needed: it must stay shown in the
            // first and hidden in the second, whereas a single pass from all shown could not tell
            // "left" from "shown".
            for (const Row& r : rows)
                c(r.name, r.index)->setVisible(before);
            show(tab);
            for (const Row& r : rows) {
                const char expected = r.perTab[tab];
                const bool shown = expected == ' ' ? before : expected == 'S';
                // The control's own hidden flag is read, so a hidden container does not count
                // against its children. In tab 1 FRMLimits is hidden while the limit controls
                // inside it keep their flags.
                EXPECT_EQ(!c(r.name, r.index)->isHidden(), shown)
                    << r.name << " " << r.index << " tab " << tab << " before " << before;
            }
        }
    }
}

TEST_F(MainVisibilityTest, TheArchiveStacksFactorsLimitsTreeAndPutsTheWorstFrameInItsTab) {
    show(0);
    QWidget* factors = c("FRMFactors");
    QWidget* limits = c("FRMLimits");
    QWidget* ancillary = c("FRMAncillary");
    // The stacking starts here. The factor frame takes its size from its last level and its combo,
    // and the limits, the ZF27 frame and the tree each hang from the bottom of the one before.
    EXPECT_EQ(factors->height(), px(bottom(c("Factlev", 3)) + 50));
    EXPECT_EQ(factors->width(), px(Left(c("ComboFact", 0)) + Width(c("ComboFact", 0)) + 50));
    EXPECT_EQ(factors->y(), ancillary->y());
    EXPECT_EQ(limits->y(), px(bottom(factors) + 25));
    EXPECT_EQ(limits->width(), factors->width());
    EXPECT_EQ(limits->height(), px(bottom(c("ComboLimit", 4)) + 50));
    EXPECT_EQ(ancillary->width(), px(Left(c("CBXLisn")) + Width(c("CBXLisn")) + 75));
    EXPECT_EQ(ancillary->x(), px(Left(factors) + Width(factors) + 25));

    QWidget* marker = c("FRMMultiMarker");
    // The marker frame fills the space beside the limits: it borrows its width from the ancillary
    // frame above it and its top and height from the limits.
    EXPECT_EQ(marker->geometry(), QRect(px(Left(limits) + Width(limits) + 25), limits->y(),
                                        ancillary->width(), limits->height()));
    QWidget* tree = c("TreeViewFileSweep");
    // The ZF27 frame is hidden in this tab but still placed, and the tree is measured from its
    // bottom. Leaving a hidden frame where it was would therefore shift the tree.
    EXPECT_EQ(c("FraZF27")->y(), px(bottom(limits) + 25));
    EXPECT_EQ(tree->y(), px(bottom(c("FraZF27")) + 100));
    EXPECT_EQ(tree->x(), limits->x());
    EXPECT_EQ(tree->width(), limits->width());
    QWidget* detSel = c("FRMDetSelMeas");
    EXPECT_EQ(detSel->y(), px(Top(tree) - 100));
    EXPECT_EQ(detSel->x(), px(Left(tree) + Width(tree) + 50));
    EXPECT_EQ(detSel->width(), ancillary->width());

    QWidget* worst = c("FrmWorst");
    // The worst-line frame is one control shared by two tabs and is given a new parent on entry.
    // Its position counts from that parent, at fixed twips: 9950 and 350 are about 663 and 23
    // pixels.
    EXPECT_EQ(worst->parentWidget(), c("FrmPosition", 0));
    EXPECT_EQ(worst->pos(), QPoint(px(9950), px(350)));
    QWidget* redo = c("CMBRedoSweep");
    EXPECT_EQ(redo->pos(), QPoint(worst->x(), px(bottom(worst) + 50)));
    QWidget* pict = c("PictInsLosSweepArchive");
    // The picture is centred under the button: half the button's width is added to its left edge
    // and half the picture's own width taken off.
    EXPECT_EQ(pict->pos(), QPoint(px(Left(redo) + Width(redo) / 2.0 - Width(pict) / 2.0),
                                  px(bottom(redo) + 50)));
    QWidget* lisn = c("CBXLisn");
    EXPECT_EQ(lisn->y(), px((Height(ancillary) - Height(lisn)) / 2.0));
}

TEST_F(MainVisibilityTest, TheSweepTabStacksTheStartFramesBatteryZF27AndExecute) {
    // Entering the archive first puts the worst-line frame into that tab's frame, so the later
    // check on its parent sees a real move. CopiaObsoleta is cleared afterwards, so only the Sweep
    // tab can have set it.
    show(0);
    core::g::CopiaObsoleta = 0;
    show(1);
    QWidget* factors = c("FRMFactors");
    QWidget* timer = c("FrmTimerSweep");
    QWidget* battery = c("Frmbattery");
    EXPECT_EQ(factors->y(), c("FRMAncillary")->y());
    EXPECT_EQ(c("FRMAncillary")->width(), px(Left(c("CBXLisn")) + Width(c("CBXLisn")) + 100));
    EXPECT_EQ(timer->y(), px(bottom(factors) + 50));
    // The timer and trigger frames share one row, and only the timer frame carries the stack below
    // it.
    EXPECT_EQ(c("FrmTriggerSweep")->y(), timer->y());
    EXPECT_EQ(battery->parentWidget(), c("FrmPosCom"));
    EXPECT_EQ(battery->pos(), QPoint(timer->x(), px(bottom(timer) + 50)));
    // The battery frame stays hidden in this tab, yet it keeps its place in the stack: the ZF27
    // frame is placed from its bottom, and Execute from the bottom of the ZF27 frame.
    EXPECT_EQ(c("FraZF27")->pos(), QPoint(battery->x(), px(bottom(battery) + 50)));
    EXPECT_EQ(c("CMBExecuteSweep")->y(), px(bottom(c("FraZF27")) + 50));
    EXPECT_EQ(core::g::CopiaObsoleta, core::True);

    // The worst-line frame moves from the archive's frame to the Sweep tab's, same place.
    QWidget* worst = c("FrmWorst");
    EXPECT_EQ(worst->parentWidget(), c("FrmPosition", 1));
    EXPECT_EQ(worst->pos(), QPoint(px(9950), px(350)));
    QWidget* undo = c("CMBUndo");
    EXPECT_EQ(undo->pos(), QPoint(worst->x(), px(bottom(worst) + 50)));
    QWidget* pict = c("PictInsLosSweep");
    EXPECT_EQ(pict->x(), px(Left(undo) + Width(undo) / 2.0 - Width(pict) / 2.0));
    EXPECT_EQ(pict->y(), px(bottom(undo) + 50));
}

TEST_F(MainVisibilityTest, AnalyzerAndManualStackTheColumnWithTheirOwnGaps) {
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        const bool manual = tab == 3;
        // The Manual tab has more to fit into the column, a sum row under the factors, and packs
        // its frames at 25 twips where the Analyzer tab uses 50.
        const int gap = manual ? 25 : 50;
        show(tab);
        QWidget* factors = c("FRMFactors");
        QWidget* limits = c("FRMLimits");
        QWidget* ancillary = c("FRMAncillary");
        QWidget* frontEnd = c("FRMFrontEnd");
        QWidget* battery = c("Frmbattery");
        if (manual) {
            QWidget* sum = c("ChkSommaFact");
            // The sum row stands 100 twips under the last factor level, and its two labels start
            // 50 higher than the check box. The frame then closes 150 below the check box, where
            // the Analyzer's ends 50 under the last level.
            EXPECT_EQ(sum->y(), px(bottom(c("Factlev", 3)) + 100));
            EXPECT_EQ(c("LBGlobal")->y(), px(Top(sum) - 50));
            EXPECT_EQ(c("LBSommaFactlev")->y(), px(Top(sum) - 50));
            EXPECT_EQ(factors->height(), px(bottom(sum) + 150));
            EXPECT_EQ(factors->width(), px(Left(frontEnd) + Width(frontEnd) - 25));
        } else {
            EXPECT_EQ(factors->height(), px(bottom(c("Factlev", 3)) + 50));
            EXPECT_EQ(factors->width(),
                      px(Left(c("ComboFact", 0)) + Width(c("ComboFact", 0)) + 50));
        }
        EXPECT_EQ(factors->y(), px(bottom(ancillary) + gap));
        EXPECT_EQ(limits->y(), px(bottom(factors) + gap));
        EXPECT_EQ(limits->width(), factors->width());
        // The frame ends under the second limit, item 1, because items 2 to 4 are hidden in these
        // two tabs; the archive, which can show all five, measures from item 4.
        EXPECT_EQ(limits->height(), px(bottom(c("ComboLimit", 1)) + (manual ? 50 : 100)));
        EXPECT_EQ(battery->parentWidget(), c("FrmPosCom"));
        EXPECT_EQ(battery->pos(), QPoint(limits->x(), px(bottom(limits) + gap)));
        EXPECT_EQ(c("FraZF27")->pos(), QPoint(battery->x(), px(bottom(battery) + gap)));
        EXPECT_EQ(ancillary->geometry().left(), frontEnd->x());
        EXPECT_EQ(ancillary->width(), frontEnd->width());
    }
}

TEST_F(MainVisibilityTest, TheClickTabPutsTheBatteryOverExitAndLeavesTheColumn) {
    show(2);
    // The column as the Analyzer left it is the reference. The Click tab may move the battery
    // frame out of it, but the factor frame must come through unchanged.
    const QRect factors = c("FRMFactors")->geometry();
    show(4);
    QWidget* battery = c("Frmbattery");
    QWidget* exit = c("CMBExit");
    EXPECT_EQ(battery->parentWidget(), c("SSTabComuni"));
    // Exit's coordinates can be used directly because the battery frame now has the same parent as
    // Exit. In the Analyzer tab it sat inside FrmPosCom, where the same numbers would mean another
    // place.
    EXPECT_EQ(battery->pos(), QPoint(exit->x(), px(Top(exit) - Height(battery) - 50)));
    EXPECT_EQ(c("FRMFactors")->geometry(), factors);
    // The Click tab leaves the settings' enabled state alone.
    c("FRMGenerator")->setEnabled(false);
    show(4);
    EXPECT_FALSE(c("FRMGenerator")->isEnabled());
}

TEST_F(MainVisibilityTest, EveryTabResetsTheManualDataLog) {
    // All four values start away from their reset state, so a reset that was skipped would show.
    // ProssimoLogMa returns to -1 and not to 0.
    shell::LogDataOraMa = core::True;
    shell::UltimaFreqLogMa = "100.5";
    shell::LoggedHeadingMa = "\tPeak";
    shell::ProssimoLogMa = 3600;
    show(3);
    EXPECT_EQ(shell::LogDataOraMa, 0);
    EXPECT_TRUE(shell::UltimaFreqLogMa.isEmpty());
    EXPECT_TRUE(shell::LoggedHeadingMa.isEmpty());
    EXPECT_EQ(shell::ProssimoLogMa, -1);
}

TEST_F(MainVisibilityTest, TheArchiveLocksTheSettingsAndSetFcSweepKeepsTheFactors) {
    const char* const locked[] = {"FRMGenerator", "OptRFOut",       "OptTracking",  "TBLevel",
                                  "TBTGFreq",     "FRMLevelgen",    "FRMFrontEnd",  "OptPulseLim",
                                  "FRMAncillary", "CBXLisn",        "FrmWorst",     "TBNWorst",
                                  "FraZF27",      "CHKAntennaZF27", "CHKFiltroZF27"};
    auto enabled = [&](const char* name, int index = -1) {
        QWidget* w = c(name, index);
        // isEnabledTo follows the ancestors up to the window without counting the window's own
        // state, so a control inside a disabled frame reads as disabled even if its own flag is
        // set.
        return w->isEnabledTo(w->window());
    };
    for (const bool setFcSweep : {false, true}) {
        SCOPED_TRACE(setFcSweep);
        core::ImpostaRigaComando(setFcSweep ? QStringList{"/SETFCSWEEP"} : QStringList{});
        // The Sweep tab comes first to enable the settings again. Without it the second pass would
        // start from the locks left by the first, and the factors could not be seen to stay free
        // by themselves.
        show(1);
        show(0);
        for (const char* name : locked)
            EXPECT_FALSE(c(name)->isEnabled()) << name;
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(c("CHKAntenna", i)->isEnabled());
        EXPECT_FALSE(c("OPTWors", 2)->isEnabled());
        // The switch frees the factor frame together with its check boxes and combos; the controls
        // in the locked list stay disabled in both passes.
        EXPECT_EQ(enabled("FRMFactors"), setFcSweep);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(enabled("ChkFact", i), setFcSweep) << i;
            EXPECT_EQ(enabled("ComboFact", i), setFcSweep) << i;
        }
    }

    // The live tabs enable them again, but not the HP filter of a ticked HiZ input.
    show(2);
    for (const char* name : {"FRMGenerator", "TBTGFreq", "CBXLisn", "FraZF27", "CHKFiltroZF27"})
        EXPECT_TRUE(enabled(name)) << name;
    {
        // Only the display is under test: the HiZ handler would ask the receiver.
        auto* hiZ = shell::FindControl<QAbstractButton>(*form, "CHKAntennaZF27");
        const QSignalBlocker quiet(hiZ);
        hiZ->setChecked(true);
    }
    // Ticking the box with its signals blocked changes nothing else, so the tab has to be entered
    // again for the filter's state to be worked out from the tick. The HiZ box itself stays
    // enabled.
    show(3);
    EXPECT_FALSE(c("CHKFiltroZF27")->isEnabled());
    EXPECT_TRUE(enabled("CHKAntennaZF27"));
}

TEST_F(MainVisibilityTest, LimitMarksFrameTheirSelectionInTheLimitColour) {
    core::g::ParStandRec.ColoreLimit[2] = 0x00FF8040;
    // Moving the combo away from its usual place shows that the mark is placed from the combo's
    // current position each time the colour is applied.
    c("ComboLimit", 2)->move(30, 90);
    // The settings layer calls it through its upper call.
    ASSERT_TRUE(settings::upperCalls().ColoraControlLimit);
    settings::upperCalls().ColoraControlLimit(2);

    QWidget* combo = c("ComboLimit", 2);
    QWidget* check = c("ChkLimit", 2);
    QWidget* comboMark = c("ShapeCBXLim", 2);
    QWidget* checkMark = c("ShapeCHKLim", 2);
    // The mark sticks out 30 twips, or 2 pixels, on each side, so its size grows by twice that,
    // 60. The check box's mark sticks out only 20 at the left and right, which gives 40 in width.
    EXPECT_EQ(comboMark->geometry(), QRect(px(Left(combo) - 30), px(Top(combo) - 30),
                                           px(Width(combo) + 60), px(Height(combo) + 60)));
    EXPECT_EQ(checkMark->geometry(), QRect(px(Left(check) - 20), px(Top(check) - 30),
                                           px(Width(check) + 40), px(Height(check) + 60)));
    for (QWidget* mark : {comboMark, checkMark}) {
        EXPECT_EQ(mark->property("FillColor").toInt(), 0x00FF8040);
        EXPECT_EQ(mark->property("BorderColor").toInt(), 0x00FF8040);
    }
}

TEST_F(MainVisibilityTest, AdditionalLimitsHideWhileTheFirstTwoKeepTheirMarks) {
    // Passing false hides items 2 to 4, both selections and marks. Items 0 and 1 keep theirs, so
    // the loop checks the marks of all five but the selections only from item 2 on.
    shell::VisNascLimAgg(*form, false);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool shown = i < 2;
        EXPECT_EQ(!c("ShapeCBXLim", i)->isHidden(), shown);
        EXPECT_EQ(!c("ShapeCHKLim", i)->isHidden(), shown);
        if (i >= 2) {
            EXPECT_TRUE(c("ComboLimit", i)->isHidden());
            EXPECT_TRUE(c("ChkLimit", i)->isHidden());
        }
    }
    EXPECT_FALSE(c("ComboLimit", 1)->isHidden());
    // Passing true brings the hidden items back, checked on the last one, whose combo and mark
    // were both hidden just before.
    shell::VisNascLimAgg(*form, true);
    EXPECT_FALSE(c("ComboLimit", 4)->isHidden());
    EXPECT_FALSE(c("ShapeCHKLim", 4)->isHidden());
}

} // namespace
