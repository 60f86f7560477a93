/*
 * Checks how the link opens, writes, reads, purges, replays and records, using a scripted backend
 * in place of a receiver. LinkTypeRx decides the path: the serial port unless a test changes it, 1
 * for USB, and 2 for a type that reaches no backend. Replay and recording are switched on from the
 * command line and prepared by ApriPortaRx, so the switches must be set before the open. Bytes
 * then pass from the backend through LeggiByteRx, which also feeds the recording. Expected message
 * boxes are queued before the call that shows them.
 */
#include "link/transport.h"

#include "core/testing/file_size_limit.h"
#include "link/recording_file.h"
#include "link/tests/transport_fixture.h"
#include "platform/testing/captured_warnings.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace rxlink {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

class Transport : public testing::TransportFixture {};

// The prefix goes in right after the "#", and an empty one counts as "OE". ScriviComandoRx changes
// the caller's string, so the caller, the wire and the log all hold the same text.
TEST_F(Transport, OemEditionPrefixesTheCommandOnTheWireInTheLogAndForTheCaller) {
    setEditionOemForTests(true);
    switches(QStringLiteral("/LOGCOMANDI"));
    struct Case {
        QString prefix;
        QByteArray wire;
    };
    for (const Case& c : {Case{{}, "#OE?IDN*"}, Case{QStringLiteral("AB"), "#AB?IDN*"}}) {
        PrefissoOEM = c.prefix;
        // Built anew in each round, because the write has already put a prefix into the previous
        // string.
        QString comando = QStringLiteral("#?IDN*");
        ScriviComandoRx(comando);
        EXPECT_EQ(comando, QString::fromLatin1(c.wire));
        EXPECT_EQ(link.written().back(), c.wire);
    }
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCOMANDI.TXT")), QByteArray("#OE?IDN*\r\n#AB?IDN*\r\n"));

    // PrefissoOEM still holds "AB" here, so it is the edition that decides whether a prefix is
    // added.
    setEditionOemForTests(false);
    QString plain = QStringLiteral("#?IDN*");
    ScriviComandoRx(plain);
    EXPECT_EQ(link.written().back(), QByteArray("#?IDN*"));
}

// The prefix is the text between "/PREF=" and the next "/", and that slash may already belong to
// the following switch, as in "/PREF=XY/LOGRISPOSTE". The receive log is on only in the row with
// /LOGIBCFLUSH.
TEST_F(Transport, OptionsFromTheCommandLine) {
    struct Case {
        QString line;
        QString prefix;
        int16_t logRx;
    };
    const Case cases[] = {
        {QStringLiteral("/PREF=AB/ /LOGIBCFLUSH"), QStringLiteral("AB"), core::True},
        {QStringLiteral("/LOGCOMANDI /PREF=XY/LOGRISPOSTE"), QStringLiteral("XY"), core::False},
        {QStringLiteral("/PREF=AB"), QString(), core::False}, // no closing "/": no prefix
        {QString(), QString(), core::False},
    };
    for (const Case& c : cases) {
        // The fixture clears the prefix once per test, not per row, and a row without a valid
        // prefix would otherwise still show the one before.
        PrefissoOEM.clear();
        switches(c.line);
        InizializzaOpzioniLink();
        EXPECT_EQ(PrefissoOEM, c.prefix) << c.line.toStdString();
        EXPECT_EQ(LogRicezioneAttivo, c.logRx) << c.line.toStdString();
    }
}

TEST_F(Transport, UnknownLinkTypeDoesNothingButLogTheCommand) {
    core::g::ParStandRec.LinkTypeRx = 2;
    switches(QStringLiteral("/LOGCOMANDI"));
    EXPECT_FALSE(ApriPortaRx(true));
    QString comando = QStringLiteral("#?IDN*");
    ScriviComandoRx(comando);
    // A byte waits in the backend, so the 0 and the empty read below show that the backend is not
    // even consulted.
    link.feed("x");
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_TRUE(LeggiByteRx(1).isEmpty());
    EXPECT_TRUE(link.written().isEmpty());
    EXPECT_EQ(link.opens(), 0);
    EXPECT_EQ(fileBytes(QStringLiteral("LOGCOMANDI.TXT")), QByteArray("#?IDN*\r\n"));
}

// The argument false does not silence a serial failure. The message carries the configured port
// number, and the next successful open clears the error flag.
TEST_F(Transport, SerialPortThatCannotOpenIsAlwaysReported) {
    core::g::ParStandRec.PortaCOM = 7;
    link.setOpenResult(false);
    fakeDialogs().expectMsgBox(QStringLiteral("COMM PORT 7 not Available"), MsgResult::OK);
    EXPECT_FALSE(ApriPortaRx(false));
    EXPECT_EQ(ErroreAperturaCOM, core::True);
    EXPECT_EQ(fakeDialogs().calls().back().text, QStringLiteral("COMM PORT 7 not Available"));
    EXPECT_EQ(fakeDialogs().calls().back().icon, platform::MsgIcon::None);

    link.setOpenResult(true);
    EXPECT_TRUE(ApriPortaRx(true));
    EXPECT_EQ(ErroreAperturaCOM, core::False);
}

// On USB the argument does count: with false the open fails without a message and the error flag
// stays clear, with true both appear.
TEST_F(Transport, UsbOpenFailureIsReportedOnlyWhenAsked) {
    core::g::ParStandRec.LinkTypeRx = 1;
    link.setOpenResult(false);
    EXPECT_FALSE(ApriPortaRx(false));
    EXPECT_EQ(ErroreAperturaUSB, core::False);

    fakeDialogs().expectMsgBox(QStringLiteral("Cannot open USB VR41 / VX23"), MsgResult::OK);
    EXPECT_FALSE(ApriPortaRx(true));
    EXPECT_EQ(ErroreAperturaUSB, core::True);
    EXPECT_EQ(fakeDialogs().calls().back().icon, platform::MsgIcon::Critical);
}

TEST_F(Transport, UsbWriteAfterCloseReopensFirst) {
    core::g::ParStandRec.LinkTypeRx = 1;
    ASSERT_TRUE(ApriPortaRx(true));
    // Opens are counted from here, so only the one caused by the write after the close matters.
    const int opens = link.opens();
    ChiudiPortaRx();
    EXPECT_FALSE(link.isOpen());
    QString comando = QStringLiteral("#?BCD*");
    ScriviComandoRx(comando);
    EXPECT_EQ(link.opens(), opens + 1);
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.written().back(), QByteArray("#?BCD*"));
    // Open again: the next write goes straight out.
    ScriviComandoRx(comando);
    EXPECT_EQ(link.opens(), opens + 1);
}

// Asking for 10 bytes with 3 waiting gives those 3, without padding or waiting for more. Once they
// are read, a further read gives an empty array.
TEST_F(Transport, ReadHandsOnOnlyTheBytesThatArrived) {
    ASSERT_TRUE(ApriPortaRx(true));
    link.feed("abc");
    EXPECT_EQ(ByteDisponibiliRx(), 3);
    const QByteArray got = LeggiByteRx(10);
    EXPECT_EQ(got, QByteArray("abc"));
    EXPECT_TRUE(LeggiByteRx(0).isEmpty());
    EXPECT_TRUE(LeggiByteRx(5).isEmpty());
}

// Everything a purge must reset is first given some other value: ten waiting bytes, a filled ring,
// a read index of 2 and a sweep marker of 5. Afterwards the indices are 0 and the marker is -1.
TEST_F(Transport, PurgeDropsWaitingBytesAndEmptiesTheRing) {
    ASSERT_TRUE(ApriPortaRx(true));
    link.feed(QByteArray(10, 'z'));
    AccodaBufferCircolare(RingBufferRx, "abc", 0, true);
    RingBufferRx.IndiceLetturaRx = 2;
    SincSweep.MarcatoreInizio = 5;
    SvuotaBufferRx();
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_TRUE(RingBufferRx.bytes.isEmpty());
    EXPECT_EQ(RingBufferRx.IndiceScritturaRx, 0);
    EXPECT_EQ(RingBufferRx.IndiceLetturaRx, 0);
    EXPECT_EQ(SincSweep.MarcatoreInizio, -1);
    EXPECT_EQ(link.purges(), 1);
}

// The backend reports 5 pending bytes in both cases, so the 0 on USB comes from the link type.
TEST_F(Transport, OutputQueueIsReportedOnSerialOnly) {
    link.setPendingOutput(5);
    EXPECT_EQ(ByteInUscitaCOM(), 5);
    core::g::ParStandRec.LinkTypeRx = 1;
    EXPECT_EQ(ByteInUscitaCOM(), 0);
}

// In a replay the open returns false, since no port is opened, but it still prepares the file and
// clears the started flag. StatoReplayRx then controls reading: 0 gives nothing, 1 gives the
// record again and again, 2 gives it once and falls back to 0.
TEST_F(Transport, ReplayGivesTheRecordWhateverTheLink) {
    switches(QStringLiteral("/LOADINPUT"));
    core::g::ParStandRec.LinkTypeRx = 2; // no receiver at all
    ReplayAvviato = core::True;
    EXPECT_FALSE(ApriPortaRx(false));
    EXPECT_EQ(ReplayAvviato, core::False);
    ASSERT_NE(FileReplayRx(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(PercorsoRegistrazione())); // created empty
    EXPECT_EQ(FileReplayRx()->size(), 0);

    EXPECT_EQ(ByteDisponibiliRx(), 0);
    RecordReplayRx = "record";
    StatoReplayRx = 1;
    // The count is 1 although the record has six bytes: it says only that a record is ready. The
    // read ignores the requested length in the same way, so both 1 and 99 return all six.
    EXPECT_EQ(ByteDisponibiliRx(), 1);
    EXPECT_EQ(LeggiByteRx(1), QByteArray("record"));
    EXPECT_EQ(LeggiByteRx(1), QByteArray("record")); // state 1 stays
    StatoReplayRx = 2;
    EXPECT_EQ(ByteDisponibiliRx(), 1);
    EXPECT_EQ(LeggiByteRx(99), QByteArray("record"));
    EXPECT_EQ(StatoReplayRx, 0); // state 2 is read once
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_TRUE(LeggiByteRx(1).isEmpty());
}

// The recording is the plain sequence of bytes read, with nothing between the chunks: 2 bytes and
// then 5, including the zero, make 7. A second open starts the file again, so only "z" remains.
TEST_F(Transport, RecordingHoldsTheRawChunksAndRestartsAtEachOpen) {
    switches(QStringLiteral("/PLOTINPUT"));
    ASSERT_TRUE(ApriPortaRx(true));
    link.feed("\x01\x02");
    LeggiByteRx(ByteDisponibiliRx());
    link.feed(QByteArray("OK\r\n\0", 5));
    LeggiByteRx(ByteDisponibiliRx());
    ChiudiFileRegistrazione();
    EXPECT_EQ(fileBytes(QStringLiteral("TMP/PLOT.str")), QByteArray("\x01\x02OK\r\n\0", 7));

    ASSERT_TRUE(ApriPortaRx(true));
    link.feed("z");
    LeggiByteRx(1);
    ChiudiFileRegistrazione();
    EXPECT_EQ(fileBytes(QStringLiteral("TMP/PLOT.str")), QByteArray("z"));
}

TEST_F(Transport, ARecordingThatCannotBeWrittenIsLoggedAndStops) {
    switches(QStringLiteral("/PLOTINPUT"));
    ASSERT_TRUE(ApriPortaRx(true));
    link.feed("ab");
    LeggiByteRx(2);
    platform::testing::CapturedWarnings warnings;
    {
        // The first two bytes fit under this limit of 4, but the next six would bring the file to
        // 8. The inner block ends the limit before the last chunk is fed.
        const core::testing::FileSizeLimit limit(4);
        ASSERT_TRUE(limit.ok());
        link.feed("cdefgh");
        LeggiByteRx(6);
    }
    // Room again, but a recording with a hole is no use for a replay.
    link.feed("ij");
    LeggiByteRx(2);
    ChiudiFileRegistrazione();
    EXPECT_TRUE(warnings.any({QStringLiteral("Recording"), PercorsoRegistrazione()}))
        << warnings.all().join('\n').toStdString();
    // How much of the middle chunk got into the file is left open. What counts is that the start
    // is kept and that nothing from after the failure follows it.
    const QByteArray recorded = fileBytes(QStringLiteral("TMP/PLOT.str"));
    EXPECT_TRUE(recorded.startsWith("ab")) << recorded.toStdString();
    EXPECT_FALSE(recorded.contains("ij")) << recorded.toStdString();
}

// Covers a link in place of the file and a link in place of its folder. The first is replaced by a
// regular file holding "data"; the second makes the recording fail with a message while the open
// itself still succeeds.
TEST_F(Transport, RecordingNeverWritesThroughALink) {
    switches(QStringLiteral("/PLOTINPUT"));
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();

    // A link planted in place of the recording is replaced, never followed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TMP")));
    ASSERT_TRUE(QFile::link(victim, dir.path() + QStringLiteral("/TMP/PLOT.str")));
    ASSERT_TRUE(ApriPortaRx(true));
    link.feed("data");
    LeggiByteRx(4);
    ChiudiFileRegistrazione();
    EXPECT_FALSE(QFileInfo(dir.path() + QStringLiteral("/TMP/PLOT.str")).isSymLink());
    EXPECT_EQ(fileBytes(QStringLiteral("TMP/PLOT.str")), QByteArray("data"));

    // A linked folder is refused: reported, and the link still opens.
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/TMP")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), dir.path() + QStringLiteral("/TMP")));
    ASSERT_TRUE(QFile::remove(victim));
    fakeDialogs().expectMsgBox(QStringLiteral("Cannot open file "), MsgResult::OK);
    EXPECT_TRUE(ApriPortaRx(true));
    link.feed("more");
    LeggiByteRx(4);
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/PLOT.str")));
}

// Each count is right-aligned in six places, and a longer one keeps all its digits. The count
// writes the line, not the read, and a count of 0 writes none.
TEST_F(Transport, ReceiveCountsGoToTheReplyLog) {
    switches(QStringLiteral("/LOGRISPOSTE /LOGIBCFLUSH"));
    InizializzaOpzioniLink();
    ASSERT_TRUE(ApriPortaRx(true));
    EXPECT_EQ(ByteDisponibiliRx(), 0); // nothing waiting: no line
    for (int n : {5, 123456, 1234567}) {
        link.feed(QByteArray(n, 'a'));
        EXPECT_EQ(ByteDisponibiliRx(), n);
        // Takes the bytes out again, so that the next count covers only its own chunk.
        LeggiByteRx(n);
    }
    EXPECT_EQ(fileBytes(QStringLiteral("LOGRISP.TXT")),
              QByteArray("\t\tRx:      5\r\n\t\tRx: 123456\r\n\t\tRx: 1234567\r\n"));
}

} // namespace
} // namespace rxlink
