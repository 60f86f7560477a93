// The GPIB half of the positioner link on an in-process bus: which descriptor and address each
// model talks through, the bounded re-reads, the opens, the serial poll and the logs.

#include "core/command_line.h"
#include "core/globals.h"
#include "link/testing/rxsim_link.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_gpib_bus.h"
#include "platform/testing/test_clock.h"
#include "shell/mode_calls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::ClockWatch;
using platform::testing::fakeDialogs;
using platform::testing::FakeGpibBus;

/// A descriptor of the fake bus: the address it was opened for plus 100.
constexpr int Ud(int indirizzo) {
    // Being constexpr, the result can stand in a braced list of int16_t below: a constant int that
    // fits is not a narrowing conversion, while a run-time int would not compile there.
    return 100 + indirizzo;
}

// Every test starts with no descriptor, both slots armed and an empty bus. The single address 7
// differs from the per-axis addresses 4 and 5, so a command sent through the wrong rule shows up
// in the recorded address.
class GpibLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        AzzeraLinkGpibMT();
        AzzeraStatoPosizionatori();
        shell::StatoLinkMT = 0;
        platform::setGpibBus(&bus);
        auto& par = core::g::ParComuniRec;
        par.IndirizzoSingolo = 7;
        par.IndirizzoGPIB = {4, 5};
        DaAprireGpibMT = {core::True, core::True};
    }
    // The bus is a member and is destroyed after this call, so the global pointer to it has to be
    // cleared here.
    void TearDown() override { platform::setGpibBus(nullptr); }

    void modello(const char* nome) { core::g::ParComuniRec.ModelloMT = CodiceModello(nome); }
    // A log that was never created reads as empty, the same as one without content. An expected
    // empty text in the log test covers both.
    QByteArray fileLog(const QString& cartella, const char* nome) const {
        QFile f(cartella + '/' + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FakeGpibBus bus;
};

TEST_F(GpibLinkTest, SingleControllersTakeEveryAxisToTheSingleAddressThroughSlotZero) {
    for (const char* nome :
         {"MATURO MCU", "MATURO SCU", "MATURO NCD", "CO2000", "CO3000", "FC06_1"}) {
        SCOPED_TRACE(nome);
        // Without this the slot would keep the descriptor opened for the previous model, and the
        // open under test would not reach the new bus.
        AzzeraLinkGpibMT();
        DaAprireGpibMT = {core::True, core::True};
        bus = FakeGpibBus();
        bus.device(7);
        modello(nome);
        // Address 5 and axis 1 are passed on purpose: for these models both must be overridden,
        // the address by 7 and the slot by 0. Slot 1 stays at 0.
        ASSERT_EQ(ApriDispositivoMT(5, 1), 1);
        EXPECT_EQ(DescrittoriGpibMT, (std::array<int16_t, 2>{Ud(7), 0}));
        InviaComandoMT("BU\n", 5, 1);
        EXPECT_EQ(DetDescrittoreDispositivoMT(1), Ud(7));
        ASSERT_EQ(bus.writes.size(), 1);
        EXPECT_EQ(bus.writes[0], qMakePair(7, QByteArray("BU\n")));
        // ibpad on the descriptor, then the write; nothing is asked of the write's status.
        ASSERT_GE(bus.calls.size(), 3);
        // Entry 0 of the recorded calls belongs to the open, so the command's own calls start at
        // 1.
        EXPECT_EQ(bus.calls[1].name, "pad");
        EXPECT_EQ(bus.calls[1].ud, Ud(7));
        EXPECT_EQ(bus.calls[2].name, "wrt");
    }
}

TEST_F(GpibLinkTest, TheEmcoTalksToEachAxisAtItsOwnAddress) {
    modello("EMCO 2090");
    bus.device(4);
    bus.device(5);
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    ASSERT_EQ(ApriDispositivoMT(5, 1), 1);
    // The writes go out in the reverse order of the opens, so a link that just used the last
    // opened descriptor would send the second one to the wrong address.
    InviaComandoMT("*OPC?", 5, 1);
    InviaComandoMT("CP?", 4, 0);
    EXPECT_EQ(bus.writes, (QList<QPair<int, QByteArray>>{{5, "*OPC?"}, {4, "CP?"}}));
    EXPECT_EQ(DetDescrittoreDispositivoMT(1), Ud(5));
    EXPECT_EQ(shell::StatoLinkMT, 1);
}

TEST_F(GpibLinkTest, ThreeFailedReadsAreSilentTheFourthIsOneDeviceError) {
    // One read and up to three more are made. With 3 failures the fourth read succeeds and nothing
    // is shown; with 4 or 6 the reading stops after the fourth and reports a single error.
    const struct {
        int falliti;
        bool errore;
    } casi[] = {{0, false}, {3, false}, {4, true}, {6, true}};
    modello("MATURO MCU");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.falliti);
        // The new bus is assigned into the same object, so the pointer given out in SetUp stays
        // valid while calls, replies and failures start from nothing.
        bus = FakeGpibBus();
        AzzeraLinkGpibMT();
        DaAprireGpibMT[0] = core::True;
        // The flag is not cleared by a good read or an open in this test, so it is put back by
        // hand to keep one case from deciding the next.
        FlagErroreDispositivoMT = 0;
        fakeDialogs().clear();
        bus.device(7).failingReads = c.falliti;
        bus.device(7).replies = {"1\n"};
        ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
        if (c.errore)
            fakeDialogs().expectMsgBox("DEVICE ERROR", MsgResult::OK);
        const ClockWatch watch;
        const QString risposta = LeggiRispostaMT(0);
        // 0 failures make 1 read, 3 make 4, and 6 also make 4 because of the cap. With 500 ms
        // before each repeated read, 4 reads take at least 1500 ms.
        const int letture = std::min(c.falliti, 3) + 1;
        EXPECT_EQ(bus.callsNamed("rd"), letture);
        EXPECT_GE(watch.elapsedMs(), 500 * (letture - 1));
        // A reply is filled with blanks to 50 characters, and a failed one is 50 blanks, so
        // callers cannot tell failure from the length and need the flag.
        EXPECT_EQ(risposta.size(), 50);
        if (c.errore) {
            EXPECT_EQ(risposta, QString(50, QLatin1Char(' ')));
            EXPECT_EQ(FlagErroreDispositivoMT, core::True);
        } else {
            EXPECT_EQ(risposta, "1\n" + QString(48, QLatin1Char(' ')));
            EXPECT_EQ(FlagErroreDispositivoMT, 0);
        }
        fakeDialogs().verifyAllConsumed();
        EXPECT_EQ(fakeDialogs().calls().size(), c.errore ? 1 : 0);
    }
}

TEST_F(GpibLinkTest, ASecondOpenAsksTheBusNothingUntilTheRunReArmsIt) {
    modello("EMCO 2090");
    bus.device(4);
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    EXPECT_EQ(bus.callsNamed("dev"), 1);
    // The first open disarms its slot, which is why the second returned 1 without a bus call.
    // Setting the flag again forces a real open, the second one counted.
    EXPECT_EQ(DaAprireGpibMT[0], core::False);
    DaAprireGpibMT[0] = core::True;
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    EXPECT_EQ(bus.callsNamed("dev"), 2);
}

TEST_F(GpibLinkTest, AnOpenIsJudgedByItsOwnOpenNotByAFailedReadBefore) {
    modello("EMCO 2090");
    bus.device(4);
    ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
    // A read that times out leaves ERR in the bus status.
    fakeDialogs().expectMsgBox("DEVICE ERROR", MsgResult::OK);
    // No reply was queued for address 4, so the read fails after its repeats.
    LeggiRispostaMT(0);
    ASSERT_NE(bus.status() & platform::GpibErr, 0);
    // Cleared so that the check after the next open shows what that open did and not what the read
    // left.
    FlagErroreDispositivoMT = 0;
    EXPECT_EQ(ApriDispositivoMT(4, 0), 1);
    EXPECT_EQ(FlagErroreDispositivoMT, 0);
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
    // And the slot of an open that failed stays failed, though a good call came in between.
    bus.remove(5);
    fakeDialogs().expectMsgBox("No DEVICE found\rat address  5", MsgResult::OK);
    EXPECT_EQ(ApriDispositivoMT(5, 1), 0);
    InviaComandoMT("CP?", 4, 0);
    ASSERT_EQ(bus.status() & platform::GpibErr, 0);
    fakeDialogs().expectMsgBox("No DEVICE found\rat address  5", MsgResult::OK);
    EXPECT_EQ(ApriDispositivoMT(5, 1), 0);
    // One open for address 4 and one for address 5. The second attempt at 5 shows its message
    // again and returns 0 from the stored result, without asking the bus.
    EXPECT_EQ(bus.callsNamed("dev"), 2);
}

TEST_F(GpibLinkTest, ASlotNeverOpenedIsOpenedWhateverTheFlag) {
    modello("MATURO MCU");
    bus.device(7);
    // The flags say that nothing is to be opened, but SetUp cleared the descriptors, and an empty
    // slot is opened all the same.
    DaAprireGpibMT = {core::False, core::False};
    EXPECT_EQ(ApriDispositivoMT(0, 0), 1);
    EXPECT_EQ(bus.callsNamed("dev"), 1);
    EXPECT_EQ(DescrittoriGpibMT[0], Ud(7));
}

TEST_F(GpibLinkTest, TheSerialPollGivesTheFirstByteOrMinusOneAtTheTimeOut) {
    modello("MATURO MCU");
    // A zero byte means no answer yet, so the poll goes on: two zeros and then 0x50 take three
    // polls.
    bus.device(7).pollBytes = {0, 0, 0x50};
    ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
    EXPECT_EQ(AttendiStatoSerialeMT(5.0f, 1), 0x50);
    EXPECT_EQ(bus.callsNamed("rsp"), 3);

    const ClockWatch watch;
    EXPECT_EQ(AttendiStatoSerialeMT(2.0f, 0), -1);
    EXPECT_GE(watch.elapsedMs(), 2000);
    EXPECT_LT(watch.elapsedMs(), 3000);

    // A byte that comes after the deadline does not count.
    bus.device(7).pollBytes = {0x10};
    // With a time-out of 0 the deadline has already passed when the poll starts, so the waiting
    // byte is not returned.
    EXPECT_EQ(AttendiStatoSerialeMT(0.0f, 0), -1);
}

TEST_F(GpibLinkTest, TheFCUPollIsSixteenWithoutTheBus) {
    modello("MATURO FCU");
    const ClockWatch watch;
    EXPECT_EQ(AttendiStatoSerialeMT(5.0f, 0), 16);
    EXPECT_GE(watch.elapsedMs(), 50);
    EXPECT_EQ(bus.calls.size(), 0);
}

TEST_F(GpibLinkTest, EachLogTakesItsSwitchTheCommandAndReplyLogTheOther) {
    // The combined log takes what has no log of its own: with the command switch on, it holds only
    // replies, and with the reply switch on, only commands. Alone it holds both, and without its
    // own switch it gets nothing. Replies are set off by two tabs, and lines end in CR LF even
    // though the device sent only LF.
    const struct {
        QStringList switches;
        const char* comandi;
        const char* risposte;
        const char* cr;
    } casi[] = {
        {{"/LOGCOMGPIB", "/LOGCRGPIB"}, "CP?\r\n", "", "\t\t123\r\n"},
        {{"/LOGRISPGPIB", "/LOGCRGPIB"}, "", "\t\t123\r\n", "CP?\r\n"},
        {{"/LOGCRGPIB"}, "", "", "CP?\r\n\t\t123\r\n"},
        {{"/LOGRISPGPIB"}, "", "\t\t123\r\n", ""},
        {{}, "", "", ""},
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        // Each case in a folder of its own: a log is emptied only at its first write in a run.
        const QString cartella = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(cartella));
        rxlink::testing::PreparaLinkReale(cartella);
        // The switches replace those of the case before, so the last case really runs with none.
        core::ImpostaRigaComando(c.switches);
        modello("EMCO 2090");
        core::g::ParComuniRec.IndirizzoGPIB = {4, 5};
        bus = FakeGpibBus();
        bus.device(4).replies = {"123\n"};
        AzzeraLinkGpibMT();
        DaAprireGpibMT[0] = core::True;
        ASSERT_EQ(ApriDispositivoMT(4, 0), 1);
        // The command goes before the read, which fixes the order of the two lines in the combined
        // log.
        InviaComandoMT("CP?", 4, 0);
        LeggiRispostaMT(0);
        EXPECT_EQ(fileLog(cartella, "LOGCOMANDI.TXT"), c.comandi);
        EXPECT_EQ(fileLog(cartella, "LOGRISP.TXT"), c.risposte);
        EXPECT_EQ(fileLog(cartella, "LOGCR.TXT"), c.cr);
    }
}

} // namespace
} // namespace masttable::testing
