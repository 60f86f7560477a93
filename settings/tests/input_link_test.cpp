// Switching the RF input link before a frequency is used, against the receiver emulator as a
// receiver with two calibrated links (30-6000 MHz on link 1, 6000-18000 MHz on link 2).

#include "settings/rules/input_link.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/status_queries.h"
#include "platform/xp_option.h"
#include "settings/main_window_controls.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;
using Comandi = std::vector<std::string>;

// The exact sequence expected for a change to link 2: stop, select the link, then two queries. The
// tests compare whole command lists, so an extra, missing or reordered command fails.
const Comandi kCambioLink2 = {"#SSTP*", "#SLNK2*", "#?LNK*", "#?CO6*"};

// Starts the emulator in the Analyzer tab, then describes the receiver directly in the global
// records, so that each case can choose its links without another start.
class InputLinkTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("KP3C"));
        core::CreaFrameErrore(&w.window);
        w.setTab(settings::TabAnalyzer);
        // Comes after the start because it overwrites the identity and link records as a whole.
        Ricevitore(true, 3, 1);
    }

    /// An F variant, with or without the link commands, on `corrente` of links `maschera`.
    static void Ricevitore(bool comandiLink, int16_t maschera, int16_t corrente) {
        auto& id = core::g::IdentitaRxRec;
        id = {};
        id.VarianteF = True;
        id.ComandiLinkFW = comandiLink ? True : 0;
        auto& link = rxlink::g::LinkRFRec;
        link = {};
        // 3 means that both links are calibrated, 1 that only link 1 is.
        link.MascheraLink = maschera;
        link.LinkCorrente = corrente;
        link.Link1FMin = 30;
        // 6000 ends the range of link 1 and begins that of link 2.
        link.Link1FMax = 6000;
        link.Link2FMin = 6000;
        link.Link2FMax = 18000;
    }
};

TEST_F(InputLinkTest, TheAnalyzerRangeSwitchesToTheLinkThatCoversIt) {
    struct Caso {
        const char* nome;
        bool comandiLink;
        // A choice of 0 is automatic; 1 or 2 names the link to use whatever the range.
        int16_t maschera, corrente, scelta;
        double start, stop;
        bool cambiato;
        Comandi comandi;
    };
    // In the first case the stop of 7000 lies above link 1's 6000, so link 2 is taken although the
    // start of 100 is below its range. A chosen link 2 is switched to even for 100 to 200, which
    // link 1 covers.
    const std::vector<Caso> casi = {
        {"automatic, stop on link 2", true, 3, 1, 0, 100, 7000, true, kCambioLink2},
        {"automatic, range on link 2 already", true, 3, 2, 0, 7000, 8000, false, {}},
        {"automatic, range covered by neither", true, 3, 1, 0, 20000, 25000, false, {}},
        {"link 1 chosen while on link 1", true, 3, 1, 1, 100, 7000, false, {}},
        {"link 2 chosen while on link 1", true, 3, 1, 2, 100, 200, true, kCambioLink2},
        {"one calibrated link", true, 1, 1, 0, 100, 7000, false, {}},
        {"no link commands", false, 3, 1, 0, 100, 7000, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Puts the current link back for each case, as a switch in an earlier one leaves it at 2.
        Ricevitore(c.comandiLink, c.maschera, c.corrente);
        core::g::ParComuniRec.LinkAn = c.scelta;
        // Esegui returns the commands sent, so the function's own result is carried out through
        // this variable.
        bool cambiato = false;
        EXPECT_EQ(Esegui([&] { cambiato = settings::ControllaSetLinkAn(c.start, c.stop); }),
                  c.comandi);
        EXPECT_EQ(cambiato, c.cambiato);
        // The record has to follow the switch; link 2 is the only target among these cases.
        EXPECT_EQ(rxlink::g::LinkRFRec.LinkCorrente, c.cambiato ? 2 : c.corrente);
    }
}

// Adds what a switch in Manual touches: the demodulator options and a running read timer whose
// ticks are counted.
class InputLinkManualTest : public InputLinkTest {
protected:
    void SetUp() override {
        InputLinkTest::SetUp();
        w.setTab(settings::TabManual);
        for (int i = 0; i < 3; ++i)
            dem.push_back(w.add<XPOption>("SwitchDem", i));
        // Lets a test tick one option without Qt changing the others.
        for (XPOption* o : dem)
            o->setAutoExclusive(false);
        lettura = w.add<QTimer>("TimerLoopRead");
        lettura->setInterval(30);
        QObject::connect(lettura, &QTimer::timeout, [this] { ++letture; });
        lettura->start();
        auto& par = core::g::ParComuniRec;
        // Automatic choice, so the frequency alone decides the link.
        par.LinkMa = 0;
        par.VolumeMa = 35;
        par.DemodulatoreMa = 1;
    }

    std::vector<XPOption*> dem;
    QTimer* lettura = nullptr;
    int letture = 0;
};

TEST_F(InputLinkManualTest, AManualSwitchPausesTheReadingAndSendsTheDemodulatorAgain) {
    dem[1]->setChecked(true);
    const Comandi comandi = Esegui([] { settings::ControllaSetLinkMa(7000); });

    // Fatal, because the lines below index up to the sixth command.
    ASSERT_EQ(comandi.size(), 6u);
    EXPECT_EQ(Comandi(comandi.begin(), comandi.begin() + 4), kCambioLink2);
    // Only the start of the command is compared, which leaves its parameter open.
    EXPECT_EQ(comandi[4].rfind("#SDMD", 0), 0u) << comandi[4];
    EXPECT_EQ(comandi[5].rfind("#SDMV", 0), 0u) << comandi[5];
    // The timer fires every 30 ms, so a reading left running during the exchange would be counted
    // here.
    EXPECT_EQ(letture, 0) << "no reading while the link changes";
    EXPECT_TRUE(lettura->isActive());
}

TEST_F(InputLinkManualTest, WithTheDemodulatorOffOnlyTheLinkIsSwitched) {
    // Option 0 is the demodulator's off position; the exact comparison shows that no demodulator
    // command follows the link change.
    dem[0]->setChecked(true);
    EXPECT_EQ(Esegui([] { settings::ControllaSetLinkMa(7000); }), kCambioLink2);
    EXPECT_TRUE(lettura->isActive());
}

TEST_F(InputLinkManualTest, AFrequencyOnTheCurrentLinkLeavesTheReadingAlone) {
    dem[1]->setChecked(true);
    EXPECT_EQ(Esegui([] { settings::ControllaSetLinkMa(100); }), Comandi{});
    // Now 7000 would need link 2, but without the link commands nothing is sent.
    Ricevitore(false, 3, 1);
    EXPECT_EQ(Esegui([] { settings::ControllaSetLinkMa(7000); }), Comandi{});
}

// Unlike the Analyzer check, the sweep check takes the link choice as an argument, and only the
// commands it sends are examined.
TEST_F(InputLinkTest, ASweepRangeGetsItsLink) {
    struct Caso {
        const char* nome;
        bool comandiLink;
        int16_t maschera, corrente, scelta;
        double start, stop;
        Comandi comandi;
    };
    const std::vector<Caso> casi = {
        {"chosen link already in use", true, 3, 1, 1, 100, 7000, {}},
        {"automatic, range on link 2", true, 3, 1, 0, 7000, 8000, kCambioLink2},
        {"link 2 chosen", true, 3, 1, 2, 100, 200, kCambioLink2},
        {"automatic without a change", true, 3, 1, 0, 100, 200, {}},
        {"one calibrated link", true, 1, 1, 0, 7000, 8000, {}},
        {"no link commands", false, 3, 1, 0, 7000, 8000, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Ricevitore(c.comandiLink, c.maschera, c.corrente);
        EXPECT_EQ(Esegui([&] { settings::ControllaSetLinkSw(c.start, c.stop, c.scelta); }),
                  c.comandi);
    }
}

} // namespace
