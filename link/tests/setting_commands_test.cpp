// The setting procedures' model rules over the scripted link: what each receiver gets, what is
// only kept for the combined sweep command, and what is never sent.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/testing/scripted_transport.h"
#include "link/tests/command_texts.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// These indexes follow the order in which SetUp adds the tabs, with Archive as 0. Reordering that
// list means changing them too.
constexpr int kTabSweep = 1;
constexpr int kTabAnalyzer = 2;

using rxlink::testing::Texts;

// A scripted transport takes the place of the port, so a test decides each answer and sees exactly
// what was written. Tests set the receiver's model and state in the globals, run procedures
// through Sent, and compare the written commands. The window carries the few controls that some
// procedures read or change, found without being passed in.
class SettingCommandsTest : public ::testing::Test {
protected:
    // The globals are reset before any are set, and the transport is installed before ApriPortaRx
    // so that opening already goes to the script.
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::ParStandRec.LinkTypeRx = 1;
        // With either of these at 0, several procedures send nothing: the generator level and
        // tracking need the RF output, the volume needs a demodulator.
        core::g::ParComuniRec.UscitaRF = 1;
        core::g::ParComuniRec.DemodulatoreMa = 1;
        rxlink::ResetTrafficLogsForTests();
        // These variables belong to the link and not to core::g, so they are put back one by one
        // to keep a previous test's values out.
        rxlink::CercaRispostaLT52 = {};
        rxlink::ParSweepTQ = {};
        rxlink::UltimoCodiceRBWRx = 0;
        rxlink::CompilaListaAttStep5();
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);

        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
        tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        for (const char* name : {"Archive", "Sweep", "Analyzer", "Manual", "Waterfall"})
            tabs->addTab(new QWidget, name);
        tabs->setCurrentIndex(kTabAnalyzer);
        rfOut = new XPOption(window.get());
        rfOut->setObjectName("OptRFOut");
        // Qt will not uncheck the checked button of an auto-exclusive group. Without the
        // exclusion, setChecked(false) works whatever other buttons the window holds.
        rfOut->setAutoExclusive(false);
        lisnOut = check("CHKLisnout");
        // The four boxes share one object name and differ only in their Index property, 0 to 3.
        // They start checked so that a procedure that clears them leaves a visible change.
        for (int i = 0; i < 4; ++i) {
            lines.push_back(check("CHKLineSwitch"));
            lines.back()->setProperty("Index", i);
            lines.back()->setChecked(true);
        }
    }

    // The backend is a member of the fixture, so the link must let go of it before the fixture is
    // destroyed. The command line is global and would otherwise carry a switch such as /NOSETDISP
    // into the next test.
    void TearDown() override {
        rxlink::setTransportBackendForTests(nullptr);
        core::ImpostaRigaComando({});
    }

    // The window owns the box as its parent, so the returned pointer is valid only as long as the
    // window.
    XPCheck* check(const char* name) {
        auto* box = new XPCheck(window.get());
        box->setObjectName(name);
        return box;
    }

    /// Runs the procedures with an acknowledgement queued for each command expected, and
    /// returns what was written.
    std::vector<std::string> Sent(const std::function<void(QWidget*)>& run,
                                  const QList<QByteArray>& acks = {}) {
        // Clearing first means the result holds only what this run wrote, in order.
        link.clear();
        // Acknowledgements are passed without their line end, which is added here. A reply that
        // must lack one has to be queued on the link directly.
        for (const QByteArray& a : acks)
            link.reply(a + "\r\n");
        run(window.get());
        // A reply left over shows that a command was not sent, or was sent without waiting for its
        // answer.
        EXPECT_EQ(link.pendingReplies(), 0) << "every queued acknowledgement was asked for";
        return Texts(link.written());
    }

    // The window is declared after the link and so is destroyed before it, taking its child
    // widgets along. The raw pointers below only observe those children.
    QTemporaryDir dir;
    rxlink::testing::ScriptedTransport link;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    QTabWidget* tabs = nullptr;
    XPOption* rfOut = nullptr;
    XPCheck* lisnOut = nullptr;
    std::vector<XPCheck*> lines;
};

// In the Sweep tab a TQ70 gets no single commands: each procedure stores its text in ParSweepTQ,
// and ImpostaParSweepTQ later sends all four at once.
TEST_F(SettingCommandsTest, TQInTheSweepTabKeepsTheValuesForTheCombinedCommand) {
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    tabs->setCurrentIndex(kTabSweep);
    EXPECT_EQ(Sent([](QWidget* w) {
                  rxlink::ImpostaFreqTrackingRx(w, 0.15);
                  rxlink::ImpostaPulseLimRx(w, 0);
                  rxlink::ImpostaRFOutRx(w, 1);
                  rxlink::ImpostaTrackingRx(w, 0);
              }),
              std::vector<std::string>{});
    // Each setting has a fixed slot, whatever the order of the calls: the frequency was set first
    // but sits last, and the RF output's ON is in the second slot.
    EXPECT_EQ(rxlink::ParSweepTQ, (std::array<QString, 4>{"OFF", "ON", "OFF", "150e3"}));
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaParSweepTQ(w); }, {"SSW=OK"}),
              std::vector<std::string>{"#SSSW OFF;ON;OFF;150e3*"});

    // Outside the Sweep tab the TQ gets the commands themselves.
    tabs->setCurrentIndex(kTabAnalyzer);
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaRFOutRx(w, 0); }, {"TGS=OK"}),
              std::vector<std::string>{"#STGSOFF*"});
}

// Each case changes one thing from a state in which commands are sent, or passes an index outside
// the procedure's range. No acknowledgement is queued, and nothing may be written.
TEST_F(SettingCommandsTest, ModelRulesThatSendNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(QWidget*)> run;
    };
    // The last five cases test ranges: attenuator index 13, minimum attenuation 6, on/off 2,
    // display 3 and preamplifier -1 are ignored, neither clamped nor sent.
    const std::vector<Case> cases = {
        {"combined sweep command on a base receiver", [] {},
         [](QWidget* w) { rxlink::ImpostaParSweepTQ(w); }},
        {"generator level with the RF output off", [] { core::g::ParComuniRec.UscitaRF = 0; },
         [](QWidget* w) { rxlink::ImpostaLivelloGenRx(w, -10); }},
        {"tracking frequency with the RF output off", [] { core::g::ParComuniRec.UscitaRF = 0; },
         [](QWidget* w) { rxlink::ImpostaFreqTrackingRx(w, 100); }},
        {"tracking with the RF output off", [] { core::g::ParComuniRec.UscitaRF = 0; },
         [](QWidget* w) { rxlink::ImpostaTrackingRx(w, 1); }},
        {"preselector with the 18 GHz unit", [] { core::g::EstensioneRxRec.TipoEstensione = 2; },
         [](QWidget* w) { rxlink::ImpostaPreSelRx(w, 1, "MPS"); }},
        {"pulse limiter with an extension unit",
         [] { core::g::EstensioneRxRec.EstensionePresente = 1; },
         [](QWidget* w) { rxlink::ImpostaPulseLimRx(w, 1); }},
        {"display under /NOSETDISP", [] { core::ImpostaRigaComando({"/NOSETDISP"}); },
         [](QWidget* w) { rxlink::ImpostaDisplayRx(w, 1); }},
        {"dynamics on a TQ", [] { core::g::IdentitaRxRec.ModelloTQ60 = core::True; },
         [](QWidget* w) { rxlink::ImpostaDinRefLevRx(w, 100, 100); }},
        {"volume without a demodulator", [] { core::g::ParComuniRec.DemodulatoreMa = 0; },
         [](QWidget* w) { rxlink::ImpostaVolumeRx(w, 50); }},
        {"FM on a base receiver", [] {}, [](QWidget* w) { rxlink::ImpostaDemodulatoreRx(w, 2); }},
        {"abort on a TQ", [] { core::g::IdentitaRxRec.ModelloTQ70 = core::True; },
         [](QWidget* w) { rxlink::AbortSweepRx(w); }},
        {"input switch on a TQ without the option",
         [] { core::g::IdentitaRxRec.ModelloTQ70 = core::True; },
         [](QWidget* w) { rxlink::ImpostaCondRadRx(w, 1); }},
        {"attenuator index beyond the list", [] {},
         [](QWidget* w) { rxlink::ImpostaAttRx(w, 13, "AAT"); }},
        {"minimum attenuation index 6", [] {}, [](QWidget* w) { rxlink::ImpostaMinAttRx(w, 6); }},
        {"on/off index 2", [] {}, [](QWidget* w) { rxlink::ImpostaRFOutRx(w, 2); }},
        {"display choice 3", [] {}, [](QWidget* w) { rxlink::ImpostaDisplayRx(w, 3); }},
        {"preamplifier index -1", [] {}, [](QWidget* w) { rxlink::ImpostaPreAmpRx(w, -1, "APA"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is rebuilt before each prepare. An RF output left at 0 by the generator level
        // case, for example, would keep the next ones silent for the wrong reason.
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
        // The input switch on a TQ depends on this option, so it must be 0 for the case that
        // expects silence.
        core::g::Opt1TQ = 0;
        core::g::ParComuniRec.UscitaRF = 1;
        core::g::ParComuniRec.DemodulatoreMa = 1;
        core::ImpostaRigaComando({});
        c.prepare();
        EXPECT_EQ(Sent(c.run), std::vector<std::string>{});
    }
}

TEST_F(SettingCommandsTest, PerModelCommandTexts) {
    // There is one acknowledgement for each command, in the same order. Its token is the three
    // letters after "#S": "#SAPAOFF*" is answered by "APA=OK".
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(QWidget*)> run;
        QList<QByteArray> acks;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"TQ70 low noise preamplifier",
         [] {
             // The low noise flag changes the word for on: a TQ70 gets LN here and ON in the next
             // case, where the flag is 0. Either way OFF is sent first, hence two
             // acknowledgements.
             core::g::IdentitaRxRec.ModelloTQ70 = core::True;
             core::g::ParComuniRec.BassoRumore = 1;
         },
         [](QWidget* w) { rxlink::ImpostaPreAmpRx(w, 1, "APA"); },
         {"APA=OK", "APA=OK"},
         {"#SAPAOFF*", "#SAPALN*"}},
        {"TQ70 low distortion preamplifier",
         [] { core::g::IdentitaRxRec.ModelloTQ70 = core::True; },
         [](QWidget* w) { rxlink::ImpostaPreAmpRx(w, 1, "MPA"); },
         {"MPA=OK", "MPA=OK"},
         {"#SMPAOFF*", "#SMPAON*"}},
        {"display on",
         [] {},
         [](QWidget* w) { rxlink::ImpostaDisplayRx(w, 0); },
         {"CRN=OK"},
         {"#SCRNON*"}},
        {"LT52 FM",
         [] { core::g::IdentitaRxRec.ModelloLT52 = core::True; },
         [](QWidget* w) { rxlink::ImpostaDemodulatoreRx(w, 2); },
         {"DMD=OK"},
         {"#SDMDFM*"}},
        {"TQ60 demodulator off",
         [] { core::g::IdentitaRxRec.ModelloTQ60 = core::True; },
         [](QWidget* w) { rxlink::ImpostaDemodulatoreRx(w, 0); },
         {"DMD=OK"},
         {"#SDMDOFF*"}},
        {"OEM AM",
         [] { core::g::IdentitaRxRec.TipoOEM = 2; },
         [](QWidget* w) { rxlink::ImpostaDemodulatoreRx(w, 1); },
         {"DMD=OK"},
         {"#SDMDAM*"}},
        {"OEM volume curve",
         [] { core::g::IdentitaRxRec.TipoOEM = 1; },
         [](QWidget* w) {
             // On this OEM type the volume is not sent as given: 0 and 10 pass unchanged, but 50
             // becomes 770 and 100 becomes 9999.
             for (int16_t v : {0, 10, 50, 100})
                 rxlink::ImpostaVolumeRx(w, v);
         },
         {"DMV=OK", "DMV=OK", "DMV=OK", "DMV=OK"},
         {"#SDMV0*", "#SDMV10*", "#SDMV770*", "#SDMV9999*"}},
        {"ZF27 tracking with RF out, HiZ and rod",
         [] {},
         [this](QWidget* w) {
             // With the RF output button checked, argument 1 gives "#SITG 1*" and argument 0 gives
             // "#SITG 2*", each followed by its own "#SICMOFF*". The button is unchecked again
             // because the loop does not reset the controls.
             rfOut->setChecked(true);
             rxlink::ImpostaTrackingZF27(w, 1);
             rxlink::ImpostaTrackingZF27(w, 0);
             rfOut->setChecked(false);
         },
         {"ITG=OK", "ICM=OK", "ITG=OK", "ICM=OK"},
         {"#SITG 1*", "#SICMOFF*", "#SITG 2*", "#SICMOFF*"}},
        {"receiver's LISN output",
         [] {},
         [this](QWidget* w) {
             // The checked box turns the command from SLSN into SLSA for the same line number. It
             // is cleared afterwards for the cases that follow.
             lisnOut->setChecked(true);
             rxlink::ImpostaLineaLisnLT52(w, 2);
             lisnOut->setChecked(false);
         },
         {"LSA=OK"},
         {"#SLSA2*"}},
        {"pulse limiter without extension",
         [] {},
         [](QWidget* w) { rxlink::ImpostaPulseLimRx(w, 0); },
         {"PLM=OK"},
         {"#SPLMOFF*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prepare steps in this table touch only the identity and the low noise flag, so these
        // two are all that needs resetting.
        core::g::IdentitaRxRec = {};
        core::g::ParComuniRec.BassoRumore = 0;
        c.prepare();
        EXPECT_EQ(Sent(c.run, c.acks), c.sent);
    }
}

// The comparison is with UltimoCodiceRBWRx, not with anything read from the receiver, and
// RBWInviato tells the caller whether a command went out.
TEST_F(SettingCommandsTest, BandwidthSkipsTheCodeLastApplied) {
    rxlink::UltimoCodiceRBWRx = 4;
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaRBWRx(w, 4); }), std::vector<std::string>{});
    EXPECT_EQ(rxlink::RBWInviato, core::False);
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaRBWRx(w, 5); }, {"RBW=OK"}),
              std::vector<std::string>{"#SRBW5*"});
    EXPECT_EQ(rxlink::RBWInviato, core::True);
    // A caller that forgot to store the 5 would have a later request for 4 skipped, although the
    // receiver had moved on to 5.
    EXPECT_EQ(rxlink::UltimoCodiceRBWRx, 4) << "the caller stores the code it applied";
}

TEST_F(SettingCommandsTest, OEMInputIsSwitchedOnlyWhenItDiffers) {
    // The receiver already reports the conducted input, so the query alone is written and no
    // switch follows.
    core::g::IdentitaRxRec.TipoOEM = 1;
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaCondRadRx(w, 0); }, {"CO6=CND"}),
              std::vector<std::string>{"#?CO6*"});

    // The OEM models answer the switch with the token and free text, without a line end.
    link.clear();
    // Queued by hand because Sent would add a line end to the second reply as well.
    link.reply("CO6=CND\r\n");
    link.reply("CO6 RAD 30-1000");
    rxlink::ImpostaCondRadRx(window.get(), 1);
    EXPECT_EQ(Texts(link.written()), (std::vector<std::string>{"#?CO6*", "#SCO6R*"}));
    // Argument 1 for radiated is recorded as input 2, so the stored number is not the argument
    // itself.
    EXPECT_EQ(rxlink::IngressoImpostato, 2);
    EXPECT_EQ(core::g::ParComuniRec.IngressoAn, 2) << "kept for the Analyzer tab";

    // OEM types 2 and 3 read their links around the switch.
    core::g::IdentitaRxRec.TipoOEM = 2;
    // The scripted answer is conducted and radiated is asked for, so the switch goes out between
    // the two link queries. This time its acknowledgement is an ordinary "CO6=OK" with a line end.
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaCondRadRx(w, 1); },
                   {"LNK=N/A", "CO6=CND", "CO6=OK", "LNK=N/A"}),
              (std::vector<std::string>{"#?LNK*", "#?CO6*", "#SCO6R*", "#?LNK*"}));
}

TEST_F(SettingCommandsTest, TQ60RadiatedInputRebuildsTheListAndSetsTheLisnOutput) {
    core::g::IdentitaRxRec.ModelloTQ60 = core::True;
    core::g::IdentitaRxRec.Ingresso = 2;
    // Without this option the TQ would send no input command, and the rest of the test would have
    // nothing to show.
    core::g::Opt1TQ = 1;
    core::g::ParComuniRec.Accessorio = rxlink::AccessorioL2TQ;
    // The reported list pairs each name with a code. After the switch "200 Hz" has dropped out,
    // leaving the names with codes 2 and 3.
    rxlink::ListaRBWTQRiportata = {{"200 Hz", "1 kHz", "9 kHz"}, {1, 2, 3}};
    // Emptied first, so that the names found afterwards can only come from the rebuild.
    rxlink::ListaRBWRx.clear();

    // The single acknowledgement also shows that rebuilding the list and changing the check boxes
    // write nothing to the receiver.
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaCondRadRx(w, 1); }, {"3PR=OK"}),
              std::vector<std::string>{"#S3PRR*"});
    EXPECT_EQ(rxlink::ListaRBWRx, (QStringList{"1 kHz", "9 kHz"})) << "the extension input's list";
    EXPECT_TRUE(lisnOut->isChecked());
    // All four were checked in SetUp, so this proves that the procedure cleared them.
    for (XPCheck* line : lines)
        EXPECT_FALSE(line->isChecked());
    EXPECT_EQ(rxlink::IngressoImpostato, 2);
    EXPECT_EQ(core::g::ParComuniRec.IngressoAn, 0) << "only the LT52 and OEM models keep it";
}

TEST_F(SettingCommandsTest, BreakOnATQUsesTheSweepStopAndAbortKeepsWaitingBytes) {
    core::g::IdentitaRxRec.ModelloTQ60 = core::True;
    // No acknowledgement is queued, since the sweep stop expects none. A base receiver gets
    // "#SSTP*" from the same procedure.
    EXPECT_EQ(Sent([](QWidget* w) { rxlink::ImpostaBreakRx(w); }),
              std::vector<std::string>{"#&SAO*"});

    // Back to a base receiver, because AbortSweepRx sends nothing to a TQ.
    core::g::IdentitaRxRec = {};
    link.clear();
    link.reply("SBK=OK\r\n");
    rxlink::AbortSweepRx(window.get());
    EXPECT_EQ(Texts(link.written()), std::vector<std::string>{"#ASBK*"});
    // The reply was already waiting when the abort was sent. A purge before the write would have
    // thrown such bytes away.
    EXPECT_EQ(link.purges(), 0);
}

TEST(SettingCommandTexts, ValueFormatsAndPreamplifierCaptions) {
    EXPECT_EQ(rxlink::TestoDecimaleRx(0.5), "0.5");
    EXPECT_EQ(rxlink::TestoDecimaleRx(-0.25), "-0.25");
    EXPECT_EQ(rxlink::TestoDecimaleRx(12.5), "12.5");
    EXPECT_EQ(rxlink::TestoDecimaleRx(100), "100");
    // Floats have their own formatter because 0.1f widened to double is about 0.1000000015, and
    // those digits would show in the text.
    EXPECT_EQ(rxlink::TestoDecimaleSngRx(0.1f), "0.1");
    // The argument is in MHz: 0.0095 times 1000 is 9.5, followed by "e3". Large values are written
    // out in full, so 18000 gives 18000000e3 without a second exponent.
    EXPECT_EQ(rxlink::TestoFreqRx(0.0095), "9.5e3");
    EXPECT_EQ(rxlink::TestoFreqRx(18000), "18000000e3");
    EXPECT_EQ(rxlink::TestoInteroRx(-1), "-1");

    // This test has no fixture, so it clears the globals left by earlier tests itself.
    core::g::Reset();
    auto& par = core::g::ParComuniRec;
    // The first argument chooses the short caption over the long one. The second asks for a
    // caption on any model; at 0 only a TQ70 measurement has one.
    EXPECT_EQ(rxlink::DetCaptionLowNoise(1, 0), "") << "not a TQ70, not asked always";
    EXPECT_EQ(rxlink::DetCaptionLowNoise(1, 1), "L. Dist.");
    EXPECT_EQ(rxlink::DetCaptionLowNoise(0, 1), "Low Distortion");
    par.BassoRumore = 1;
    EXPECT_EQ(rxlink::DetCaptionLowNoise(1, 1), "L. Noise");
    par.ModelloMisura = rxlink::ModelloMisuraTQ70;
    EXPECT_EQ(rxlink::DetCaptionLowNoise(0, 0), "Low Noise");
    // The caption follows ModelloMisura, but the command word follows the connected receiver's
    // identity. With only the former set to TQ70 the word stays ON, and it becomes LN once
    // ModelloTQ70 is true.
    EXPECT_EQ(rxlink::DetValorePreAmp(1), "ON") << "low noise is a TQ70 word";
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    EXPECT_EQ(rxlink::DetValorePreAmp(1), "LN");
    EXPECT_EQ(rxlink::DetValorePreAmp(0), "OFF");
}

// These functions take the control's state as an argument, so the rules can be checked without a
// window or a link.
TEST(SettingCommandRules, TrackingAndLisnCommandsFollowTheStatesPassedIn) {
    EXPECT_EQ(rxlink::TrackingZF27Command(false, 1), "#SITG 0*");
    // With the RF output off the second argument makes no difference; both values give code 0.
    EXPECT_EQ(rxlink::TrackingZF27Command(false, 0), "#SITG 0*");
    EXPECT_EQ(rxlink::TrackingZF27Command(true, 1), "#SITG 1*");
    EXPECT_EQ(rxlink::TrackingZF27Command(true, 0), "#SITG 2*");

    // The flag picks the whole set together: command, label and the token expected in the answer.
    // Only the line number is carried over from the second argument, 3 giving "#SLSA3*".
    const rxlink::SettingCommand out = rxlink::LisnLT52Command(true, 3);
    EXPECT_EQ(out.command, "#SLSA3*");
    EXPECT_EQ(out.label, "Set Zorvik Lisn Out");
    EXPECT_EQ(out.token, "LSA");
    const rxlink::SettingCommand own = rxlink::LisnLT52Command(false, 1);
    EXPECT_EQ(own.command, "#SLSN1*");
    EXPECT_EQ(own.label, "Set Zorvik Lisn");
    EXPECT_EQ(own.token, "LSN");
}

} // namespace
