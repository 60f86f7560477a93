// The receiver controls of the main window: created by name (arrays with "Index"), reached by
// the link's handles on the registered window, and the refresh timers' checks and the
// low-noise menu.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/upper_hooks.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/receiver_controls.h"
#include "shell/tests/main_window_fixture.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks that the main window's receiver controls are the same objects by three routes: a search
// by object name, the ReceiverControls the form hands out, and the link's handles, which depend on
// the registered window. The later tests set the link's and the program's globals, select a tab,
// then let a refresh timer fire or call the menu handler, and watch the Click signals, captions
// and check marks that follow. The tab is selected before the action because the outcome depends
// on it.
class ReceiverControlsTest : public shell::testing::MainFormTest {
protected:
    // Rebuilds a control array from children that share one name, placing each by its "Index"
    // property, since the search order need not follow it. Indexes must lie in 0 to 15. The result
    // ends at the highest index found, so 0, 1 and 3 give four entries with a null at 2; a
    // duplicate is reported and the later one kept.
    template <class T> QList<T*> array(const char* name) const {
        QList<T*> items(16, nullptr);
        int n = 0;
        for (T* c : form->findChildren<T*>(name)) {
            const int i = c->property("Index").toInt();
            EXPECT_TRUE(c->property("Index").isValid()) << name;
            EXPECT_EQ(items[i], nullptr) << name << i;
            items[i] = c;
            n = std::max(n, i + 1);
        }
        return items.mid(0, n);
    }
    QWidget* container(const char* name, int index) const {
        QWidget* c = shell::FindControl(*form, name, index);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(ReceiverControlsTest, ControlsExistByNameInTheirContainers) {
    struct Single {
        const char* name;
        const char* container;
        // Set to -1 where the container is a single control and not an element of an array.
        int index;
    };
    const Single singles[] = {{"CBXBWIF", "FRMBWIF", -1},
                              {"FRMBWIF", "FrmPosCom", -1},
                              {"CBXAttenuator", "FRMAttenuator", -1},
                              {"CBXMinAtt", "FRMMinAtt", -1},
                              {"FRMAttenuator", "FrmPosCom", -1},
                              {"FRMDetManual", "FrmPosition", 3},
                              {"TBFreqMa", "FrmPosition", 3},
                              {"CMBFullSpan", "FrmPosition", 2},
                              {"FraZF27", "FrmPosCom", -1},
                              {"OptPreAmp", "FRMFrontEnd", -1},
                              {"OptPresel", "FRMFrontEnd", -1},
                              {"ChKCoupled", "FRMBWIF", -1}};
    for (const Single& s : singles) {
        SCOPED_TRACE(s.name);
        const auto found = form->findChildren<QWidget*>(s.name);
        // Searching for all matches catches a name created twice, which a search for one would
        // hide; being fatal, it also guards found[0].
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(container(s.container, s.index)->isAncestorOf(found[0]));
    }
    // isHidden asks for the frame's own state, so the result does not hang on the window being
    // shown.
    EXPECT_TRUE(form->findChild<QWidget*>("FraZF27")->isHidden());
    EXPECT_EQ(form->findChild<XPButton*>("CMBFullSpan")->text(), "Full Span");

    EXPECT_EQ(array<XPOption>("OptDetManual").size(), 4);
    const auto links = array<XPCheck>("CHKLink");
    ASSERT_EQ(links.size(), 4);
    EXPECT_TRUE(container("FrmPosition", 2)->isAncestorOf(links[1]));
    EXPECT_TRUE(container("FrmPosition", 3)->isAncestorOf(links[2]));
    EXPECT_EQ(array<QTimer>("TimerAggiornaControlli").size(), 8);

    const auto preAmp = array<QAction>("MNUPreAmpTQ70");
    ASSERT_EQ(preAmp.size(), 4);
    EXPECT_FALSE(preAmp[2]->isVisible());
    EXPECT_FALSE(preAmp[3]->isVisible());
    EXPECT_FALSE(preAmp[0]->isEnabled());
    const auto lowDist = array<QAction>("MNULowDistNois");
    ASSERT_EQ(lowDist.size(), 2);
    EXPECT_FALSE(lowDist[1]->isEnabled());
}

TEST_F(ReceiverControlsTest, TheLinkHandlesReachTheSameControls) {
    const shell::ReceiverControls& c = form->Receiver();
    EXPECT_EQ(core::mainwin::Window(), form.get());
    EXPECT_EQ(rxlink::mw::CBXBWIF(), c.cbxBWIF);
    EXPECT_EQ(c.cbxBWIF, form->findChild<XPCombo*>("CBXBWIF"));
    EXPECT_EQ(rxlink::mw::ChKCoupled(), c.chkCoupled);
    EXPECT_EQ(rxlink::mw::OptDetManual(3), array<XPOption>("OptDetManual")[3]);
    EXPECT_EQ(rxlink::mw::OptDetManual(3), c.optDetManual[3]);
    // The array has elements 0 to 3; an index past the end gives null, which callers have to allow
    // for.
    EXPECT_EQ(rxlink::mw::MNUPreAmpTQ70(4), nullptr);
    EXPECT_TRUE(core::upperHooks().ImpostaCaptionMenuPreAmp);

    // The rbw conversions read the registered window's combo.
    form->SSTabMode()->setCurrentIndex(2);
    rxlink::CompilaListaRBWLink1(2);
    rxlink::RicompilaCBXBWIF();
    // Equal counts show that the list was written into this form's combo, reached only through the
    // registration.
    EXPECT_EQ(c.cbxBWIF->count(), rxlink::ListaRBWRx.size());

    // With the window destroyed the handle must give null and not a stale pointer. The reference c
    // came from the form, so it must not be used from here on.
    form.reset();
    EXPECT_EQ(rxlink::mw::CBXBWIF(), nullptr);
}

TEST_F(ReceiverControlsTest, BandwidthTimerStopsItselfAndReapplies) {
    const shell::ReceiverControls& c = form->Receiver();
    rxlink::ListaRBWRx = {"300 kHz", "100 kHz"};
    core::g::ParComuniRec.IndiceBWIF = 1;
    // The text read back is entry 0 of the list while the chosen index is 1, so the check finds a
    // disagreement and has to apply the setting again.
    rxlink::TestoBWIFLetto = "300 kHz";
    rxlink::TentativiVerificaBWIF = 0;
    // The check compares what the live modes read back.
    form->SSTabMode()->setCurrentIndex(rxlink::TabModoAnalyzer);
    // The spy must exist before the timer starts, or the click could go unrecorded.
    QSignalSpy click(c.cbxBWIF, &XPCombo::Click);
    QTimer* timer = c.timerAggiornaControlli[1];
    timer->setInterval(1);
    timer->start();
    ASSERT_TRUE(click.wait(1000));
    EXPECT_FALSE(timer->isActive());
    // The test set the interval to 1, so 0 shows that the handler reset it as well as stopping the
    // timer.
    EXPECT_EQ(timer->interval(), 0);
    EXPECT_EQ(rxlink::TentativiVerificaBWIF, 1);
}

TEST_F(ReceiverControlsTest, LowNoiseMenuStoresAndReappliesThePreamplifier) {
    const shell::ReceiverControls& c = form->Receiver();
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    form->SSTabMode()->setCurrentIndex(3);
    QSignalSpy click(c.optPreAmp, &XPOption::Click);
    shell::MNULowDistNoisClick(*form, 1);
    EXPECT_EQ(core::g::ParComuniRec.BassoRumore, 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_TRUE(c.mnuLowDistNois[1]->isChecked());
    EXPECT_EQ(c.optPreAmp->text(), "Pre Amp. L. Noise");
    EXPECT_TRUE(QFile::exists(core::g::DirBase + "Panels/Untitled.EAM"));

    form->SSTabMode()->setCurrentIndex(0);
    shell::MNULowDistNoisClick(*form, 0);
    // The spy's count is cumulative: still 1 means that in tab 0 the choice changed the check mark
    // and caption without another click on the preamplifier option.
    EXPECT_EQ(click.count(), 1);
    EXPECT_FALSE(c.mnuLowDistNois[1]->isChecked());
    EXPECT_EQ(c.optPreAmp->text(), "Pre Amp. L. Dist.");
}

} // namespace
