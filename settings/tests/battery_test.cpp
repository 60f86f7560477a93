// The battery frame against the receiver emulator as a VR41 (with its VX23 extension where the
// test says so): what each battery reply shows, how often the receiver is asked, the frame
// captions, the models without a battery, the wait while the sweep prompt is shown and the
// low-battery question before a mast-table sweep. The refresh clock is the test's own.

#include "core/frm_msgbox_anc.h"
#include "core/globals.h"
#include "link/identification.h"
#include "link/vocabulary.h"
#include "platform/gemlot.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/battery.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

using core::True;

// Fixture for the battery display. Tests start a model with Avvia, script the receiver's answer
// with Risposta, call the display function and read the widgets back. Time is the member adesso,
// moved by hand, and Letture tells how many battery queries have reached the emulator, which
// separates a real reading from a redraw of known values.
class BatteryTest : public settings::testing::RxSimTest {
protected:
    // Hides the base class's Avvia and calls it first, then adds what the battery code needs: the
    // identified firmware release, the test clock and the frame with its two gauges. It is called
    // from the test body because the model differs between tests.
    void Avvia(const char* modello) {
        ASSERT_NO_FATAL_FAILURE(RxSimTest::Avvia(modello));
        core::g::ReleaseFWRx = rxlink::LeggiIDNRx(&w.window);
        // The emulator's release has to lie above the threshold checked on the next line, 2.13
        // against 2.092. The tests of older firmware use 2.05, which falls below it.
        ASSERT_FLOAT_EQ(rxlink::NumRelFWRx(), 2.13f);
        ASSERT_FLOAT_EQ(core::g::SoglieFWTab[3], 2.092f);
        // The clock function captures this fixture, so it must not outlive it; TearDown removes
        // it.
        settings::OrologioBatteria = [this] { return adesso; };

        frame = w.add<XPFrame>("Frmbattery");
        // The inner frames and gauges are children of the battery frame, so Qt deletes them with
        // it. The object names identify them, since they are not registered through the window's
        // add.
        frameRx = new XPFrame(frame);
        frameRx->setObjectName("FrmbatteryVR41");
        batRx = new Gemlot(frameRx);
        batRx->setObjectName("BAT_VR41");
        frameEst = new XPFrame(frame);
        frameEst->setObjectName("FrmbatteryVX23");
        batEst = new Gemlot(frameEst);
        batEst->setObjectName("BAT_VX23");
        w.setTab(settings::TabManual);
    }

    // The clock is cleared before the base teardown, while the fixture it refers to still exists.
    // Left in place, it would be called with a dangling pointer by whatever uses the battery code
    // next.
    void TearDown() override {
        settings::OrologioBatteria = nullptr;
        RxSimTest::TearDown();
    }

    // Scripts the emulator's answer to the battery query. The answer stands until another replaces
    // it, so one call can serve several refreshes. The emulator's "ok" is asserted because a
    // refused script would leave the earlier answer in force.
    void Risposta(const char* risposta) {
        ASSERT_TRUE(sim.send(QStringLiteral("reply ?BAT ") + risposta).startsWith("ok"));
    }

    // The count runs from the start of the emulator and is not reset between steps, so tests
    // either expect running totals or compare with a count taken earlier.
    qsizetype Letture() const { return sim.receivedCommands().count("#?BAT*"); }

    // Tests visibility relative to the window: true when neither the widget nor a parent below the
    // window is hidden, even if the window itself is not on screen.
    static bool Visibile(QWidget* w) { return w->isVisibleTo(w->window()); }

    // Clock reading in seconds.
    double adesso = 1000;
    XPFrame* frame = nullptr;
    XPFrame* frameRx = nullptr;
    XPFrame* frameEst = nullptr;
    Gemlot* batRx = nullptr;
    Gemlot* batEst = nullptr;
};

// The rows build on one another. A charging reply has no voltage and keeps the level of the row
// before it: the fourth row still shows FullLevel from 7.9 V, and the last one shows 6 from 7.5 V.
// Reordering the rows would change the expected levels.
TEST_F(BatteryTest, EachReplyShowsItsTextLevelAndColours) {
    Avvia("VR41");
    struct Caso {
        const char* risposta;
        bool colore;
        const char* testo;
        int livello;
        QColor colore1, colore2;
        int periodo;
    };
    // With the colour argument false both gauge colours are fixed, grey and white, whatever the
    // reading.
    const QColor grigio(64, 64, 64), bianco(255, 255, 255);
    const Caso casi[] = {
        {"BAT=7.25;0", true, "7.25", 4, {128, 255, 128}, {0, 255, 0}, 0},
        {"BAT=7.2;0", true, "7.2", 3, {255, 128, 128}, {255, 0, 0}, 0},
        {"BAT=7.9;0", true, "FULL", Gemlot::FullLevel, {0, 0, 192}, {192, 255, 255}, 0},
        // Charging leaves the level as it was.
        {"BAT=***;0", true, "Charging", Gemlot::FullLevel, {255, 255, 128}, {255, 255, 0}, 300},
        {"BAT=7.5;0", false, "7.5", 6, grigio, bianco, 0},
        {"BAT=***;0", false, "Charging", 6, grigio, bianco, 300},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        Risposta(c.risposta);
        // The second argument forces a reading, so the clock need not move between rows.
        settings::VisualizzaBatteria(c.colore, true);
        EXPECT_TRUE(Visibile(frame));
        EXPECT_EQ(batRx->text(), c.testo);
        EXPECT_EQ(batRx->level(), c.livello);
        EXPECT_EQ(batRx->color1(), c.colore1);
        EXPECT_EQ(batRx->color2(), c.colore2);
        EXPECT_EQ(batRx->chargingPeriod(), c.periodo);
        // A period of 0 stands for a gauge that is not charging, so the flag follows from the same
        // column.
        EXPECT_EQ(batRx->charging(), c.periodo != 0);
        EXPECT_FALSE(batRx->discharging());
    }
    EXPECT_EQ(frameRx->title(), "VR41");
    EXPECT_TRUE(Visibile(frameRx));
}

// The clock goes 1000, 1003, 1011 and 1022: the second call comes too early to query, the third
// and fourth are due. Text written into the gauge by hand shows whether a refresh redraws, because
// a redraw would overwrite it while a skipped one leaves it standing.
TEST_F(BatteryTest, TheReceiverIsAskedEveryFiveSecondsAndRedrawnOnlyForAChange) {
    Avvia("VR41");
    settings::VisualizzaBatteria(true, false);
    EXPECT_EQ(Letture(), 1);
    EXPECT_EQ(batRx->text(), "7.2");

    adesso += 3;
    settings::VisualizzaBatteria(true, false);
    EXPECT_EQ(Letture(), 1);

    // Asked again, but the same reading is not drawn again.
    batRx->setText("drawn before");
    // Now 11 seconds after the last reading. The query goes out again, which the count proves, but
    // the unchanged answer leaves the hand-written text in place.
    adesso += 8;
    settings::VisualizzaBatteria(true, false);
    EXPECT_EQ(Letture(), 2);
    EXPECT_EQ(batRx->text(), "drawn before");

    // A reply without a state (state 1) is always drawn.
    Risposta("BAT=7.2");
    adesso += 11;
    settings::VisualizzaBatteria(true, false);
    EXPECT_EQ(Letture(), 3);
    EXPECT_EQ(batRx->text(), "7.2");

    // Forced: at once.
    settings::VisualizzaBatteria(true, true);
    EXPECT_EQ(Letture(), 4);
}

TEST_F(BatteryTest, TheReceiverFrameIsCaptionedForTheModel) {
    Avvia("VR41");
    struct Caso {
        int16_t frontEnd, varianteF;
        const char* caption;
    };
    // The front end decides first: 1 and 3 give ZF27, and with 3 the F flag makes no difference.
    // With 0 or 2 the F flag adds the letter to VR41.
    for (const Caso& c : {Caso{0, 0, "VR41"}, Caso{0, True, "VR41F"}, Caso{1, 0, "ZF27"},
                          Caso{3, True, "ZF27"}, Caso{2, True, "VR41F"}}) {
        SCOPED_TRACE(c.caption);
        // The identity record is changed directly, without a new connection, so the caption has to
        // be worked out from it at the refresh.
        core::g::IdentitaRxRec.FrontEnd = c.frontEnd;
        core::g::IdentitaRxRec.VarianteF = c.varianteF;
        settings::VisualizzaBatteria(true, true);
        EXPECT_EQ(frameRx->title(), c.caption);
    }
}

TEST_F(BatteryTest, AnotherReceiverOrUnitWithTheSameReadingIsCaptionedAtTheNextRefresh) {
    Avvia("VR41+VX23");
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 0;
    // The first number is the receiver's voltage and the second the extension's; the part after
    // the semicolon is the state.
    Risposta("BAT=7.6,7.5;0");
    settings::VisualizzaBatteria(true, true);
    ASSERT_EQ(frameRx->title(), "VR41");
    ASSERT_EQ(frameEst->title(), "VX23");
    // The receiver and then the extension unit change, the readings stay: the next refresh
    // that nothing forces names the units now connected.
    struct Caso {
        const char* nome;
        std::function<void()> cambio;
        const char* rx;
        const char* estensione;
    };
    const Caso casi[] = {
        {"a VR41F", [] { core::g::IdentitaRxRec.VarianteF = True; }, "VR41F", "VX23"},
        {"a VX26", [] { core::g::EstensioneRxRec.TipoEstensione = 1; }, "VR41F", "VX26"},
    };
    // The changes add up: the second row keeps the VR41F of the first and swaps the extension
    // unit, so both captions are checked each time.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.cambio();
        // Moves the clock past the refresh interval, because the call below does not force a
        // reading.
        adesso += 11;
        settings::VisualizzaBatteria(true, false);
        EXPECT_EQ(frameRx->title(), c.rx);
        EXPECT_EQ(frameEst->title(), c.estensione);
        EXPECT_EQ(batRx->text(), "7.6");
        EXPECT_EQ(batEst->text(), "7.5");
    }
}

TEST_F(BatteryTest, TheExtensionFrameKeepsItsLastReadingWhenTheUnitReportsNone) {
    Avvia("VR41+VX23");
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 0;
    // Hidden beforehand, so finding it visible later proves that a reading for the extension
    // brings the frame up.
    frameEst->setVisible(false);
    Risposta("BAT=7.6,8.1;0");
    settings::VisualizzaBatteria(true, true);
    EXPECT_EQ(frameEst->title(), "VX23");
    EXPECT_TRUE(Visibile(frameEst));
    EXPECT_EQ(batEst->text(), "FULL");
    EXPECT_EQ(batRx->text(), "7.6");

    // One voltage now, so nothing is reported for the extension. Its frame stays up with the
    // earlier FULL, which came from 8.1 V.
    Risposta("BAT=7.6;0");
    settings::VisualizzaBatteria(true, true);
    EXPECT_EQ(frameEst->title(), "VX23");
    EXPECT_TRUE(Visibile(frameEst));
    EXPECT_EQ(batEst->text(), "FULL");
}

TEST_F(BatteryTest, ModelsWithoutABatteryAndASilentReceiverHideTheFrame) {
    Avvia("VR41");
    settings::VisualizzaBatteria(true, true);
    // Baseline count after one real reading; the models below must leave it unchanged even though
    // their refresh is forced.
    const qsizetype letture = Letture();
    auto& id = core::g::IdentitaRxRec;
    const core::IdentitaRxRec vr41 = id;
    struct Caso {
        const char* nome;
        void (*imposta)(core::IdentitaRxRec&);
    };
    const Caso casi[] = {
        {"LT52", [](core::IdentitaRxRec& r) { r.ModelloLT52 = True; }},
        {"60 OEM", [](core::IdentitaRxRec& r) { r.OEM60 = True; }},
        {"OEM type 1", [](core::IdentitaRxRec& r) { r.TipoOEM = 1; }},
        {"OEM type 3", [](core::IdentitaRxRec& r) { r.TipoOEM = 3; }},
        {"TQ60", [](core::IdentitaRxRec& r) { r.ModelloTQ60 = True; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each row starts from the saved VR41 identity, so a flag set by the row before cannot be
        // what hides the frame.
        id = vr41;
        c.imposta(id);
        // Shown again before each call; otherwise the hiding done by an earlier row would satisfy
        // the check.
        frame->setVisible(true);
        settings::VisualizzaBatteria(true, true);
        EXPECT_FALSE(Visibile(frame));
        EXPECT_EQ(Letture(), letture);
    }

    // Once the link is given up the frame is hidden and the remembered readings stay.
    id = vr41;
    frame->setVisible(true);
    core::g::AbortRx = True;
    settings::VisualizzaBatteria(true, true);
    // Put back right after the call, so the steps that follow run with the link in use.
    core::g::AbortRx = core::False;
    EXPECT_FALSE(Visibile(frame));
    EXPECT_EQ(settings::StatoBatteriaRec.TestoRx, "7.2");

    // The TQ70's Analyzer stream carries the reading: the receiver is not asked.
    id = vr41;
    id.ModelloTQ70 = True;
    w.setTab(settings::TabAnalyzer);
    // This text takes the place of a reply: 7.5 must reach the gauge as text and as level 6, with
    // the query count unchanged.
    settings::BatteriaStreamTQ70 = "7.5";
    const qsizetype primaTQ70 = Letture();
    settings::VisualizzaBatteria(true, true);
    EXPECT_EQ(Letture(), primaTQ70);
    EXPECT_EQ(batRx->text(), "7.5");
    EXPECT_EQ(batRx->level(), 6);
}

TEST_F(BatteryTest, VoltsBecomeBars) {
    for (auto [volt, barre] : {std::pair{7.0f, 1}, std::pair{7.2f, 3}, std::pair{7.25f, 4},
                               std::pair{7.5f, 6}, std::pair{7.8f, 9}, std::pair{6.5f, -4}})
        EXPECT_EQ(settings::DetLivelloBatteria(volt), barre) << volt;
}

// ConContBatteria returns once the prompt text is empty, and in this test the clock function is
// what empties it. Each call adds a second, and beyond 1030 the text is cleared, as an answering
// operator would do; without that the wait would not end.
TEST_F(BatteryTest, ThePromptWaitRefreshesUntilTheOperatorAnswers) {
    Avvia("VR41");
    // Each look at the clock is a second later; the operator answers after half a minute.
    settings::OrologioBatteria = [this] {
        adesso += 1;
        if (adesso > 1030)
            core::g::TestoMsgBoxAnc.clear();
        return adesso;
    };
    core::g::TestoMsgBoxAnc = "Connect line L1";
    settings::ConContBatteria();
    EXPECT_TRUE(core::g::TestoMsgBoxAnc.isEmpty());
    // About every five seconds, never on every pass.
    EXPECT_GE(Letture(), 2);
    EXPECT_LE(Letture(), 6);

    // Firmware that does not report its battery is not asked.
    core::g::ReleaseFWRx = "2.05 Rel. 01/01/2010";
    const qsizetype prima = Letture();
    // The clock stands past 1030 after the first wait and would clear the prompt at its first
    // look. Starting again at 1000 gives the old firmware a full half minute in which it could
    // wrongly be asked.
    adesso = 1000;
    core::g::TestoMsgBoxAnc = "Connect line L2";
    settings::ConContBatteria();
    EXPECT_EQ(Letture(), prima);
}

// Adds the state the mast-table question depends on: a VX23 extension present and the table and
// mast chosen as ancillary. The emulator starts in SetUp here, so the tests go straight to
// scripting replies.
class MastTableBatteryTest : public BatteryTest {
protected:
    void SetUp() override {
        Avvia("VR41+VX23");
        core::g::EstensioneRxRec.EstensionePresente = 1;
        core::g::EstensioneRxRec.TipoEstensione = 0;
        core::g::ParComuniRec.Accessorio = settings::AncillareTableMast;
    }
};

// A voltage of 7.2 or less in these rows counts as low and 7.6 or more does not. The question
// names the units that are low, and the function returns true when the operator says Yes or
// nothing had to be asked. A charging receiver, sent as ***, raises no question.
TEST_F(MastTableBatteryTest, ALowBatteryIsAskedAboutByWhatIsLow) {
    auto& dialoghi = platform::testing::fakeDialogs();
    struct Caso {
        const char* risposta;
        const char* domanda; // nullptr: nothing asked
        // The answer given to the question; it has no effect in rows where nothing is asked.
        platform::MsgResult scelta;
        bool continua;
    };
    const Caso casi[] = {
        {"BAT=7.1,8.0;0", "VR41 battery low. Do you want to continue?", platform::MsgResult::No,
         false},
        {"BAT=7.1,8.0;0", "VR41 battery low. Do you want to continue?", platform::MsgResult::Yes,
         true},
        {"BAT=7.6,7.0;0", "VX23 battery low. Do you want to continue?", platform::MsgResult::No,
         false},
        {"BAT=7.2,7.2;0", "VR41  & VX23 battery low. Do you want to continue?",
         platform::MsgResult::Yes, true},
        {"BAT=7.6,8.0;0", nullptr, platform::MsgResult::OK, true},
        {"BAT=***,8.0;0", nullptr, platform::MsgResult::OK, true},
        // The extension reported nothing this time: its old low reading does not count.
        {"BAT=7.6;0", nullptr, platform::MsgResult::OK, true},
        // Nor does a receiver without a reading.
        {"BAT=;0", nullptr, platform::MsgResult::OK, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        Risposta(c.risposta);
        // Empties the log of the row before, so the counts below belong to this row. The answer
        // must be lined up before the call, since the function opens the box while it runs.
        dialoghi.clear();
        if (c.domanda != nullptr)
            dialoghi.expectMsgBox(c.domanda, c.scelta);
        EXPECT_EQ(settings::ControllaBatteriaMT(rxlink::NumRelFWRx()), c.continua);
        if (c.domanda == nullptr) {
            EXPECT_TRUE(dialoghi.calls().isEmpty());
            continue;
        }
        ASSERT_EQ(dialoghi.calls().size(), 1);
        EXPECT_EQ(dialoghi.calls().front().text, c.domanda);
        EXPECT_EQ(dialoghi.calls().front().buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(dialoghi.calls().front().icon, platform::MsgIcon::Exclamation);
    }
}

// Two ways of asking nothing are told apart. A TQ60 or another ancillary returns true and leaves
// the display alone, while firmware below the threshold returns true and also resets it. Both
// voltages are 7.0, low enough to raise the question if either condition were ignored.
TEST_F(MastTableBatteryTest, NothingIsAskedOnATQ60ForAnotherAncillaryOrOlderFirmware) {
    Risposta("BAT=7.0,7.0;0");
    settings::VisualizzaBatteria(true, true);
    const qsizetype letture = Letture();

    core::g::IdentitaRxRec.ModelloTQ60 = True;
    EXPECT_TRUE(settings::ControllaBatteriaMT(rxlink::NumRelFWRx()));
    // The TQ60 flag is cleared before the ancillary changes, so the second result rests on the
    // ancillary alone.
    core::g::IdentitaRxRec.ModelloTQ60 = 0;
    core::g::ParComuniRec.Accessorio = settings::AncillareL2Zorvik;
    EXPECT_TRUE(settings::ControllaBatteriaMT(rxlink::NumRelFWRx()));
    // The display was not touched.
    EXPECT_TRUE(Visibile(frame));
    EXPECT_EQ(batRx->text(), "7.0");
    EXPECT_EQ(Letture(), letture);

    // Older firmware: the display is reset and the receiver not asked.
    core::g::ParComuniRec.Accessorio = settings::AncillareTableMast;
    EXPECT_TRUE(settings::ControllaBatteriaMT(2.05f));
    EXPECT_FALSE(Visibile(frame));
    EXPECT_EQ(batRx->text(), "");
    EXPECT_EQ(batRx->level(), 0);
    EXPECT_EQ(Letture(), letture);
}

} // namespace
