// The Analyzer setting members against the receiver emulator: the exact commands each one
// sends, the flag that makes the sweep reader give up its sweep, the redraws, the repainted
// boxes and the state the line, limit, unit and start/stop members leave behind.

#include "settings/queue/analyzer_members.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/error_display.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "platform/xp_combo.h"
#include "platform/xp_frame.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"

#include <QFile>
#include <QLocale>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::False;
using core::True;

using settings::testing::kLightRed;
using settings::testing::kWindowColour;

// Connects to the emulator as a VR41, selects the Analyzer tab and replaces the two redraw hooks
// with recorders. A test runs a member through Run, compares the commands received, then looks at
// ImpCambiataAn and at `calls` for the redraws. The setting state is global and outlives a test,
// so SetUp puts back the values that would change what a member sends.
class AnalyzerMembersTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        // A fatal failure inside Avvia would leave just Avvia; the macro ends SetUp as well, so
        // nothing below runs without a receiver.
        ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
        rxlink::CompilaListaAttStep5();
        // The bandwidth member skips a code equal to the last one in use, so a code left by an
        // earlier test could suppress the expected command.
        rxlink::UltimoCodiceRBWRx = 0;
        rxlink::RBWInviato = 0;
        settings::AzzeraLineaLisnRx = False;
        // The hooks sit in a global object but capture this fixture, so they must not be called
        // once it is gone.
        settings::upperCalls().DrawGrid = [this] { calls.push_back("DrawGrid"); };
        settings::upperCalls().VisLimAn = [this] { calls.push_back("VisLimAn"); };
        core::g::ParComuniRec.UscitaRF = 1;
        core::CreaFrameErrore(&w.window);
        w.setTab(settings::TabAnalyzer);
    }

    // Both locales belong to the whole process, and Qt's default and the C library's are set
    // separately. Restoring them here rather than at the end of a test also covers a test that an
    // ASSERT ended early; otherwise later tests would run with German number formats.
    void TearDown() override {
        RxSimTest::TearDown();
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, "C");
    }

    /// Runs a member and returns the commands the receiver got meanwhile; settings are
    /// acknowledged before the member returns, so they have all arrived.
    std::vector<std::string> Run(const std::function<void()>& member) {
        return settings::testing::ComandiDurante(sim, member, 10000);
    }

    static const std::vector<std::string> kRedraw;

    std::vector<std::string> calls;
};

// The vectors are compared whole, so the order counts: the grid is drawn first, the limits after
// it.
const std::vector<std::string> AnalyzerMembersTest::kRedraw = {"DrawGrid", "VisLimAn"};

// Runs one member per row and checks the exact commands, the raised flag and the redraw. The
// generator, ZF27 input and pulse rows expect no redraw, while factors and polarisation send
// nothing yet must still raise the flag and redraw.
TEST_F(AnalyzerMembersTest, EachMemberSendsItsCommandRaisesTheFlagAndRedrawsWhereItShould) {
    struct Case {
        const char* name;
        std::function<void()> member;
        std::vector<std::string> commands;
        bool redraw;
    };
    // Several arguments are not sent as given. Attenuator position 6 goes out as 25 and minimum
    // attenuation position 3 as 30, dynamics 70 with reference 100 as 80;100, and 0.15 MHz as
    // 150e3. Switching the preamplifier on sends its OFF command first.
    const std::vector<Case> cases = {
        {"attenuator 25 dB", [] { settings::ImpLocaliAttAn(6); }, {"#SAAT25*"}, true},
        {"minimum attenuation", [] { settings::ImpLocaliMinAttAn(3); }, {"#STAT30*"}, true},
        {"dynamics and reference",
         [] { settings::ImpLocaliRLDynAn(70, 100); },
         {"#SDIS80;100*"},
         true},
        {"preselector", [] { settings::ImpLocaliPreselAn(1); }, {"#SAPSON*"}, true},
        {"preamplifier", [] { settings::ImpLocaliPreAmpAn(1); }, {"#SAPAOFF*", "#SAPAON*"}, true},
        {"pulse limiter", [] { settings::ImpLocaliPulseLimAn(1); }, {"#SPLMON*"}, true},
        {"hold time", [] { settings::ImpLocaliHoldTimeAn(0.5f); }, {"#SAHT0.5*"}, true},
        {"detector", [] { settings::ImpLocaliDetectorAn(2); }, {"#SADT2*"}, true},
        {"factors", [] { settings::ImpLocaliCFAn(1); }, {}, true},
        {"polarisation", [] { settings::ImpLocaliVHSwitchAn(1); }, {}, true},
        {"RF output", [] { settings::ImpLocaliRFOutAn(1); }, {"#STGSON*"}, false},
        {"generator level", [] { settings::ImpLocaliLivelloAn(-10.5); }, {"#STGL-10.5*"}, false},
        {"generator frequency",
         [] { settings::ImpLocaliTGFreqenzaAn(0.15); },
         {"#STGF150e3*"},
         false},
        {"ZF27 filter", [] { settings::ImpLocaliFiltroZF27An(0); }, {"#SIHPOFF*"}, false},
        {"ZF27 input and tracking",
         [] { settings::ImpLocaliAntennaZF27An(1); },
         {"#SMODH*", "#SITG 0*", "#SICMOFF*"},
         false},
        {"pulse generator",
         [] { settings::ImpLocaliTQ70GenPulAn(1); },
         {"#SPWD 1000*", "#SGOU0*"},
         false},
        {"repetition frequency",
         [] { settings::ImpLocaliTQ70FreqRipAn(100); },
         {"#SPRF 100*"},
         false},
        {"pulse band", [] { settings::ImpLocaliTQ70BandAn(1); }, {"#SGBNB*"}, false},
        {"pulse attenuation", [] { settings::ImpLocaliTQ70AttImpGenAn(7); }, {"#SIGL7*"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so flag and record are reset; otherwise a member that raised
        // nothing would pass on the result of the row before.
        settings::ImpCambiataAn = False;
        calls.clear();
        EXPECT_EQ(Run(c.member), c.commands);
        EXPECT_EQ(settings::ImpCambiataAn, True);
        EXPECT_EQ(calls, c.redraw ? kRedraw : std::vector<std::string>{});
        EXPECT_EQ(core::g::AbortRx, False) << "acknowledged at the first send";
    }
}

// The counterpart of the "ZF27 input and tracking" row: the same call sends three commands there,
// but with front end 2 and the F variant the tracking and #SICM commands must be absent.
TEST_F(AnalyzerMembersTest, ZF27InputOnAnFVariantWithFrontEnd2SendsNoTracking) {
    core::g::IdentitaRxRec.FrontEnd = 2;
    core::g::IdentitaRxRec.VarianteF = True;
    EXPECT_EQ(Run([] { settings::ImpLocaliAntennaZF27An(1); }),
              std::vector<std::string>{"#SMODH*"});
    EXPECT_EQ(settings::ImpCambiataAn, True);
}

TEST_F(AnalyzerMembersTest, BandwidthIsSkippedWhenInUseAndSentAndReadBackOtherwise) {
    // Code 7 is made the one in use, so asking for 7 sends nothing. The flag and the redraw are
    // still expected, as the setting counts as applied.
    rxlink::UltimoCodiceRBWRx = 7;
    EXPECT_EQ(Run([] { settings::ImpLocaliBWIFAn(7); }), std::vector<std::string>{});
    EXPECT_EQ(settings::ImpCambiataAn, True);
    EXPECT_EQ(calls, kRedraw);

    settings::ImpCambiataAn = False;
    // A new code is sent and then queried, and the code in use must afterwards be 12.
    EXPECT_EQ(Run([] { settings::ImpLocaliBWIFAn(12); }),
              (std::vector<std::string>{"#SRBW12*", "#?RBW *"}));
    EXPECT_EQ(rxlink::UltimoCodiceRBWRx, 12);
    EXPECT_EQ(settings::ImpCambiataAn, True);
}

// With AbortRx raised, the bandwidth member must leave the flag down, skip the redraw, end the
// mode loop and hide the error frame. The preselector member, run next without the test lowering
// AbortRx, raises its flag and redraws as usual.
TEST_F(AnalyzerMembersTest, AfterAnAbortOnlyTheBandwidthMemberHoldsBack) {
    auto* frame = w.window.findChild<QWidget*>("FRMErrore");
    ASSERT_NE(frame, nullptr);
    rxlink::VisualizzaErroreRx(&w.window, "set RBW", true);
    // Proves that the frame was shown at first; without this the later check that it is hidden
    // would prove nothing.
    ASSERT_TRUE(frame->isVisible());
    settings::LoopModoAttivo = True;
    core::g::AbortRx = True;
    Run([] { settings::ImpLocaliBWIFAn(12); });
    EXPECT_EQ(settings::ImpCambiataAn, False);
    EXPECT_EQ(settings::LoopModoAttivo, False);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(frame->isVisible());

    Run([] { settings::ImpLocaliPreselAn(1); });
    EXPECT_EQ(settings::ImpCambiataAn, True);
    EXPECT_EQ(calls, kRedraw);
}

// The frequencies go out in kHz followed by e3: 0.009 MHz is 9e3 and 30 MHz is 30000e3. A comma
// separates the pair, so a decimal comma from the locale would spoil the command.
TEST_F(AnalyzerMembersTest, StartStopGoesAsOneCommandInAnyLocaleAndRepaintsTheBoxes) {
    std::vector<XPText*> boxes;
    for (const char* name : {"TextFreqStart", "TextFreqStop", "TextFreqSpan", "TextFreqCenter"})
        boxes.push_back(w.add<XPText>(name));
    // Qt's default locale and the C locale are both set to German, so the test catches number
    // formatting through either of them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 locale: scripts/setup generates it";

    // Pairs of the counter before and after the call: 0 and 2 drop to -1 and -1 stays, while 3 and
    // 7 are kept, so the change lies between 2 and 3.
    const std::vector<std::pair<int16_t, int16_t>> counters = {
        {-1, -1}, {0, -1}, {2, -1}, {3, 3}, {7, 7}};
    for (const auto& [before, after] : counters) {
        SCOPED_TRACE(before);
        // The boxes are coloured again in every round, so that each round proves its own repaint.
        for (XPText* b : boxes)
            b->setBackColor(kLightRed);
        settings::ContatoreCheckPreSel = before;
        EXPECT_EQ(Run([] { settings::ImpLocaliFreqStartStopAn(0.009, 30); }),
                  std::vector<std::string>{"#SAFF9e3,30000e3*"});
        EXPECT_EQ(settings::ContatoreCheckPreSel, after);
        for (XPText* b : boxes)
            EXPECT_EQ(b->backColor(), kWindowColour) << b->objectName().toStdString();
    }
    EXPECT_EQ(settings::ImpCambiataAn, True);
}

// The builders take the command letters as an argument, so the pair form and the single form are
// tested apart from any member. 1000 MHz must come out as 1000000e3, without digit grouping, and
// 0.0095 MHz as 9.5e3, with a point despite the German locale.
TEST_F(AnalyzerMembersTest, FrequencyBuildersWriteKilohertzWithAPoint) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 locale: scripts/setup generates it";
    EXPECT_EQ(Run([] { settings::ImpostaFreqStartStop(30, 1000, "AFF", nullptr); }),
              std::vector<std::string>{"#SAFF30000e3,1000000e3*"});
    EXPECT_EQ(Run([] { settings::ImpostaFrequenza(0.15, "MAF", nullptr); }),
              std::vector<std::string>{"#SMAF150e3*"});
    // 0.1 + 0.2 is 300.00000000000006 kHz: nine decimals drop the binary residue.
    EXPECT_EQ(Run([] { settings::ImpostaFrequenza(0.1 + 0.2, "MAF", nullptr); }),
              std::vector<std::string>{"#SMAF300e3*"});
    EXPECT_EQ(Run([] { settings::ImpostaFrequenza(0.0095, "MAF", nullptr); }),
              std::vector<std::string>{"#SMAF9.5e3*"});
}

TEST_F(AnalyzerMembersTest, AppliedEntryBoxesGetTheWindowColourBack) {
    auto* hold = w.add<XPText>("TBHoldTimeAn");
    auto* level = w.add<XPText>("TBLevel");
    auto* tgFreq = w.add<XPText>("TBTGFreq");
    // Starting from light red makes the return to the window colour visible.
    for (XPText* b : {hold, level, tgFreq})
        b->setBackColor(kLightRed);

    // "---" waits for the hold time read back from the receiver: it keeps its colour.
    hold->setText("---");
    Run([] { settings::ImpLocaliHoldTimeAn(100); });
    EXPECT_EQ(hold->backColor(), kLightRed);
    // With a number in the box, the same call does restore the colour, so the text decides and not
    // the value applied.
    hold->setText("100");
    Run([] { settings::ImpLocaliHoldTimeAn(100); });
    EXPECT_EQ(hold->backColor(), kWindowColour);

    Run([] { settings::ImpLocaliLivelloAn(20); });
    EXPECT_EQ(level->backColor(), kWindowColour);
    Run([] { settings::ImpLocaliTGFreqenzaAn(100); });
    EXPECT_EQ(tgFreq->backColor(), kWindowColour);
}

// Tracking on disables the generator frequency box and its frame, and tracking off enables them
// again. Neither direction redraws the grid, though the flag is raised.
TEST_F(AnalyzerMembersTest, TrackingLocksOrFreesTheGeneratorFrequency) {
    auto* box = w.add<XPText>("TBTGFreq");
    auto* frame = w.add<XPFrame>("FRMFrequencygen");
    auto* rfOut = w.add<XPOption>("OptRFOut");

    EXPECT_EQ(Run([] { settings::ImpLocaliTrackingAn(1); }), std::vector<std::string>{"#STGTON*"});
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(settings::ImpCambiataAn, True);
    EXPECT_TRUE(calls.empty());

    EXPECT_EQ(Run([] { settings::ImpLocaliTrackingAn(0); }), std::vector<std::string>{"#STGTOFF*"});
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(rfOut->isEnabled());

    // An LT52 has no generator: its controls go off again.
    core::g::IdentitaRxRec.ModelloLT52 = True;
    Run([] { settings::ImpLocaliTrackingAn(0); });
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(rfOut->isEnabled());
}

// The same position can mean different line codes: position 2 of the two-line LISN is sent as 4,
// position 3 of the four-line one as 3. Rows with an empty command list must still raise the flag
// and redraw.
TEST_F(AnalyzerMembersTest, LineMembersSendTheLineCodeOfTheLisnModel) {
    struct Case {
        const char* name;
        int16_t model;
        // A plain function pointer is enough, since the members in the table share one signature
        // and the rows capture nothing.
        void (*member)(int16_t);
        int16_t position;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {"SWB9 output 2", 4, settings::ImpLocaliLineSwitchSWB9An, 2, {"#SUPP2*"}},
        {"two-line LISN L2", 1, settings::ImpLocaliLineSwitchAn, 2, {"#SUPP4*"}},
        {"two-line LISN N has no line", 1, settings::ImpLocaliLineSwitchAn, 0, {}},
        {"four-line LISN L3", 2, settings::ImpLocaliLineSwitchAn, 3, {"#SUPP3*"}},
        {"LN33 L1", 7, settings::ImpLocaliLineSwitchLN33An, 1, {"#SCAA1*"}},
        {"LN33 N has no line", 7, settings::ImpLocaliLineSwitchLN33An, 0, {}},
        {"antenna has no line", 3, settings::ImpLocaliLineSwitchAn, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The member takes the LISN model from the record and not as an argument, so the record
        // must be set before the call.
        core::g::ParComuniRec.Accessorio = c.model;
        settings::ImpCambiataAn = False;
        calls.clear();
        EXPECT_EQ(Run([&] { c.member(c.position); }), c.commands);
        EXPECT_EQ(settings::ImpCambiataAn, True);
        EXPECT_EQ(calls, kRedraw);
    }
}

// For model 6 the position is sent unchanged. A position other than 0 marks the output as in use
// through both flags, and position 0 clears them again.
TEST_F(AnalyzerMembersTest, ReceiversOwnLisnMarksItsOutputInUseUntilPositionZero) {
    core::g::ParComuniRec.Accessorio = 6;
    EXPECT_EQ(Run([] { settings::ImpLocaliLineSwitchL2LT52TQAn(2); }),
              std::vector<std::string>{"#SLSN2*"});
    EXPECT_EQ(settings::AzzeraLineaLisnRx, True);
    EXPECT_EQ(settings::LineaLT52TQAttiva, True);

    EXPECT_EQ(Run([] { settings::ImpLocaliLineSwitchL2LT52TQAn(0); }),
              std::vector<std::string>{"#SLSN0*"});
    EXPECT_EQ(settings::AzzeraLineaLisnRx, False);
    EXPECT_EQ(settings::LineaLT52TQAttiva, False);

    // A model without that line sends nothing, yet the output counts as in use.
    core::g::ParComuniRec.Accessorio = 0;
    EXPECT_EQ(Run([] { settings::ImpLocaliLineSwitchL2LT52TQAn(1); }), std::vector<std::string>{});
    EXPECT_EQ(settings::AzzeraLineaLisnRx, True);
    EXPECT_EQ(settings::ImpCambiataAn, True);
}

TEST_F(AnalyzerMembersTest, LimitMemberReloadsTheFirstTwoShownLimitsByTrimmedName) {
    std::vector<std::pair<QString, int16_t>> loaded;
    // The recorder replaces the file reader, so the test sees which path would be loaded into
    // which slot without needing limit files.
    settings::upperCalls().LeggiFileLimFac = [&](const QString& path, int16_t slot) {
        loaded.emplace_back(path, slot);
    };
    auto& par = core::g::ParComuniRec;
    // Three limits are shown on purpose: just the first two may be loaded, into slots 1 and 2.
    par.LimitOn = {1, 1, 1};
    // Stored names are padded to 60 characters. The leading blanks must go as well, and the record
    // is expected to be rewritten with the trimmed name padded again, while the inner blank of
    // "CISPR B" stays.
    par.NomeLimit[0] = QString("  EN55022 ").leftJustified(60, ' ');
    par.NomeLimit[1] = QString("CISPR B").leftJustified(60, ' ');
    par.NomeLimit[2] = QString("Third").leftJustified(60, ' ');

    EXPECT_EQ(Run([] { settings::ImpLocaliLimitAn(); }), std::vector<std::string>{});
    const QString limits = core::g::DirBase + "Limits/";
    EXPECT_EQ(loaded, (std::vector<std::pair<QString, int16_t>>{{limits + "EN55022.VSL", 1},
                                                                {limits + "CISPR B.VSL", 2}}));
    EXPECT_EQ(par.NomeLimit[0], QString("EN55022").leftJustified(60, ' '));
    EXPECT_EQ(calls, kRedraw);
    EXPECT_EQ(settings::ImpCambiataAn, True);

    // Only shown limits are reloaded; a stored name that would leave the folder is not opened.
    loaded.clear();
    // The first limit is off and the second on, so the empty result comes from the refused name
    // and not from a limit that is switched off.
    par.LimitOn = {0, 1};
    par.NomeLimit[1] = QString("../../Panels/Untitled").leftJustified(60, ' ');
    Run([] { settings::ImpLocaliLimitAn(); });
    EXPECT_TRUE(loaded.empty());
}

TEST_F(AnalyzerMembersTest, UnitMemberMovesTheComboOnlyWhenItShowsAnotherName) {
    // The names are padded as in the program's table while the combo gets them trimmed, so the
    // member has to compare without the blanks.
    core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "dBuA  ", "dBpW  ", "dBuV/m", "dBuA/m", "dBpT"};
    auto* combo = w.add<XPCombo>("CBXUnitaDiMisura");
    for (const QString& name : core::g::TabNomiUnita)
        combo->addItem(name.trimmed());
    // A list with the same name twice shows whether the selection was moved or left.
    combo->addItem("dBuV");

    // Index 7 is the second "dBuV", after the seven names at 0 to 6. Unit 1 is also "dBuV", so the
    // selection must stay at 7; a member that set the index regardless would move it to 1.
    combo->setCurrentIndex(7);
    EXPECT_EQ(Run([] { settings::ImpLocaliUnitAn(1); }), std::vector<std::string>{});
    EXPECT_EQ(core::g::ParComuniRec.UnitaMisura, 1);
    EXPECT_EQ(combo->currentIndex(), 7);
    EXPECT_EQ(calls, kRedraw);
    EXPECT_EQ(settings::ImpCambiataAn, True);

    // Unit 3 has a different name from the one shown, so now the selection does move.
    Run([] { settings::ImpLocaliUnitAn(3); });
    EXPECT_EQ(combo->currentIndex(), 3);

    // A unit beyond the names selects the last one.
    Run([] { settings::ImpLocaliUnitAn(7); });
    // Unit 7 is one past the last name, so the selection stops at 6.
    EXPECT_EQ(combo->currentIndex(), 6);
}

// The two helpers put an entry in the queue and do nothing else: no flag, no redraw and no panel
// file on disk.
TEST_F(AnalyzerMembersTest, QueueHelpersOnlyQueueTheFrequencies) {
    // The slots must be numbered first, since the queued entries are compared by the slot numbers
    // of the start and stop frequency.
    settings::NumeraSlotAnalyzer();
    Run([] {
        settings::ImpLocaliStartFrq(30.5);
        settings::ImpLocaliStopFrq(1000);
    });
    // An ASSERT, because the lines below read the first two entries.
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 2);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, settings::TabIDParRx.IDParFStart);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Valore, settings::ValoreImp(30.5));
    EXPECT_EQ(settings::CodaImpRx.Voci[1].Slot, settings::TabIDParRx.IDParFStop);
    EXPECT_EQ(settings::CodaImpRx.Voci[1].Valore, settings::ValoreImp(1000.0));
    EXPECT_EQ(settings::ImpCambiataAn, False);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(QFile::exists(core::g::DirBase + "Panels/Untitled.EAM"));
}

TEST_F(AnalyzerMembersTest, TQ70TakesTheMembersCommandsAsTheBaseFamilyDoes) {
    // The emulator and the program's identity record are changed separately: the command alters
    // what the emulator answers as, the record what the members believe is connected.
    ASSERT_TRUE(sim.send("model TQ70").startsWith("ok"));
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    EXPECT_EQ(Run([] { settings::ImpLocaliPulseLimAn(1); }), std::vector<std::string>{"#SPLMON*"});
    // The opposite of the table row above for position 1: position 0 sends width 0 and #SGOU1,
    // where position 1 sends 1000 and #SGOU0.
    EXPECT_EQ(Run([] { settings::ImpLocaliTQ70GenPulAn(0); }),
              (std::vector<std::string>{"#SPWD 0*", "#SGOU1*"}));
    EXPECT_EQ(Run([] { settings::ImpLocaliTQ70BandAn(0); }), std::vector<std::string>{"#SGBNA*"});
    // Model 8 sends its line with the same #SLSN command as model 6.
    core::g::ParComuniRec.Accessorio = 8;
    EXPECT_EQ(Run([] { settings::ImpLocaliLineSwitchL2LT52TQAn(1); }),
              std::vector<std::string>{"#SLSN1*"});
    EXPECT_EQ(settings::ImpCambiataAn, True);
    EXPECT_EQ(core::g::AbortRx, False);
}

} // namespace
