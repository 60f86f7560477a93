// The levels rxsim streams after it has acknowledged a sweep definition, over a real
// pseudo-terminal: their bytes, pause and resume, the stops and the faults that spoil them.
#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QElapsedTimer>

#include <cstring>
#include <initializer_list>

namespace rxsim::testing {
namespace {

const QByteArray Ack = "SFD=OK\r\n";
const QByteArray End = "SFD_END";
/// 2986 points of Peak, QPeak and Avg: about 1.6 s at the line rate, long enough to
/// pause or stop midway.
const QByteArray LongDefinition = "#SSFD 150000;30000000;10000;PQA;100;6;10;OFF;ON;0*";
constexpr qsizetype LongStreamBytes = 2986 * 6;

QByteArray Levels(std::initializer_list<int> levels) {
    QByteArray bytes;
    for (const int level : levels) {
        bytes.append(char(level & 0xFF));
        bytes.append(char((level >> 8) & 0xFF));
    }
    return bytes;
}

class RxSimSweepStream : public RxSimFixture {
protected:
    void SetUp() override {
        RxSimFixture::SetUp();
        prepare();
    }

    void prepare() {
        // One peak at 1 MHz over a -90 dBm floor; each detector reads 1 dB below the one
        // before it in detector order.
        instruct("analyzer peaks 1:-45");
        instruct("sweep stream on");
    }

    /// What arrives until the line has been quiet for 100 ms (at most 3 s).
    QByteArray untilQuiet() {
        QByteArray bytes;
        for (int round = 0; round < 30; ++round) {
            const QByteArray more = port.readFor(100);
            if (more.isEmpty())
                break;
            bytes += more;
        }
        return bytes;
    }

    /// Everything up to the end marker, plus what follows within a short settling time.
    QByteArray wholeStream(const QByteArray& definition) {
        EXPECT_TRUE(port.write(definition));
        const QByteArray bytes = port.readUntil(End, 5000);
        return bytes + port.readFor(60);
    }
};

TEST_F(RxSimSweepStream, EveryPointCarriesTheSelectedDetectorsThenTheEndMarker) {
    struct Case {
        const char* definition;
        QByteArray levels;
    };
    const Case cases[] = {
        // Peak, QPeak, Avg: the peak at the first point, the floor at the others.
        {"#SSFD 1000000;4000000;1000000;PQA;100;6;10;OFF;ON;0*",
         Levels(
             {-4500, -4600, -4800, -9000, -9100, -9300, -9000, -9100, -9300, -9000, -9100, -9300})},
        // The smart detector's "S" is no detector; Rms-Avg and C-Avg in ascending order.
        {"#SSFD 1000000;3000000;1000000;SCN;100;6;10;OFF;ON;0*",
         Levels({-4900, -5000, -9400, -9500, -9400, -9500})},
        // The receiver's own 2.5 kHz step: the 9 kHz filter's skirt at 2.5 and 5 kHz off.
        {"#SSFDS 1000000;1005000;0;R;100;6;10;OFF;ON;0*", Levels({-4700, -4793, -5070})},
        // A stop on the last step is swept; a stop below the start gives the marker alone.
        {"#SSFD 999000;1001000;1000;P;100;6;10;OFF;ON;0*", Levels({-4515, -4500, -4515})},
        {"#SSFD 2000000;1000000;1000;PQ;100;6;10;OFF;ON;0*", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeStream(c.definition).toHex(' '), (Ack + c.levels + End).toHex(' '))
            << c.definition;

    // An F-variant streams after its step block.
    startWith("VR41F");
    prepare();
    const QByteArray bytes = wholeStream("#SSFD 1000000;2000000;1000000;P;100;6;10;OFF;ON;0*");
    ASSERT_EQ(bytes.size(), 8 + 32 + 4 + 7);
    EXPECT_EQ(bytes.sliced(40).toHex(' '), (Levels({-4500, -9000}) + End).toHex(' '));
}

TEST_F(RxSimSweepStream, WithoutTheInstructionTheAcknowledgementIsAll) {
    instruct("sweep stream off");
    EXPECT_EQ(ask("#SSFD 1000000;4000000;1000000;PQA;100;6;10;OFF;ON;0*"), Ack);
}

TEST_F(RxSimSweepStream, AStartUpControlInstructionActsBeforeTheFirstCommand) {
    sim.stop();
    ASSERT_NO_FATAL_FAILURE(startWith("VR41", {"--control", "sweep stream on"}));
    EXPECT_TRUE(wholeStream("#SSFD 1000000;3000000;1000000;P;100;6;10;OFF;ON;0*").endsWith(End));
}

TEST_F(RxSimSweepStream, PauseHoldsTheStreamAtAPointAndResumeSendsTheRest) {
    instruct("analyzer pace fast");
    const QByteArray reference = wholeStream(LongDefinition);
    ASSERT_EQ(reference.size(), Ack.size() + LongStreamBytes + End.size());
    instruct("analyzer pace line");

    EXPECT_EQ(ask("#ASPA*"), "SERR\r\n") << "no sweep to pause";
    EXPECT_EQ(ask("#ASRE*"), "SERR\r\n") << "no sweep to resume";

    ASSERT_TRUE(port.write(LongDefinition));
    QByteArray got = port.readAtLeast(Ack.size() + 600, 3000);
    ASSERT_TRUE(port.write("#ASPA*"));
    got += untilQuiet();
    const qsizetype pausedAt = got.size();
    EXPECT_EQ((pausedAt - Ack.size()) % 6, 0) << "paused between two points";
    EXPECT_LT(pausedAt, Ack.size() + LongStreamBytes / 2);
    EXPECT_EQ(port.readFor(300), QByteArray()) << "silence while paused";

    // A refused resume leaves the sweep paused.
    instruct("reply ASRE SERR");
    ASSERT_TRUE(port.write("#ASRE*"));
    EXPECT_EQ(port.readFor(200), "SERR\r\n");
    instruct("reply ASRE");

    ASSERT_TRUE(port.write("#ASRE*"));
    got += port.readUntil(End, 5000);
    got += port.readFor(60);
    EXPECT_EQ(got.size(), reference.size());
    EXPECT_TRUE(got == reference) << "the resumed stream goes on where it stopped";
}

TEST_F(RxSimSweepStream, AbortAndStopEndTheStreamBetweenTwoPoints) {
    struct Case {
        const char* command;
        const char* reply;
    };
    for (const Case c : {Case{"#ASBK*", "SBK=OK\r\n"}, Case{"#SSTP*", "STP=OK\r\n"}}) {
        ASSERT_TRUE(port.write(LongDefinition));
        QByteArray got = port.readAtLeast(Ack.size() + 300, 3000);
        ASSERT_TRUE(port.write(c.command));
        got += port.readUntil(c.reply, 3000);
        got += port.readFor(300);
        ASSERT_TRUE(got.endsWith(c.reply)) << c.command;
        EXPECT_FALSE(got.contains(End)) << c.command;
        const qsizetype levelBytes = got.size() - Ack.size() - qsizetype(std::strlen(c.reply));
        EXPECT_EQ(levelBytes % 6, 0) << c.command;
        EXPECT_LT(levelBytes, LongStreamBytes) << c.command;
        EXPECT_EQ(ask("#ASPA*"), "SERR\r\n") << "nothing left to pause after " << c.command;
    }
}

TEST_F(RxSimSweepStream, CutAndInsertedBytesSpoilTheStream) {
    const char* definition = "#SSFD 1000000;4000000;1000000;PQA;100;6;10;OFF;ON;0*";
    const QByteArray levels = Levels(
        {-4500, -4600, -4800, -9000, -9100, -9300, -9000, -9100, -9300, -9000, -9100, -9300});

    instruct("sweep cut 10");
    ASSERT_TRUE(port.write(definition));
    EXPECT_EQ(port.readFor(400).toHex(' '), (Ack + levels.first(10)).toHex(' '))
        << "ten bytes, then silence";
    EXPECT_EQ(ask("#ASPA*"), "SERR\r\n");

    instruct("sweep cut none");
    instruct("sweep insert 6 \\xFE\\x3F");
    const QByteArray spoiled = levels.first(6) + QByteArray("\xFE\x3F", 2) + levels.sliced(6);
    EXPECT_EQ(wholeStream(definition).toHex(' '), (Ack + spoiled + End).toHex(' '));

    instruct("sweep insert none");
    EXPECT_EQ(wholeStream(definition).toHex(' '), (Ack + levels + End).toHex(' '));
    for (const char* bad : {"sweep cut -1", "sweep insert 3 \\xZZ", "sweep stream maybe"})
        EXPECT_TRUE(sim.send(bad).startsWith("error")) << bad;
}

TEST_F(RxSimSweepStream, LisnLineOffsetsAndThePassShiftMoveTheLevels) {
    // Peak and QPeak at 1, 2 and 3 MHz: the peak, then the floor.
    const QByteArray definition = "#SSFD 1000000;3000000;1000000;PQ;100;6;10;OFF;ON;0*";
    const QByteArray plain = Levels({-4500, -4600, -9000, -9100, -9000, -9100});
    instruct("sweep line 4 -3.5 2 3");
    instruct("sweep line 0 1.25");
    EXPECT_EQ(wholeStream(definition).toHex(' '),
              (Ack + Levels({-4375, -4475, -8875, -8975, -8875, -8975}) + End).toHex(' '))
        << "user port 0 at start: its offset everywhere";
    EXPECT_EQ(ask("#SUPP4*"), "UPP=OK\r\n");
    EXPECT_EQ(wholeStream(definition).toHex(' '),
              (Ack + Levels({-4500, -4600, -9350, -9450, -9350, -9450}) + End).toHex(' '))
        << "port 4: only from 2 to 3 MHz";

    // The first stream after the instruction is as before, the later ones shifted.
    instruct("sweep line none");
    instruct("sweep shift 2 after 1");
    EXPECT_EQ(wholeStream(definition).toHex(' '), (Ack + plain + End).toHex(' '));
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(wholeStream(definition).toHex(' '),
                  (Ack + Levels({-4300, -4400, -8800, -8900, -8800, -8900}) + End).toHex(' '));
    instruct("sweep shift none");
    EXPECT_EQ(wholeStream(definition).toHex(' '), (Ack + plain + End).toHex(' '));

    for (const char* bad : {"sweep line x 1", "sweep line 4 200", "sweep line 4 1 3 2",
                            "sweep line 4", "sweep shift 1 after -1", "sweep shift 1 before 2"})
        EXPECT_TRUE(sim.send(bad).startsWith("error")) << bad;
}

TEST_F(RxSimSweepStream, AStepOfZeroMeasuresTheStoredFrequencyTable) {
    const char* tableDefinition = "#SSFD 900000;1100000;0;PA;100;6;10;OFF;ON;0*";
    EXPECT_EQ(ask("#SSFW 0,1002500*"), "SFW=OK\r\n");
    EXPECT_EQ(ask("#SSFW 1,1000000*"), "SFW=OK\r\n");
    // In entry order: 2.5 kHz off the peak through the 9 kHz filter, then on it.
    EXPECT_EQ(wholeStream(tableDefinition).toHex(' '),
              (Ack + Levels({-4593, -4893, -4500, -4800}) + End).toHex(' '));
    // Entry 0 starts a new table (10 kHz off the peak); a grid step leaves the table aside.
    EXPECT_EQ(ask("#SSFW 0,1010000*"), "SFW=OK\r\n");
    EXPECT_EQ(wholeStream(tableDefinition).toHex(' '),
              (Ack + Levels({-5981, -6281}) + End).toHex(' '));
    EXPECT_EQ(wholeStream("#SSFD 1000000;1001000;1000;P;100;6;10;OFF;ON;0*").toHex(' '),
              (Ack + Levels({-4500, -4515}) + End).toHex(' '));
    // Entries of another form are acknowledged and stored nowhere.
    for (const char* other : {"#SSFW -1,1000000*", "#SSFW 1,0*", "#SSFW 1*", "#SSFW 1;5e3*"})
        EXPECT_EQ(ask(other), "SFW=OK\r\n") << other;
    EXPECT_EQ(wholeStream(tableDefinition).toHex(' '),
              (Ack + Levels({-5981, -6281}) + End).toHex(' '));
    // A new model has no table: the step of 0 is the receiver's own 2.5 kHz again.
    instruct("model VR41");
    EXPECT_EQ(wholeStream("#SSFD 1000000;1002500;0;P;100;6;10;OFF;ON;0*").toHex(' '),
              (Ack + Levels({-4500, -4593}) + End).toHex(' '));
}

TEST_F(RxSimSweepStream, ChunksComeApartWhateverThePace) {
    const char* definition = "#SSFD 1000000;4000000;1000000;PA;100;6;10;OFF;ON;0*";
    instruct("analyzer pace fast");
    const QByteArray reference = wholeStream(definition);
    ASSERT_EQ(reference.size(), Ack.size() + 4 * 4 + End.size());

    // 23 bytes in writes of 4 bytes: six writes, 30 ms apart.
    instruct("sweep chunk 4 30");
    ASSERT_TRUE(port.write(definition));
    QByteArray got = port.readUntil(Ack, 3000);
    QElapsedTimer clock;
    clock.start();
    got += port.readUntil(End, 5000);
    EXPECT_GE(clock.elapsed(), 5 * 30 - 30) << "the first write may come with the acknowledgement";
    got += port.readFor(60);
    EXPECT_EQ(got.toHex(' '), reference.toHex(' '));

    instruct("sweep chunk none");
    EXPECT_EQ(wholeStream(definition).toHex(' '), reference.toHex(' '));
    for (const char* bad : {"sweep chunk 0 5", "sweep chunk 4 -1", "sweep chunk x 5",
                            "sweep chunk 4 10001", "sweep chunk 4"})
        EXPECT_TRUE(sim.send(bad).startsWith("error")) << bad;
}

} // namespace
} // namespace rxsim::testing
