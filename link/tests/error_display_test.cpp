// The error frame on a window: shown once per text, blinking, cleared, held, and logged.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/install_calls.h"
#include "link/traffic_log.h"
#include "platform/xp_frame.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shows, repeats, clears and holds receiver errors through VisualizzaErroreRx and checks what each
// call leaves on the window, in the flags and in the reply log. Every test starts from reset
// globals, an empty command line, a temporary base directory and a registered, visible main window
// that carries the frame made by CreaFrameErrore. The tests reach the frame, its label and its
// blink timer by object name, so these names must stay in step with the code that creates them.
// BloccaErroreRx and ErroreRxAvvenuto outlive a test, which is why SetUp lowers both.
class ErrorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters: the log test expects LOGRISP.TXT directly inside the
        // temporary directory.
        core::g::DirBase = dir.path() + "/";
        rxlink::ResetTrafficLogsForTests();
        rxlink::BloccaErroreRx = core::False;
        rxlink::ErroreRxAvvenuto = core::False;

        main = std::make_unique<core::testing::RegisteredWindow>();
        main->setObjectName("MainForm");
        core::mainwin::Register(main.get());
        core::CreaFrameErrore(main.get());
        for (const char* name : {"CMBStopMT", "CMBPauseMT"}) {
            auto* w = new QWidget(main.get());
            w->setObjectName(name);
        }
        for (const char* name : {"Frmbattery", "FrmbatteryVR41", "FrmbatteryVX23"}) {
            auto* frame = new XPFrame(main.get());
            frame->setObjectName(name);
        }
        main->show();
    }

    // Searches all descendants and gives null for an unknown name, so a name passed here must
    // exist on that window.
    QWidget* child(QWidget* w, const char* name) const { return w->findChild<QWidget*>(name); }
    QString caption(QWidget* w) const {
        return child(w, "LBErrore")->property("Caption").toString();
    }
    QTimer* timer(QWidget* w) const { return w->findChild<QTimer*>("TimerError"); }

    QTemporaryDir dir;
    std::unique_ptr<core::testing::RegisteredWindow> main;
};

TEST_F(ErrorDisplayTest, ShowsTheTextOnceAndHidesTheMainWindowExtras) {
    // Disabled first, so that the isEnabled check below proves that showing an error enables the
    // window again.
    main->setEnabled(false);
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", true);
    EXPECT_TRUE(child(main.get(), "FRMErrore")->isVisible());
    EXPECT_EQ(caption(main.get()), "Error Read IDN");
    EXPECT_TRUE(timer(main.get())->isActive());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::True);
    for (const char* name :
         {"CMBStopMT", "CMBPauseMT", "Frmbattery", "FrmbatteryVR41", "FrmbatteryVX23"})
        EXPECT_TRUE(child(main.get(), name)->isHidden()) << name;

    // A retry loop shows the same text again: nothing changes, the blinking goes on.
    child(main.get(), "CMBStopMT")->show();
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", true);
    EXPECT_EQ(caption(main.get()), "Error Read IDN");
    EXPECT_TRUE(timer(main.get())->isActive());
    // The button was shown by hand after the first error; a second complete display would have
    // hidden it again.
    EXPECT_TRUE(child(main.get(), "CMBStopMT")->isVisible());

    // A different text gets through while the frame is still up.
    rxlink::VisualizzaErroreRx(main.get(), "Read BCD", true);
    EXPECT_EQ(caption(main.get()), "Error Read BCD");
}

TEST_F(ErrorDisplayTest, ClearingHidesUnlessHeld) {
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", true);
    rxlink::BloccaErroreRx = core::True;
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", false);
    EXPECT_TRUE(child(main.get(), "FRMErrore")->isVisible()) << "held by BloccaErroreRx";

    // The request made under the hold left the frame up, so the clearing is asked for again once
    // the hold is released.
    rxlink::BloccaErroreRx = core::False;
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", false);
    EXPECT_TRUE(child(main.get(), "FRMErrore")->isHidden());
    EXPECT_EQ(caption(main.get()), "");
    EXPECT_FALSE(timer(main.get())->isActive());
}

TEST_F(ErrorDisplayTest, WindowWithoutTheMastButtonsOrNoWindowAtAll) {
    // This dialog has the error frame but no mast buttons or battery frames; showing an error on
    // it still hides the battery frame of the registered main window.
    QWidget dialog;
    core::CreaFrameErrore(&dialog);
    rxlink::VisualizzaErroreRx(&dialog, "Save Limit", true);
    EXPECT_EQ(caption(&dialog), "Error Save Limit");
    EXPECT_TRUE(child(main.get(), "Frmbattery")->isHidden()) << "the main window's battery";

    rxlink::VisualizzaErroreRx(nullptr, "x", true);
    rxlink::VisualizzaErroreRx(nullptr, "x", false);
    // Neither call with a null window may crash, and the clearing one leaves the flag raised.
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::True);
}

TEST_F(ErrorDisplayTest, WritesTheStagedReplyMarkedAsError) {
    core::ImpostaRigaComando({"/LOGRISPOSTE"});
    // The CR and the LF inside the text become one blank each in the log, giving "***LNK=1  A";
    // the line end that closes "OK" is dropped.
    rxlink::AccodaLogRispostaRx("LNK=1\r\nA");
    rxlink::VisualizzaErroreRx(main.get(), "Read Link", true);
    rxlink::AccodaLogRispostaRx("OK\r\n");
    rxlink::VisualizzaErroreRx(main.get(), "Read Link", false);
    // Nothing is staged any more, so this second clearing must add no line to the file.
    rxlink::VisualizzaErroreRx(main.get(), "Read Link", false);
    QFile f(dir.path() + "/LOGRISP.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\t\t***LNK=1  A\r\n\t\tOK\r\n");
}

TEST_F(ErrorDisplayTest, TheBlinkingStopsOnAbort) {
    rxlink::InstallCalls();
    rxlink::VisualizzaErroreRx(main.get(), "Read IDN", true);
    QWidget* label = child(main.get(), "LBErrore");
    const int colourBefore = label->property("ColorBegin").toInt();
    // The colour changes only while events are processed, which qWaitFor does between its checks.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return label->property("ColorBegin").toInt() != colourBefore; }, 2000))
        << "the label blinks";
    // No display call follows: the abort must be noticed while events run, and that alone stops
    // the timer and hides the frame.
    core::g::AbortRx = core::True;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer(main.get())->isActive(); }, 2000));
    EXPECT_TRUE(child(main.get(), "FRMErrore")->isHidden());
}

} // namespace
