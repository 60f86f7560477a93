// The click report rxsim sends for "#?CKR*" and "#?CKB*", over a real pseudo-terminal: its
// forms and bytes as the record layout places them, the line rate, and the faults that spoil it.
#include "tools/rxsim/tests/rxsim_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace rxsim::testing {
namespace {

constexpr qsizetype Record = 1260;
constexpr qsizetype OldRecord = 780;

int u16(const QByteArray& b, qsizetype at) {
    return int(uint8_t(b[at])) | int(uint8_t(b[at + 1])) << 8;
}

int s16(const QByteArray& b, qsizetype at) {
    return int(int16_t(uint16_t(u16(b, at))));
}

long s32(const QByteArray& b, qsizetype at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + i]);
    return long(int32_t(v));
}

float f32(const QByteArray& b, qsizetype at) {
    uint32_t v = uint32_t(s32(b, at));
    float f = 0;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

class RxSimClickDump : public RxSimFixture {
protected:
    /// The dump: what arrives until the line has been quiet for 300 ms.
    QByteArray dump(QByteArrayView query) {
        EXPECT_TRUE(port.write(query));
        QByteArray bytes = port.readFor(1000);
        for (int round = 0; round < 100; ++round) {
            const QByteArray more = port.readFor(300);
            if (more.isEmpty())
                break;
            bytes += more;
        }
        return bytes;
    }
};

TEST_F(RxSimClickDump, AVR41AnswersTheShortQueryWithTenMiddleRecordsAtTheLineRate) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(port.write("#?CKR*"));
    const QByteArray bytes = port.readAtLeast(12600, 5000);
    const qint64 ms = timer.elapsed();
    ASSERT_EQ(bytes.size(), 12600);
    // 12,600 bytes at 11,520 a second: no reply line, no faster than the line.
    EXPECT_GE(ms, 1000);
    EXPECT_TRUE(port.readFor(200).isEmpty());

    // Record 0: the Lq record at 150 kHz, the layout's fields at their offsets.
    EXPECT_EQ(u16(bytes, 0), 0x1234);
    EXPECT_EQ(s16(bytes, 6), 1);   // ClickTotali: one click
    EXPECT_EQ(s16(bytes, 16), -3); // EccezioniE4
    EXPECT_EQ(s16(bytes, 22), 60);
    EXPECT_EQ(u16(bytes, 24), 0x0400);
    EXPECT_FLOAT_EQ(f32(bytes, 28), 0.5f);
    EXPECT_FLOAT_EQ(f32(bytes, 32), 150000.0f);
    EXPECT_FLOAT_EQ(f32(bytes, 36), 40.5f);
    EXPECT_FLOAT_EQ(f32(bytes, 40), 2.5f);
    EXPECT_EQ(u16(bytes, 44), 0x1000);
    EXPECT_EQ(s32(bytes, 48), 48); // the middle form's value at 48
    EXPECT_EQ(s32(bytes, 52), 52);
    // Record 7 is the worst line; its first click carries no time in this form.
    EXPECT_EQ(s16(bytes, 7 * Record + 2), 1);
    EXPECT_EQ(s32(bytes, 7 * Record + 60), 0);
    EXPECT_EQ(s16(bytes, 7 * Record + 64), 3);
    EXPECT_EQ(s16(bytes, 7 * Record + 66), 101);
    EXPECT_EQ(s16(bytes, 7 * Record + 68), 150);
    // Record 9's fourth click is out of range, its fifth has no level; the eleventh is none.
    EXPECT_EQ(s16(bytes, 9 * Record + 60 + 3 * 10 + 8), 0x7FFF);
    EXPECT_EQ(s16(bytes, 9 * Record + 60 + 4 * 10 + 8), -1);
    EXPECT_EQ(s16(bytes, 9 * Record + 60 + 10 * 10 + 6), 0);
}

TEST_F(RxSimClickDump, AnOlderFirmwareGetsTheOldFormAndTheIdentityReportsIt) {
    instruct("click firmware 2.05");
    EXPECT_EQ(ask("#?IDN*"), "IDN=VR41-FW - 2.05 Rel. 14/03/2016\r\n");
    instruct("analyzer pace fast");
    const QByteArray bytes = dump("#?CKR*");
    ASSERT_EQ(bytes.size(), 7800);
    // Record 1, entries of three 16-bit fields after the 60-byte head.
    EXPECT_EQ(u16(bytes, OldRecord), 0x1234);
    EXPECT_FLOAT_EQ(f32(bytes, OldRecord + 32), 150000.0f);
    EXPECT_EQ(s16(bytes, OldRecord + 60), 3);
    EXPECT_EQ(s16(bytes, OldRecord + 62), 101);
    EXPECT_EQ(s16(bytes, OldRecord + 64), 150);
    EXPECT_EQ(s16(bytes, OldRecord + 66), 5);
    EXPECT_EQ(s16(bytes, OldRecord + 68), 201);

    instruct("click firmware default");
    EXPECT_EQ(ask("#?IDN*"), "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n");
}

TEST_F(RxSimClickDump, TheLongQueryGetsSixteenRecordsTheLastFourErased) {
    instruct("analyzer pace fast");
    const QByteArray bytes = dump("#?CKB*");
    ASSERT_EQ(bytes.size(), 20160);
    EXPECT_EQ(s16(bytes, 48), 0);  // ModoLq
    EXPECT_EQ(s16(bytes, 50), 50); // Riservato50
    // Click times in tenths: 10 (j + 1) + r.
    EXPECT_EQ(s32(bytes, 3 * Record + 60), 13);
    EXPECT_EQ(s32(bytes, 3 * Record + 70), 23);
    EXPECT_FLOAT_EQ(f32(bytes, 10 * Record + 32), 1.4e6f);
    EXPECT_FLOAT_EQ(f32(bytes, 11 * Record + 32), 30e6f);
    EXPECT_EQ(bytes.mid(12 * Record), QByteArray(4 * Record, char(0xFF)));
}

TEST_F(RxSimClickDump, TestsSetRecordsFieldsClicksAndEntries) {
    instruct("analyzer pace fast");
    instruct("click records 0-9");
    instruct("click field 3 FlagEsito 2048");
    instruct("click field 6 FrequenzaHz 0");
    instruct("click clicks 5 0");
    instruct("click entry 1 2 700 9 2500 -200");
    const QByteArray bytes = dump("#?CKB*");
    ASSERT_EQ(bytes.size(), 20160);
    EXPECT_EQ(uint8_t(bytes[12600]), 0xFF); // the eleventh record erased: a ten-record dump
    EXPECT_EQ(u16(bytes, 3 * Record + 24), 0x0800);
    EXPECT_FLOAT_EQ(f32(bytes, 6 * Record + 32), 0.0f);
    EXPECT_EQ(s16(bytes, 5 * Record + 6), 0);
    EXPECT_EQ(s16(bytes, 5 * Record + 66), 0);
    // Record 1 keeps its two clicks and gains a third at entry 2.
    EXPECT_EQ(s16(bytes, Record + 6), 2);
    EXPECT_EQ(s32(bytes, Record + 80), 700);
    EXPECT_EQ(s16(bytes, Record + 84), 9);
    EXPECT_EQ(s16(bytes, Record + 86), 2500);
    EXPECT_EQ(s16(bytes, Record + 88), -200);

    instruct("click form old");
    EXPECT_EQ(dump("#?CKB*").size(), 7800);
    instruct("click reset");
    EXPECT_EQ(dump("#?CKR*").size(), 12600);
}

TEST_F(RxSimClickDump, FaultsCutSilenceResizeChunkAndNeverEnd) {
    instruct("analyzer pace fast");
    instruct("click cut 100");
    EXPECT_EQ(dump("#?CKR*").size(), 100);
    instruct("click cut none");
    instruct("click silent on");
    EXPECT_TRUE(dump("#?CKR*").isEmpty());
    instruct("click silent off");
    instruct("click size 13000");
    const QByteArray larger = dump("#?CKR*");
    ASSERT_EQ(larger.size(), 13000);
    EXPECT_EQ(larger.mid(12600), QByteArray(400, char(0xFF)));
    instruct("click size asked");

    // Chunked: 2,000 bytes every 300 ms.
    instruct("click chunk 2000 300");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(port.write("#?CKR*"));
    EXPECT_EQ(port.readAtLeast(12600, 5000).size(), 12600);
    EXPECT_GE(timer.elapsed(), 1500);
    instruct("click chunk none");

    // Endless: bytes keep coming until the next command.
    instruct("click endless on");
    EXPECT_TRUE(port.write("#?CKB*"));
    EXPECT_GT(port.readAtLeast(40000, 5000).size(), 20160);
    EXPECT_TRUE(port.write("#?IDN*"));
    port.readFor(300);
    EXPECT_TRUE(port.readFor(300).isEmpty());
}

TEST_F(RxSimClickDump, TheLastDumpSentCanBeWrittenToAFile) {
    instruct("analyzer pace fast");
    const QByteArray bytes = dump("#?CKB*");
    QTemporaryDir dir;
    const QString path = dir.filePath("sent.bin");
    instruct("click sent " + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(sim.send("click field 3 Nothing 1").toStdString(), "error unknown field");
    EXPECT_EQ(sim.send("click records 3-1").toStdString(), "error bad record list");
}

} // namespace
} // namespace rxsim::testing
