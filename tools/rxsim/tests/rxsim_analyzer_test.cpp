// The Analyzer streams of rxsim over a real pseudo-terminal: the base family's sweep per
// "#SAGO*", the newer receivers' set-up and frames, the spectrum's peaks and the faults.
#include "tools/rxsim/tests/analyzer_reader.h"
#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QElapsedTimer>

#include <algorithm>

namespace rxsim::testing {
namespace {

// Levels start at this offset, two bytes each, so a sweep of 299 points is 48 + 598 = 646 bytes
// long.
constexpr qsizetype kHeader = 48;

class RxSimAnalyzer : public RxSimFixture {
protected:
    /// Requests one sweep and returns its bytes: the header and `points` levels, plus
    /// whatever follows within a short settling time.
    QByteArray sweepBytes(long long points, int timeoutMs = 5000) {
        // Only the base family's request is sent here; the tests of the newer receivers write
        // "#SANR*" themselves, because their frames keep coming until a stop.
        EXPECT_TRUE(port.write("#SAGO*"));
        QByteArray bytes = port.readAtLeast(kHeader + 2 * points, timeoutMs);
        // The extra 60 ms catch surplus bytes, so a size check fails for a sweep that is too long
        // as well as for one that is too short. On a time-out the bytes that did come are
        // returned.
        return bytes + port.readFor(60);
    }
};

/// The checks the program makes on a header before it reads the levels.
struct BandRecord {
    // Both limits are inclusive and in MHz, while the header carries Hz.
    double minMHz;
    double maxMHz;
    // The attenuation must be a multiple of this: 24 dB passes with a step of 2 and fails with 5.
    int attenuationStepDb;
};

// Uses EXPECT throughout, so one bad header reports all the checks it fails. The caller's
// SCOPED_TRACE tells which model it was.
void expectHeaderPassesTheChecks(const SweepHeader& header, const BandRecord& band) {
    // The division stays in float because the limits are narrowed to float too: 150000 / 1e6f is
    // the same value as float(0.15), so a start exactly on the limit passes.
    const float start = header.startHz / 1e6f;
    const float stop = header.stopHz / 1e6f;
    const float step = header.stepHz / 1e6f;
    EXPECT_LE(float(band.minMHz), start);
    EXPECT_LE(start, float(band.maxMHz));
    EXPECT_LE(float(band.minMHz), stop);
    EXPECT_LE(stop, float(band.maxMHz));
    // Demands more than one step between start and stop: a sweep of two points, where stop is
    // start plus one step, fails.
    EXPECT_GT(stop - step, start);
    EXPECT_LT((stop - start) / step, 1'000'000 + 1000);
    EXPECT_EQ(header.attenuationDb % band.attenuationStepDb, 0) << header.attenuationDb;
    EXPECT_GE(header.attenuationDb, 0);
    EXPECT_LE(header.attenuationDb, 55);
}

TEST_F(RxSimAnalyzer, BaseSweepHeaderFieldByFieldAndItsLevels) {
    // Both peaks are chosen to fall exactly on a point of the 100 kHz grid from 0.15 MHz: (10.15 -
    // 0.15) / 0.1 = 100 and (20.25 - 0.15) / 0.1 = 201.
    instruct("analyzer peaks 10.15:-20 20.25:-47.5");
    EXPECT_EQ(ask("#SAFF150e3,30000e3*"), "AFF=OK\r\n");
    EXPECT_EQ(ask("#SRBW1*"), "RBW=OK\r\n"); // 300 kHz, swept in 100 kHz steps

    // The range holds (30 - 0.15) / 0.1 = 298.5 steps. Only the 298 whole ones are swept, which
    // makes 299 points and leaves the last one short of the stop asked for.
    const QByteArray bytes = sweepBytes(299);
    ASSERT_EQ(bytes.size(), kHeader + 2 * 299) << "the header, the levels and nothing more";
    const SweepHeader header = readSweepHeader(bytes);
    EXPECT_EQ(header.marker, "AGO=OK\r\n");
    EXPECT_EQ(header.startHz, 150e3f);
    EXPECT_EQ(header.stopHz, 29.95e6f) << "the last point, 298 steps above the start";
    EXPECT_EQ(header.stepHz, 100e3f);
    EXPECT_EQ(header.attenuationDb, 10) << "the attenuation the receiver chose (AUTO)";
    EXPECT_EQ(bytes.mid(20, 6), QByteArray(6, '\xA5')) << "unused bytes";
    EXPECT_EQ(bytes.mid(28, 20), QByteArray(20, '\xA5'));
    // The derivation gives (29.8 + 0.0667) / 0.1 = 298.67, which rounds to 299. The added two
    // thirds of a step turn the number of steps into the number of points and absorb small float
    // errors.
    EXPECT_EQ(header.points(), 299);

    const QList<int> levels = readLevels(bytes, kHeader, 299);
    // Levels are in hundredths of a dB, so -2000 is -20 dBm. One step away the level falls by 12 /
    // 9 = 1.33 dB, to -21.33 dBm.
    EXPECT_EQ(levels[100], -2000) << "the peak at its point (10.15 MHz) and level";
    EXPECT_EQ(levels[99], -2133) << "a step away: 12 * (100/300)^2 dB down";
    EXPECT_EQ(levels[101], -2133);
    EXPECT_EQ(levels[201], -4750);
    EXPECT_EQ(levels[0], -9000) << "the noise floor";
    // The strongest peak is also the highest level anywhere, so no stray value hides among the
    // points not checked one by one.
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), -2000);

    // The attenuation set for the Analyzer goes into the next header.
    EXPECT_EQ(ask("#SAAT25*"), "AAT=OK\r\n");
    EXPECT_EQ(readSweepHeader(sweepBytes(299)).attenuationDb, 25);
}

TEST_F(RxSimAnalyzer, HeadersPassTheProgramsChecks) {
    const struct {
        const char* model;
        QList<QByteArrayView> setup; ///< commands before "#SAGO*", each acknowledged
        BandRecord band;
    } cases[] = {
        // Default ranges: 0.15 to 30 MHz conducted, 30 to 1000 MHz radiated.
        {"VR41", {}, {1e-5, 30.1, 5}},
        {"VR41", {"#SAAT35*", "#SRBW3*"}, {1e-5, 30.1, 5}},
        {"VR41+VX26", {"#SRBW9*"}, {28, 6020, 5}},
        {"VR41+VX28", {"#SRBW9*"}, {6000.001, 18020, 5}},
        {"LT52", {"#SRBW3*"}, {0.15, 30.1, 5}},
        // The LT52 class steps its attenuator by 2 dB on the radiated input.
        {"LT52", {"#S3PRR*", "#SAAT24*", "#SRBW2*"}, {28, 1000, 2}},
        {"LT52/01", {"#SAFF9e3,30000e3*", "#SRBW4*"}, {0.009, 30.1, 5}},
    };
    // Some of these sweeps have many points; at the line rate they would slow the test and press
    // on the time-outs.
    instruct("analyzer pace fast");
    for (const auto& c : cases) {
        instruct(QStringLiteral("model ") + c.model);
        for (QByteArrayView command : c.setup)
            EXPECT_TRUE(ask(command).contains("=OK")) << c.model << " " << command.data();
        ASSERT_TRUE(port.write("#SAGO*"));
        // The header is awaited alone because the number of levels is not known here: it follows
        // from the header's own start, stop and step.
        QByteArray bytes = port.readAtLeast(kHeader, 3000);
        ASSERT_GE(bytes.size(), kHeader) << c.model;
        const SweepHeader header = readSweepHeader(bytes);
        SCOPED_TRACE(c.model);
        expectHeaderPassesTheChecks(header, c.band);
        // The first read may already have brought levels along with the header, so only the
        // remainder is awaited.
        bytes += port.readAtLeast(kHeader + 2 * header.points() - bytes.size(), 15000);
        bytes += port.readFor(60);
        EXPECT_EQ(bytes.size(), kHeader + 2 * header.points())
            << "as many levels as the header announces";
    }
}

TEST_F(RxSimAnalyzer, ReportedAttenuationCanBeForcedToFailTheCheck) {
    instruct("analyzer pace fast");
    EXPECT_EQ(ask("#SRBW3*"), "RBW=OK\r\n");
    // 13 is no multiple of 5, so a header with it fails the modulo check in
    // expectHeaderPassesTheChecks. The sweep itself stays whole; "applied" brings back the
    // attenuation really in use.
    instruct("analyzer attenuation 13");
    EXPECT_EQ(readSweepHeader(sweepBytes(2986)).attenuationDb, 13);
    instruct("analyzer attenuation applied");
    EXPECT_EQ(readSweepHeader(sweepBytes(2986)).attenuationDb, 10);
}

TEST_F(RxSimAnalyzer, SweepIsPacedAtTheLineRateUnlessToldOtherwise) {
    EXPECT_EQ(ask("#SRBW3*"), "RBW=OK\r\n"); // 0.15 to 30 MHz in 10 kHz steps: 2986 points
    const qsizetype size = kHeader + 2 * 2986;
    QElapsedTimer clock;
    // The clock starts before the request, so the measured time covers the request, the whole
    // sweep and the 60 ms of settling in sweepBytes.
    clock.start();
    EXPECT_EQ(sweepBytes(2986).size(), size);
    // The sweep is 6020 bytes long, which take 522 ms at 11520 bytes a second; 30 ms are allowed
    // for timer and buffering differences.
    EXPECT_GE(clock.elapsed(), 1000 * size / 11520 - 30) << "115200 baud, ten bits a byte";

    instruct("analyzer pace fast");
    EXPECT_EQ(ask("#SRBW5*"), "RBW=OK\r\n"); // 1 kHz steps: 29851 points, 5.2 s on the line
    clock.restart();
    EXPECT_EQ(sweepBytes(29851).size(), kHeader + 2 * 29851);
    // Half of the 5.2 s the line would need, so a sweep still paced at the line rate cannot pass.
    EXPECT_LT(clock.elapsed(), 2600);
}

TEST_F(RxSimAnalyzer, RepliesGoBetweenTwoSamplesAndTheStopEndsTheSweep) {
    EXPECT_EQ(ask("#SRBW3*"), "RBW=OK\r\n");
    ASSERT_TRUE(port.write("#SAGO*"));
    // After the header and 100 levels the sweep is surely running, with most of its half second
    // still ahead, so the query lands in the middle of it.
    QByteArray bytes = port.readAtLeast(kHeader + 200, 3000);
    ASSERT_TRUE(port.write("#?UPP*"));
    // The 7 extra bytes are the reply "UPP=0" with CR LF. The total shows that the reply is
    // inserted and replaces no sample.
    bytes += port.readAtLeast(kHeader + 2 * 2986 + 7 - bytes.size(), 3000);
    bytes += port.readFor(60);
    ASSERT_EQ(bytes.size(), kHeader + 2 * 2986 + 7);
    const qsizetype reply = bytes.indexOf("UPP=0\r\n", kHeader);
    ASSERT_GT(reply, kHeader);
    // An even distance from the header means that only whole two-byte levels precede the reply. An
    // odd one would shift every later level by a byte.
    EXPECT_EQ((reply - kHeader) % 2, 0) << "never inside a sample";

    ASSERT_TRUE(port.write("#SAGO*"));
    port.readAtLeast(kHeader + 100, 3000);
    ASSERT_TRUE(port.write("#SSTP*"));
    // Levels sent before the stop took effect come first, so the reply is looked for at the end
    // and not at the start.
    const QByteArray rest = port.readUntil("STP=OK\r\n", 3000);
    EXPECT_TRUE(rest.endsWith("STP=OK\r\n"));
    EXPECT_EQ(port.readFor(300), QByteArray()) << "nothing after the stop";
}

TEST_F(RxSimAnalyzer, Tq70StreamsFramesAfterItsSetUp) {
    startWith("TQ70");
    instruct("analyzer pace fast");
    // 0.15 to 30 MHz with "9 kHz-C" (code 25): steps of 2.25 kHz, 13267 points.
    EXPECT_EQ(ask("#SAFD 0.15e6;30e6;P;0.001;25;-1;OFF;ON;OFF*"), "AFD=OK\r\n");
    ASSERT_TRUE(port.write("#SANR*"));
    // The line repeats the block and adds what the receiver derived: 2250 Hz as the step, 1 for
    // detector P, the name of code 25, and 10 dB as the attenuation in use beside the requested
    // -1. The last field is the point count: 29.85 MHz / 2.25 kHz = 13266.7, hence 13266 steps and
    // 13267 points.
    const QByteArray line =
        "#TQ&ANR=OK*\r\n#TQ&ANH 150000;30000000;2250;1;0.001;25;9 kHz-C;10;P;-1;OFF;ON;OFF;0;"
        "13267\r\n";
    const long long points = 13267;
    // A frame is a 10-byte head (marker 2, attenuation 2, battery 2, number 4), the levels, and a
    // 2-byte end marker.
    const qsizetype frameSize = 10 + 2 * points + 2;
    QByteArray bytes = port.readAtLeast(line.size() + 2 * frameSize + 10, 5000);
    ASSERT_TRUE(bytes.startsWith(line)) << bytes.left(120).constData();

    const qsizetype first = line.size();
    EXPECT_EQ(bytes.mid(first, 2), kFrameStart) << "the stream follows the line at once";
    const TraceFrame frame = readFrame(bytes, first, points);
    EXPECT_EQ(frame.attenuationDb, 10);
    EXPECT_EQ(frame.batteryCentis, 740);
    EXPECT_TRUE(frame.endMarker);
    // 10 MHz at -20 dBm: nearest point 4378 (10.0005 MHz).
    EXPECT_EQ(frame.levels[4378], -2000);
    EXPECT_EQ(*std::max_element(frame.levels.begin(), frame.levels.end()), -2000);
    EXPECT_EQ(frame.levels[0], -9000);
    EXPECT_EQ(bytes.mid(first + frameSize, 2), kFrameStart) << "one frame after another";
    const TraceFrame second = readFrame(bytes, first + frameSize, points);
    EXPECT_EQ(second.number, frame.number + 1);
    EXPECT_EQ(second.levels, frame.levels);

    // A new block takes effect on the next frame; its reply comes between two frames.
    instruct("analyzer battery 1234");
    ASSERT_TRUE(port.write("#SAFD 9e6;11e6;A;0.001;6;20;OFF;ON;OFF*"));
    // Frames of the old size are still on their way, so three of them are enough to reach past the
    // reply and the first new frame.
    bytes = port.readAtLeast(3 * frameSize, 5000);
    // The reply is searched for because the number of old frames before it is not fixed. It is 8
    // bytes long, so the new frame starts at reply + 8.
    const qsizetype reply = bytes.indexOf("AFD=OK\r\n");
    ASSERT_GE(reply, 0);
    ASSERT_EQ(bytes.mid(reply + 8, 2), kFrameStart) << "right after the reply, a new frame";
    const TraceFrame changed = readFrame(bytes, reply + 8, 81); // 9 to 11 MHz in 25 kHz steps
    EXPECT_EQ(changed.attenuationDb, 20);
    EXPECT_EQ(changed.batteryCentis, 1234);
    EXPECT_TRUE(changed.endMarker);
    // 10 MHz is (10 - 9) / 0.025 = 40 steps above the new start.
    EXPECT_EQ(changed.levels[40], -2000);

    ASSERT_TRUE(port.write("#&SAO*"));
    EXPECT_TRUE(port.readUntil("TQ&SAO=OK\r\n", 3000).endsWith("TQ&SAO=OK\r\n"));
    EXPECT_EQ(port.readFor(300), QByteArray()) << "the stop ends the stream";

    // A test can make the receiver report other parameters; the frames still follow.
    instruct("reply SANR #TQ&ANR=OK*\\r\\n#TQ&ANH 1;2;3");
    ASSERT_TRUE(port.write("#SANR*"));
    // The two forced lines take 28 bytes with their CR LF, and the start marker of the first frame
    // makes 30. The escapes in the instruction arrive as real line ends.
    bytes = port.readAtLeast(30 + frameSize, 3000);
    EXPECT_TRUE(bytes.startsWith("#TQ&ANR=OK*\r\n#TQ&ANH 1;2;3\r\n\xFE\x3F"));
    ASSERT_TRUE(port.write("#&SAO*"));
}

TEST_F(RxSimAnalyzer, Tq60HasNoPreselectorAndMarksOverRangeLevels) {
    startWith("TQ60");
    // One peak on each side of 0 dBm, the limit at 10 dB of attenuation. From 9.9 MHz in 25 kHz
    // steps they fall on points 4 and 404.
    instruct("analyzer peaks 10:5 20:-0.5");
    EXPECT_EQ(ask("#SAFD 9.9e6;20.1e6;R;0.5;6;-1;ON;ON;OFF*"), "AFD=OK\r\n");
    ASSERT_TRUE(port.write("#SANR*"));
    // The second switch was sent as ON but is reported as "***", the mark for a preselector this
    // model lacks.
    const QByteArray line = "#TQ&ANR=OK*\r\n#TQ&ANH 9900000;20100000;25000;4;0.5;6;100 kHz;10;"
                            "R;-1;ON;***;OFF;0;409\r\n";
    QByteArray bytes = port.readAtLeast(line.size() + 10 + 2 * 409 + 2, 3000);
    ASSERT_TRUE(bytes.startsWith(line)) << bytes.left(120).constData();
    const TraceFrame frame = readFrame(bytes, line.size(), 409);
    // Above (attenuation - 10) dBm the level leaves the normal range by 16383.
    EXPECT_EQ(frame.levels[4], 500 + 16383);
    EXPECT_EQ(frame.levels[404], -50) << "below 0 dBm with 10 dB: normal";

    instruct("analyzer attenuation 0");
    ASSERT_TRUE(port.write("#SANR*"));
    // The earlier stream was not stopped, so old frames come before the new set-up line. The line
    // is found by its tail, which leaves out the attenuation that has changed.
    bytes = port.readFor(300);
    const QByteArray again = "R;-1;ON;***;OFF;0;409\r\n";
    const qsizetype newFrame = bytes.indexOf(again) + again.size();
    // Without a match indexOf gives -1 and newFrame is one less than the tail's length, so this
    // also catches a missing line.
    ASSERT_GT(newFrame, again.size()) << "the set-up answered again";
    // With 0 dB the limit drops to -10 dBm and -0.5 dBm is now over it. The offset follows the
    // level's sign: -50 becomes -16433, while +500 became 16883.
    EXPECT_EQ(readFrame(bytes, newFrame, 409).levels[404], -50 - 16383);

    // The base family sends every level as it is.
    startWith("VR41");
    instruct("analyzer peaks 10:5");
    EXPECT_EQ(ask("#SAFF9900e3,10100e3*"), "AFF=OK\r\n");
    EXPECT_EQ(ask("#SRBW1*"), "RBW=OK\r\n");
    // Three points at 9.9, 10.0 and 10.1 MHz; the middle one carries the peak of 5 dBm without an
    // offset.
    EXPECT_EQ(readLevels(sweepBytes(3), kHeader, 3)[1], 500);
}

TEST_F(RxSimAnalyzer, RefusedSettingsKeepTheOldOnes) {
    startWith("TQ70");
    const struct {
        // The text between "#SAFD " and the asterisk, nine fields in all. A number may have an
        // exponent of its own before the e6: 1E-05e6 is 0.00001 MHz, or 10 Hz.
        const char* block;
        // The code tells what was refused: 1 the number of fields, 2 the frequencies, 3 the hold
        // time, 4 too many points for the range, 5 a value that is not among the permitted ones.
        const char* reply;
    } cases[] = {
        {"150000000;1000000000;5", "AFD=ERR 1"},
        {"0.15e6;30e6;P;0.001;25;-1;OFF;ON", "AFD=ERR 1"},
        {"30e6;0.15e6;P;0.001;25;-1;OFF;ON;OFF", "AFD=ERR 2"},
        {"0.15e6;6001e6;P;0.001;25;-1;OFF;ON;OFF", "AFD=ERR 2"},
        {"1E-06e6;30e6;P;0.001;25;-1;OFF;ON;OFF", "AFD=ERR 2"},
        {"1E-05e6;30.1e6;A;0;6;-1;OFF;OFF;OFF", "AFD=ERR 3"}, // below 0.1 ms
        {"0.15e6;30e6;P;121;25;-1;OFF;ON;OFF", "AFD=ERR 3"},
        {"0.15e6;6000e6;P;0.001;22;-1;OFF;ON;OFF", "AFD=ERR 4"}, // 10 Hz over 6 GHz
        {"0.15e6;30e6;X;0.001;25;-1;OFF;ON;OFF", "AFD=ERR 5"},
        {"0.15e6;30e6;P;0.001;27;-1;OFF;ON;OFF", "AFD=ERR 5"},
        {"0.15e6;30e6;P;0.001;25;13;OFF;ON;OFF", "AFD=ERR 5"},
        {"0.15e6;30e6;P;0.001;25;60;OFF;ON;OFF", "AFD=ERR 5"},
        {"0.15e6;30e6;P;0.001;25;-1;OFF;MAYBE;OFF", "AFD=ERR 5"},
        // Accepted: the low-noise preamplifier of the TQ70, hold times at their limits, a
        // blank before the asterisk, 10 Hz as the TQ70's lowest start.
        {"1E-05e6;30.1e6;A;0.0001;6;55;LN;OFF;OFF", "AFD=OK"},
        {"150e3;30000e3;R;120;6;0;ON;OFF;ON ", "AFD=OK"},
    };
    // The order of the cases matters: the check after the loop expects the settings of the last
    // one.
    for (const auto& c : cases) {
        EXPECT_EQ(ask("#SAFD " + QByteArray(c.block) + "*"), QByteArray(c.reply) + "\r\n")
            << c.block;
    }
    // The accepted block spans 29.85 MHz / 25 kHz = 1194 steps, so 1195 points. The accepted block
    // before it had detector A and 55 dB, which would show here had it not been replaced.
    ASSERT_TRUE(port.write("#SANR*"));
    EXPECT_TRUE(port.readUntil(";1195\r\n", 3000)
                    .contains("#TQ&ANH 150000;30000000;25000;4;120;6;100 kHz;0;R;0;ON;OFF;ON;0;"
                              "1195\r\n"))
        << "the last accepted block stands";
    ASSERT_TRUE(port.write("#&SAO*"));
    EXPECT_TRUE(port.readUntil("TQ&SAO=OK\r\n", 3000).endsWith("TQ&SAO=OK\r\n"));

    instruct("model TQ60");
    EXPECT_EQ(ask("#SAFD 5e3;30e6;P;0.001;6;-1;OFF;OFF;OFF*"), "AFD=ERR 2\r\n")
        << "the TQ60 starts at 9 kHz";
    // LN and 55 dB were both accepted from the TQ70 above, so these refusals belong to the model
    // and not to the syntax.
    EXPECT_EQ(ask("#SAFD 0.15e6;30e6;P;0.001;6;-1;LN;OFF;OFF*"), "AFD=ERR 5\r\n");
    EXPECT_EQ(ask("#SAFD 0.15e6;30e6;P;0.001;6;55;OFF;OFF;OFF*"), "AFD=ERR 5\r\n")
        << "the TQ60 attenuates up to 50 dB";

    instruct("model VR41");
    // The base family answers a refusal with a bare ERR, without the number the newer receivers
    // add.
    EXPECT_EQ(ask("#SAFF30000e3,1000e3*"), "AFF=ERR\r\n") << "stop below start";
    EXPECT_EQ(ask("#SAFF30000,1000000e3*"), "AFF=ERR\r\n") << "kHz with e3 only";
    EXPECT_EQ(ask("#SAFF9e3,30000e3*"), "AFF=OK\r\n");
}

TEST_F(RxSimAnalyzer, BadInstructionsAreRefused) {
    for (const char* instruction : {"analyzer",
                                    "analyzer pace slow",
                                    "analyzer floor",
                                    "analyzer floor -x",
                                    "analyzer peaks",
                                    "analyzer peaks 10",
                                    "analyzer peaks 10:-20 x:3",
                                    "analyzer peaks 0:-3",
                                    "analyzer peaks 10:-200",
                                    "analyzer attenuation",
                                    "analyzer attenuation auto",
                                    "analyzer battery x",
                                    "analyzer vary",
                                    "analyzer vary x",
                                    "analyzer vary 21",
                                    "stream",
                                    "stream cut",
                                    "stream cut -1",
                                    "stream noend 5",
                                    "stream stall 10 times 0",
                                    "stream nostart times",
                                    "stream sometimes"}) {
        EXPECT_TRUE(sim.send(instruction).startsWith("error")) << instruction;
    }
    // No sweep has been requested yet. The whole sweeps that follow also show that none of the
    // refused stream instructions left a fault behind.
    EXPECT_EQ(sim.send("analyzer count").toStdString(), "analyzer sweeps=0 frames=0 doubled=0");
    instruct("analyzer peaks none");
    instruct("analyzer floor -70.5");
    EXPECT_EQ(ask("#SAFF9900e3,10100e3*"), "AFF=OK\r\n");
    EXPECT_EQ(ask("#SRBW1*"), "RBW=OK\r\n");
    // Without peaks each point shows the floor, -70.5 dBm, in hundredths.
    EXPECT_EQ(readLevels(sweepBytes(3), kHeader, 3), (QList<int>{-7050, -7050, -7050}));
    instruct("analyzer peaks default");
    EXPECT_EQ(readLevels(sweepBytes(3), kHeader, 3)[1], -2000);
    EXPECT_EQ(sim.send("analyzer count").toStdString(), "analyzer sweeps=2 frames=0 doubled=0");
}

TEST_F(RxSimAnalyzer, VaryRaisesThePeaksBySweepNumberAndCountsRequestsDuringASweep) {
    instruct("analyzer peaks 10.15:-20");
    instruct("analyzer vary 1.5");
    EXPECT_EQ(ask("#SAFF150e3,30000e3*"), "AFF=OK\r\n");
    EXPECT_EQ(ask("#SRBW1*"), "RBW=OK\r\n"); // 299 points, the peak at point 100
    // Sweep n shows the peak 1.5 dB * (n mod 10) above -20 dBm; its skirt moves with it.
    for (int n = 1; n <= 11; ++n) {
        const QList<int> levels = readLevels(sweepBytes(299), kHeader, 299);
        // 1.5 dB is 150 hundredths. Sweep 9 is raised by 1350, sweep 10 by nothing and sweep 11 by
        // 150 again, so eleven sweeps cover the wrap-around.
        const int shift = 150 * (n % 10);
        EXPECT_EQ(levels[100], -2000 + shift) << "sweep " << n;
        EXPECT_EQ(levels[99], -2133 + shift) << "sweep " << n;
        EXPECT_EQ(levels[0], -9000) << "the floor stays";
    }
    EXPECT_EQ(sim.send("analyzer count").toStdString(), "analyzer sweeps=11 frames=0 doubled=0")
        << "each request came after its sweep had been read";

    // At the line rate the sweep takes some 55 ms: a second request meanwhile is a double one.
    instruct("analyzer vary 0");
    ASSERT_TRUE(port.write("#SAGO*"));
    // The header and ten levels prove that the first sweep has begun; the second request must
    // arrive before its remaining levels are out.
    port.readAtLeast(kHeader + 20, 5000);
    ASSERT_TRUE(port.write("#SAGO*"));
    // The first sweep ends where it stood; the second comes whole.
    const QByteArray rest = port.readFor(500);
    ASSERT_GE(rest.size(), kHeader + 2 * 299);
    // How much of the first sweep is left over is not known, so the second one is read from the
    // end of the bytes.
    EXPECT_EQ(readLevels(rest.right(2 * 299), 0, 299)[100], -2000);
    // Eleven sweeps from the loop and two here; the one broken off counts too.
    EXPECT_EQ(sim.send("analyzer count").toStdString(), "analyzer sweeps=13 frames=0 doubled=1");
}

TEST_F(RxSimAnalyzer, FrameCutShortOrWithoutItsEndMarker) {
    startWith("TQ70");
    instruct("analyzer pace fast");
    EXPECT_EQ(ask("#SAFD 9e6;11e6;A;0.001;6;-1;OFF;ON;OFF*"), "AFD=OK\r\n"); // 81 points
    const QByteArray lineEnd = ";0;81\r\n";
    const qsizetype frameSize = 10 + 2 * 81 + 2;
    const struct {
        const char* instruction;
        long long levelsSent; ///< levels of the spoiled frame before the next frame starts
    } cases[] = {
        {"stream cut 30", 30},
        {"stream noend", 81},
        {"stream cut 0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instruction);
        // The fault spoils one frame only, so each case gives its instruction again before the
        // request.
        instruct(c.instruction);
        ASSERT_TRUE(port.write("#SANR*"));
        // This read can run past the line into the frames, which is why the next one subtracts
        // what is already there.
        QByteArray bytes = port.readUntil(lineEnd, 3000);
        const qsizetype first = bytes.indexOf(lineEnd) + lineEnd.size();
        bytes +=
            port.readAtLeast(first + 10 + 2 * c.levelsSent + 2 * frameSize - bytes.size(), 3000);
        ASSERT_EQ(bytes.mid(first, 2), kFrameStart);
        // The spoiled frame is its head and the levels sent: with "cut 30" the next starts 70
        // bytes on, with "cut 0" 10 bytes on, and with "noend" 172, two short of a full frame.
        const qsizetype next = first + 10 + 2 * c.levelsSent;
        EXPECT_EQ(bytes.mid(next, 2), kFrameStart) << "the next frame at once, no end marker";
        const TraceFrame normal = readFrame(bytes, next, 81);
        EXPECT_TRUE(normal.endMarker);
        EXPECT_EQ(normal.levels[40], -2000);
        EXPECT_EQ(bytes.mid(next + frameSize, 2), kFrameStart) << "and normal frames after it";
        ASSERT_TRUE(port.write("#&SAO*"));
        // Waiting for the reply to the stop also takes the last frames off the port, so that the
        // next case starts with its own set-up line.
        port.readUntil("TQ&SAO=OK\r\n", 3000);
    }
}

TEST_F(RxSimAnalyzer, SilenceMidSweepLastsUntilTheNextRequest) {
    EXPECT_EQ(ask("#SRBW3*"), "RBW=OK\r\n"); // 2986 points
    instruct("analyzer pace fast");
    instruct("stream stall 50");
    // The full size never comes, so the read runs into its 500 ms and returns the header and 50
    // levels, 148 bytes.
    EXPECT_EQ(sweepBytes(2986, 500).size(), kHeader + 2 * 50);
    EXPECT_EQ(port.readFor(300), QByteArray());
    EXPECT_EQ(sweepBytes(2986).size(), kHeader + 2 * 2986) << "the next sweep is whole";

    startWith("TQ70");
    instruct("analyzer pace fast");
    EXPECT_EQ(ask("#SAFD 9e6;11e6;A;0.001;6;-1;OFF;ON;OFF*"), "AFD=OK\r\n");
    instruct("stream stall 20");
    ASSERT_TRUE(port.write("#SANR*"));
    const QByteArray bytes = port.readFor(400);
    // The end of the set-up line is 7 bytes long, so a missing line gives 6 here and the check
    // below fails.
    const qsizetype frame = bytes.indexOf(";0;81\r\n") + 7;
    ASSERT_GT(frame, 7) << bytes.left(120).constData();
    EXPECT_EQ(bytes.mid(frame, 2), kFrameStart);
    EXPECT_EQ(bytes.size() - frame, 10 + 2 * 20)
        << "the frame stops after 20 levels, and nothing more comes";
    const QByteArray line = bytes.left(frame);
    ASSERT_TRUE(port.write("#SANR*"));
    // No stop is sent in between: the new request alone ends the silence, and the same set-up line
    // comes again before the frames.
    const QByteArray again = port.readAtLeast(line.size() + 3 * (10 + 2 * 81 + 2), 3000);
    EXPECT_TRUE(again.startsWith(line));
    EXPECT_EQ(again.mid(line.size(), 2), kFrameStart) << "a new request streams again";
}

TEST_F(RxSimAnalyzer, SilenceOnTheRequest) {
    instruct("stream nostart times 2");
    // Both requests are swallowed whole, without even a header; the third, after the count of 2 is
    // used up, is answered.
    for (int request = 0; request < 2; ++request) {
        ASSERT_TRUE(port.write("#SAGO*"));
        EXPECT_EQ(port.readFor(300), QByteArray()) << "request " << request;
    }
    ASSERT_TRUE(port.write("#SAGO*"));
    EXPECT_TRUE(port.readAtLeast(kHeader, 3000).startsWith("AGO=OK\r\n"));
    ASSERT_TRUE(port.write("#SSTP*"));
    // The swallowed requests are counted as received: the fault suppresses the answer, not the
    // reading of the command.
    EXPECT_EQ(sim.receivedCommands().count("#SAGO*"), 3);

    startWith("TQ70");
    // Without "times" the fault holds for a single request, as the answer to the second one shows.
    instruct("stream nostart");
    ASSERT_TRUE(port.write("#SANR*"));
    EXPECT_EQ(port.readFor(300), QByteArray()) << "no acknowledgement, no frames";
    ASSERT_TRUE(port.write("#SANR*"));
    EXPECT_TRUE(port.readUntil("\r\n#TQ&ANH", 3000).startsWith("#TQ&ANR=OK*"));
    ASSERT_TRUE(port.write("#&SAO*"));
    // The stream must have ended before the next part, or its frames would break the silence
    // expected there.
    port.readUntil("TQ&SAO=OK\r\n", 3000);

    // A silent receiver streams nothing either.
    instruct("fault silence times 1");
    ASSERT_TRUE(port.write("#SANR*"));
    EXPECT_EQ(port.readFor(300), QByteArray());
    ASSERT_TRUE(port.write("#SANR*"));
    EXPECT_TRUE(port.readUntil("\r\n#TQ&ANH", 3000).startsWith("#TQ&ANR=OK*"));
}

} // namespace
} // namespace rxsim::testing
