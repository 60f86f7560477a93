// The setting procedures' command texts as the receiver emulator receives them, byte for byte,
// also under a comma-decimal locale.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/install_calls.h"
#include "link/setting_commands.h"
#include "link/settings_readback.h"
#include "link/testing/rxsim_link.h"
#include "link/tests/command_texts.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Commands as texts, so that a failure prints them readably.
using rxlink::testing::Texts;

// Each test runs the setting procedures against a separate emulator process reached through the
// real COM1 path, and compares what the emulator says it received. SetUp starts the emulator,
// opens the port and builds a main window with the mode tabs, since the procedures are handed only
// a window. RunTable then takes each case from the same base state and compares the commands that
// arrived after it began. Global settings, the port and the process locale are shared state, so
// they are set again for each case or put back in TearDown.
class SettingCommandsRxSimTest : public ::testing::Test {
protected:
    // The order matters: the emulator must run before COM1 is tied to it, and COM1 must be tied
    // before ApriPortaRx opens it. A failed ASSERT ends SetUp and skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        rxlink::CompilaListaAttStep5();

        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));

        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
        auto* tabs = new QTabWidget(window.get());
        // The procedures get no pointer to this widget, so it carries the object name that the
        // program's own tab strip goes by.
        tabs->setObjectName("SSTabMode");
        for (const char* name : {"Archive", "Sweep", "Analyzer", "Manual", "Waterfall"})
            tabs->addTab(new QWidget, name);
        // Index 2 is Analyzer, counting Archive as 0. The Sweep tab would be a poor start, because
        // there some settings can be kept for a combined command instead of being sent.
        tabs->setCurrentIndex(2);
    }

    // The port closes while the emulator is still there to hold the other end. The locale is
    // restored here and not at the end of the test body, so that a body left early by an ASSERT
    // cannot leave decimal commas to later tests in the process.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, "C");
    }

    /// The receiver state each case starts from: a base-family receiver, no extension unit,
    /// everything off but the RF output and the demodulator.
    static void StatoBase() {
        // An empty identity stands for the base family. Cases may change these globals freely,
        // because this runs again before the next one.
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
        auto& par = core::g::ParComuniRec;
        par.UscitaRF = 1;
        par.DemodulatoreMa = 1;
        par.Preamplificatore = 0;
        par.PulseLimiter = 0;
        // ImpostaRBWRx sends nothing when asked for the code stored here, so a leftover 12 would
        // silence the "IF bandwidth" case.
        rxlink::UltimoCodiceRBWRx = 0;
    }

    // The expected commands are in sending order, and a procedure may send more than one:
    // switching the preamplifier on gives "#SMPAOFF*" and then "#SMPAON*".
    struct Case {
        const char* name;
        std::function<void(QWidget*)> run;
        QList<QByteArray> expected;
    };

    // The text in where goes in front of the case name in a failure, telling the two locale runs
    // apart. An ASSERT that fails in here returns from RunTable only, and the calling test goes
    // on.
    void RunTable(const std::string& where) {
        // Frequencies are given in MHz and sent as thousands of Hz followed by "e3": 0.15 becomes
        // 150e3, 0.0095 becomes 9.5e3 and 150 becomes 150000e3. An attenuation argument is a list
        // index, not a value in dB: 0 gives -1 for AUTO and 6 gives 25.
        const std::vector<Case> cases = {
            {"tracking 0.15 MHz",
             [](QWidget* w) { rxlink::ImpostaFreqTrackingRx(w, 0.15); },
             {"#STGF150e3*"}},
            {"tracking 0.0095 MHz",
             [](QWidget* w) { rxlink::ImpostaFreqTrackingRx(w, 0.0095); },
             {"#STGF9.5e3*"}},
            {"tracking 150 MHz",
             [](QWidget* w) { rxlink::ImpostaFreqTrackingRx(w, 150); },
             {"#STGF150000e3*"}},
            {"dynamics 70 ref 100",
             [](QWidget* w) { rxlink::ImpostaDinRefLevRx(w, 70, 100); },
             {"#SDIS80;100*"}},
            {"dynamics clamped with extension and preamp",
             [](QWidget* w) {
                 // Both values are limited in this state: a dynamics of 130 goes out as 120 and a
                 // reference of 150 as 145.
                 core::g::EstensioneRxRec.EstensionePresente = 1;
                 core::g::ParComuniRec.Preamplificatore = 1;
                 rxlink::ImpostaDinRefLevRx(w, 130, 150);
             },
             {"#SDIS120;145*"}},
            {"reference with pulse limiter and preamp",
             [](QWidget* w) {
                 // Here the lower end is reached: the reference of 40 is raised to 65, while the
                 // dynamics of 100 passes unchanged.
                 core::g::ParComuniRec.PulseLimiter = 1;
                 core::g::ParComuniRec.Preamplificatore = 1;
                 rxlink::ImpostaDinRefLevRx(w, 100, 40);
             },
             {"#SDIS100;65*"}},
            {"margin 2.5 dB", [](QWidget* w) { rxlink::ImpostaMargineRx(w, 2.5f); }, {"#SLIM2.5*"}},
            {"hold time 0.5 ms",
             [](QWidget* w) { rxlink::ImpostaHoldTimeRx(w, 0.5f, "AHT"); },
             {"#SAHT0.5*"}},
            {"hold time 1000 ms",
             [](QWidget* w) { rxlink::ImpostaHoldTimeRx(w, 1000, "MHT"); },
             {"#SMHT1000*"}},
            {"attenuation AUTO manual",
             [](QWidget* w) { rxlink::ImpostaAttRx(w, 0, "MAT"); },
             {"#SMAT-1*"}},
            {"attenuation 25 dB analyzer",
             [](QWidget* w) { rxlink::ImpostaAttRx(w, 6, "AAT"); },
             {"#SAAT25*"}},
            {"generator level",
             [](QWidget* w) { rxlink::ImpostaLivelloGenRx(w, -10.5); },
             {"#STGL-10.5*"}},
            {"generator level below 1",
             [](QWidget* w) { rxlink::ImpostaLivelloGenRx(w, -0.25); },
             {"#STGL-0.25*"}},
            {"RF output attenuator",
             [](QWidget* w) { rxlink::InserisciAttRFOutRx(w); },
             {"#SGAT0*"}},
            {"RF out on", [](QWidget* w) { rxlink::ImpostaRFOutRx(w, 1); }, {"#STGSON*"}},
            {"tracking off", [](QWidget* w) { rxlink::ImpostaTrackingRx(w, 0); }, {"#STGTOFF*"}},
            {"IF bandwidth", [](QWidget* w) { rxlink::ImpostaRBWRx(w, 12); }, {"#SRBW12*"}},
            {"preselector on",
             [](QWidget* w) { rxlink::ImpostaPreSelRx(w, 1, "APS"); },
             {"#SAPSON*"}},
            {"preselector 7.5 MHz",
             [](QWidget* w) { rxlink::ImpostaPreSel7M5Rx(w, 1); },
             {"#SHIS1*"}},
            {"display off", [](QWidget* w) { rxlink::ImpostaDisplayRx(w, 1); }, {"#SCRNOFF*"}},
            {"preamplifier on passes through off",
             [](QWidget* w) { rxlink::ImpostaPreAmpRx(w, 1, "MPA"); },
             {"#SMPAOFF*", "#SMPAON*"}},
            {"preamplifier off",
             [](QWidget* w) { rxlink::ImpostaPreAmpRx(w, 0, "APA"); },
             {"#SAPAOFF*"}},
            {"pulse limiter", [](QWidget* w) { rxlink::ImpostaPulseLimRx(w, 1); }, {"#SPLMON*"}},
            {"minimum attenuation",
             [](QWidget* w) { rxlink::ImpostaMinAttRx(w, 3); },
             {"#STAT30*"}},
            {"volume", [](QWidget* w) { rxlink::ImpostaVolumeRx(w, 35); }, {"#SDMV35*"}},
            {"demodulator AM",
             [](QWidget* w) { rxlink::ImpostaDemodulatoreRx(w, 1); },
             {"#SDMDON*"}},
            {"detector", [](QWidget* w) { rxlink::ImpostaDetectorRx(w, 2); }, {"#SADT2*"}},
            {"radiated", [](QWidget* w) { rxlink::ImpostaCondRadRx(w, 1); }, {"#S3PRR*"}},
            {"conducted", [](QWidget* w) { rxlink::ImpostaCondRadRx(w, 0); }, {"#S3PRC*"}},
            {"ZF27 HP filter",
             [](QWidget* w) { rxlink::ImpostaFiltroHPZF27(w, 0); },
             {"#SIHPOFF*"}},
            {"ZF27 input", [](QWidget* w) { rxlink::ImpostaIngressoZF27(w, 1); }, {"#SMODH*"}},
            {"ZF27 tracking without RF out",
             [](QWidget* w) { rxlink::ImpostaTrackingZF27(w, 1); },
             {"#SITG 0*", "#SICMOFF*"}},
            {"SWB9", [](QWidget* w) { rxlink::ImpostaLineaSWB9(w, 3); }, {"#SUPP3*"}},
            {"LISN LT52", [](QWidget* w) { rxlink::ImpostaLineaLisnLT52(w, 2); }, {"#SLSN2*"}},
            {"LISN user port", [](QWidget* w) { rxlink::ImpostaLineaLisn(w, 1); }, {"#SUPP1*"}},
            {"LN33", [](QWidget* w) { rxlink::ImpostaLineaLN33(w, 2); }, {"#SCAA2*"}},
            {"pulse generator on",
             [](QWidget* w) {
                 // The two arguments run in opposite senses on the wire. Switching on sends the
                 // width 1000 but the output code 0, and switching off sends the width 0 but the
                 // output code 1.
                 rxlink::ImpostaGenPulPWDTQ70(w, 1);
                 rxlink::ImpostaGenPulGOUTQ70(w, 1);
             },
             {"#SPWD 1000*", "#SGOU0*"}},
            {"pulse generator off",
             [](QWidget* w) {
                 rxlink::ImpostaGenPulPWDTQ70(w, 0);
                 rxlink::ImpostaGenPulGOUTQ70(w, 0);
             },
             {"#SPWD 0*", "#SGOU1*"}},
            {"repetition frequency",
             [](QWidget* w) { rxlink::ImpostaFreqRipTQ70(w, 100); },
             {"#SPRF 100*"}},
            {"band B", [](QWidget* w) { rxlink::ImpostaBandaTQ70(w, 1); }, {"#SGBNB*"}},
            {"pulse generator attenuation",
             [](QWidget* w) { rxlink::ImpostaAttGenPulTQ70(w, 7); },
             {"#SIGL7*"}},
            {"break", [](QWidget* w) { rxlink::ImpostaBreakRx(w); }, {"#SSTP*"}},
            {"abort sweep", [](QWidget* w) { rxlink::AbortSweepRx(w); }, {"#ASBK*"}},
            {"custom limit",
             [](QWidget* w) { rxlink::ScriviLimCustomRx(w, "0,150e3;40.5"); },
             {"#SLIW0,150e3;40.5*"}},
            {"custom limit DSD",
             [](QWidget* w) { rxlink::ScriviLimCustomDSDRx(w, "1;2"); },
             {"#SLDW1;2*"}},
            {"limit name filtered",
             [](QWidget* w) { rxlink::ScriviNomeLimCustomRx(w, "EN#55022;B*\r\n"); },
             {"#SLIEEN55022B*"}},
            {"frequency table",
             [](QWidget* w) { rxlink::ScriviTabFreqRx(w, "3;150e3"); },
             {"#SSFW 3;150e3*"}},
        };

        for (const Case& c : cases) {
            SCOPED_TRACE(where + ": " + c.name);
            StatoBase();
            // The emulator's list keeps growing over the whole test, so a case owns only what
            // comes after this mark. With 12 commands already received and two expected, the wait
            // is for 14 and the comparison starts at index 12.
            const qsizetype before = sim.receivedCommands().size();
            // A case whose reply is never accepted would repeat without end: abort it.
            core::g::AbortRx = core::False;
            // Cleared with AbortRx for each case, so that the checks after the run speak of this
            // case alone.
            rxlink::ErroreRxAvvenuto = core::False;
            // The timer can fire only while the procedure's own waiting runs the event loop. It
            // then sets AbortRx, which both ends the repeats and makes the check below fail.
            QTimer watchdog;
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, [] { core::g::AbortRx = core::True; });
            watchdog.start(10000);
            c.run(window.get());
            // Stopped at once, so that the wait for the emulator does not count towards the ten
            // seconds.
            watchdog.stop();
            ASSERT_TRUE(sim.waitForCommands(before + c.expected.size()));
            // Taking everything from the mark on, without a length, lets a surplus command that
            // has arrived fail the case too.
            EXPECT_EQ(Texts(sim.receivedCommands().mid(before)), Texts(c.expected));
            EXPECT_EQ(core::g::AbortRx, core::False) << "acknowledged at the first send";
            EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
        }
    }

    // Members are destroyed in reverse order, so the window goes first and the directory given to
    // the link setup outlasts the emulator.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    std::unique_ptr<core::testing::RegisteredWindow> window;
};

TEST_F(SettingCommandsRxSimTest, CommandTextsAsTheReceiverGetsThem) {
    RunTable("C locale");
    // Qt's default locale and the C library's numeric locale are independent, so both are
    // switched. A formatter that followed either one would write "#SLIM2,5*" where "#SLIM2.5*" is
    // expected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // When the locale is not installed, setlocale returns null and changes nothing; the second run
    // would then leave the C library's side untested.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 locale: scripts/setup generates it";
    RunTable("de_DE.UTF-8");
}

TEST_F(SettingCommandsRxSimTest, BandwidthReadBackFollowsTheCommandSent) {
    rxlink::ImpostaRBWRx(window.get(), 7);
    EXPECT_EQ(rxlink::RBWInviato, core::True);
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 7);
    // The test does the caller's part here, because ImpostaRBWRx leaves storing the applied code
    // to its caller.
    rxlink::UltimoCodiceRBWRx = 7;

    // The same code again: no command, and the read-back asks nothing.
    const qsizetype before = sim.receivedCommands().size();
    // With RBWInviato false, LeggiRBWRx answers from the stored code, which the unchanged command
    // count confirms.
    rxlink::ImpostaRBWRx(window.get(), 7);
    EXPECT_EQ(rxlink::RBWInviato, core::False);
    EXPECT_EQ(rxlink::LeggiRBWRx(window.get()), 7);
    EXPECT_EQ(sim.receivedCommands().size(), before);

    rxlink::ImpostaPreSelRx(window.get(), 1, "APS");
    EXPECT_EQ(rxlink::LeggiPreselettoreRx(window.get()), "ON\r\n");
    // The earlier mark still serves, since the repeated bandwidth added nothing after it.
    EXPECT_EQ(Texts(sim.receivedCommands().mid(before)), Texts({"#SAPSON*", "#?APS*"}));
}

} // namespace
