// The Analyzer loop against the receiver emulator: the retry ladder of a receiver that never
// sends a sweep header, the "Not enough Memory" end, the settings that go out again after a
// resize, and the loop's return when the mode is left.

#include "modes/analyzer_loop.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/marker_state.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/vocabulary.h"
#include "modes/analyzer_state.h"
#include "modes/install_calls.h"
#include "modes/sweep_header.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_check.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"

#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Puts the globals into the state in which the Analyzer loop can start, with an emulated VR41
// connected. The tests call EseguiAnalyzer directly, and it keeps the test thread until the loop
// ends, so whatever the operator does meanwhile has to come from timers that fire inside the loop.
class AnalyzerLoopRxSimTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        // A fatal failure in a helper only leaves the helper; the wrapper makes it end SetUp too,
        // so nothing below runs without a receiver.
        ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
        settings::testing::AggiungiControlliDispatch(w);
        rxlink::InizTabelleRx();
        core::g::ReleaseFWRx = rxlink::LeggiIDNRx(&w.window);
        rxlink::ImpostaFreqMinBanda(0);
        shell::AzzeraStatoModi();
        // The call table is emptied before it is filled, so that no hook from an earlier test
        // survives.
        shell::modeCalls() = {};
        modes::InstallCalls();
        modes::AzzeraStatoAnalyzer();
        graph::ResetAnalyzerState();
        settings::NumeraSlotAnalyzer();
        auto& par = core::g::ParComuniRec;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.HoldTimeAn = 10;
        w.setTab(core::mainwin::TabAnalyzer);
        // The loop runs while this flag is True, and clearing it is how the tests leave the mode.
        settings::LoopModoAttivo = True;
        core::g::AbortRx = False;
        // A hang guard, not a timing check.
        QObject::connect(&guardia, &QTimer::timeout, [] {
            // Records the failure and lowers the flag, so a stuck loop costs one test after 60 s
            // and not the whole run.
            ADD_FAILURE() << "the loop did not end";
            settings::LoopModoAttivo = False;
        });
        guardia.setSingleShot(true);
        guardia.start(60000);
    }

    void TearDown() override {
        settings::LoopModoAttivo = False;
        // The allocator is global and some tests replace it with a lambda that refers to their
        // local variables. Left in place, it would be called after those variables are gone.
        modes::AllocaTracceAn = graph::RidimensionaTracceAnalyzer;
        settings::testing::RxSimTest::TearDown();
    }

    /// Runs `azione` once `condizione` holds, from within the running loop.
    void quando(std::function<bool()> condizione, std::function<void()> azione) {
        // The condition is polled every 2 ms and only while events are being processed. The timer
        // belongs to the window, so one whose condition never holds is deleted with it.
        auto* timer = new QTimer(&w.window);
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, condizione, azione] {
            if (!condizione())
                return;
            // Stopped before the action runs, so the action happens once even if it processes
            // events itself.
            timer->stop();
            azione();
        });
        timer->start();
    }

    QList<QByteArray> comandi() const {
        // Asks for one command more than has arrived, which gives late commands up to 200 ms to
        // come in before the list is read.
        sim.waitForCommands(sim.receivedCommands().size() + 1, 200);
        return sim.receivedCommands();
    }

    QTimer guardia;
};

/// Positions of the commands that start with `inizio`.
std::vector<qsizetype> posizioni(const QList<QByteArray>& comandi, const QByteArray& inizio) {
    // Matching by prefix finds a command whatever value follows it. The positions come out in
    // ascending order, which the counts between two requests rely on.
    std::vector<qsizetype> p;
    for (qsizetype i = 0; i < comandi.size(); ++i)
        if (comandi[i].startsWith(inizio))
            p.push_back(i);
    return p;
}

qsizetype contaTra(const QList<QByteArray>& comandi, qsizetype da, qsizetype a,
                   const QByteArray& inizio) {
    // Both ends are excluded: from 2 to 5 only positions 3 and 4 are looked at. A start of -1
    // therefore counts from the first command.
    qsizetype n = 0;
    for (qsizetype i = da + 1; i < a; ++i)
        n += comandi[i].startsWith(inizio) ? 1 : 0;
    return n;
}

TEST_F(AnalyzerLoopRxSimTest, ASilentReceiverGoesThroughTheLadder) {
    // The receiver answers the sweep request, but never with a header.
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    // Commands sent during the set-up are cut off here, so that the positions below belong to the
    // loop alone.
    const qsizetype inizio = sim.receivedCommands().size();
    fakeDialogs().expectMsgBox("VR41 Did not respond", MsgResult::Retry);
    fakeDialogs().expectMsgBox("VR41 Did not respond", MsgResult::Cancel);
    // Cancel waits for a setting change; the operator leaves the mode instead.
    quando([] { return fakeDialogs().calls().size() == 2; },
           [] { settings::LoopModoAttivo = False; });
    modes::EseguiAnalyzer();

    const QList<QByteArray> tutti = comandi().mid(inizio);
    const std::vector<qsizetype> richieste = posizioni(tutti, "#SAGO*");
    ASSERT_EQ(richieste.size(), 11u) << "ten failures, one more after Retry";
    // Failures 1 and 2 ask again at once; from the 3rd the sweep is stopped, 0.3 s later the
    // range goes out again.
    EXPECT_EQ(contaTra(tutti, richieste[0], richieste[1], "#SSTP*"), 0);
    EXPECT_EQ(contaTra(tutti, richieste[1], richieste[2], "#SSTP*"), 0);
    // Index k is the request that became failure k + 1, so the loop covers the gaps after failures
    // 3 to 10. Writing the bound as k + 1 < size keeps the last gap inside the list. The number
    // streamed on a mismatch is the failure number.
    for (size_t k = 2; k + 1 < richieste.size(); ++k) {
        EXPECT_GE(contaTra(tutti, richieste[k], richieste[k + 1], "#SSTP*"), 1) << k + 1;
        EXPECT_EQ(contaTra(tutti, richieste[k], richieste[k + 1], "#SAFF"), 1) << k + 1;
    }
    // The answer to the tenth failure applied every setting afresh before the eleventh request.
    EXPECT_EQ(contaTra(tutti, richieste[8], richieste[9], "#SAHT"), 0);
    EXPECT_GE(contaTra(tutti, richieste[9], richieste[10], "#SAHT"), 1);
    const QList<platform::testing::DialogCall>& dialoghi = fakeDialogs().calls();
    ASSERT_EQ(dialoghi.size(), 2);
    EXPECT_EQ(dialoghi[0].buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(dialoghi[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(modes::RiconfigRx, True) << "the configuration is read again at the next pass";
}

TEST_F(AnalyzerLoopRxSimTest, ACancelledQuestionWaitsForASettingAndSendsIt) {
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    fakeDialogs().expectMsgBox("VR41 Did not respond", MsgResult::Cancel);
    // Stays -1 if the question never appears, which the assertion after the loop turns into a
    // clear failure.
    qsizetype primaDellaScelta = -1;
    // While the loop waits, the operator chooses another attenuation.
    quando([] { return fakeDialogs().calls().size() == 1; },
           [&, this] {
               // Taken before the setting is queued, so a command found after this position was
               // sent after the operator's choice.
               primaDellaScelta = sim.receivedCommands().size();
               settings::AccodaImpRx(settings::TabIDParRx.IDParAtt, int16_t{3});
               quando([this] { return posizioni(sim.receivedCommands(), "#SAAT").size() >= 1; },
                      [] { settings::LoopModoAttivo = False; });
           });
    modes::EseguiAnalyzer();
    ASSERT_GE(primaDellaScelta, 0);
    const QList<QByteArray> dopo = comandi().mid(primaDellaScelta);
    EXPECT_FALSE(posizioni(dopo, "#SAAT").empty()) << "the setting went out from the wait";
    // Slot 0 in the first entry marks an empty queue.
    EXPECT_EQ(settings::CodaImpRx.Voci.front().Slot, 0) << "the queue was drained";
}

TEST_F(AnalyzerLoopRxSimTest, TraceArraysThatCannotBeHadStopTheAcquisition) {
    // This allocator refuses without touching the arrays. The loop then has to end by itself, so
    // no timer lowers the flag here; only the guard would.
    modes::AllocaTracceAn = [](graph::TracceAnalyzerRec&, int64_t) { return false; };
    fakeDialogs().expectMsgBox("Not enough Memory", MsgResult::OK);
    modes::EseguiAnalyzer();
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(settings::LoopModoAttivo, False) << "nothing goes on with short arrays";
    // A point count above 0 shows that the failure came after a header had been read, and not from
    // a receiver that stayed silent.
    EXPECT_GT(graph::PuntiAnCorrenti, 0) << "a header was accepted";
}

TEST_F(AnalyzerLoopRxSimTest, EachHeaderSizesTheTraceArraysOnce) {
    int allocazioni = 0;
    int64_t puntiHeader = 0;
    // Counts the calls and passes them on to the real allocator, so the sweep continues with
    // proper arrays.
    modes::AllocaTracceAn = [&](graph::TracceAnalyzerRec& t, int64_t punti) {
        ++allocazioni;
        puntiHeader = punti;
        return graph::RidimensionaTracceAnalyzer(t, punti);
    };
    // Every sweep of the emulator has the same header.
    quando([this] { return posizioni(sim.receivedCommands(), "#SAGO*").size() >= 3; },
           [] { settings::LoopModoAttivo = False; });
    modes::EseguiAnalyzer();
    // By the third request the loop has been through more than one sweep, so a second allocation
    // for the same point count would have been counted.
    EXPECT_EQ(allocazioni, 1) << "the same point count reuses the arrays";
    ASSERT_GT(puntiHeader, 0);
    // The arrays keep 1001 elements beyond the header's points: 500 points would give 1501.
    EXPECT_EQ(core::g::TracceAnalyzer.TracciaAn.size(), static_cast<size_t>(puntiHeader) + 1001u);
    EXPECT_EQ(core::g::StatoMarkerAn.FormatoFreqMK, modes::DeterminaFormatoFreq(graph::StepHdrAn));
}

TEST_F(AnalyzerLoopRxSimTest, AppliedSettingsSizeTheArraysAfreshForTheSamePointCount) {
    int allocazioni = 0;
    modes::AllocaTracceAn = [&](graph::TracceAnalyzerRec& t, int64_t punti) {
        ++allocazioni;
        return graph::RidimensionaTracceAnalyzer(t, punti);
    };
    quando([&] { return allocazioni == 1; },
           [&] {
               // What every apply of the settings raises.
               settings::ForzaRidimTracce = True;
               // Waiting for the second allocation, rather than for a number of sweeps, ends the
               // loop as soon as the forced resize has happened.
               quando([&] { return allocazioni == 2; }, [] { settings::LoopModoAttivo = False; });
           });
    modes::EseguiAnalyzer();
    EXPECT_EQ(allocazioni, 2);
    // The request is used up by the resize; if it stayed raised, later headers would allocate
    // again.
    EXPECT_EQ(settings::ForzaRidimTracce, False);
}

TEST_F(AnalyzerLoopRxSimTest, AResizeSendsEverySettingAgainAtTheNextPass) {
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    qsizetype prima = -1;
    quando(
        [this] { return posizioni(sim.receivedCommands(), "#SAGO*").size() >= 1; },
        [&] {
            // Noted before the flag is raised, so that settings sent at the normal start are not
            // taken for the ones sent after the resize.
            prima = sim.receivedCommands().size();
            shell::RiavvioAnDaResize = True;
            // The flag can be raised in the middle of a pass, so two further requests are awaited.
            // The count below runs from the mark to the second one and finds the settings on
            // either side of the first.
            quando(
                [&] { return posizioni(sim.receivedCommands().mid(prima), "#SAGO*").size() >= 2; },
                [] { settings::LoopModoAttivo = False; });
        });
    modes::EseguiAnalyzer();
    ASSERT_GE(prima, 0);
    const QList<QByteArray> dopo = comandi().mid(prima);
    const std::vector<qsizetype> richieste = posizioni(dopo, "#SAGO*");
    ASSERT_GE(richieste.size(), 2u);
    EXPECT_GE(contaTra(dopo, -1, richieste[1], "#SAHT"), 1) << "the settings went out again";
    EXPECT_EQ(shell::RiavvioAnDaResize, False);
}

TEST_F(AnalyzerLoopRxSimTest, LeavingTheModeEndsTheLoopAtItsNextCheck) {
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    quando([this] { return posizioni(sim.receivedCommands(), "#SAGO*").size() >= 1; },
           [] {
               // Both flags change in one timer call, as when the operator leaves in the middle of
               // a sweep. The loop has to end without asking about the receiver that did not
               // answer.
               settings::LoopModoAttivo = False;
               core::g::AbortRx = True;
           });
    modes::EseguiAnalyzer();
    EXPECT_EQ(settings::LoopModoAttivo, False);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(AnalyzerLoopRxSimTest, ANewerReceiverWithoutAFrameOnItsFirstPassHasItsStreamSetUpAgain) {
    // Only the model flag changes; the emulator is still a VR41. No timer is needed, because the
    // loop returns by itself after the first pass and leaves the mode flag up, so that the entry
    // can run again.
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    settings::RiavvioAnTQ = 0;
    modes::EseguiAnalyzer();
    EXPECT_EQ(settings::RiavvioAnTQ, 1);
    EXPECT_EQ(settings::LoopModoAttivo, True) << "the entry runs again, the mode stays";
    EXPECT_FALSE(sim.receivedCommands().contains("#SAGO*"));
    // Put back to 0 so that the count does not carry over into the next test.
    settings::RiavvioAnTQ = 0;
}

TEST_F(AnalyzerLoopRxSimTest, AHeldDisplayAsksNothingAndAMenuHoldEndsByItself) {
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    auto* hold = w.add<XPCheck>("ChkHoldWhenDone");
    hold->setChecked(true);
    // The check box and the stored setting are set together, because the loop must find the
    // display held from its first pass.
    core::g::ParComuniRec.HoldWhenDone = 1;
    const qsizetype inizio = sim.receivedCommands().size();
    int giriTenuti = 0;
    qsizetype alRilascio = -1;
    // The menu hook held the display; once the menu has closed the loop lets it go.
    quando([&] { return ++giriTenuti > 20; },
           [&, this] {
               alRilascio = sim.receivedCommands().size();
               shell::HoldDaMenuAn = 1;
           });
    // A sweep request after the start mark can only follow the release, so it both proves that
    // acquisition has resumed and ends the loop.
    quando([this, inizio] { return sim.receivedCommands().mid(inizio).contains("#SAGO*"); },
           [] { settings::LoopModoAttivo = False; });
    modes::EseguiAnalyzer();
    EXPECT_FALSE(hold->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.HoldWhenDone, 0);
    EXPECT_EQ(shell::HoldDaMenuAn, 0);
    // Requires that something was sent during the hold, so the check below does not pass on an
    // empty list.
    ASSERT_GT(alRilascio, inizio);
    const QList<QByteArray> tenuti = comandi().mid(inizio, alRilascio - inizio);
    EXPECT_FALSE(tenuti.contains("#SAGO*")) << "no sweep is asked for while the display is held";
}

} // namespace
