// The transient message window: its notice, text size and display time, and the ways it goes.

#include "core/globals.h"
#include "core/main_window.h"
#include "settings/testing/test_main_window.h"
#include "settings/upper_calls.h"
#include "shell/frm_msgbox.h"
#include "shell/install_calls.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The window takes its text, display time and text size from three globals of the shell, and
// `ActiveFRMMsgBox` gives the one now open or null. The helpers below set the globals, show the
// window and watch it go.
class FrmMsgBoxTest : public ::testing::Test {
protected:
    // Unloading closes the window but its deletion waits for the event loop, which the short wait
    // runs. The settings hook is emptied because the last test requires it to be unset before it
    // installs the calls.
    void TearDown() override {
        shell::UnloadFRMMsgBox();
        settings::upperCalls().MostraMsgBox = nullptr;
        QTest::qWait(1); // the closed windows go
        core::g::Reset();
    }

    // The globals are filled first, since showing the window passes nothing but the owner. The
    // pointer returned is not the caller's to delete: the window goes by itself once closed.
    static shell::FRMMsgBox* show(const QString& text, float durationMs, float size,
                                  QWidget* owner = nullptr) {
        shell::TestoMsgBox = text;
        shell::DurataMsgBox = durationMs;
        shell::DimCarMsgBox = size;
        shell::ShowFRMMsgBox(owner);
        return shell::ActiveFRMMsgBox();
    }
    static QFont labelFont(shell::FRMMsgBox* box) {
        return box->LBEticettaMSGBox()->property("Font").value<QFont>();
    }
    /// Lets the window's timer (or its deferred deletion) run, then tells whether it is gone.
    static bool goneAfterTimer(shell::FRMMsgBox* box) {
        // The spy is in place before the event loop runs, or the signal could be missed. The wait
        // ends as soon as the window is destroyed and gives up after five seconds.
        QSignalSpy destroyed(box, &QObject::destroyed);
        return destroyed.wait(5000) && shell::ActiveFRMMsgBox() == nullptr;
    }
};

TEST_F(FrmMsgBoxTest, NoticesShowTheirTextSizeAndTime) {
    struct Case {
        QString text;
        float durationMs;
        float size;
        int interval; // 0: no timer runs
    };
    // A time of 0 or below starts no timer. 2500.5 is exact in a float, so it is a true half and
    // goes to the even 2500, not to 2501.
    const Case cases[] = {
        {"BW IF Coupled", 1500, 20, 1500},
        {"Low Noise Pre Amplifier not available for Att > 10 db", 4000, 14, 4000},
        {"Frequency range adjusted", 2500.5f, 20, 2500}, // rounded half to even
        {"Creating File Report.PDF..." + QString(QChar(13)) + "Please wait", 0, 12, 0},
        {"Pause Failed", -5, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        shell::FRMMsgBox* box = show(c.text, c.durationMs, c.size);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        QWidget* label = box->LBEticettaMSGBox();
        EXPECT_EQ(label->property("Caption").toString(), c.text);
        // The sizes in the table are whole numbers, so float and double compare exactly.
        EXPECT_EQ(labelFont(box).pointSizeF(), c.size);
        EXPECT_EQ(labelFont(box).family(), "Times New Roman");
        EXPECT_EQ(label->property("ColoreCaption").toInt(), 0);
        EXPECT_EQ(label->geometry(), QRect(QPoint(0, 0), box->size())) << "it covers the window";
        EXPECT_EQ(box->TimerMsgbox()->isActive(), c.interval > 0);
        if (c.interval > 0) {
            EXPECT_EQ(box->TimerMsgbox()->interval(), c.interval);
        }
        // Closed here so that each case starts with no window open.
        shell::UnloadFRMMsgBox();
        EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
    }
}

TEST_F(FrmMsgBoxTest, TheWindowFitsALongOrTwoLineNotice) {
    shell::FRMMsgBox* one = show("Wait", 0, 12);
    // The size is copied out at once, because showing the second notice replaces the first window.
    const QSize small = one->size();
    // Character 13 is the line break inside a notice.
    const QString longText = "Creating File " + QString(80, QLatin1Char('W')) + ".PDF..." +
                             QString(QChar(13)) + "Please wait";
    shell::FRMMsgBox* two = show(longText, 0, 12);
    const QFontMetrics metrics(labelFont(two));
    // Measured with the label's own font, so no pixel width is assumed. The text measured leaves
    // out the ending of the first line, which makes the expected width a lower bound.
    EXPECT_GT(two->width(), metrics.horizontalAdvance("Creating File " + QString(80, 'W')));
    EXPECT_GE(two->height(), 2 * metrics.height());
    EXPECT_GE(two->height(), small.height());
}

TEST_F(FrmMsgBoxTest, TheTimerUnloadsTheWindowOnce) {
    shell::FRMMsgBox* box = show("BW IF Coupled", 20, 20);
    EXPECT_TRUE(goneAfterTimer(box));
}

TEST_F(FrmMsgBoxTest, AClickClosesItBeforeItsTime) {
    // With 100 seconds on the timer, a window gone right after the click was closed by the click.
    shell::FRMMsgBox* box = show("Frequency range adjusted", 100000, 20);
    QTest::mouseClick(box->LBEticettaMSGBox(), Qt::LeftButton);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
    // The closed window can still be asked, as its deletion waits for the event loop.
    EXPECT_FALSE(box->isVisible());
}

TEST_F(FrmMsgBoxTest, WithoutATimeItStaysUntilUnloaded) {
    shell::FRMMsgBox* box = show("Please wait", 0, 12);
    // Long enough for a timer of 0 ms to fire: a time of 0 taken as "at once" would close the
    // window here.
    QTest::qWait(50);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), box);
    EXPECT_TRUE(box->isVisible());
    shell::UnloadFRMMsgBox();
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
}

TEST_F(FrmMsgBoxTest, ANewNoticeReplacesOneStillOpen) {
    shell::FRMMsgBox* first = show("BW IF Coupled", 100000, 20);
    shell::FRMMsgBox* second = show("Frequency range adjusted", 100000, 20);
    // Comparing addresses has meaning because the first window is closed but not yet deleted, so
    // its memory cannot have been used again.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->LBEticettaMSGBox()->property("Caption").toString(),
              "Frequency range adjusted");
    EXPECT_FALSE(first->isVisible());
}

TEST_F(FrmMsgBoxTest, TheSettingsLayerShowsNoticesOverTheMainWindow) {
    settings::testing::TestMainWindow main;
    // Registered as the main window so that a notice shown without naming an owner finds one.
    core::mainwin::Register(&main.window);
    // Empty before the installation, which shows that the shell's own call fills it.
    ASSERT_FALSE(settings::upperCalls().MostraMsgBox);
    shell::InstallCalls();
    ASSERT_TRUE(settings::upperCalls().MostraMsgBox);
    settings::upperCalls().MostraMsgBox("BW IF Coupled", 1500, 20);

    EXPECT_EQ(shell::TestoMsgBox, "BW IF Coupled");
    EXPECT_EQ(shell::DurataMsgBox, 1500.0f);
    EXPECT_EQ(shell::DimCarMsgBox, 20.0f);
    shell::FRMMsgBox* box = shell::ActiveFRMMsgBox();
    ASSERT_NE(box, nullptr);
    // The main window is its parent, yet it remains a window of its own and not a control inside
    // the parent.
    EXPECT_EQ(box->parentWidget(), &main.window);
    EXPECT_TRUE(box->isWindow());
    EXPECT_EQ(box->TimerMsgbox()->interval(), 1500);
}

} // namespace
