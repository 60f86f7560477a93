/*
 * Checks what the traffic logs contain after commands, replies, sweep bytes and delays, and how
 * long the delays take. Each test selects its logs through command line switches, calls the
 * writers and compares the files in the fixture's temporary folder byte by byte or by pattern. A
 * reply passes through the shared LogBufferRx: label and bytes are staged first, then one write
 * puts them out and empties the buffer. The switches therefore have to be set before anything is
 * staged.
 */
#include "link/traffic_log.h"

#include "link/tests/transport_fixture.h"
#include "link/waits.h"
#include "platform/testing/test_clock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace rxlink {
namespace {

class TrafficLog : public testing::TransportFixture {
protected:
    /// One reply as an exchange stages and writes it.
    void reply(const QByteArray& bytes, const QString& label = {}, bool error = false) {
        // The label and the bytes must be in the buffer before the write, which uses up both.
        ImpostaEtichettaLogRx(label);
        AccodaLogRispostaRx(bytes);
        ScriviLogRispostaRx(error);
    }
};

// In the combined log a command starts in the first column and a reply after two tabs. Both are
// followed by a time with two decimals between tabs.
TEST_F(TrafficLog, CombinedLogWithTimesHoldsCommandThenReply) {
    switches(QStringLiteral("/LOGCOMRISP /TIMELOG"));
    QString comando = QStringLiteral("#?IDN*");
    ScriviComandoRx(comando);
    reply("IDN=TQ70\r\n");
    const QString log = QString::fromLatin1(fileBytes(QStringLiteral("LOGCR.TXT")));
    const QRegularExpression expected(
        QStringLiteral(R"(^#\?IDN\*\t\d+\.\d\d\t\r\n\t\tIDN=TQ70\t\d+\.\d\d\t\r\n$)"));
    EXPECT_TRUE(expected.match(log).hasMatch()) << log.toStdString();
}

// Blanks and line ends around the reply are trimmed, and each CR or LF inside becomes one blank,
// hence the two blanks before "X". The label follows the text, and a failed reply is marked with
// "***".
TEST_F(TrafficLog, ReplyLineFormats) {
    switches(QStringLiteral("/LOGRISPOSTE"));
    reply("  CAL=MIS\r\nX\r\n", QStringLiteral("\tlabel"));
    reply("partial", {}, true);
    reply({}); // nothing staged: no line
    EXPECT_EQ(fileBytes(QStringLiteral("LOGRISP.TXT")),
              QByteArray("\t\tCAL=MIS  X\tlabel\r\n\t\t***partial\r\n"));
    EXPECT_TRUE(LogBufferRx.ByteRicevuti.isEmpty());
    EXPECT_TRUE(LogBufferRx.Etichetta.isEmpty());
}

TEST_F(TrafficLog, StagingNeedsAReplySwitch) {
    switches(QStringLiteral("/LOGCOMANDI"));
    AccodaLogRispostaRx("OK\r\n");
    ImpostaEtichettaLogRx(QStringLiteral("x"));
    EXPECT_TRUE(LogBufferRx.ByteRicevuti.isEmpty());
    EXPECT_TRUE(LogBufferRx.Etichetta.isEmpty());
    // A forced mode writes what another caller staged.
    LogBufferRx.ByteRicevuti = "POS=1";
    // The forced mode writes the reply log although only the command switch is set.
    ScriviLogRispostaRx(false, LogRisposte);
    EXPECT_EQ(fileBytes(QStringLiteral("LOGRISP.TXT")), QByteArray("\t\tPOS=1\r\n"));
}

// The command and reply logs each lose their old content at their first write. The separator flag
// works once: it puts the line before #?B* and is cleared by that write.
TEST_F(TrafficLog, FirstWriteOfTheRunEmptiesTheFileAndTheSeparatorComesOnce) {
    for (const char* name : {"LOGCOMANDI.TXT", "LOGRISP.TXT", "LOGCR.TXT"}) {
        QFile old(dir.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old run\r\n");
    }
    switches(QStringLiteral("/LOGCOMANDI /LOGRISPOSTE"));
    ScriviLogComandoRx(QStringLiteral("#?A*"));
    SeparatoreLog = core::True;
    ScriviLogComandoRx(QStringLiteral("#?B*"));
    reply("B=1");
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCOMANDI.TXT")),
              QByteArray("#?A*\r\n----------------------------\r\n#?B*\r\n"));
    EXPECT_EQ(fileBytes(QStringLiteral("LOGRISP.TXT")), QByteArray("\t\tB=1\r\n"));
    EXPECT_EQ(SeparatoreLog, core::False);

    // The reply writer never empties the combined log.
    switches(QStringLiteral("/LOGCOMRISP"));
    reply("C=2");
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCR.TXT")), QByteArray("old run\r\n\t\tC=2\r\n"));
}

// The sweep log keeps zero bytes, so lengths are given explicitly. Passing true leaves out the
// line end: 3 raw bytes, "ab" and one CR LF make 7.
TEST_F(TrafficLog, SweepBytesAreRawWithOptionalLineEnd) {
    ScriviLogSweepRx("ignored", false);
    EXPECT_TRUE(fileBytes(QStringLiteral("LOGSWEEP.BIN")).isEmpty());
    switches(QStringLiteral("/LOGSWEEP"));
    ScriviLogSweepRx(QByteArray("\xFE\x3F\0", 3), true);
    ScriviLogSweepRx("ab", false);
    EXPECT_EQ(fileBytes(QStringLiteral("LOGSWEEP.BIN")), QByteArray("\xFE\x3F\0ab\r\n", 7));
}

// Even when the file cannot be opened the buffer is emptied, so the lost reply does not turn up in
// front of the next one.
TEST_F(TrafficLog, UnwritableFolderLosesTheLineOnly) {
    core::g::DirBase = dir.path() + QStringLiteral("/missing/");
    switches(QStringLiteral("/LOGCOMANDI /LOGRISPOSTE"));
    ScriviLogComandoRx(QStringLiteral("#?A*"));
    reply("A=1");
    EXPECT_TRUE(LogBufferRx.ByteRicevuti.isEmpty());
}

TEST_F(TrafficLog, DelayOnNewerReceiversReturnsAtOnce) {
    switches(QStringLiteral("/LOGCOMRISP /LOGDELAY"));
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    platform::testing::ClockWatch clock;
    Delay(5.0f);
    EXPECT_LT(clock.elapsedMs(), 1000);
    EXPECT_TRUE(fileBytes(QStringLiteral("LOGCR.TXT")).isEmpty());

    // DelayTQ waits on them, and logs.
    clock.restart();
    DelayTQ(0.1f);
    // The limit lies 5 ms below the requested 100 ms to allow for the clock's resolution.
    EXPECT_GE(clock.elapsedMs(), 95);
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCR.TXT")), QByteArray("Delay: .1\r\n"));
}

// The wait itself does not depend on the switches. The line does: /LOGDELAY alone writes nothing,
// and it takes /LOGCOMRISP as well to get "Delay: .5".
TEST_F(TrafficLog, DelayOnBaseReceiversWaitsAndLogsOnlyWithBothSwitches) {
    switches(QStringLiteral("/LOGDELAY"));
    platform::testing::ClockWatch clock;
    Delay(0.1f);
    EXPECT_GE(clock.elapsedMs(), 95);
    EXPECT_TRUE(fileBytes(QStringLiteral("LOGCR.TXT")).isEmpty());
    DelayTQ(5.0f); // no TQ connected: at once
    EXPECT_LT(clock.elapsedMs(), 1000);

    switches(QStringLiteral("/LOGCOMRISP /LOGDELAY"));
    Delay(0.5f);
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCR.TXT")), QByteArray("Delay: .5\r\n"));
}

} // namespace
} // namespace rxlink
