// The Manual reading against the receiver emulator: the queries of a reading and what it keeps,
// the retries and "Error Read Detector", the re-initialisation, the over-range label, the
// detector option clicked in the middle, the measurement readings of the mast-table run, the
// panel requests, and the tick with its stop path.

#include "modes/manual_reading.h"

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "modes/install_calls.h"
#include "modes/manual_loop.h"
#include "modes/manual_reading_state.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_controls.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "shell/command_switches.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using core::False;
using core::True;
using settings::testing::Contiene;
using V = std::vector<std::string>;

/// Runs `azione` each time the watched widget is shown.
class AllaComparsa : public QObject {
public:
    // The filter sees the event before the widget handles it. An empty action is allowed, and then
    // only the count is kept.
    AllaComparsa(QWidget* w, std::function<void()> azione) : azione_(std::move(azione)) {
        w->installEventFilter(this);
    }
    int volte = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            ++volte;
            if (azione_)
                azione_();
        }
        // Returning false lets the event go on to the widget, so watching it does not keep it from
        // being shown.
        return false;
    }

private:
    std::function<void()> azione_;
};

// Counts whole commands only, while Posizione below accepts any command that begins with the given
// text.
qsizetype Conta(const V& comandi, const std::string& comando) {
    return std::count(comandi.begin(), comandi.end(), comando);
}

// When nothing matches, the result is the size of the list. A missing command thus ranks after
// every command present, and an EXPECT_LT that needs it to come first fails.
qsizetype Posizione(const V& comandi, const std::string& inizio) {
    const auto it = std::find_if(comandi.begin(), comandi.end(),
                                 [&](const std::string& c) { return c.rfind(inizio, 0) == 0; });
    return it - comandi.begin();
}

// Each test talks to an emulator prepared by Prepara, changes its answers with sim.send, and runs
// single readings through Leggi, which returns the commands the receiver got meanwhile.
class ManualReadingRxSimTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepara("VR41")); }

    // Kept apart from SetUp so that a derived fixture can choose another model. The
    // ASSERT_NO_FATAL_FAILURE around each call is needed because a failed ASSERT only leaves the
    // function it stands in.
    void Prepara(const char* modello) {
        ASSERT_NO_FATAL_FAILURE(Avvia(modello));
        settings::testing::AggiungiControlliDispatch(w);
        sovraScala = w.add<QLabel>("LBOverRange");
        freq = w.find<XPText>("TBFreqMa");
        freq->setText("100.000000");
        rxlink::InizTabelleRx();
        // The release comes from the emulator's own identification, so the model's flags match the
        // model that was started.
        core::g::ReleaseFWRx = rxlink::LeggiIDNRx(&w.window);
        shell::AzzeraStatoModi();
        // The calls are emptied and installed afresh, so nothing a former test put there remains.
        shell::modeCalls() = {};
        modes::InstallCalls();
        modes::AzzeraStatoLetturaMa();
        settings::NumeraSlotManual();
        w.setTab(core::mainwin::TabManual);
        auto& par = core::g::ParComuniRec;
        par.FreqMa = 100;
        par.HoldTimeMa = 10;
        par.MaxHoldTimeMa = 500;
        // A reading goes on only while the mode's loop is active and no abort is set, so both have
        // to be put in place by hand.
        settings::LoopModoAttivo = True;
        core::g::AbortRx = False;
        // A flat spectrum: the Peak field reads 67.00 dBuV, each later one 1 dB less.
        ASSERT_EQ(sim.send("analyzer peaks none").left(2), "ok");
        // The floor of -40 reads as 67 because the levels differ by 107: -40 + 107 = 67.
        ASSERT_EQ(sim.send("analyzer floor -40").left(2), "ok");
    }

    void TearDown() override {
        // Both are globals that would otherwise carry over into the next test.
        settings::LoopModoAttivo = False;
        shell::UsaQueryDETA = 0;
        settings::testing::RxSimTest::TearDown();
    }

    /// The commands of one reading.
    V Leggi(bool misura = false) {
        return settings::testing::ComandiDurante(sim, [misura] { modes::LeggiPQPRA(misura); });
    }

    QWidget* frameErrore() const { return w.find<QWidget>("FRMErrore"); }
    QString testoErrore() const {
        return w.find<QWidget>("LBErrore")->property("Caption").toString();
    }

    QLabel* sovraScala = nullptr;
    XPText* freq = nullptr;
};

TEST_F(ManualReadingRxSimTest, AReadingQueriesTheDetectorsThenTheAttenuationAndKeepsWhatItRead) {
    // A new attenuation places the bars' scale, which reads it again.
    EXPECT_EQ(Leggi(), (V{"#?DET*", "#?MAT*", "#?MAT*"}));
    const modes::StatoLetturaMaRec& s = modes::StatoLetturaMa;
    // The attenuation is remembered, and this is what saves the second query when the next reading
    // finds the same value.
    EXPECT_EQ(s.AttPrecMa, 10);
    // The detectors of a non-CISPR filter, Peak, Rms and Avg, in bar order.
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t65.00\t64.00");
    // The history is indexed by reading slot, then by bar: 0 Peak, 1 QPeak, 2 Rms, 3 Avg. The
    // reply holds 67, 66, 65 and 64, and the 66 of QPeak is passed over.
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[0][0], 67);
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[0][2], 65);
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[0][3], 64);
    EXPECT_FLOAT_EQ(s.StoriaMaxHold[0][1], modes::MaxHoldVuoto) << "QPeak is not read";
    EXPECT_TRUE(frameErrore()->isHidden());
    EXPECT_EQ(shell::ScriviIntestLogMa, True) << "the first record names the frequency";
    EXPECT_EQ(shell::UltimaFreqLogMa, "100.000000");

    // The next reading with the same frequency and columns needs no heading again.
    shell::ScriviIntestLogMa = False;
    EXPECT_EQ(Leggi(), (V{"#?DET*", "#?MAT*"}));
    EXPECT_EQ(shell::ScriviIntestLogMa, False);
    // A different text in the frequency box is enough to ask for a new heading.
    freq->setText("200.000000");
    Leggi();
    EXPECT_EQ(shell::ScriviIntestLogMa, True);
}

TEST_F(ManualReadingRxSimTest, TheSwitchCMANDBAsksWithDETA) {
    shell::UsaQueryDETA = 3;
    // Only the first command is compared, since the first reading also asks for the attenuation
    // twice. The second reading can be compared whole.
    EXPECT_EQ(Leggi().front(), "#?DETA*");
    EXPECT_EQ(Leggi(), (V{"#?DETA*", "#?MAT*"}));
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t65.00\t64.00") << "the DETA reply reads alike";
}

TEST_F(ManualReadingRxSimTest, AFieldWithoutAValueEntersAsMinus1000AndTheLogKeepsItsText) {
    ASSERT_EQ(sim.send("manual blank R").left(2), "ok");
    Leggi();
    // The log takes the text as the receiver sent it, while the maxima need a number and take
    // -1000, low enough for any real level to replace it.
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t--.--\t64.00");
    EXPECT_FLOAT_EQ(modes::StatoLetturaMa.StoriaMaxHold[0][2], -1000);
    EXPECT_FLOAT_EQ(modes::StatoLetturaMa.ValoreMaxHoldMa[2], -1000);
}

TEST_F(ManualReadingRxSimTest, TheFirstReadingAfterEntryStartsFromAnEmptyHistory) {
    // Maxima of an earlier visit, and a history position within it.
    modes::StatoLetturaMa.StoriaMaxHold[3][0] = 95;
    // The position is moved off 0, so finding the new value in slot 0 proves that the position was
    // reset along with the maxima.
    modes::StatoLetturaMa.SlotMaxHold = 3;
    shell::PrimaLetturaMa = True;
    Leggi();
    EXPECT_EQ(shell::PrimaLetturaMa, False);
    EXPECT_FLOAT_EQ(modes::StatoLetturaMa.StoriaMaxHold[0][0], 67);
    EXPECT_FLOAT_EQ(modes::StatoLetturaMa.StoriaMaxHold[3][0], modes::MaxHoldVuoto);
}

TEST_F(ManualReadingRxSimTest, AReplyWithoutTheFinalSemicolonSendsEverySettingAgainAndRetries) {
    // Avg, the last detector read, is the fourth field: its ";" is missing.
    ASSERT_EQ(sim.send("reply ?DET DET=67.00;66.00;65.00;64.00").left(2), "ok");
    // The receiver answers properly from the second query on.
    QTimer corretta;
    // The timer runs while the reading waits for its reply. Once the first query has arrived it
    // restores the emulator's normal answer, so only that first reply is cut short.
    QObject::connect(&corretta, &QTimer::timeout, [&] {
        if (sim.receivedCommands().count("#?DET*") >= 1) {
            corretta.stop();
            sim.send("reply ?DET");
        }
    });
    corretta.start(1);
    const V comandi = Leggi();

    ASSERT_GE(Conta(comandi, "#?DET*"), 2);
    // The list is split just after the first query, so both positions below count from there and
    // the settings found are those sent between the two queries.
    const qsizetype prima = Posizione(comandi, "#?DET*");
    const V dopo(comandi.begin() + prima + 1, comandi.end());
    const qsizetype seconda = Posizione(dopo, "#?DET*");
    // 100 MHz goes out as 100000e3.
    EXPECT_LT(Posizione(dopo, "#SMAF100000e3*"), seconda)
        << "the whole Manual list went out before the query was sent again: "
        << ::testing::PrintToString(comandi);
    EXPECT_EQ(settings::RichiestaImpIniziale, False);
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t65.00\t64.00");
    EXPECT_TRUE(frameErrore()->isHidden()) << "a retry that succeeds shows no error";
}

TEST_F(ManualReadingRxSimTest, ThreeTimeOutsPassQuietlyAFourthShowsErrorReadDetector) {
    AllaComparsa errore(frameErrore(), {});
    // Three silent replies and then a good one make four queries, and the error frame does not
    // appear.
    ASSERT_EQ(sim.send("fault silence times 3").left(2), "ok");
    EXPECT_EQ(Conta(Leggi(), "#?DET*"), 4);
    EXPECT_EQ(errore.volte, 0);

    QString mostrato;
    // The caption follows the frame's showing; it is read while the next try waits.
    AllaComparsa errore2(frameErrore(),
                         [&] { QTimer::singleShot(0, [&] { mostrato = testoErrore(); }); });
    ASSERT_EQ(sim.send("fault silence times 4").left(2), "ok");
    // The fourth silence in a row shows the error, and the fifth query is the one answered.
    EXPECT_EQ(Conta(Leggi(), "#?DET*"), 5) << "shown, then tried again at once";
    EXPECT_EQ(errore2.volte, 1);
    EXPECT_EQ(mostrato, "Error Read Detector");
    EXPECT_TRUE(frameErrore()->isHidden()) << "the reading that succeeds clears it";
}

TEST_F(ManualReadingRxSimTest, ASilentReceiverIsAskedUntilTheModeIsLeft) {
    // Without a count the silence lasts, so only the abort can end this reading.
    ASSERT_EQ(sim.send("fault silence").left(2), "ok");
    // The operator leaves once the error shows.
    AllaComparsa errore(frameErrore(), [] { core::g::AbortRx = True; });
    const V comandi = Leggi();
    // The abort is set as the error appears, after the fourth query, and no fifth one follows.
    EXPECT_EQ(Conta(comandi, "#?DET*"), 4);
    EXPECT_EQ(errore.volte, 1);
    EXPECT_TRUE(frameErrore()->isHidden()) << "the abort clears the error";
    EXPECT_FALSE(Contiene(comandi, "#?MAT*"));
}

TEST_F(ManualReadingRxSimTest, OverRangeShowsTheLabelCyclingItsColoursUntilTheLevelIsBack) {
    ASSERT_EQ(sim.send("manual over on").left(2), "ok");
    Leggi();
    EXPECT_TRUE(sovraScala->isVisible());
    // The timer value doubles as the state of the colour cycle: 20 while the label is shown, 0
    // once the level is back.
    EXPECT_EQ(sovraScala->property("TimerColore").toInt(), 20);
    EXPECT_EQ(modes::StatoLetturaMa.SovraScalaMostrata, True);
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t65.00\t64.00") << "every field still reads";

    ASSERT_EQ(sim.send("manual over off").left(2), "ok");
    Leggi();
    EXPECT_FALSE(sovraScala->isVisible());
    EXPECT_EQ(sovraScala->property("TimerColore").toInt(), 0);
    EXPECT_EQ(modes::StatoLetturaMa.SovraScalaMostrata, False);
}

TEST_F(ManualReadingRxSimTest, ADetectorOptionClickedDuringAReadingAbandonsIt) {
    // A record is requested on purpose, so that the checks below can show an abandoned reading
    // writes none and leaves the request standing.
    core::g::ParComuniRec.LogDatiMa = 1;
    shell::LogDataOraMa = True;
    const double prossimo = shell::ProssimoLogMa;
    // The click comes while the reply is awaited.
    QTimer::singleShot(0, [] { settings::OptDetManualClick(1); });
    Leggi();
    // The click only leaves a mark, because the reading in progress is using the link. The Peak
    // value was already in the row when the reading was given up.
    EXPECT_EQ(settings::CambioDetMaPendente, True);
    EXPECT_EQ(shell::RigaLogMa, "\t67.00") << "no later detector was read";
    EXPECT_FLOAT_EQ(modes::StatoLetturaMa.StoriaMaxHold[0][2], modes::MaxHoldVuoto);
    EXPECT_EQ(shell::LogDataOraMa, True) << "no record was written";
    EXPECT_EQ(shell::ProssimoLogMa, prossimo);

    // The next reading applies the option first, then reads every bar.
    Leggi();
    EXPECT_EQ(settings::CambioDetMaPendente, False);
    EXPECT_EQ(shell::RigaLogMa, "\t67.00\t65.00\t64.00");
    EXPECT_EQ(shell::LogDataOraMa, False);
}

TEST_F(ManualReadingRxSimTest, AChangedSettingIsKeptForTwoReadings) {
    // The first reading may still hold levels from before the change, so the flag falls only after
    // the second, and the counter returns to 0 with it.
    settings::ConservaTracce = True;
    Leggi();
    EXPECT_EQ(settings::ConservaTracce, True);
    Leggi();
    EXPECT_EQ(settings::ConservaTracce, False);
    EXPECT_EQ(settings::ContaLettDopoImp, 0);
}

TEST_F(ManualReadingRxSimTest, MeasurementReadingsWaitForASettledReceiverElevenTimesAtMost) {
    // Every field reads -75, which the measurement takes as a receiver that has not settled yet.
    ASSERT_EQ(sim.send("reply ?DET DET=-75.00;-75.00;-75.00;-75.00;-75.00;-75.00;").left(2), "ok");
    settings::StatoStep2MT = 1;
    // Selects the detectors 0, 2 and 5; the other three are not measured and keep -20000.
    modes::DetSelMT = {1, 0, 1, 0, 0, 1};
    EXPECT_EQ(Conta(Leggi(true), "#?DET*"), 12) << "eleven refusals, then the check is skipped";
    EXPECT_EQ(settings::TentativiDetMa, 11);
    // Levels are stored in hundredths, with 107 taken off: -75 x 100 - 10700 = -18200.
    const std::array<int16_t, 6> bassi{-18200, -20000, -18200, -20000, -20000, -18200};
    EXPECT_EQ(modes::LivelliMisuraMT, bassi);
    // The count stays at 11 after the first run, so the check is skipped from the start and one
    // query is enough.
    EXPECT_EQ(Conta(Leggi(true), "#?DET*"), 1) << "until a dispatch resets the count";

    ASSERT_EQ(sim.send("reply ?DET").left(2), "ok");
    ASSERT_EQ(sim.send("manual blank C").left(2), "ok");
    // Resetting the count by hand does what a dispatch would do, so the check is in force again.
    // The good levels pass it at once and the count stays at 0.
    settings::TentativiDetMa = 0;
    settings::ValoreFactMa = 1.5f;
    EXPECT_EQ(Conta(Leggi(true), "#?DET*"), 1);
    EXPECT_EQ(settings::TentativiDetMa, 0);
    // (67 + 1.5) x 100 - 10700 and (65 + 1.5) x 100 - 10700; the blank C-Avg has no value.
    const std::array<int16_t, 6> letti{-3850, -20000, -4050, -20000, -20000, -20000};
    EXPECT_EQ(modes::LivelliMisuraMT, letti);
}

TEST_F(ManualReadingRxSimTest, ThePanelRequestsOfTheMenuAreServedBetweenTwoReadings) {
    core::g::RichiestaSalvaPannello = True;
    core::g::RichiestaCaricaPannello = True;
    // Each panel list closes with Exit as soon as it shows.
    QStringList titoli;
    QTimer chiudi;
    // The reading stops inside each modal list, whose own event loop keeps this timer running;
    // without it the test would wait for an operator.
    QObject::connect(&chiudi, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget())) {
            // The timer may fire more than once for the same list, so a title is added only when
            // it differs from the last one.
            if (titoli.isEmpty() || titoli.last() != d->windowTitle())
                titoli << d->windowTitle();
            QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
        }
    });
    chiudi.start(5);
    const V comandi = Leggi();
    // Loading comes before saving, although the save was requested first above.
    EXPECT_EQ(titoli, (QStringList{"Load Panels As", "Save Panels As"}));
    EXPECT_EQ(core::g::RichiestaCaricaPannello, False);
    EXPECT_EQ(core::g::RichiestaSalvaPannello, False);
    EXPECT_TRUE(Contiene(comandi, "#?DET*"));
    EXPECT_EQ(settings::RichiestaImpIniziale, True)
        << "the panel shown is sent whole at the next reading";
}

TEST_F(ManualReadingRxSimTest, TheTimedLogKeepsItsPeriodOnTheMonotonicClock) {
    auto& par = core::g::ParComuniRec;
    par.LogDatiMa = 1;
    par.TempoLogDatiMa = 5;
    // A negative time makes the first reading due at once.
    shell::ProssimoLogMa = -1;
    // Each line of the log ends in CR LF, so counting them counts the lines. A file that does not
    // exist yet counts as 0.
    const auto righeLog = [] {
        QFile log(QString(core::g::DirBase) + "Log_Data_Manual.txt");
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("\r\n") : 0;
    };
    Leggi();
    const double primo = shell::ProssimoLogMa;
    EXPECT_GT(primo, 0) << "the first reading writes a record";
    EXPECT_EQ(righeLog(), 2) << "the first timed record starts with its heading";

    Leggi();
    EXPECT_EQ(shell::ProssimoLogMa, primo) << "not yet due";
    EXPECT_EQ(righeLog(), 2);
    // A day and more pass: the period holds, whatever the time of day.
    platform::testing::testClock().advance(std::chrono::hours(25));
    Leggi();
    EXPECT_GE(shell::ProssimoLogMa, primo + 25 * 3600) << "due again";
    EXPECT_EQ(righeLog(), 3) << "a later record has no heading";
}

TEST_F(ManualReadingRxSimTest, TheOneSecondPulseRunsOnTheMonotonicClock) {
    bool impulso = false;
    // The pulse is raised through the argument, which the test lowers again before each call so
    // that an old pulse is not taken for a new one.
    modes::AggiornaBarreTemp(impulso);
    EXPECT_TRUE(impulso) << "the first reading repaints";
    impulso = false;
    modes::AggiornaBarreTemp(impulso);
    EXPECT_FALSE(impulso);
    // Exactly one second is enough; the limit belongs to the period.
    platform::testing::testClock().advance(std::chrono::milliseconds(1000));
    modes::AggiornaBarreTemp(impulso);
    EXPECT_TRUE(impulso);
    impulso = false;
    platform::testing::testClock().advance(std::chrono::hours(24));
    modes::AggiornaBarreTemp(impulso);
    EXPECT_TRUE(impulso) << "a day later the pulse goes on";
    impulso = false;
    modes::AggiornaBarreTemp(impulso);
    EXPECT_FALSE(impulso);
}

// Runs the same preparation on an LT52, whose input has to be chosen by command.
class ManualReinitRxSimTest : public ManualReadingRxSimTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepara("LT52")); }
};

TEST_F(ManualReinitRxSimTest, AnLT52GetsItsInputBeforeTheWholeSettingList) {
    ASSERT_EQ(core::g::IdentitaRxRec.ModelloLT52, True);
    // Input 1 is the conducted one, hence the command ending in C below. The raised request makes
    // the next reading send the whole list.
    core::g::IdentitaRxRec.Ingresso = 1;
    settings::RichiestaImpIniziale = True;
    const V comandi = Leggi();
    EXPECT_EQ(settings::RichiestaImpIniziale, False);
    const qsizetype stop = Posizione(comandi, "#SSTP*");
    const qsizetype ingresso = Posizione(comandi, "#S3PRC*");
    const qsizetype frequenza = Posizione(comandi, "#SMAF");
    const qsizetype query = Posizione(comandi, "#?DET*");
    // The order is stop, input, frequency, query. If one of the first three were missing, its
    // position would be the end of the list and a comparison would fail.
    EXPECT_LT(stop, ingresso) << ::testing::PrintToString(comandi);
    EXPECT_LT(ingresso, frequenza) << ::testing::PrintToString(comandi);
    EXPECT_LT(frequenza, query) << ::testing::PrintToString(comandi);
}

/// The tick of `TimerLoopRead` on a window with the timers and the demodulator and RF output.
class ManualTickRxSimTest : public ManualReadingRxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ManualReadingRxSimTest::SetUp());
        lettura = w.add<QTimer>("TimerLoopRead");
        task = w.add<QTimer>("TimerTask");
        task->setSingleShot(true);
        // A minute is far longer than the test, so once started the timer is still active when it
        // is checked.
        task->setInterval(60000);
        for (int i = 0; i < 2; ++i)
            dem[i] = w.add<XPOption>("SwitchDem", i);
        // The RF output and the second demodulator option must exist, since the stop path looks at
        // them to decide what to switch off.
        rfOut = w.addSwitch("OptRFOut");
        dem[0]->setChecked(true);
        lettura->start(30);
    }

    V Tick() {
        return settings::testing::ComandiDurante(sim, [] { modes::TimerLoopReadTimer(); });
    }

    QTimer* lettura = nullptr;
    QTimer* task = nullptr;
    std::array<XPOption*, 2> dem{};
    XPOption* rfOut = nullptr;
};

TEST_F(ManualTickRxSimTest, ATickReadsOnceAndTheTickAfterLeavingLetsTheReceiverGo) {
    // The pending frequency is the one the box shows, inside the receiver's band.
    for (rxlink::LimFreqModelloRec& banda : rxlink::LimitiFreqRxTab)
        banda = {.FreqMin = 0.009, .FreqMax = 3000, .FStartMin = 0.009, .FStartMax = 3000};
    // 10 MHz differs from the 100 in the parameters, so the command shows that the pending value
    // comes from the box.
    freq->setText("10");
    settings::FreqPendenteMa = True;
    const V primo = Tick();
    ASSERT_GE(primo.size(), 2u);
    EXPECT_EQ(primo.front(), "#SMAF10000e3*") << "the pending frequency goes out first";
    EXPECT_TRUE(Contiene(primo, "#?DET*"));
    EXPECT_EQ(settings::FreqPendenteMa, False);

    // The tab is left while the reply is awaited; the demodulator and the RF output are on.
    dem[1]->setChecked(true);
    rfOut->setChecked(true);
    QTimer::singleShot(0, [this] {
        w.setTab(core::mainwin::TabSweepsArchive);
        settings::LoopModoAttivo = False;
        core::g::AbortRx = True;
    });
    // The number of readings in the slot is taken before the abandoned tick; finding it unchanged
    // afterwards proves that its levels were not entered.
    const int16_t letture = modes::StatoLetturaMa.LettureInSlot;
    const V lasciata = Tick();
    // What the first reading queued goes out first; the reading then asks and is given up.
    ASSERT_GE(lasciata.size(), 2u);
    // Only the last two commands are compared, since entries queued by the first tick are sent
    // ahead of them.
    EXPECT_EQ(V(lasciata.end() - 2, lasciata.end()), (V{"#?DET*", "#?MAT*"}));
    EXPECT_EQ(modes::StatoLetturaMa.LettureInSlot, letture) << "given up after the attenuation";
    EXPECT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabSweepsArchive);

    const qsizetype prima = sim.receivedCommands().size();
    // The loop is no longer active, so this tick does not read. It switches the demodulator and
    // the RF output off, stops the receiver, and hands over from the reading timer to the task
    // timer.
    modes::TimerLoopReadTimer();
    // The commands may still be on their way when the tick returns, so the test waits for all
    // three before comparing them.
    ASSERT_TRUE(sim.waitForCommands(prima + 3, 5000));
    const V fine = settings::testing::Texts(sim.receivedCommands().mid(prima));
    EXPECT_EQ(fine, (V{"#SDMDOFF*", "#STGSOFF*", "#SSTP*"}));
    EXPECT_FALSE(lettura->isActive());
    EXPECT_TRUE(task->isActive()) << "the pending mode change runs next";
    EXPECT_TRUE(rxlink::LinkClosedByProgram());
}

TEST_F(ManualTickRxSimTest, AnAbortFromTheLinkSendsTheWindowToTheSweepsArchive) {
    // The abort is raised while the Manual tab is still the current one, unlike the previous test,
    // where the operator had already chosen another.
    AllaComparsa errore(frameErrore(), [] { core::g::AbortRx = True; });
    ASSERT_EQ(sim.send("fault silence").left(2), "ok");
    Tick();
    EXPECT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabSweepsArchive);
    EXPECT_TRUE(frameErrore()->isHidden());

    // A mode change from the Analyzer or Manual button keeps the tab it chose.
    w.setTab(core::mainwin::TabManual);
    // The emulator is still silent and the watcher still in place, so this tick is aborted the
    // same way. Only the raised flag makes the difference, and it is lowered afterwards because it
    // is global.
    core::g::AbortRx = False;
    modes::CambioModoDaTasto = True;
    Tick();
    modes::CambioModoDaTasto = False;
    EXPECT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabManual);
}

} // namespace
