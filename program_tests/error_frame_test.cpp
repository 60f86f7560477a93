// The receiver's error frame as the operator sees it while an unacknowledged setting is sent
// again and again: the Manual tab's pulse limiter switched on, the receiver silent to it. Looked
// at from outside every 20 ms: from the fourth failed send until the acknowledgement the frame
// is on the screen (the offscreen window's backing store shows its blinking label painted) and
// assistive technology reads its text; before, and after the acknowledgement, neither.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

namespace program_tests {
namespace {

const QString Label = QStringLiteral("Error set Pulse Limiter");

/// What one look from outside found.
struct Look {
    int sends = 0;        ///< pulse-limiter commands of the retries so far
    bool painted = false; ///< the frame's pixels show its label, red or pink as it blinks
    bool named = false;   ///< assistive technology reads the label's text, shown
};

class ErrorFrameTest : public ProgramTest {
protected:
    void start(const QString& model) {
        writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
        RecordBytes panel = BenchPanel();
        panel.i16(eam::PulseLimiter, 0);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        startReceiver(model, {QStringLiteral("userport 1")});
        startProgram();
        openTab(Manual);
        settle();
    }

    int pulseLimiterOn() const { return int(WithHead(commands(), "#SPLMON*").size()); }

    /// The frame as the screen shows it now: its label's colours over most of it.
    bool framePainted() {
        const QString file = folder.filePath(QStringLiteral("frame.png"));
        if (!ask(QStringLiteral("grab MainForm/FRMErrore ") + file).contains(QLatin1Char('x')))
            return false;
        const QImage shown(file);
        int label = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Red (255, 0, 0) to pink (255, 192, 192), never the window's grey.
                label += c.red() > 200 && c.red() - c.green() > 40 && c.red() - c.blue() > 40;
            }
        return label * 5 > shown.width() * shown.height();
    }

    bool frameNamed() {
        return ask(QStringLiteral("accessible MainForm/LBErrore")) ==
               Label + QStringLiteral("\tshown");
    }

    /// Looks every 20 ms from the click on the pulse limiter until `done` holds.
    std::vector<Look> watch(const std::function<bool(const Look&)>& done) {
        std::vector<Look> looks;
        QElapsedTimer clock;
        clock.start();
        ask(QStringLiteral("click MainForm/OptPulseLim"));
        while (clock.elapsed() < StepTimeoutMs) {
            Look look;
            look.sends = pulseLimiterOn();
            look.painted = framePainted();
            look.named = frameNamed();
            looks.push_back(look);
            if (done(look))
                break;
            QThread::msleep(20);
        }
        return looks;
    }
};

/// The looks taken while the sends `from` to `to` - 1 were out: every one of them saw the frame,
/// but for one that fell between its show and its first painting. None saw it before the fourth
/// send had failed: while it was out, only a look between its failure and the fifth send's
/// arrival may.
void ExpectShownFrom(const std::vector<Look>& looks, int from, int to) {
    int seen = 0;
    int taken = 0;
    int seenDuringTheFourth = 0;
    for (const Look& l : looks) {
        const bool shown = l.painted || l.named;
        if (l.sends < 4) {
            EXPECT_FALSE(shown) << "send " << l.sends;
        }
        seenDuringTheFourth += l.sends == 4 && shown ? 1 : 0;
        if (l.sends >= from && l.sends < to) {
            ++taken;
            seen += l.painted && l.named ? 1 : 0;
        }
    }
    EXPECT_LE(seenDuringTheFourth, 1);
    ASSERT_GT(taken, 10);
    EXPECT_GE(seen, taken - 1) << seen << " of " << taken << " looks saw the frame";
}

TEST_F(ErrorFrameTest, AVR41ThatAcknowledgesTheEighthSendShowsTheFrameFromTheFourthFailure) {
    start(QStringLiteral("VR41"));
    ASSERT_TRUE(receiver.send(QStringLiteral("fault silence times 7 for SPLM")).startsWith("ok"));
    // Sends 1 to 4 fail unseen; the fifth goes out with the frame shown.
    const std::vector<Look> looks =
        watch([](const Look& l) { return l.sends >= 8 && !l.painted && !l.named; });
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.back().sends, 8) << "the eighth send is acknowledged";
    EXPECT_FALSE(looks.back().painted || looks.back().named) << "gone after the acknowledgement";
    ExpectShownFrom(looks, 6, 8);
    exitProgram();
}

TEST_F(ErrorFrameTest, AVR41FThatNeverAnswersShowsTheFrameFromTheFourthFailureOn) {
    start(QStringLiteral("VR41F"));
    ASSERT_TRUE(receiver.send(QStringLiteral("fault silence for SPLM")).startsWith("ok"));
    const std::vector<Look> looks = watch([](const Look& l) { return l.sends >= 8; });
    ExpectShownFrom(looks, 6, 8);
    // Leaving the mode gives the retries up.
    openTab(Archivio);
    ASSERT_TRUE(receiver.send(QStringLiteral("fault none")).startsWith("ok"));
    exitProgram();
}

} // namespace
} // namespace program_tests
