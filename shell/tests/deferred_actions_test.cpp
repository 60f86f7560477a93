// The deferred actions of the main window (items 0-7 of `TimerAggiornaControlli`) and the
// blinking error frame, on the real main window.

#include "core/globals.h"
#include "link/error_display.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "platform/testing/paint_counter.h"
#include "platform/xp_controls.h"
#include "settings/queue/pending_queue.h"
#include "shell/deferred_actions.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the timer items of the real main form one at a time and looks at what each tick leaves
// behind. A test sets the globals an action reads, arms the item, waits for its tick, and then
// checks the control, queue or hook the action reached. An item that has done its work is expected
// to be stopped, so every further run needs a new arming. Hooks, retry counters and the queue of
// receiver settings are shared by the whole process, and teardown clears them for the next test.
class DeferredActionsTest : public shell::testing::MainFormTest {
protected:
    void TearDown() override {
        // The hooks capture locals of the test body, which are gone by now, so they are dropped
        // before the window is taken down.
        shell::deferredActionHooks() = {};
        MainFormTest::TearDown();
        rxlink::TentativiVerificaBWIF = 0;
        rxlink::TentativiVerificaAtt = 0;
        settings::AzzeraCodaImpRx();
    }

    // The items share one object name and differ only in their Index property, so the name alone
    // would not pick the right one.
    QTimer* item(int i) const {
        for (QTimer* t : form->findChildren<QTimer*>("TimerAggiornaControlli"))
            if (t->property("Index").toInt() == i)
                return t;
        return nullptr;
    }
    /// Arms an item as its requesters do and lets its tick run.
    void armAndRun(int i, int intervalMs) {
        QTimer* t = item(i);
        ASSERT_NE(t, nullptr);
        // The spy connects after the form has, and slots run in the order of connection, so the
        // action has already run when wait returns.
        QSignalSpy ticks(t, &QTimer::timeout);
        t->setInterval(intervalMs);
        t->start();
        ASSERT_TRUE(ticks.wait(5000)) << "item " << i;
    }
    QWidget* frame() const { return form->findChild<QWidget*>("FRMErrore"); }
    QString caption() const {
        return form->findChild<QWidget*>("LBErrore")->property("Caption").toString();
    }
};

TEST_F(DeferredActionsTest, ItemsStartIdleAtOneMillisecondAndCountersAtZero) {
    // The fixture has built a form already. The counters are made non-zero and a second form is
    // built, to show that building it is what clears them.
    rxlink::TentativiVerificaBWIF = 4;
    rxlink::TentativiVerificaAtt = 7;
    shell::testing::InstallCallsUpToShell();
    // The new form is complete before the assignment deletes the old one, so both exist for a
    // moment; item() then searches the new one.
    form = std::make_unique<shell::MainForm>(nullptr);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_FALSE(item(i)->isActive()) << i;
        EXPECT_EQ(item(i)->interval(), 1) << i;
    }
    EXPECT_EQ(rxlink::TentativiVerificaBWIF, 0);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 0);
}

TEST_F(DeferredActionsTest, BandwidthMismatchShowsTheBlinkingErrorAfterTenRetriesUntilItMatches) {
    rxlink::ListaRBWRx = {"300 kHz", "100 kHz"};
    core::g::ParComuniRec.IndiceBWIF = 1;
    rxlink::TestoBWIFLetto = "300 kHz";
    // The checks compare what the live modes read back.
    form->SSTabMode()->setCurrentIndex(rxlink::TabModoAnalyzer);
    auto* combo = form->findChild<XPCombo*>("CBXBWIF");
    // The check applies the setting again through the combo's Click, so counting that signal
    // counts the retries.
    QSignalSpy reapplied(combo, &XPCombo::Click);

    // Ten silent retries.
    for (int n = 1; n <= 10; ++n) {
        armAndRun(1, 1);
        EXPECT_EQ(rxlink::TentativiVerificaBWIF, n);
        EXPECT_TRUE(frame()->isHidden());
    }
    EXPECT_EQ(reapplied.count(), 10);
    // The item does not go on by itself: each of the ten retries came from its own arming, and the
    // interval is left at 0.
    EXPECT_FALSE(item(1)->isActive());
    EXPECT_EQ(item(1)->interval(), 0);

    // The eleventh shows the error and retries again; the counter stays at 10.
    armAndRun(1, 1);
    EXPECT_FALSE(frame()->isHidden());
    EXPECT_EQ(caption(), "Error set BW IF");
    EXPECT_TRUE(form->findChild<QTimer*>("TimerError")->isActive());
    EXPECT_EQ(reapplied.count(), 11);
    // Staying at 10 keeps every later mismatch on the branch that shows the error, with no new run
    // of silent retries.
    EXPECT_EQ(rxlink::TentativiVerificaBWIF, 10);
    armAndRun(1, 1);
    EXPECT_EQ(caption(), "Error set BW IF") << "a cause already shown is not added again";

    // The receiver takes it: the frame goes and the counter restarts.
    rxlink::TestoBWIFLetto = "100 kHz";
    // Index 1 of the list is "100 kHz", which now equals the text read back, so this one tick
    // undoes frame, caption, counter and blink timer together.
    armAndRun(1, 1);
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(rxlink::TentativiVerificaBWIF, 0);
    EXPECT_FALSE(form->findChild<QTimer*>("TimerError")->isActive());
}

TEST_F(DeferredActionsTest, AttenuatorCheckReappliesAMismatchAndNeverComparesAuto) {
    rxlink::CompilaListaAttStep5();
    form->SSTabMode()->setCurrentIndex(rxlink::TabModoManual);
    auto* combo = form->findChild<XPCombo*>("CBXAttenuator");
    QSignalSpy reapplied(combo, &XPCombo::Click);

    core::g::ParComuniRec.Attenuatore = 0; // AUTO
    // 35 would be a mismatch for a fixed setting; with AUTO there is no set value to hold it
    // against, so neither a retry nor a count follows.
    rxlink::AttLettaRx = 35;
    armAndRun(2, 1);
    EXPECT_EQ(reapplied.count(), 0);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 0);

    core::g::ParComuniRec.Attenuatore = 3; // 10 dB
    armAndRun(2, 1);
    EXPECT_EQ(reapplied.count(), 1);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 1);
    EXPECT_EQ(item(2)->interval(), 0);

    // Now the value read equals the 10 dB set: the click count stays at 1 and the retry counter
    // returns to 0.
    rxlink::AttLettaRx = 10;
    armAndRun(2, 1);
    EXPECT_EQ(reapplied.count(), 1);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 0);
}

TEST_F(DeferredActionsTest, ErrorFrameBlinksAndAnAbortClearsIt) {
    rxlink::VisualizzaErroreRx(form.get(), "set Attenuator", true);
    QTimer* timerError = form->findChild<QTimer*>("TimerError");
    ASSERT_TRUE(timerError->isActive());
    EXPECT_EQ(timerError->interval(), 500);
    // The ticks themselves are what the test follows: they need not wait half a second.
    timerError->setInterval(20);
    QWidget* label = form->findChild<QWidget*>("LBErrore");
    QSignalSpy ticks(timerError, &QTimer::timeout);

    const int red = 255;
    const int pink = 0xC0C0FF;
    ASSERT_TRUE(ticks.wait(5000));
    // Either colour may come first. What is fixed is that the two ends of the gradient differ and
    // change places at each tick.
    const int first = label->property("ColorBegin").toInt();
    ASSERT_TRUE(first == red || first == pink) << first;
    EXPECT_EQ(label->property("ColorEnd").toInt(), first == red ? pink : red);
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(label->property("ColorBegin").toInt(), first == red ? pink : red);
    EXPECT_EQ(label->property("ColorEnd").toInt(), first);
    EXPECT_FALSE(frame()->isHidden());

    // Setting the flag does nothing at once; the next tick of the blink timer sees it, hides the
    // frame and stops the timer.
    core::g::AbortRx = core::True;
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_EQ(caption(), "");
    EXPECT_FALSE(timerError->isActive());
}

TEST_F(DeferredActionsTest, EditorItemsStayArmedWhileTheirModalEditorRunsAndNeverReenter) {
    struct Case {
        int item;
        std::function<void()> shell::DeferredActionHooks::*hook;
    };
    const Case cases[] = {{4, &shell::DeferredActionHooks::MNUMakeLimitsClick},
                          {5, &shell::DeferredActionHooks::MNUMakeFactorsClick}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        int runs = 0;
        bool armedInside = false;
        // The member pointer in the row selects the hook, so the same body serves both editors.
        shell::deferredActionHooks().*c.hook = [&] {
            ++runs;
            armedInside = item(c.item)->isActive();
            // The modal editor's own loop: the item's further ticks come and are not run.
            QTest::qWait(60);
        };
        // At 10 ms the item ticks several times during the 60 ms wait inside the hook, yet runs
        // stays at 1. The item is stopped only after the hook has returned.
        armAndRun(c.item, 10);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(armedInside);
        EXPECT_FALSE(item(c.item)->isActive());
        EXPECT_EQ(item(c.item)->interval(), 0);
    }
}

TEST_F(DeferredActionsTest, MenuHoldTicksHoldWhenDoneAndReplacesTheMarkersThatAreOn) {
    auto* hold = form->findChild<XPCheck*>("ChkHoldWhenDone");
    ASSERT_NE(hold, nullptr);
    // A marker is on when its value is not 0, and the hook receives its 0-based index: {1, 0}
    // moves marker 0 alone, {1, 1} moves 0 and then 1.
    core::g::ParComuniRec.MarkerAn = {1.0f, 0.0f};
    std::vector<int16_t> moved;
    shell::deferredActionHooks().MoveMarkerGlob = [&](int16_t k) { moved.push_back(k); };

    armAndRun(6, 10);
    EXPECT_TRUE(hold->isChecked());
    EXPECT_EQ(moved, std::vector<int16_t>{0});
    EXPECT_FALSE(item(6)->isActive());

    core::g::ParComuniRec.MarkerAn = {1.0f, 1.0f};
    moved.clear();
    armAndRun(6, 10);
    EXPECT_EQ(moved, (std::vector<int16_t>{0, 1}));
}

TEST_F(DeferredActionsTest, FastSliderMovementSendsTheVolumeOnce) {
    auto* slider = form->findChild<QSlider*>("SLDVolume");
    ASSERT_NE(slider, nullptr);
    rxlink::LimitiFreqRxTab[0].VolumeMin = 0;
    rxlink::LimitiFreqRxTab[0].VolumeMax = 20;
    settings::TabIDParRx.IDParVolume = 12;
    // Emptied first, so that the single entry counted below can only come from this slider.
    settings::AzzeraCodaImpRx();

    // Every change restarts the item: Enabled, then Interval 100.
    QTimer* t = item(7);
    QSignalSpy ticks(t, &QTimer::timeout);
    for (int value : {5, 30, 15}) {
        slider->setValue(value);
        // The item may start with its short design interval, but no events are handled before
        // setInterval restarts it at 100 ms. The ticks for 5 and 30 therefore never come, and only
        // 15 is sent.
        t->start();
        t->setInterval(100);
    }
    ASSERT_TRUE(ticks.wait(5000));
    // Long enough for two more periods of 100 ms, so an item that kept running would be caught by
    // the count.
    QTest::qWait(250);
    EXPECT_EQ(ticks.count(), 1);
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, 12);
    EXPECT_EQ(settings::ValoreIntero(settings::CodaImpRx.Voci[0].Valore), 15);
    EXPECT_EQ(core::g::ParComuniRec.VolumeMa, 15);
    EXPECT_EQ(t->interval(), 0);
}

TEST_F(DeferredActionsTest, FocusGoesToTheGraphOnlyWhenItCanTakeIt) {
    QWidget* graph = form->findChild<QWidget*>("MainPict");
    ASSERT_NE(graph, nullptr);
    auto* other = new XPText(form->SSTabMode()->widget(0));
    other->setObjectName("Other");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    other->setFocus();
    // Qt gives no focus to a disabled widget, so the text box must still hold it after the tick.
    graph->setEnabled(false);
    armAndRun(3, 10);
    EXPECT_EQ(form->focusWidget(), other);

    graph->setEnabled(true);
    armAndRun(3, 10);
    EXPECT_EQ(form->focusWidget(), graph);
    EXPECT_EQ(item(3)->interval(), 0);
}

TEST_F(DeferredActionsTest, LineRepaintRepaintsTheLineChecksAndStopsAtItsDesignInterval) {
    // The check is placed on page 1, and a widget on a page that is not current gets no paint
    // events.
    form->SSTabMode()->setCurrentIndex(1);
    auto* line = new XPCheck("L1", form->SSTabMode()->widget(1));
    line->setObjectName("CHKLineSwitch");
    line->setProperty("Index", 0);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Lets the paints of the first showing pass before counting starts, so they are not taken for
    // the item's repaint.
    QTest::qWait(20);
    platform::testing::PaintCounter paints;
    line->installEventFilter(&paints);

    armAndRun(0, 1);
    QTest::qWait(20); // the repaint it asked for
    EXPECT_GE(paints.count, 1);
    EXPECT_FALSE(item(0)->isActive());
    // This item goes back to 1, unlike the checks and editor items above, which end at 0.
    EXPECT_EQ(item(0)->interval(), 1);
    EXPECT_EQ(line->text(), "L1");
}

} // namespace
