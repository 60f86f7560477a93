// A sweep run on the running program against a receiver emulator that falls silent, cuts its
// stream, slips extra bytes into it, answers the definition with garbage or never stops
// sending, and the operator's Stop during a run: the time-out and link-fault messages, what the
// measure's files keep and how the run ends.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "link/setting_commands.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/run/level_stream.h"
#include "sweep/tests/sweep_run_faults_fixture.h"

#include <QDir>
#include <QFile>

namespace sweep {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using testing::DalRicevitore;
using testing::PuntiGriglia;
/// Bytes of a point with Peak and Avg.
constexpr int BytePuntoPA = 4;

/// `n` pseudo-random bytes written as escapes for the emulator's control channel.
QString Garbage(int n) {
    QString testo;
    uint32_t x = 0x2545F491u;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        testo += QStringLiteral("\\x%1").arg(x & 0xFF, 2, 16, QChar('0'));
    }
    return testo;
}

class SweepRunFaultsRxSimTest : public testing::SweepRunFaultsTest {
protected:
    void eseguiSuUnRange() {
        riga(0, 0.15, 30, 0.005);
        mostra();
        ASSERT_NO_FATAL_FAILURE(esegui());
    }

    /// The run ended as it ends normally: Execute back, the Sweeps Archive shown, the header
    /// written, the receiver's sweep not stopped.
    void finitoNormalmente() {
        EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
        EXPECT_EQ(core::mainwin::CurrentTab(), 0);
        EXPECT_EQ(dimensione("Motor/Motor.ZEH"), core::SweepHeaderSize);
        // An answer on the control channel: what came before it on the link is logged.
        sim.send(QStringLiteral("stats"));
        EXPECT_FALSE(comandiDopo("#SSFD").contains("#SSTP*"));
    }

    /// The run left through the error exit after a stream that was not the range's: the
    /// receiver's sweep stopped, Execute back, the header written, and the Sweep tab still
    /// shown: no finished measure goes to the archive.
    void finitoConGuasto() {
        EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
        EXPECT_EQ(core::mainwin::CurrentTab(), shell::testing::Sweep);
        EXPECT_EQ(dimensione("Motor/Motor.ZEH"), core::SweepHeaderSize);
        sim.send(QStringLiteral("stats"));
        EXPECT_TRUE(comandiDopo("#SSFD").contains("#SSTP*"));
    }
};

/// Every level of the record is one a receiver reports (or no value).
bool LivelliRiportabili(const std::array<int16_t, 6>& r) {
    for (int16_t l : r)
        if (l != NessunLivello && (l < MinLivelloRx || l > MaxLivelloRx))
            return false;
    return true;
}

TEST_F(SweepRunFaultsRxSimTest, ASilentReceiverIsAskedAboutAfterFiveDeadlinesAndFourAfterRetry) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    sim.send(QStringLiteral("sweep cut 0"));
    double definizione = -1;
    quando([this] { return conta("#SSFD") > 0; }, [&] { definizione = OraSweep(); }, 0);
    attendi(QStringLiteral("VR41 Time out"), MsgResult::Retry);
    attendi(QStringLiteral("VR41 Time out"), MsgResult::Cancel);
    ASSERT_NO_FATAL_FAILURE(eseguiSuUnRange());

    ASSERT_EQ(mostrati().size(), 2);
    for (const platform::testing::DialogCall& c : mostrati()) {
        EXPECT_EQ(c.text, QStringLiteral("VR41 Time out"));
        EXPECT_EQ(c.buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(c.icon, MsgIcon::Exclamation);
    }
    ASSERT_EQ(dialogs.ore.size(), 2);
    ASSERT_GE(definizione, 0);
    // The run waits a second after writing the definition; its 8-byte acknowledgement is fewer
    // bytes than the wait asks for, so it is read when the wait's own deadline passes. The
    // five deadlines without data count from there.
    EXPECT_NEAR(dialogs.ore[0] - definizione, 1.0 + Scadenza + 5 * Scadenza, 0.3);
    EXPECT_NEAR(dialogs.ore[1] - dialogs.ore[0], 4 * Scadenza, 0.2);
    EXPECT_EQ(conta("#SSFD"), 1);
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), 0);
    finitoNormalmente();
}

TEST_F(SweepRunFaultsRxSimTest, ACutStreamKeepsWholeRecordsAndTheCancelStillMeasuresTheNextRange) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    // A hundred points and the first byte of the next, in every stream.
    sim.send(QStringLiteral("sweep cut %1").arg(100 * BytePuntoPA + 1));
    double definizione = -1;
    quando([this] { return conta("#SSFD") > 0; }, [&] { definizione = OraSweep(); }, 0);
    riga(0, 0.15, 15, 0.005);
    riga(1, 15.005, 30, 0.005);
    // Worst-line mode, two repetitions: the Cancel leaves out the second.
    core::g::ScanTabRec.ModoWorstLine = 1;
    core::g::ScanTabRec.NumWorstLine = 2;
    mostra();
    attendi(QStringLiteral("VR41 Time out"), MsgResult::Cancel);
    attendi(QStringLiteral("VR41 Time out"), MsgResult::Cancel);
    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(mostrati().size(), 2);
    // The acknowledgement and the points are read together after the second's wait; the five
    // deadlines count from those last bytes.
    ASSERT_GE(definizione, 0);
    ASSERT_FALSE(dialogs.ore.isEmpty());
    EXPECT_NEAR(dialogs.ore[0] - definizione, 1.0 + 5 * Scadenza, 0.3);
    EXPECT_EQ(conta("#SSFD"), 2);
    for (const QString& file :
         {QStringLiteral("Motor/Motor.RS0"), QStringLiteral("Motor/Motor.RS1")}) {
        EXPECT_EQ(dimensione(file), 100 * 12) << file.toStdString();
        for (const auto& r : records(file))
            ASSERT_TRUE(DalRicevitore(r)) << file.toStdString();
    }
    const QDir passi(core::g::DirBase + QStringLiteral("Sweep/Motor/Sub_Measure"));
    const QFileInfoList filePassi = passi.entryInfoList(QDir::Files);
    EXPECT_EQ(filePassi.size(), 2);
    for (const QFileInfo& f : filePassi)
        EXPECT_EQ(f.size(), 100 * 12) << f.fileName().toStdString();
    finitoNormalmente();
}

struct BytesInseriti {
    const char* caso;
    QString inserisci;
    /// Records from the start that keep the emulator's levels: all the file holds.
    qint64 record;
    /// The link fault's message; empty when the range ends without one.
    QString guasto;
};

std::vector<BytesInseriti> bytesInseriti() {
    return {
        // The levels after it are read one byte off, the first of them no level a receiver
        // reports.
        {"a stray byte inside point 250", QStringLiteral("1001 \\xFE"), 250,
         QStringLiteral("Sweep data error\rA level the receiver cannot report")},
        {"4000 bytes of garbage", QStringLiteral("2000 ") + Garbage(4000), 500,
         QStringLiteral("Sweep data error\r")},
        {"the end marker inside point 250", QStringLiteral("1001 SFD_END"), 250, QString()},
    };
}

class SlippedBytesTest : public SweepRunFaultsRxSimTest,
                         public ::testing::WithParamInterface<size_t> {};

TEST_P(SlippedBytesTest, LeaveTheReceiversRecordsOnlyAndALinkFaultNoFinishedMeasure) {
    const BytesInseriti c = bytesInseriti()[GetParam()];
    SCOPED_TRACE(c.caso);
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_TRUE(sim.send(QStringLiteral("sweep insert ") + c.inserisci).startsWith("ok"));
    if (!c.guasto.isEmpty())
        attendi(c.guasto, MsgResult::Cancel);
    ASSERT_NO_FATAL_FAILURE(eseguiSuUnRange());

    EXPECT_EQ(mostrati().size(), c.guasto.isEmpty() ? 0 : 1);
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), c.record * 12);
    for (const auto& r : records("Motor/Motor.RS0"))
        ASSERT_TRUE(DalRicevitore(r));
    if (c.guasto.isEmpty()) {
        finitoNormalmente();
        return;
    }
    EXPECT_EQ(mostrati()[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(mostrati()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(conta("#SSFD"), 1);
    finitoConGuasto();
}

INSTANTIATE_TEST_SUITE_P(SweepStream, SlippedBytesTest,
                         ::testing::Range(size_t(0), bytesInseriti().size()));

TEST_F(SweepRunFaultsRxSimTest, RetryAfterALinkFaultMeasuresTheRangeAgainWhole) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_TRUE(sim.send(QStringLiteral("sweep insert 2000 ") + Garbage(4000)).startsWith("ok"));
    // The receiver recovers while the operator reads the message.
    dialogs.alMessaggio = [this](const QString&) { sim.send(QStringLiteral("sweep insert none")); };
    attendi(QStringLiteral("Sweep data error"), MsgResult::Retry);
    ASSERT_NO_FATAL_FAILURE(eseguiSuUnRange());

    EXPECT_EQ(mostrati().size(), 1);
    EXPECT_EQ(conta("#SSFD"), 2);
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), PuntiGriglia * 12);
    for (const auto& r : records("Motor/Motor.RS0"))
        ASSERT_TRUE(DalRicevitore(r));
    finitoNormalmente();
}

TEST_F(SweepRunFaultsRxSimTest, GarbageForTheAcknowledgementMakesTheRunWriteTheDefinitionAgain) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    ASSERT_TRUE(sim.send(QStringLiteral("reply SSFD ") + Garbage(48)).startsWith("ok"));
    // The first definition gets garbage, the next ones the acknowledgement.
    double definizione = -1;
    // The input last commanded (radiated) and the one the receiver reported at the checks.
    rxlink::IngressoImpostato = 2;
    int16_t ingressoLetto = -1;
    quando([this] { return conta("#SSFD") > 0; },
           [&] {
               definizione = OraSweep();
               ingressoLetto = core::g::IdentitaRxRec.Ingresso;
               sim.send(QStringLiteral("reply SSFD"));
               // The refused definition is followed by purges until the cycle deadline; each
               // purge restarts the clock's grace, so that wait would take its seconds in real
               // time. Once it has begun (the run waits a second after each definition), the
               // clock goes past that deadline.
               quando([&] { return OraSweep() > definizione + 1.2; },
                      [] { platform::testing::testClock().advance(std::chrono::seconds(3)); }, 0);
           },
           0);
    ASSERT_NO_FATAL_FAILURE(eseguiSuUnRange());

    EXPECT_TRUE(mostrati().isEmpty());
    EXPECT_GE(conta("#SSFD"), 2);
    EXPECT_EQ(dimensione("Motor/Motor.RS0"), PuntiGriglia * 12);
    // A radiated row after the refusal switches the input again; the receiver's own report
    // is left as it was read.
    EXPECT_EQ(rxlink::IngressoImpostato, 1);
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, ingressoLetto);
    // The accepted definition starts the count of failures again: three more failures later
    // in the session are resent in silence before the error frame shows.
    EXPECT_EQ(ContaErroriSFD, 0);
    finitoNormalmente();
}

TEST_F(SweepRunFaultsRxSimTest, AFloodingReceiverIsALinkFaultWithNoImpossibleLevelStored) {
    ASSERT_NO_FATAL_FAILURE(entraInSweepAlRitmoDiLinea("VR41"));
    double flood = -1;
    quando([] { return dimensione("Motor/Motor.RS0") >= 100 * 12; },
           [&] {
               // For a second the clock runs as the real one, as in the program: the drain
               // before the message waits for a silence that never comes.
               platform::testing::testClock().setGrace(std::chrono::seconds(1));
               ASSERT_TRUE(sim.send(QStringLiteral("fault flood")).startsWith("ok"));
               flood = OraSweep();
           });
    dialogs.alMessaggio = [this](const QString&) { sim.send(QStringLiteral("fault none")); };
    attendi(QStringLiteral("Sweep data error"), MsgResult::Cancel);
    ASSERT_NO_FATAL_FAILURE(eseguiSuUnRange());

    ASSERT_GE(flood, 0);
    ASSERT_EQ(dialogs.ore.size(), 1);
    EXPECT_LT(dialogs.ore[0] - flood, 2.0)
        << "the run stayed in the drain, without yielding, for as long as the receiver kept "
           "sending";
    EXPECT_EQ(dimensione("Motor/Motor.RS0") % 12, 0);
    EXPECT_LE(dimensione("Motor/Motor.RS0"), PuntiGriglia * 12);
    for (const auto& r : records("Motor/Motor.RS0"))
        ASSERT_TRUE(LivelliRiportabili(r));
    finitoConGuasto();
}

struct StopNelFlusso {
    const char* caso;
    const char* modello;
    QStringList argomenti;
    /// Stop is pressed once this many records are on disk; 0: the receiver acknowledges and
    /// sends nothing, and Stop is pressed as soon as it can be.
    qint64 record;
    /// What follows the definition, in this order.
    QList<QByteArray> stop;
    QByteArray mai;
};

std::vector<StopNelFlusso> stopNelFlusso() {
    return {
        {"VR41 in the stream", "VR41", {}, 200, {"#ASBK*", "#SSTP*"}, "#&SAO*"},
        {"VR41 waiting for data", "VR41", {}, 0, {"#ASBK*", "#SSTP*"}, "#&SAO*"},
        {"TQ60 in the stream",
         "TQ60",
         {QStringLiteral("/NOCONTROLRS232")},
         200,
         {"#&SAO*"},
         "#ASBK*"},
    };
}

class StopDuringTheRunTest : public SweepRunFaultsRxSimTest,
                             public ::testing::WithParamInterface<size_t> {};

TEST_P(StopDuringTheRunTest, StopsTheReceiverAndSavesHeaderAndScanTable) {
    const StopNelFlusso c = stopNelFlusso()[GetParam()];
    SCOPED_TRACE(c.caso);
    ASSERT_NO_FATAL_FAILURE(entraInSweepAlRitmoDiLinea(c.modello, c.argomenti));
    if (c.record == 0)
        sim.send(QStringLiteral("sweep cut 0"));
    riga(0, 0.15, 30, 0.005);
    mostra();
    const QString tabella = core::g::DirBase + QStringLiteral("Panels/Motor.EST");
    const QString header = core::g::DirBase + QStringLiteral("Sweep/Motor/Motor.ZEH");
    // Stop can be pressed once the run has checked the first reply to its definition.
    quando(
        [&] {
            return scantab::mw::CMBExecuteSweep()->isEnabled() &&
                   dimensione("Motor/Motor.RS0") >= c.record * 12 && conta("#SSFD") > 0;
        },
        [&] {
            // What the start wrote goes, so that only the stop can write it again.
            QFile::remove(tabella);
            QFile::remove(header);
            scantab::mw::CMBExecuteSweep()->click();
        },
        0);
    ASSERT_NO_FATAL_FAILURE(esegui());

    // The emulator, busy with its stream, logs the last commands a little later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return comandiDopo("#SSFD").contains(c.stop.last()); },
                                shell::testing::AttesaMs));
    const QList<QByteArray> dopo = comandiDopo("#SSFD");
    qsizetype da = 0;
    for (const QByteArray& comando : c.stop) {
        da = dopo.indexOf(comando, da);
        ASSERT_GE(da, 0) << comando.toStdString();
        ++da;
    }
    EXPECT_FALSE(dopo.contains(c.mai));
    EXPECT_TRUE(mostrati().isEmpty());
    const qint64 byte = dimensione("Motor/Motor.RS0");
    EXPECT_EQ(byte % 12, 0);
    EXPECT_GE(byte, c.record * 12);
    // Every point stored before the stop is on disk.
    EXPECT_EQ(byte / 12, testing::PuntiMemorizzati());
    EXPECT_LT(byte, PuntiGriglia * 12);
    for (const auto& r : records("Motor/Motor.RS0"))
        ASSERT_TRUE(DalRicevitore(r));
    EXPECT_EQ(QFileInfo(header).size(), core::SweepHeaderSize);
    ASSERT_TRUE(QFile::exists(tabella));
    core::CaricaFileScanTab(tabella);
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStopRiga, 30);
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
    EXPECT_EQ(core::mainwin::CurrentTab(), 0);
}

INSTANTIATE_TEST_SUITE_P(SweepStream, StopDuringTheRunTest,
                         ::testing::Range(size_t(0), stopNelFlusso().size()));

} // namespace
} // namespace sweep
