// The stored-sweep memory: the two lists, the transfers of a VR41UT sweep and of a TQ70
// measure byte for byte, the sweeps made from the spectrum, and the transfer faults.

#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace rxsim::testing {
namespace {

// Byte i is i * 7 + seed modulo 256, so seed 1 gives 1, 8, 15 and so on. As 7 is odd, 256
// consecutive bytes all differ, and a lost, doubled or shifted byte breaks a comparison.
QByteArray Pattern(qsizetype size, int seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

/// FSF data of `bands` bands and the detector word at the head, the rest a pattern.
QByteArray FsfData(int bands, int16_t word, qsizetype size) {
    // The pattern goes in first because the two words overwrite bytes 8 to 11 of it; size must
    // therefore be at least 12.
    QByteArray data = Pattern(size, 3);
    qToLittleEndian<uint16_t>(uint16_t(bands), data.data() + 8);
    qToLittleEndian<int16_t>(word, data.data() + 10);
    return data;
}

class RxSimStoredSweepsTest : public RxSimFixture {
protected:
    // Writes one input file and returns its path for an instruction. The local QFile closes on
    // return, so the bytes are flushed before the emulator is told to read them. A name used twice
    // is truncated and written anew.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }
    /// A binary reply: everything that comes within a settling time.
    QByteArray transfer(QByteArrayView command, qsizetype expected) {
        // The expected size is a minimum to wait for, not a limit: the further 60 ms of reading
        // pick up surplus bytes, so a reply that is too long fails the comparison as well as one
        // that is too short.
        EXPECT_TRUE(port.write(command));
        QByteArray bytes = port.readAtLeast(expected, 3000);
        return bytes + port.readFor(60);
    }

    // GoogleTest builds a new fixture object for each test, so names such as "a.fss" can recur
    // between tests without meeting an older file.
    QTemporaryDir dir;
};

TEST_F(RxSimStoredSweepsTest, WithoutAMemoryTheListsAreNotAvailable) {
    EXPECT_EQ(ask("#?FSA*"), QByteArray("FSA=N/A\r\n"));
    EXPECT_EQ(ask("#?Q7M*"), QByteArray("Q7M=SERR\r\n"));
    // An empty memory answers differently from an absent one: "clear" gives lists without entries,
    // while "off" brings the N/A reply back.
    instruct("stored clear");
    EXPECT_EQ(ask("#?FSA*"), QByteArray("FSA=00:\r\n"));
    EXPECT_EQ(ask("#?Q7M*"), QByteArray("Q7M=-1,;\r\n"));
    instruct("stored off");
    EXPECT_EQ(ask("#?FSA*"), QByteArray("FSA=N/A\r\n"));
}

TEST_F(RxSimStoredSweepsTest, AVr41SweepIsListedAndTransferredAsGiven) {
    const QByteArray fss = Pattern(6512, 1);
    const QByteArray fsf = FsfData(2, 9, 3000);
    const QByteArray smart = FsfData(7, 0x0300, 1100);
    const QString fssPath = file("a.fss", fss);
    instruct("stored vr41 " + fssPath + " " + file("a.fsf", fsf));
    instruct("stored vr41 " + fssPath + " " + file("b.fsf", smart));
    // The entries pair 2 bands with 3 (binary 11) and 7 bands with 31 (binary 11111, five bits and
    // not seven). The detector word 9 is listed as it is, 0x0300 as 3, its high byte.
    EXPECT_EQ(ask("#?FSA*"), QByteArray("FSA=02:3,9;31,3;\r\n"));
    EXPECT_EQ(sim.send("stored count"), "stored vr41=2 tq70=0");

    EXPECT_EQ(transfer("#?FSS 1*", 6512), fss);
    QByteArray count(4, '\0');
    // The FSF reply puts a four-byte little-endian count before the data. The count leaves itself
    // out: 3000 is announced and 3004 bytes arrive. The FSS reply above has no such head.
    qToLittleEndian<uint32_t>(3000, count.data());
    EXPECT_EQ(transfer("#?FSF 1*", 3004), count + fsf);
    // A number with nothing stored under it gets no reply.
    ASSERT_TRUE(port.write("#?FSF 3*"));
    EXPECT_EQ(port.readFor(200), QByteArray());
    // Files that are no sweep are refused.
    EXPECT_TRUE(sim.send("stored vr41 " + file("short", Pattern(100, 0)) + " " + fssPath)
                    .startsWith("error"));
}

TEST_F(RxSimStoredSweepsTest, ATq70MeasureIsListedAndTransferredAsGiven) {
    const QByteArray q7s = Pattern(4096, 5);
    const QByteArray q7d = Pattern(5000, 9);
    // The name is the rest of the instruction after the second path, so it may contain spaces.
    instruct("stored tq70 17 " + file("m.q7s", q7s) + " " + file("m.q7d", q7d) + " Hall 3 scan");
    instruct("stored tq70 4 " + file("m.q7s", q7s) + " " + file("n.q7d", q7d.left(8)) + " B");
    // Entries stand in the order they were stored, 17 before 4, and the transfers below ask by
    // that number, not by position in the list.
    EXPECT_EQ(ask("#?Q7M*"), QByteArray("Q7M=17,Hall 3 scan;4,B;\r\n"));
    EXPECT_EQ(transfer("#?Q7S 17*", 4096), q7s);
    EXPECT_EQ(transfer("#?Q7D 17*", 5000), q7d);
    EXPECT_EQ(transfer("#?Q7D 4*", 8), q7d.left(8));
}

TEST_F(RxSimStoredSweepsTest, ASweepFromTheSpectrumReadsThePeaksThroughTheStep) {
    instruct("analyzer peaks 10:-20");
    // A band is given as start:stop:step:detector word, in Hz. Both bands have three points; 10
    // MHz is the middle point of the first.
    instruct("stored vr41 spectrum 9000000:11000000:1000000:9 30000000:32000000:1000000:1");
    EXPECT_EQ(ask("#?FSA*"), QByteArray("FSA=01:3,9;\r\n"));
    const QByteArray fss = transfer("#?FSS 1*", 6512);
    ASSERT_EQ(fss.size(), 6512);
    EXPECT_EQ(qFromLittleEndian<int16_t>(fss.constData() + 16), 10);
    float hold = 0;
    const quint32 bits = qFromLittleEndian<quint32>(fss.constData() + 400);
    std::memcpy(&hold, &bits, sizeof hold);
    EXPECT_EQ(hold, 0.0125f);

    // The 4 count bytes, 1024 bytes ahead of the levels, then 3 points of 4 bytes for each band.
    // Band 1 takes as much room as band 0 although it has one detector.
    const QByteArray reply = transfer("#?FSF 1*", 4 + 1024 + 12 + 12);
    ASSERT_EQ(reply.size(), 4 + 1024 + 24);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(reply.constData()), 1048u);
    const QByteArray data = reply.mid(4);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(data.constData() + 8), 2);
    // Band 1 begins where band 0 ends: words 512 + 6.
    EXPECT_EQ(qFromLittleEndian<int32_t>(data.constData() + 512 + 12), 512);
    // The band records lie 32 bytes apart, at 512 and 544, and count in 16-bit words: 3 points of
    // 2 words make the length 6. Start word 512 is byte 1024 and start word 518 is byte 1036,
    // where the levels are read below.
    EXPECT_EQ(qFromLittleEndian<int32_t>(data.constData() + 512 + 16), 6);
    EXPECT_EQ(qFromLittleEndian<int32_t>(data.constData() + 544 + 12), 518);
    // 10 MHz, the peak itself, and its second detector 1 dB below; band 1 has no second one.
    EXPECT_EQ(qFromLittleEndian<int16_t>(data.constData() + 1024 + 4), -2000);
    // Levels are hundredths of a dB, so -20 dBm reads -2000. The 9 MHz point fills bytes 1024 to
    // 1027, which puts the two detectors of 10 MHz at 1028 and 1030.
    EXPECT_EQ(qFromLittleEndian<int16_t>(data.constData() + 1024 + 6), -2100);
    // -20000 fills the place of the detector that band 1 lacks; the first detector at 30 MHz reads
    // the -90 dBm floor.
    EXPECT_EQ(qFromLittleEndian<int16_t>(data.constData() + 1036 + 2), -20000);
    EXPECT_EQ(qFromLittleEndian<int16_t>(data.constData() + 1036), -9000);
}

TEST_F(RxSimStoredSweepsTest, TheTransferFaultsSpoilTheBytes) {
    const QByteArray fss = Pattern(6512, 1);
    const QByteArray fsf = FsfData(1, 1, 2048);
    const QByteArray q7d = Pattern(3000, 2);
    instruct("stored vr41 " + file("a.fss", fss) + " " + file("a.fsf", fsf));
    instruct("stored tq70 1 " + file("m.q7s", Pattern(4096, 4)) + " " + file("m.q7d", q7d) + " M");
    QByteArray count(4, '\0');
    qToLittleEndian<uint32_t>(2048, count.data());
    QByteArray announced(4, '\0');
    qToLittleEndian<uint32_t>(9999, announced.data());
    // The order matters: a later fault for a transfer replaces the earlier one. "fsf count 9999"
    // sends a full head again after "head 3", and "fsf whole" has to follow it to show the true
    // count restored.
    const struct {
        const char* fault;
        const char* command;
        QByteArray expected;
    } cases[] = {
        {"fss short 100", "#?FSS 1*", fss.left(100)},
        {"fss error", "#?FSS 1*", "Error"},
        {"fsf head 3", "#?FSF 1*", count.left(3)},
        {"fsf count 9999", "#?FSF 1*", announced + fsf},
        {"fsf whole", "#?FSF 1*", count + fsf},
        {"q7s short 10", "#?Q7S 1*", Pattern(4096, 4).left(10)},
        {"q7s error", "#?Q7S 1*", "Error"},
        {"q7d extra 5", "#?Q7D 1*", q7d + QByteArray(5, '\0')},
        {"q7d short 7", "#?Q7D 1*", q7d.left(7)},
    };
    for (const auto& c : cases) {
        instruct(QStringLiteral("stored fault ") + c.fault);
        EXPECT_EQ(transfer(c.command, c.expected.size()), c.expected) << c.fault;
    }
    EXPECT_TRUE(sim.send("stored fault fss long 3").startsWith("error"));
}

TEST_F(RxSimStoredSweepsTest, APauseHoldsTheRestOfTheData) {
    const QByteArray q7d = Pattern(3000, 2);
    instruct("stored tq70 1 " + file("m.q7s", Pattern(4096, 4)) + " " + file("m.q7d", q7d) + " M");
    // The transfer stops after 2000 bytes for 400 ms. The 200 ms of silence checked below fit
    // inside that pause.
    instruct("stored fault q7d pause 2000 400");
    ASSERT_TRUE(port.write("#?Q7D 1*"));
    QElapsedTimer clock;
    clock.start();
    const QByteArray before = port.readAtLeast(2000, 3000);
    EXPECT_EQ(before, q7d.left(2000));
    EXPECT_EQ(port.readFor(200), QByteArray());
    const QByteArray after = port.readAtLeast(1000, 3000);
    // The clock started before the first 2000 bytes were read, so the time includes their transfer
    // and cannot come out shorter than the pause itself.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_EQ(after, q7d.mid(2000));
}

} // namespace
} // namespace rxsim::testing
