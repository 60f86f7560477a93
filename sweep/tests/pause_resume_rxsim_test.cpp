// Pause and resume of a running sweep: the button, its clicks, the end marker, and the pause and
// resume exchanges against the receiver emulator's stream.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/ring_buffer.h"
#include "link/testing/rxsim_link.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_button.h"
#include "shell/frm_msgbox.h"
#include "shell/main_controls.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/run/level_stream.h"
#include "sweep/run/pause_resume.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace sweep {
namespace {

using core::False;
using core::True;
namespace twips = shell::twips;

/// Below the pause threshold of the default table (2.092): no battery reading.
constexpr float ReleaseSenzaBatteria = 2.0f;
// High enough for the battery to be read: the emulator tests that pass this release look for
// "#?BAT*" among the commands received.
constexpr float ReleaseConBatteria = 3.0f;

/// The main window's controls the pause uses: Execute (showing "Stop"), Pause and the error
/// frame.
class PausaTest : public ::testing::Test {
protected:
    // The three sweep flags are set back by hand beside core::g::Reset(), so that a test ending in
    // a pause or a stop does not hand its state to the next one.
    void TearDown() override {
        shell::UnloadFRMMsgBox();
        StatoPausaSweep = PausaNessuna;
        FlagSweepFinito = False;
        StopSweepRichiesto = False;
        core::g::Reset();
    }

    // Builds the window in the order the pause code needs: thresholds, registered window, named
    // controls, error frame. The click connection comes last, once the Pause button exists.
    // Derived fixtures call this at the end of their own SetUp, after the link is ready.
    void PreparaFinestra() {
        StatoPausaSweep = PausaNessuna;
        FlagSweepFinito = False;
        StopSweepRichiesto = False;
        core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
        core::mainwin::Register(&w);
        esegui = shell::NameControl(new XPButton(QStringLiteral("Stop"), &w), "CMBExecuteSweep");
        pausa = shell::NameControl(new XPButton(QStringLiteral("Pause"), &w), "CMBPauseSweep");
        core::CreaFrameErrore(&w);
        CollegaCMBPauseSweep();
    }

    // Finds the label by its object name without a null check, so PreparaFinestra must have run.
    QString Errore() const {
        return w.findChild<QWidget*>("LBErrore")->property("Caption").toString();
    }
    // isVisibleTo(&w) tells whether the frame would show if the window did, so the window itself
    // need not be on screen.
    bool ErroreVisibile() const { return w.findChild<QWidget*>("FRMErrore")->isVisibleTo(&w); }

    /// Runs `azione` once from inside the call under test, as soon as `pronto` holds (looked
    /// at whenever that call lets the events run).
    void AppenaPronto(std::function<bool()> pronto, std::function<void()> azione) {
        auto* timer = new QTimer(&w);
        // Interval 0: looked at on every pass of the events, so a test measuring the clock
        // reads it where the condition first holds.
        timer->setInterval(0);
        // Captures by value, because `pronto` and `azione` are parameters of a function that
        // returns before the timer first fires. What the caller's own lambdas hold by reference
        // must live until the call under test ends.
        QObject::connect(timer, &QTimer::timeout, timer, [=] {
            if (!pronto())
                return;
            // Stopped before the action, which may itself let events run (one test waits 100 ms
            // inside it); a timer still running would start the action a second time.
            timer->stop();
            azione();
        });
        timer->start();
    }

    core::testing::RegisteredWindow w;
    // Both buttons are children of `w`, which deletes them; the pointers are null until
    // PreparaFinestra.
    XPButton* esegui = nullptr;
    XPButton* pausa = nullptr;
    // Received bytes not yet decoded. The pause, the end marker check and the decoder take it by
    // reference and change it in place, so what one call leaves is the next one's input.
    QByteArray buffer;
};

TEST_F(PausaTest, TheButtonIsOfferedByFirmwareLinkAndFamily) {
    PreparaFinestra();
    // A release equal to the threshold, 2.092, is accepted and 2.09 is refused. NaN compares false
    // with any number, so a test written as "release >= threshold" refuses it, while "not (release
    // < threshold)" would let it through.
    const struct {
        const char* caso;
        int16_t linkType;
        int16_t varianteF;
        float release;
        bool offerto;
    } casi[] = {
        {"base family, serial", 0, False, 2.092f, true},
        {"F/TQ family, serial: no pause", 0, True, 5.0f, false},
        {"F/TQ family, USB", 1, True, 5.0f, true},
        {"firmware below the threshold", 1, False, 2.09f, false},
        {"firmware of unknown release", 1, False, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : casi) {
        core::g::ParStandRec.LinkTypeRx = c.linkType;
        core::g::IdentitaRxRec.VarianteF = c.varianteF;
        // Planted so that both outcomes can be seen: an offered button goes back to "Pause", a
        // refused one keeps the text it had.
        pausa->setText(QStringLiteral("Resume"));
        EXPECT_EQ(ControllaVisCMBPausa(c.release), c.offerto) << c.caso;
        EXPECT_EQ(pausa->text().toStdString(), c.offerto ? "Pause" : "Resume") << c.caso;
    }

    // A TQ70 or LT52 has a zero threshold: offered whatever its release, but for the serial TQ.
    core::g::SoglieFWTab = {};
    core::g::ParStandRec.LinkTypeRx = 0;
    core::g::IdentitaRxRec.VarianteF = False;
    EXPECT_TRUE(ControllaVisCMBPausa(0.0f));
    core::g::IdentitaRxRec.VarianteF = True;
    EXPECT_FALSE(ControllaVisCMBPausa(0.0f));
}

TEST_F(PausaTest, PauseTakesTheRightHalfOfExecuteAndGivesItBack) {
    PreparaFinestra();
    // Twips as the controls keep them: whole pixels of 15 twips.
    const auto tw = [](double twips) { return twips::ToPixels(twips) * twips::PerPixel; };
    // The arguments are left, top, width and height. Execute is 3100 twips wide; split, it gives
    // two buttons of 1500 (100 pixels) with a gap of 75 (5 pixels), 3075 in all, which stays
    // inside the old width. Pause takes over the top of Execute but keeps its own height of 450.
    twips::Move(esegui, 1050, 510, 3100, 600);
    twips::Move(pausa, 0, 7500, 2200, 450);
    pausa->hide();
    // The full width is passed to both calls, since showing Pause overwrites the width of Execute
    // and hiding it could not otherwise give it back.
    const int32_t salvata = 3100;

    MostraCMBPauseSweep(salvata);
    EXPECT_EQ(twips::Width(esegui), 1500);
    EXPECT_EQ(twips::Left(esegui), 1050);
    EXPECT_EQ(twips::Left(pausa), 1050 + 1500 + 75);
    EXPECT_EQ(twips::Top(pausa), 510);
    EXPECT_EQ(twips::Width(pausa), 1500);
    EXPECT_EQ(twips::Height(pausa), 450);
    EXPECT_TRUE(pausa->isVisibleTo(&w));

    NascondiCMBPauseSweep(salvata);
    // 3100 twips are not a whole number of pixels (206.67), so the width read back is compared
    // with the converted value and not with 3100 itself.
    EXPECT_EQ(twips::Width(esegui), tw(3100));
    EXPECT_FALSE(pausa->isVisibleTo(&w));
}

TEST_F(PausaTest, ClicksRequestPauseThenResumeOnly) {
    PreparaFinestra();
    // A third click changes nothing: a requested resume stands until the wait cycle has dealt with
    // it. The clicks just set the state; the exchange with the receiver is left to
    // ControllaPausaSweep.
    const int16_t attesi[] = {PausaRichiesta, RipresaRichiesta, RipresaRichiesta};
    for (const int16_t atteso : attesi) {
        pausa->click();
        EXPECT_EQ(StatoPausaSweep, atteso);
    }
    // With nothing requested, the run's wait cycle passes straight on.
    StatoPausaSweep = PausaNessuna;
    ControllaPausaSweep(ReleaseConBatteria, buffer);
    EXPECT_EQ(StatoPausaSweep, PausaNessuna);
    EXPECT_TRUE(buffer.isEmpty());
}

TEST_F(PausaTest, TheEndMarkerCutsTheBuffer) {
    const QByteArray dati40(40, 'd');
    // The marker and what follows it are dropped: 40 + 7 + 3 bytes become 40. A marker cut short
    // stays in the buffer, so that the next read can complete it. The ring and the sync position
    // are reset only when the marker stands at the very start, with no data left to decode before
    // it.
    const struct {
        const char* caso;
        QByteArray buffer;
        QByteArray resta;
        bool finito;
        bool azzerato;
    } casi[] = {
        {"at the start", "SFD_END" + dati40, "", true, true},
        {"after 40 bytes", dati40 + "SFD_END" + "xyz", dati40, true, false},
        {"the first of two", dati40 + "SFD_END" + dati40 + "SFD_END", dati40, true, false},
        {"split: its start only", dati40 + "SFD_EN", dati40 + "SFD_EN", false, false},
        {"none", dati40, dati40, false, false},
    };
    for (const auto& c : casi) {
        FlagSweepFinito = False;
        // Values a reset would change, so that the check below can tell a reset ring from an
        // untouched one.
        rxlink::RingBufferRx.IndiceLetturaRx = 7;
        rxlink::RingBufferRx.IndiceScritturaRx = 9;
        rxlink::RingBufferRx.GiroScritturaRx = True;
        rxlink::RingBufferRx.BufferGiratoRx = 1;
        rxlink::SincSweep.MarcatoreInizio = 3;
        QByteArray b = c.buffer;
        ControllaSweepFinito(b);
        EXPECT_EQ(b, c.resta) << c.caso;
        EXPECT_EQ(FlagSweepFinito, c.finito ? True : False) << c.caso;
        const auto& ring = rxlink::RingBufferRx;
        // True when all five fields are back at their starting values. For the cases that expect
        // no reset this asks just that at least one of them is not.
        EXPECT_EQ(ring.IndiceLetturaRx == 0 && ring.IndiceScritturaRx == 0 &&
                      ring.GiroScritturaRx == 0 && ring.BufferGiratoRx == 0 &&
                      rxlink::SincSweep.MarcatoreInizio == -1,
                  c.azzerato)
            << c.caso;
    }
}

/// The pause over a scripted link: exact bytes and timing.
class PausaScriptTest : public PausaTest {
protected:
    // The scripted backend must be in place before the port is opened, or the opening would go to
    // the real transport. Link type 1 is USB, as in the table of the button test.
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        core::g::ParStandRec.LinkTypeRx = 1;
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        PreparaFinestra();
    }
    // The backend is a pointer to this fixture's `link`, so it is taken away before the fixture is
    // destroyed.
    void TearDown() override {
        rxlink::setTransportBackendForTests(nullptr);
        PausaTest::TearDown();
    }

    // Counts over everything written since the test began, so the cases of a loop add up: two
    // cases with one pause each give 2.
    qsizetype Scritti(const char* comando) const { return link.written().count(comando); }

    rxlink::testing::ScriptedTransport link;
};

TEST_F(PausaScriptTest, AReplyWithSerrKeepsOnlyTheBytesBeforeIt) {
    // One reply for each of the four attempts the pause makes before it gives up. From each, "ab"
    // goes to the buffer as sweep data, while "SERR" and the "cd" after it are dropped, hence
    // "abababab".
    for (int i = 0; i < 4; ++i)
        link.reply("ab"
                   "SERR\r\n"
                   "cd");
    StatoPausaSweep = PausaRichiesta;
    ControllaPausaSweep(ReleaseSenzaBatteria, buffer);
    EXPECT_EQ(Scritti("#ASPA*"), 4);
    EXPECT_EQ(buffer, QByteArray("abababab"));
    EXPECT_EQ(StatoPausaSweep, PausaNessuna);
    EXPECT_EQ(shell::TestoMsgBox.toStdString(), "Pause Failed");
}

TEST_F(PausaScriptTest, OnlyTheSilenceWindowRemainsOnTheNewerReceivers) {
    // The lower bounds are the sums of the waits: 200 + 100 ms for the VR41, 100 ms for the TQ70.
    // The upper bound of the TQ70 equals the lower bound of the VR41, so a settle time wrongly
    // applied to it would fail the case.
    const struct {
        const char* modello;
        int16_t tq70;
        long long almenoMs;
        long long sottoMs;
    } casi[] = {
        {"VR41: settle 0.2 s and 0.1 s of silence", False, 300, 600},
        {"TQ70: the silence only", True, 100, 300},
    };
    for (const auto& c : casi) {
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70;
        // The first case leaves "Resume" on the button; without this the condition below would
        // hold before the second pause had begun.
        pausa->setText(QStringLiteral("Pause"));
        // An empty reply is a receiver that falls silent at once, so one "#ASPA*" is enough for
        // each case.
        link.reply({});
        platform::testing::ClockWatch orologio;
        long long inPausaMs = -1;
        // The text "Resume" marks a completed pause. The click is needed to end the paused wait;
        // the call then returns with the resume requested but not yet sent.
        AppenaPronto([this] { return pausa->text() == QLatin1String("Resume"); },
                     [&] {
                         inPausaMs = orologio.elapsedMs();
                         pausa->click();
                     });
        StatoPausaSweep = PausaRichiesta;
        ControllaPausaSweep(ReleaseSenzaBatteria, buffer);
        EXPECT_GE(inPausaMs, c.almenoMs) << c.modello;
        EXPECT_LT(inPausaMs, c.sottoMs) << c.modello;
        EXPECT_EQ(StatoPausaSweep, RipresaRichiesta) << c.modello;
        EXPECT_TRUE(buffer.isEmpty()) << c.modello;
    }
    EXPECT_EQ(Scritti("#ASPA*"), 2);
}

/// A sweep of 1493 points with three detectors (Peak, QPeak, Avg) streamed by the emulator.
const QString Definizione = QStringLiteral("#SSFD 150000;30000000;20000;PQA;100;6;10;OFF;ON;0*");
// From 0.15 to 30 MHz in steps of 0.02 MHz there are 1492.5 steps, so 1492 whole ones and the
// starting point: 1493. The last point lies at 29.99 MHz.
constexpr int PuntiSweep = 1493;
// Two bytes for each of the three detectors; the whole sweep is 1493 * 6 = 8958 bytes.
constexpr int BytePuntoPQA = 6;

// The pause against the emulator, run as a separate process and reached through the program's own
// port code. Tests start a sweep, read part of it, pause or resume, then read on to the end marker
// and check that the stream came through whole.
class PausaRxSimTest : public PausaTest {
protected:
    // The emulator has to run before COM1 can be tied to it, and COM1 has to be tied before the
    // port is opened. Streaming is switched on last, through the emulator's own instruction
    // channel.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        PreparaFinestra();
        Istruisci("sweep stream on");
    }

    // The port is closed while the process at its other end still runs.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        PausaTest::TearDown();
    }

    // Talks to the emulator itself, not to the receiver it plays. The echoed "ok" is required, so
    // that a misspelt instruction fails here and not later as an odd stream.
    void Istruisci(const QString& instruction) {
        ASSERT_EQ(sim.send(instruction).toStdString(), ("ok " + instruction).toStdString());
    }

    /// Defines the sweep; the buffer holds the first stream bytes after the acknowledgement.
    void AvviaSweep() {
        QString comando = Definizione;
        rxlink::ScriviComandoRx(comando);
        // The same range as in Definizione, but in MHz; the two must be changed together.
        ParArraySweepRec par{0.15, 30, 0.02, {}, 0};
        ASSERT_EQ(ControllaImpostazioneSweep(buffer, &w, true, par), SweepAccettato);
    }

    void Ricevi() {
        if (const int32_t n = rxlink::ByteDisponibiliRx(); n > 0)
            buffer += rxlink::LeggiByteRx(n);
    }

    /// The run's reading, in real time (the emulator streams at the line rate).
    void RiceviFinche(const std::function<bool()>& fatto) {
        QElapsedTimer tempo;
        tempo.start();
        // The condition is asked again after the loop, so once true it must stay true. After 5
        // seconds the wait gives up and the assertion reports it.
        while (!fatto() && tempo.elapsed() < 5000) {
            Ricevi();
            QTest::qWait(1);
        }
        ASSERT_TRUE(fatto());
    }

    void RiceviAlmeno(qsizetype bytes) {
        RiceviFinche([&] { return buffer.size() >= bytes; });
    }

    /// Reads to the end marker and decodes the whole buffer: every point of the sweep must be
    /// there, each one's levels 1 dB apart per detector, as the emulator makes them, so that a
    /// lost or a foreign byte shows as a missing or a shifted point.
    void VerificaSweepIntero() {
        // The condition does the cutting as well: on each pass it looks for the marker in what has
        // arrived so far, so one split between two reads is found when its rest comes in.
        RiceviFinche([&] {
            ControllaSweepFinito(buffer);
            return FlagSweepFinito == True;
        });
        LevelStreamRow riga;
        riga.startMHz = 0.15;
        riga.stepMHz = 0.02;
        riga.stopMHz = 30;
        // Detectors 0, 1 and 3, that is Peak, QPeak and Avg. They must match the "PQA" of the
        // definition, or the decoder would divide the bytes wrongly.
        riga.selected = {true, true, false, true, false, false};
        // Room to spare, so that the number of points decoded follows from the bytes and not from
        // this limit.
        riga.pointCount = PuntiSweep + 100;
        LevelStreamDecoder decoder(riga);
        // Measured before the decoding, which empties the buffer.
        ASSERT_EQ(buffer.size(), PuntiSweep * BytePuntoPQA);
        const LevelStreamResult risultato = decoder.Decode(buffer);
        ASSERT_EQ(risultato.points.size(), size_t(PuntiSweep));
        EXPECT_TRUE(buffer.isEmpty());
        for (const DecodedPoint& p : risultato.points) {
            // Levels are in 1/100 dB. Detectors 0 and 1 are neighbours and differ by 1 dB; 1 and 3
            // are two places apart, hence 200.
            ASSERT_EQ(p.levels[0] - p.levels[1], 100) << "point " << p.index;
            ASSERT_EQ(p.levels[1] - p.levels[3], 200) << "point " << p.index;
        }
    }

    // Counts whole commands in the emulator's log, which goes on growing during a test; loops
    // therefore compare with an earlier count.
    qsizetype Ricevuti(const char* comando) const { return sim.receivedCommands().count(comando); }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
};

TEST_F(PausaRxSimTest, PauseHoldsASilentReceiverAndResumeGoesOn) {
    ASSERT_NO_FATAL_FAILURE(AvviaSweep());
    // 1500 bytes are 250 of the 1493 points, so the pause falls well inside the stream.
    ASSERT_NO_FATAL_FAILURE(RiceviAlmeno(1500));
    pausa->click();

    // Starts as true, so the test also fails if the timer below does not fire during the exchange.
    bool abilitatiNelloScambio = true;
    QTimer::singleShot(0, &w,
                       [&] { abilitatiNelloScambio = esegui->isEnabled() || pausa->isEnabled(); });
    bool silenzio = false;
    int16_t statoInPausa = -1;
    bool abilitatiInPausa = false;
    AppenaPronto([this] { return pausa->text() == QLatin1String("Resume"); },
                 [&] {
                     statoInPausa = StatoPausaSweep;
                     abilitatiInPausa = esegui->isEnabled() && pausa->isEnabled();
                     // Leaves the receiver time to send; a stream still running would have put
                     // bytes in the port by then.
                     QTest::qWait(100);
                     silenzio = rxlink::ByteDisponibiliRx() == 0;
                     pausa->click();
                 });
    ControllaPausaSweep(ReleaseSenzaBatteria, buffer);

    EXPECT_FALSE(abilitatiNelloScambio);
    EXPECT_EQ(statoInPausa, PausaRichiesta);
    EXPECT_TRUE(abilitatiInPausa);
    EXPECT_TRUE(silenzio);
    EXPECT_EQ(StatoPausaSweep, RipresaRichiesta);
    EXPECT_GE(Ricevuti("#ASPA*"), 1);
    // The click in the pause just requests the resume; the command goes out in the next call.
    EXPECT_EQ(Ricevuti("#ASRE*"), 0);

    // The next wait cycle resumes.
    ControllaPausaSweep(ReleaseSenzaBatteria, buffer);
    EXPECT_EQ(StatoPausaSweep, PausaNessuna);
    EXPECT_EQ(pausa->text().toStdString(), "Pause");
    EXPECT_FALSE(ErroreVisibile());
    VerificaSweepIntero();
    EXPECT_EQ(Ricevuti("#ASRE*"), 1);
}

TEST_F(PausaRxSimTest, TheBatteryIsReadWhilePausedAndBeforeTheResume) {
    ASSERT_NO_FATAL_FAILURE(AvviaSweep());
    ASSERT_NO_FATAL_FAILURE(RiceviAlmeno(1500));
    pausa->click();
    // Clicks once the first battery query has reached the emulator, so the pause is sure to
    // contain one.
    AppenaPronto([this] { return Ricevuti("#?BAT*") >= 1; }, [this] { pausa->click(); });
    ControllaPausaSweep(ReleaseConBatteria, buffer);
    const qsizetype inPausa = Ricevuti("#?BAT*");

    ControllaPausaSweep(ReleaseConBatteria, buffer);
    VerificaSweepIntero();
    const QList<QByteArray> comandi = sim.receivedCommands();
    // The resume adds exactly one query to those made during the pause, and the order in the log
    // shows that it comes before "#ASRE*".
    EXPECT_EQ(comandi.count("#?BAT*"), inPausa + 1);
    EXPECT_LT(comandi.lastIndexOf("#?BAT*"), comandi.indexOf("#ASRE*"));
}

TEST_F(PausaRxSimTest, TwoClicksBeforeTheCycleResumeAStreamNeverPaused) {
    ASSERT_NO_FATAL_FAILURE(AvviaSweep());
    ASSERT_NO_FATAL_FAILURE(RiceviAlmeno(1500));
    // The second click turns the request into a resume before the wait cycle has seen the pause,
    // so "#ASPA*" is not sent at all.
    pausa->click();
    pausa->click();
    // Between two reads the run decodes, draws and writes; the stream goes on arriving.
    QTest::qWait(20);
    // Without bytes waiting in the port, a purge would have nothing to lose and the test would
    // prove nothing.
    ASSERT_GT(rxlink::ByteDisponibiliRx(), 0);
    ControllaPausaSweep(ReleaseConBatteria, buffer);
    EXPECT_EQ(StatoPausaSweep, PausaNessuna);
    // The receiver never stopped: no purge and no battery query may take its stream bytes.
    VerificaSweepIntero();
    EXPECT_EQ(Ricevuti("#ASRE*"), 1);
    EXPECT_EQ(Ricevuti("#ASPA*"), 0);
    EXPECT_EQ(Ricevuti("#?BAT*"), 0);
}

TEST_F(PausaRxSimTest, AReceiverThatKeepsSendingFailsThePauseAndKeepsItsData) {
    const QByteArray risposta = "NOPAUSE\r\n";
    // The emulator answers the pause command with this text and goes on streaming, so the silence
    // that ends a successful pause does not come.
    Istruisci("reply ASPA NOPAUSE");
    ASSERT_NO_FATAL_FAILURE(AvviaSweep());
    ASSERT_NO_FATAL_FAILURE(RiceviAlmeno(1500));
    pausa->click();
    ControllaPausaSweep(ReleaseSenzaBatteria, buffer);

    EXPECT_EQ(StatoPausaSweep, PausaNessuna);
    EXPECT_EQ(pausa->text().toStdString(), "Pause");
    EXPECT_TRUE(esegui->isEnabled());
    EXPECT_TRUE(pausa->isEnabled());
    EXPECT_EQ(core::g::FlagChiusuraForm, True);
    const shell::FRMMsgBox* avviso = shell::ActiveFRMMsgBox();
    ASSERT_NE(avviso, nullptr);
    EXPECT_EQ(shell::TestoMsgBox.toStdString(), "Pause Failed");
    EXPECT_EQ(shell::DimCarMsgBox, 20);
    EXPECT_EQ(avviso->TimerMsgbox()->interval(), 1500);

    // The sweep went on: with the four replies taken out, not a byte of it is missing.
    RiceviFinche([&] { return buffer.contains("SFD_END"); });
    EXPECT_EQ(buffer.count(risposta), 4);
    // The four replies of 9 bytes lie in the middle of the data. Left there, their 36 bytes would
    // spoil the expected size and shift the points after them.
    buffer.replace(risposta, QByteArray());
    VerificaSweepIntero();
    EXPECT_EQ(Ricevuti("#ASPA*"), 4);
}

TEST_F(PausaRxSimTest, AResumeRefusedIsRepeatedUntilAbortOrStop) {
    // No sweep is running: the receiver answers "SERR" to every "#ASRE*".
    const struct {
        const char* caso;
        bool abort;
        int16_t statoDopo;
    } casi[] = {
        {"abort", true, RipresaRichiesta},
        {"stop", false, PausaNessuna},
    };
    for (const auto& c : casi) {
        // The log still holds the commands of the previous case, so the refusals are counted from
        // here.
        const qsizetype prima = Ricevuti("#ASRE*");
        QString erroreMostrato;
        // Three commands show that the resume is being repeated and not merely tried once.
        AppenaPronto([&] { return Ricevuti("#ASRE*") >= prima + 3; },
                     [&] {
                         erroreMostrato = ErroreVisibile() ? Errore() : QString();
                         // An abort leaves the state as it was, still asking for the resume. A
                         // stop clears the state itself, as the Stop button's branch does, and
                         // raises its own flag.
                         if (c.abort) {
                             core::g::AbortRx = True;
                         } else {
                             StatoPausaSweep = PausaNessuna;
                             StopSweepRichiesto = True;
                         }
                     });
        StatoPausaSweep = RipresaRichiesta;
        ControllaPausaSweep(ReleaseSenzaBatteria, buffer);
        EXPECT_EQ(erroreMostrato.toStdString(), "Error set Resume Sweep") << c.caso;
        EXPECT_EQ(StatoPausaSweep, c.statoDopo) << c.caso;
        EXPECT_FALSE(ErroreVisibile()) << c.caso;
        EXPECT_TRUE(buffer.isEmpty()) << c.caso;
        // Both flags would end the next case's wait before it had begun.
        core::g::AbortRx = False;
        StopSweepRichiesto = False;
    }
}

TEST_F(PausaRxSimTest, APausedWaitEndsOnStopAndWhenTheModeIsLeft) {
    const struct {
        const char* caso;
        // The way the wait is ended, run from inside it once the button shows "Resume". In neither
        // case may a resume command follow.
        std::function<void()> fine;
        int16_t statoDopo;
    } casi[] = {
        {"the Stop branch of Execute/Stop",
         [] {
             StatoPausaSweep = PausaNessuna;
             StopSweepRichiesto = True;
         },
         PausaNessuna},
        {"the program leaving the Sweep mode", [] { core::g::AbortRx = True; }, PausaRichiesta},
    };
    for (const auto& c : casi) {
        ASSERT_NO_FATAL_FAILURE(AvviaSweep());
        ASSERT_NO_FATAL_FAILURE(RiceviAlmeno(1500));
        StatoPausaSweep = PausaRichiesta;
        AppenaPronto([this] { return pausa->text() == QLatin1String("Resume"); }, c.fine);
        ControllaPausaSweep(ReleaseSenzaBatteria, buffer);
        EXPECT_EQ(StatoPausaSweep, c.statoDopo) << c.caso;
        EXPECT_EQ(Ricevuti("#ASRE*"), 0) << c.caso;
        core::g::AbortRx = False;
        StopSweepRichiesto = False;
        // Points left from this sweep would otherwise stand before those of the next one.
        buffer.clear();
    }
}

} // namespace
} // namespace sweep
