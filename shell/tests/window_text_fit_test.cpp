// The main window as an operator and a screen reader find it, without a mode entered: at its
// smallest size and on a 1024 x 768 screen and larger ones, in every tab, no caption of a visible
// label, button, option, check or frame, and no entry of a visible combo, is cut or covered, no
// control reaches out of its container or off the screen, and every control reads as what it
// shows; the same holds for what the modes show later.

#include "link/model_config.h"
#include "link/vocabulary.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/tests/main_window_fixture.h"
#include "shell/tests/window_fit.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace shell::testing;

class WindowTextFitTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The attenuations the receivers offer, as a mode entry fills them in.
        rxlink::CompilaListaAttStep5();
        for (const char* name : {"CBXAttenuator", "CBXMinAtt"})
            if (auto* combo = form->findChild<QComboBox*>(name))
                combo->addItems(rxlink::ListaAttRx.Caption);
    }
    void showAt(QSize size) {
        form->setWindowState(Qt::WindowNoState);
        form->show();
        form->resize(size);
        QTest::qWait(1);
        // Only the views are looked at: no mode is entered.
        form->TimerTask()->stop();
    }
    void showOn(const Screen& screen) {
        showAt(screen.frame);
        ASSERT_TRUE(PlaceOn(*form, screen));
    }
    /// The tab's initial view, without its mode.
    void showTab(int tab) {
        {
            const QSignalBlocker quiet(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(tab);
        }
        form->VisualizzazioneIniziale();
        QTest::qWait(1);
    }
    /// Every control of the window is whole, on screen and read as it shows at the current size
    /// and tab.
    void expectReachable(int tab, const char* where, const QRect& area) {
        const QStringList cut =
            UnreachableOrCut(*form, area) + window_checks::AccessibleNameFaults(*form);
        EXPECT_TRUE(cut.isEmpty())
            << "tab " << tab << " " << where << ":\n  " << cut.join("\n  ").toStdString();
    }
};

TEST_F(WindowTextFitTest, TheSmallestSizeFitsTheClientAreaOfA1024x768Screen) {
    const Screen& laptop = Screens[0];
    const QSize smallest = form->minimumSize();
    ASSERT_GT(smallest.width(), 0);
    EXPECT_LE(smallest.width(), laptop.frame.width());
    EXPECT_LE(smallest.height(), laptop.frame.height() - laptop.titleBar);
}

TEST_F(WindowTextFitTest, EveryControlIsWholeOnScreenAndReadsWhatItShowsInEveryTab) {
    const QSize smallest = form->minimumSize();
    showAt(smallest);
    ASSERT_EQ(form->size(), smallest);
    for (int tab = Archivio; tab <= Click; ++tab) {
        showTab(tab);
        expectReachable(tab, "at the smallest size", form->rect());
    }
    for (const Screen& screen : Screens) {
        showOn(screen);
        for (int tab = Archivio; tab <= Click; ++tab) {
            showTab(tab);
            expectReachable(tab, screen.name, VisibleArea(*form, screen));
        }
    }
}

TEST_F(WindowTextFitTest, WhatTheModesShowLaterFitsOnA1024x768Screen) {
    // The battery and ZF27 frames of the receivers that have them, the marker buttons and
    // readouts of a marker switched on, the mast-table run's buttons.
    struct Later {
        int tab;
        std::vector<const char*> names;
    };
    const std::vector<const char*> battery = {"Frmbattery", "FrmbatteryVR41", "FrmbatteryVX23"};
    auto with = [&](std::vector<const char*> names) {
        names.insert(names.end(), battery.begin(), battery.end());
        return names;
    };
    const Later later[] = {
        {Sweep, with({"FraZF27"})},
        {Analyzer, with({"FraZF27", "CMBMarkerPeak", "CMBMarkerCenter", "LBFreqMK", "LBLevelMK",
                         "LBHoldTimeReadAN"})},
        {Manual, with({"FraZF27", "CMBStopMT", "CMBPauseMT"})},
        {Click, battery},
    };
    const Screen& laptop = Screens[0];
    showOn(laptop);
    for (const Later& l : later) {
        showTab(l.tab);
        for (const char* name : l.names)
            for (QWidget* w : form->findChildren<QWidget*>(name))
                w->show();
        if (l.tab == Analyzer) {
            // The hold-time frame as its read-back shows it.
            QWidget* holdTime = form->findChild<QWidget*>("FRMHoldTime");
            shell::twips::SetTop(holdTime, 1250);
            shell::twips::SetHeight(holdTime, 1000);
            form->findChild<QWidget*>("LBHoldTimeReadAN")
                ->setProperty("Caption", QStringLiteral("Actual: 10000.5"));
        }
        shell::RiposizionaControlli(*form);
        expectReachable(l.tab, laptop.name, VisibleArea(*form, laptop));
    }
}

TEST_F(WindowTextFitTest, NoFrameTitleLiesOverTheColumnsUnlabelledTab) {
    showAt(QSize(1280, 1024));
    for (int tab = Archivio; tab <= Click; ++tab) {
        showTab(tab);
        auto* comuni = form->findChild<QTabWidget*>("SSTabComuni");
        ASSERT_NE(comuni, nullptr);
        const QRect strip = comuni->tabBar()->geometry();
        for (const QPoint p : {strip.topLeft() + QPoint(2, 2), strip.center()}) {
            // What the operator sees there is not the tab.
            QWidget* top = comuni->childAt(p);
            EXPECT_FALSE(top && (top == comuni->tabBar() || comuni->tabBar()->isAncestorOf(top)))
                << "tab " << tab;
        }
    }
}

TEST_F(WindowTextFitTest, TheTQ70sLongerFrontEndCaptionsFit) {
    showAt(form->minimumSize());
    showTab(Manual);
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    for (const int16_t lowNoise : {0, 1}) {
        core::g::ParComuniRec.BassoRumore = lowNoise;
        rxlink::ImpostaCaptionMenuPreAmp();
        for (QAction* a : form->findChildren<QAction*>("MNUPreAmpTQ70"))
            if (a->property("Index").toInt() == 2)
                a->setChecked(true);
        rxlink::ImpostaCaptionMenuPreSel();
        const QStringList cut = CutCaptions(*form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

} // namespace
