// Entering the identification against the receiver emulator as each model: the identity, the
// firmware text, the extension unit, the input and links, and the lists and limits built for
// the model afterwards.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/install_calls.h"
#include "link/lt52_replies.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/status_queries.h"
#include "link/testing/rxsim_link.h"
#include "link/tests/model_flags.h"
#include "link/tests/receiver_test_window.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/usb_selection.h"
#include "link/vocabulary.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using core::True;

// One row of the table: the emulator model to start, the edition to run as, and what the globals
// must hold once the identification is done.
struct ModelCase {
    const char* model;
    bool oem;
    // Applied to a default record, so a row names only the fields that differ and the comparison
    // also catches a flag set by mistake.
    std::function<void(core::IdentitaRxRec&)> identity;
    const char* firmware;
    // In the rows, the first number is the unit type, 0, 1 and 2 for VX23, VX26 and VX28, and the
    // second is 1 when a unit is present.
    core::EstensioneRxRec extension;
    int16_t linkMask;
    /// The first entry of the IF-bandwidth list and its length.
    const char* firstRbw;
    qsizetype rbwCount;
    qsizetype attCount;
    // Compared with the record of the input in use: the VR41+VX26 row expects the unit's 28 to
    // 6020, not the receiver's own band.
    double freqMin;
    double freqMax;
};

// GoogleTest finds this by argument lookup and prints it for a failing parameter; without it the
// message would show the raw bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.model << (c.oem ? " (OEM edition)" : "");
}

// Runs the real link code against an emulator process, one model per test. The link records, the
// edition and the tables are globals of the process, so SetUp clears or rebuilds them for every
// row.
class IdentificationRxSimTest : public ::testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        rxlink::CompilaRisposteLT52();
        rxlink::InizTabelleRx();
        rxlink::g::LinkRFRec = {};
        rxlink::DisponibileMIL = 0;
        // Set before the identification, because the same model is recognised differently in each
        // edition: KP3C is a plain F variant in the normal one and OEM type 2 in the other.
        rxlink::setEditionOemForTests(GetParam().oem);
        window.tab.setCurrentIndex(rxlink::TabModoAnalyzer);
    }
    void TearDown() override {
        // The port is closed while the emulator still runs, and only then is the process stopped.
        rxlink::ChiudiPortaRx();
        sim.stop();
        // The edition override would otherwise outlive the test and reach whatever runs next in
        // the process.
        rxlink::setEditionOemForTests(std::nullopt);
    }

    // Declared first so that the directory is removed last, after the window and the emulator
    // object are gone.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    rxlink::testing::ReceiverTestWindow window;
};

// Starts the emulator, opens the link, enters the analyzer mode once and then checks the outcome:
// first the identity, the firmware text, the unit and the link mask, then the lists and limits
// derived from them.
TEST_P(IdentificationRxSimTest, ModeEntrySetsTheModelsIdentityListsAndLimits) {
    const ModelCase& c = GetParam();
    // A fatal failure ends only the body; TearDown still closes the port and stops the process.
    ASSERT_TRUE(sim.start(c.model)) << sim.errorString().toStdString();
    if (c.oem) {
        // The OEM prefix has to be in place before the link opens and the receiver is asked who it
        // is.
        ASSERT_EQ(sim.send("prefix OE"), "ok prefix OE");
    }
    rxlink::testing::CollegaRxSimSuCOM1(sim);
    ASSERT_TRUE(rxlink::ApriLinkRx(false));

    // As the mode activation leaves them.
    core::g::RileggiConfigRx = True;
    // Set to True even for models without a unit, so the rows with kNoUnit also prove that the
    // identification clears it.
    core::g::EstensioneRxRec.EstensionePresente = True;
    // The mode entry under test: it has to identify the receiver and build the lists and limits
    // that are read below.
    rxlink::ConfiguraControlliRx(rxlink::TabModoAnalyzer);
    rxlink::ControllaMILRx(&window.w);

    core::IdentitaRxRec expected;
    c.identity(expected);
    EXPECT_EQ(core::g::IdentitaRxRec, expected);
    EXPECT_EQ(core::g::ReleaseFWRx.toStdString(), c.firmware);
    EXPECT_EQ(core::g::EstensioneRxRec, c.extension);
    EXPECT_EQ(rxlink::g::LinkRFRec.MascheraLink, c.linkMask);
    EXPECT_EQ(core::g::IdentitaLetta, True);
    EXPECT_FALSE(core::g::AbortRx);

    // The presence field doubles as the index: 0 selects the receiver's own band, 1 the unit's.
    const auto& limits = rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente];
    // Folds five values into one line, so a single failure shows them all side by side. For the
    // VR41 row it begins "300 kHz x11, att x13". The frequencies are therefore compared as text,
    // as StrDbl writes them.
    const auto lists = [](const QString& rbw, qsizetype rbwCount, qsizetype attCount, double min,
                          double max) {
        return (rbw + " x" + core::StrInt(rbwCount) + ", att x" + core::StrInt(attCount) + ", " +
                core::StrDbl(min) + " - " + core::StrDbl(max) + " MHz")
            .toStdString();
    };
    // value(0) gives an empty string for an empty list, so a list that was never built ends in a
    // mismatch and not in an access out of range.
    EXPECT_EQ(lists(rxlink::ListaRBWRx.value(0), rxlink::ListaRBWRx.size(),
                    rxlink::ListaAttRx.Caption.size(), limits.FreqMin, limits.FreqMax),
              lists(c.firstRbw, c.rbwCount, c.attCount, c.freqMin, c.freqMax));
}

using rxlink::testing::T;
// The expected unit record for a receiver used on its own; its second number, 0, also selects the
// first limits record.
constexpr core::EstensioneRxRec kNoUnit{0, 0, 0, 0};

// The receiver's own IF-bandwidth list holds the Mil filters the emulator offers (four, two on
// a restricted front end). Attenuator lists: 13 entries in 5 dB steps, 28 in 2 dB steps, 5 in 10 dB
// steps, 3 for AUTO, 0, 10. Own band of the base family: 10 Hz (9 kHz with a front end) to 30.1
// MHz.
const ModelCase kCases[] = {
    {"VR41", false, [](auto& id) { id.Ingresso = 1; }, "2.13 Rel. 14/03/2016", kNoUnit, 0,
     "300 kHz", 11, 13, 1e-5, 30.1},
    {"VR41+VX23",
     false,
     [](auto& id) { id.Ingresso = 2; },
     "2.13 Rel. 14/03/2016",
     {0, 1, 0, 0},
     0,
     "1 MHz",
     8,
     13,
     28,
     3000},
    {"VR41+VX26",
     false,
     [](auto& id) { id.Ingresso = 2; },
     "2.13 Rel. 14/03/2016",
     {1, 1, 0, 0},
     0,
     "1 MHz",
     8,
     13,
     28,
     6020},
    {"VR41+VX28",
     false,
     [](auto& id) { id.Ingresso = 2; },
     "2.13 Rel. 14/03/2016",
     {2, 1, 0, 0},
     0,
     "1 MHz",
     8,
     13,
     6000,
     18020},
    {"VR41+ZF27", false, [](auto& id) { id.Ingresso = 1, id.FrontEnd = 2; }, "2.13 Rel. 14/03/2016",
     kNoUnit, 0, "300 kHz", 11, 3, 0.009, 30.1},
    {"VR41/30P", false, [](auto& id) { id.Ingresso = 1, id.Famiglia30P = T; },
     "2.13 Rel. 14/03/2016", kNoUnit, 0, "300 kHz", 11, 13, 1e-5, 30.1},
    {"VR41/03P", false, [](auto& id) { id.Ingresso = 1, id.Opzione03P = T; },
     "2.13 Rel. 14/03/2016", kNoUnit, 0, "300 kHz", 11, 13, 1e-5, 30.1},
    {"VR41/60P",
     false,
     [](auto& id) { id.Ingresso = 2, id.Famiglia30P = T, id.Opzione60P = T; },
     "2.13 Rel. 14/03/2016",
     {0, 1, 0, 0},
     0,
     "1 MHz",
     8,
     13,
     28,
     6000},
    {"VR41F", false, [](auto& id) { id.Ingresso = 1, id.VarianteF = T; }, "1.90 Rel. 02/11/2018",
     kNoUnit, 0, "300 kHz", 12, 13, 1e-5, 30.1},
    // Firmware above 1.82 with a unit: the links are read, link 1 calibrated with a 6 GHz unit.
    {"VR41F+VX26",
     false,
     [](auto& id) { id.Ingresso = 2, id.VarianteF = T, id.ComandiLinkFW = T; },
     "1.90 Rel. 02/11/2018",
     {1, 1, T, 0},
     1,
     "1 MHz",
     8,
     13,
     28,
     6020},
    {"VR41F-182+VX26",
     false,
     [](auto& id) { id.Ingresso = 2, id.VarianteF = T; },
     "1.82 Rel. 20/06/2017",
     {1, 1, 0, 0},
     0,
     "1 MHz",
     8,
     13,
     28,
     6020},
    {"LT52", false, [](auto& id) { id.Ingresso = 1, id.ModelloLT52 = T, id.Famiglia30P = T; },
     "1.05 Rel. 09/09/2015", kNoUnit, 0, "300 kHz", 6, 13, 0.15, 30.1},
    {"LT52/00", false,
     [](auto& id) { id.Ingresso = 1, id.ModelloLT52 = T, id.Famiglia30P = T, id.LT52Var00 = T; },
     "1.05 Rel. 09/09/2015", kNoUnit, 0, "300 kHz", 6, 13, 0.15, 30.1},
    {"LT52/02", false,
     [](auto& id) { id.Ingresso = 1, id.ModelloLT52 = T, id.Famiglia30P = T, id.LT52Var02 = T; },
     "1.05 Rel. 09/09/2015", kNoUnit, 0, "300 kHz", 8, 13, 0.009, 30.1},
    {"LT52/03", false,
     [](auto& id) { id.Ingresso = 1, id.ModelloLT52 = T, id.Famiglia30P = T, id.LT52Var03 = T; },
     "1.05 Rel. 09/09/2015", kNoUnit, 0, "300 kHz", 8, 13, 0.009, 30.1},
    {"TQ60", false, [](auto& id) { id.Ingresso = 1, id.ModelloTQ60 = T, id.VarianteF = T; },
     "1.20 Rel. 04/05/2021", kNoUnit, 0, "3 MHz", 27, 13, double(0.009f), 30.1},
    {"TQ70", false, [](auto& id) { id.Ingresso = 1, id.ModelloTQ70 = T, id.VarianteF = T; },
     "1.20 Rel. 04/05/2021", kNoUnit, 0, "3 MHz", 27, 13, double(0.00001f), 30.1},
    {"ZF27", false, [](auto& id) { id.Ingresso = 1, id.FrontEnd = 1; }, "1.10 Rel. 30/01/2019",
     kNoUnit, 0, "300 kHz", 12, 5, 0.009, 30.1},
    {"ZF27F", false, [](auto& id) { id.Ingresso = 1, id.FrontEnd = 3, id.VarianteF = T; },
     "1.10 Rel. 30/01/2019", kNoUnit, 0, "300 kHz", 10, 5, 0.009, 30.1},
    {"QA9", false, [](auto& id) { id.Ingresso = 1, id.FrontEnd = 1; }, "1.10 Rel. 30/01/2019",
     kNoUnit, 0, "300 kHz", 12, 5, 0.009, 30.1},
    // The normal edition knows the OEM models as F-variants.
    {"KP3C", false, [](auto& id) { id.Ingresso = 1, id.VarianteF = T; }, "1.50 Rel. 12/12/2019",
     kNoUnit, 0, "300 kHz", 12, 13, 1e-5, 30.1},
    {"KP3C", true, [](auto& id) { id.Ingresso = 1, id.VarianteF = T, id.TipoOEM = 2; },
     "1.50 Rel. 12/12/2019", kNoUnit, 3, "300 kHz", 12, 13, 1e-5, 30.1},
    {"JN55F", true, [](auto& id) { id.Ingresso = 1, id.VarianteF = T, id.TipoOEM = 3; },
     "1.50 Rel. 12/12/2019", kNoUnit, 3, "300 kHz", 12, 13, 1e-5, 30.1},
    {"VR41F", true, [](auto& id) { id.Ingresso = 1, id.VarianteF = T, id.TipoOEM = 1; },
     "1.90 Rel. 02/11/2018", kNoUnit, 0, "300 kHz", 12, 13, 1e-5, 30.1},
    {"60OEM", true, [](auto& id) { id.Ingresso = 1, id.Famiglia30P = T, id.OEM60 = T; },
     "1.00 Rel. 01/07/2014", kNoUnit, 0, "300 kHz", 11, 13, 1e-5, 30.1},
};

// Builds the test names, which GoogleTest requires to be unique and to hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Models, IdentificationRxSimTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.model);
                             // Each replace changes the string in place, so "VR41F-182+VX26"
                             // becomes "VR41F_182_VX26".
                             name.replace('/', '_').replace('+', '_').replace('-', '_');
                             // KP3C and VR41F appear once per edition, and the suffix keeps their
                             // names apart.
                             return (name + (info.param.oem ? "_OEM" : "")).toStdString();
                         });

} // namespace
