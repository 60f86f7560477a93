// The main window brought to its report size for an RTF picture: the wait for the graph's
// redraw ends on the program's clock when no redraw comes, is skipped when the size stays, and
// the window gets its size and place back afterwards, maximised or not, also on an X server
// with no window manager, where a maximised window keeps the size it was given, and the window
// takes no act of the operator's while it waits for that size.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/analyzer_state.h"
#include "platform/testing/test_clock.h"
#include "reports/converter/main_form_resize.h"
#include "shell/mode_calls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::testing::ClockWatch;

/// In the test's own run: runs this same test again on an X server of its own with no window
/// manager (xvfb-run, the xcb platform), checks that run passed and returns false. In that run:
/// returns true, and the test goes on there.
bool RunOnXServerWithoutWindowManager() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess inner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QStringLiteral("xvfb-run"),
                {QStringLiteral("-a"), QStringLiteral("-s"),
                 QStringLiteral("-screen 0 1600x1000x24"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + QString::fromLatin1(test->test_suite_name()) +
                     QLatin1Char('.') + QString::fromLatin1(test->name())});
    const bool ended = inner.waitForStarted() && inner.waitForFinished(120000);
    const QByteArray output = inner.readAll();
    EXPECT_TRUE(ended && inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0)
        << "the run on Xvfb failed: " << inner.errorString().toStdString() << "\n"
        << output.toStdString();
    return false;
}

class MainFormResize : public ::testing::Test {
protected:
    void SetUp() override {
        // 97.5 % of 12,000 x 9,000 twips: 780 x 585 pixels.
        shell::LarghezzaInizialeMain = 12000;
        shell::AltezzaInizialeMain = 9000;
        finestra.resize(640, 480);
        finestra.move(20, 30);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        core::mainwin::Register(&finestra);
    }
    void TearDown() override {
        graph::AttesaRidisegnoResize = core::False;
        reports::StatoMainFormRep = {};
    }

    core::testing::RegisteredWindow finestra;
};

TEST_F(MainFormResize, AResizeWithoutARedrawEndsAfterTwoSecondsOfTheClock) {
    // Nothing here redraws a graph, so nothing clears the flag.
    const ClockWatch orologio;
    reports::RidimensionaMainFormReport();
    EXPECT_EQ(finestra.size(), QSize(780, 585));
    EXPECT_GE(orologio.elapsedMs(), 2000);
    EXPECT_LT(orologio.elapsedMs(), 3000);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);

    reports::RipristinaMainFormReport();
    EXPECT_EQ(finestra.size(), QSize(640, 480));
    EXPECT_EQ(finestra.pos(), QPoint(20, 30));
}

TEST_F(MainFormResize, AWindowAlreadyAtItsReportSizeIsNotWaitedFor) {
    finestra.resize(780, 585);
    const ClockWatch orologio;
    reports::RidimensionaMainFormReport();
    EXPECT_LT(orologio.elapsedMs(), 500);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);
}

TEST_F(MainFormResize, AMaximisedWindowGetsItsSizePlaceAndStateBack) {
    if (!RunOnXServerWithoutWindowManager())
        return;
    const auto geometria = [this] {
        const QRect g = finestra.geometry();
        return QStringLiteral("%1,%2 %3x%4 %5")
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(finestra.isMaximized() ? "maximised" : "normal")
            .toStdString();
    };
    // Maximised as the program starts: sized and placed first, then the state.
    finestra.move(0, 0);
    finestra.resize(1000, 700);
    finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
    QTest::qWait(100);
    const std::string prima = geometria();

    reports::RidimensionaMainFormReport();
    EXPECT_EQ(finestra.size(), QSize(780, 585));
    reports::RipristinaMainFormReport();
    QTest::qWait(100);
    EXPECT_EQ(geometria(), prima);

    // A second picture before the window is given back keeps the state saved first.
    reports::RidimensionaMainFormReport();
    reports::RidimensionaMainFormReport();
    reports::RipristinaMainFormReport();
    QTest::qWait(100);
    EXPECT_EQ(geometria(), prima) << "after two resizes";
}

TEST_F(MainFormResize, TheWindowTakesNoActWhileItWaitsForItsMaximisedSize) {
    if (!RunOnXServerWithoutWindowManager())
        return;
    finestra.move(0, 0);
    finestra.resize(1000, 700);
    finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
    QTest::qWait(100);
    reports::RidimensionaMainFormReport();

    // Where no window manager sizes the maximised window, the wait runs its whole bound: an
    // event of that time finds the window closed to the operator.
    std::optional<bool> abilitataNellAttesa;
    QTimer::singleShot(0, &finestra, [&] { abilitataNellAttesa = finestra.isEnabled(); });
    reports::RipristinaMainFormReport();
    ASSERT_TRUE(abilitataNellAttesa.has_value());
    EXPECT_FALSE(*abilitataNellAttesa);
    EXPECT_TRUE(finestra.isEnabled());
}

} // namespace
