// The passes of a range over its LISN lines and antenna polarisations: the prompts the operator
// answers, the switching commands the receiver emulator receives and the pass suffixes.

#include "sweep/run/line_passes.h"

#include "core/frm_msgbox_anc.h"
#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "settings/controls/battery.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/sweep_command.h"
#include "sweep/tests/prompt_operator.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QApplication>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace sweep {
namespace {

using core::True;
using namespace settings; // the ancillary codes

/// What one pass did, in order: the commands the receiver got and the prompts ("? " + text,
/// "?~ " + text for a modeless prompt) the operator answered.
struct Passo {
    QString suffisso;
    QStringList eventi;
    // Copy of the global CodiceLisnTQ taken after the pass, since the next pass may overwrite it.
    QString codiceTQ;
};

class LinePassesTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, so tests call it inside ASSERT_NO_FATAL_FAILURE to
    // stop as well. The model given here selects the emulator; the model flags in IdentitaRxRec
    // are set by each test that needs them.
    void Avvia(const char* model) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        // Owned by the window as its Qt parent, so the fixture never deletes it.
        lisnOut = new XPCheck(&window);
        lisnOut->setObjectName("CHKLisnout");
        core::mainwin::Register(&window);
        CodiceLisnTQ = "0";
    }

    // Runs even when Avvia failed halfway. The battery clock and CodiceLisnTQ live outside
    // core::g, so they are put back separately from the reset.
    void TearDown() override {
        core::mainwin::Unregister(&window);
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::g::Reset();
        settings::OrologioBatteria = nullptr;
        CodiceLisnTQ = "0";
    }

    /// Row 0 used, with these line and polarisation flags and, when given, a start prompt.
    void Riga(std::array<int16_t, 4> linee, std::array<int16_t, 2> pol = {},
              const QString& prompt = {}) {
        auto& r = core::g::ScanTabRec.RigheScanTab[0];
        r.FreqStartRiga = 0.15;
        r.FreqStopRiga = 30;
        r.LineeRiga = linee;
        r.PolarizzazioneRiga = pol;
        r.PromptOnRiga = prompt.isEmpty() ? 0 : 1;
        // The text is filled with NUL characters to 200, for example "Start" plus 195 of them. The
        // expected prompts hold the bare text, so the padding must be cut before display. The
        // prompt may be at most 200 characters long.
        r.TestoPromptRiga = prompt + QString(200 - prompt.size(), QChar(0));
    }

    /// The passes of row 0 as the run makes them.
    std::vector<Passo> Range() {
        std::vector<Passo> passi;
        const int16_t numPassi = DeterminaNumLineTot(0);
        int16_t indice = 0;
        // The count is tested after the pass, so a range with no selected line still gets one
        // pass.
        for (int16_t contatore = 0;;) {
            Passo p;
            // Prompts are answered while TestaPassoLinea is running, so the target list has to be
            // in place before that call.
            eventi = &p.eventi;
            // The index is passed by reference and comes back at the line that was used. With
            // flags {0,1,0,1} it goes from 0 to 1, is raised to 2 below, and the second pass moves
            // it to 3.
            p.suffisso = TestaPassoLinea(0, numPassi, indice);
            // Picks up the commands sent after the last prompt. It must come before push_back,
            // which copies the pass.
            NuoviComandi();
            p.codiceTQ = CodiceLisnTQ;
            passi.push_back(p);
            if (++contatore >= numPassi)
                break;
            ++indice;
        }
        // The list belonged to a pass local to the loop, so the pointer must not outlive it.
        eventi = nullptr;
        return passi;
    }

    QStringList Suffissi(const std::vector<Passo>& passi) const {
        QStringList s;
        for (const Passo& p : passi)
            s << p.suffisso;
        return s;
    }

    // Appends the commands that arrived since the last call. With no list set they are dropped but
    // still counted as seen, so they cannot turn up in a later pass.
    void NuoviComandi() {
        const QList<QByteArray> tutti = sim.receivedCommands();
        for (qsizetype i = visti; i < tutti.size(); ++i)
            if (eventi != nullptr)
                *eventi << QString::fromLatin1(tutti[i]);
        visti = tutti.size();
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    core::testing::RegisteredWindow window;
    XPCheck* lisnOut = nullptr;
    QStringList* eventi = nullptr;
    qsizetype visti = 0;
    // Commands are collected before the prompt is noted, which keeps the true order of the two
    // kinds of event. It is declared last so that it is destroyed before the members its callback
    // uses.
    testing::Operatore operatore{[this](const QString& testo, bool modale) {
        NuoviComandi();
        if (eventi != nullptr)
            *eventi << (modale ? "? " : "?~ ") + testo;
    }};
};

TEST_F(LinePassesTest, GeneralAsksTheOperatorForEachLineAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Riga({1, 0, 1, 0});
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    // The prompt shows the line name padded to two characters, "N ", while the suffix uses it
    // without the blank.
    EXPECT_EQ(passi[0].eventi, QStringList{"? Connect Line N "});
    EXPECT_EQ(passi[1].eventi, QStringList{"? Connect Line L2"});
    EXPECT_EQ(Suffissi(passi), (QStringList{"-N", "-L2"}));
}

TEST_F(LinePassesTest, TheStartPromptComesFirstAndNamesTheLine) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Riga({0, 1, 0, 1}, {}, "  Check the EUT  ");
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0].eventi, (QStringList{"? Check the EUT (L1)", "? Connect Line L1"}));
    EXPECT_EQ(passi[1].eventi, (QStringList{"? Check the EUT (L3)", "? Connect Line L3"}));
}

TEST_F(LinePassesTest, EachLisnSwitchesTheSelectedLinesItHasACodeFor) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    struct Caso {
        int16_t ancillare;
        QList<QStringList> eventi;
        QStringList suffissi;
    };
    // The code does not simply follow the line number: AncillareL2Zorvik uses 4 for L2. A line
    // without a code sends nothing but still counts as a pass and keeps its suffix.
    const Caso casi[] = {
        {AncillareL2Zorvik, {{}, {"#SUPP0*"}, {"#SUPP4*"}, {}}, {"-N", "-L1", "-L2", "-L3"}},
        {AncillareL3Zorvik,
         {{"#SUPP0*"}, {"#SUPP1*"}, {"#SUPP2*"}, {"#SUPP3*"}},
         {"-N", "-L1", "-L2", "-L3"}},
        {AncillareSWB9,
         {{"#SUPP0*"}, {"#SUPP1*"}, {"#SUPP2*"}, {"#SUPP3*"}},
         {"-W", "-X", "-Y", "-Z"}},
        {AncillareLN33, {{}, {"#SCAA1*"}, {"#SCAA2*"}, {}}, {"-N", "-L1", "-L2", "-L3"}},
    };
    Riga({1, 1, 1, 1});
    for (const Caso& c : casi) {
        core::g::ParComuniRec.Accessorio = c.ancillare;
        const auto passi = Range();
        ASSERT_EQ(passi.size(), 4u) << c.ancillare;
        for (size_t i = 0; i < passi.size(); ++i)
            EXPECT_EQ(passi[i].eventi, c.eventi[qsizetype(i)]) << c.ancillare << " pass " << i;
        EXPECT_EQ(Suffissi(passi), c.suffissi) << c.ancillare;
    }
}

TEST_F(LinePassesTest, L2ZorvikSkipsUnselectedLinesAndSwitchesOnlyL1) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::ParComuniRec.Accessorio = AncillareL2Zorvik;
    Riga({1, 1, 0, 0});
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0].eventi, QStringList{}) << "the N line has no code on this LISN";
    EXPECT_EQ(passi[1].eventi, QStringList{"#SUPP0*"});
    EXPECT_EQ(Suffissi(passi), (QStringList{"-N", "-L1"}));
}

TEST_F(LinePassesTest, TheTQ70CarriesTheLineInItsSweepCommand) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ70"));
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::ParComuniRec.Accessorio = AncillareL2TQ;
    Riga({0, 1, 1, 0}, {}, "No start prompt with this LISN");
    // Starts at a value the first pass must change, so the "1" expected below cannot be a
    // leftover.
    CodiceLisnTQ = "2";
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0].eventi, QStringList{});
    EXPECT_EQ(passi[1].eventi, QStringList{});
    EXPECT_EQ(passi[0].codiceTQ, "1");
    EXPECT_EQ(passi[1].codiceTQ, "2");
    EXPECT_EQ(Suffissi(passi), (QStringList{"-L1", "-L2"}));
}

TEST_F(LinePassesTest, TheTQLineIsResetOnlyWhereItsOwnLisnIsNotUsed) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ60"));
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::ParComuniRec.Accessorio = AncillareL3Zorvik;
    Riga({0, 0, 1, 0});
    CodiceLisnTQ = "2";
    auto passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].eventi, QStringList{"#SUPP2*"});
    EXPECT_EQ(passi[0].codiceTQ, "0");

    // With its own LISN the line travels in the sweep definition and stays from range to
    // range until a pass sets it again; a range without lines sets nothing.
    core::g::ParComuniRec.Accessorio = AncillareL2TQ;
    Riga({0, 0, 1, 0});
    EXPECT_EQ(Range()[0].codiceTQ, "2");
    Riga({0, 0, 0, 0});
    passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].codiceTQ, "2");
    EXPECT_EQ(passi[0].suffisso, "");
}

TEST_F(LinePassesTest, AnLT52SetsItsOwnLisnToLineZeroBeforeEverySWB9Pass) {
    ASSERT_NO_FATAL_FAILURE(Avvia("LT52"));
    core::g::IdentitaRxRec.ModelloLT52 = True;
    core::g::ParComuniRec.Accessorio = AncillareSWB9;
    Riga({0, 1, 0, 1}, {}, "Output");
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0].eventi, (QStringList{"#SLSN0*", "? Output (X)", "#SUPP1*"}));
    EXPECT_EQ(passi[1].eventi, (QStringList{"#SLSN0*", "? Output (Z)", "#SUPP3*"}));
    EXPECT_EQ(Suffissi(passi), (QStringList{"-X", "-Z"}));
}

TEST_F(LinePassesTest, TheLT52LisnSwitchesItsLinesThroughTheOutputWhenTicked) {
    ASSERT_NO_FATAL_FAILURE(Avvia("LT52"));
    core::g::IdentitaRxRec.ModelloLT52 = True;
    core::g::ParComuniRec.Accessorio = AncillareL2LT52;
    Riga({1, 1, 1, 1}, {}, "No start prompt with this LISN");
    auto passi = Range();
    ASSERT_EQ(passi.size(), 4u);
    // The first and last lines both map to code 0, while the middle two use their own index.
    EXPECT_EQ(passi[0].eventi, QStringList{"#SLSN0*"});
    EXPECT_EQ(passi[1].eventi, QStringList{"#SLSN1*"});
    EXPECT_EQ(passi[2].eventi, QStringList{"#SLSN2*"});
    EXPECT_EQ(passi[3].eventi, QStringList{"#SLSN0*"});

    // Ticking the box changes the command from #SLSN to #SLSA; the line number keeps its meaning.
    lisnOut->setChecked(true);
    Riga({0, 0, 1, 0});
    passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].eventi, QStringList{"#SLSA2*"});
}

TEST_F(LinePassesTest, AnLT52RangeWithoutLinesIsMeasuredOnceOnLineZero) {
    ASSERT_NO_FATAL_FAILURE(Avvia("LT52"));
    core::g::IdentitaRxRec.ModelloLT52 = True;
    core::g::ParComuniRec.Accessorio = AncillareL2LT52;
    Riga({0, 0, 0, 0});
    auto passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].eventi, QStringList{"#SLSN0*"});
    EXPECT_EQ(passi[0].suffisso, "");

    // Another ancillary leaves the LT52's own LISN alone in a range without lines.
    core::g::ParComuniRec.Accessorio = AncillareGeneral;
    EXPECT_EQ(Range()[0].eventi, QStringList{});
}

TEST_F(LinePassesTest, TheAntennaIsTurnedByTheOperator) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::ParComuniRec.Accessorio = AncillareAntenna;
    // All four line flags are set but play no part with an antenna. The passes come from the two
    // polarisation flags, index 0 being vertical and index 1 horizontal.
    Riga({1, 1, 1, 1}, {0, 1});
    auto passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].eventi, QStringList{"? Switch antenna to Horizontal"});
    EXPECT_EQ(passi[0].suffisso, "-H");

    // The start prompt of an antenna pass names no line.
    Riga({}, {1, 1}, "Antenna");
    passi = Range();
    ASSERT_EQ(passi.size(), 2u);
    EXPECT_EQ(passi[0].eventi, (QStringList{"? Antenna", "? Switch antenna to Vertical"}));
    EXPECT_EQ(passi[1].eventi, (QStringList{"? Antenna", "? Switch antenna to Horizontal"}));
    EXPECT_EQ(Suffissi(passi), (QStringList{"-V", "-H"}));
}

TEST_F(LinePassesTest, TheTQ70PromptIsModelessAndTheRunWaitsForIt) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ70"));
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    // Replaces the battery clock with one fixed at 0.0. TearDown sets it back to null.
    settings::OrologioBatteria = [] { return 0.0; };
    Riga({0, 1, 0, 0}, {}, "Start");
    const auto passi = Range();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].eventi, (QStringList{"?~ Start (L1)", "?~ Connect Line L1"}));
    EXPECT_TRUE(core::g::TestoMsgBoxAnc.isEmpty());
    // The top-level list also includes hidden windows, so a prompt that was merely hidden would be
    // found here.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<core::FrmMSGBOXAnc*>(w), nullptr) << "the prompt is gone";
}

// Needs no emulator, because the count is taken from the row flags and the ancillary alone. Lines
// {1,2,1,1} give 3, since a flag of 2 is not a selection, and the mast table gives 0.
TEST(LinePassCount, ByAncillary) {
    auto& r = core::g::ScanTabRec.RigheScanTab[0];
    r.LineeRiga = {1, 2, 1, 1}; // only 1 selects
    r.PolarizzazioneRiga = {1, 1};
    const std::pair<int16_t, int16_t> casi[] = {
        {AncillareGeneral, 3}, {AncillareL2Zorvik, 3},  {AncillareAntenna, 2},
        {AncillareSWB9, 3},    {AncillareTableMast, 0}, {AncillareL2TQ, 3},
    };
    for (auto [ancillare, passi] : casi) {
        core::g::ParComuniRec.Accessorio = ancillare;
        EXPECT_EQ(DeterminaNumLineTot(0), passi) << ancillare;
    }
    r.PolarizzazioneRiga = {0, 1};
    core::g::ParComuniRec.Accessorio = AncillareAntenna;
    EXPECT_EQ(DeterminaNumLineTot(0), 1);
    core::g::Reset();
}

TEST_F(LinePassesTest, StartPromptSuffixByAncillary) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    Riga({1, 1, 1, 1}, {1, 1}, "Go");
    struct Caso {
        int16_t ancillare;
        int16_t indice;
        QStringList eventi;
    };
    // Index -1 stands for no line: the general ancillary then shows the plain text, while SWB9
    // shows no prompt. For the antenna, the mast table and the two L2 LISNs of the receivers the
    // text stays plain at these line indexes too.
    const Caso casi[] = {
        {AncillareGeneral, -1, {"? Go"}},  {AncillareGeneral, 0, {"? Go (N )"}},
        {AncillareLN33, 3, {"? Go (L3)"}}, {AncillareSWB9, 2, {"? Go (Y)"}},
        {AncillareSWB9, -1, {}},           {AncillareAntenna, 1, {"? Go"}},
        {AncillareTableMast, 0, {"? Go"}}, {AncillareL2LT52, 1, {"? Go"}},
        {AncillareL2TQ, 2, {"? Go"}},
    };
    for (const Caso& c : casi) {
        core::g::ParComuniRec.Accessorio = c.ancillare;
        QStringList e;
        eventi = &e;
        VisMsgboxPromptStart(0, c.indice);
        eventi = nullptr;
        EXPECT_EQ(e, c.eventi) << c.ancillare << " index " << c.indice;
    }

    // A row that asks for no prompt shows none, and the text is left empty.
    core::g::ScanTabRec.RigheScanTab[0].PromptOnRiga = 0;
    // Old text is planted to show that the call clears it even when the row asks for no prompt.
    core::g::TestoMsgBoxAnc = "left over";
    QStringList e;
    eventi = &e;
    VisMsgboxPromptStart(0, 1);
    eventi = nullptr;
    EXPECT_EQ(e, QStringList{});
    EXPECT_EQ(core::g::TestoMsgBoxAnc, "");
}

TEST(LineSearch, TheNextSelectedFlagFromTheIndex) {
    auto& r = core::g::ScanTabRec.RigheScanTab[2];
    r.LineeRiga = {0, 1, 0, 1};
    r.PolarizzazioneRiga = {0, 1};
    struct Caso {
        int16_t da, trovato;
    };
    // The search includes the starting index: from 1 it stays at 1, while from 2 it skips the
    // unset flag and stops at 3.
    for (const Caso& c : {Caso{0, 1}, Caso{1, 1}, Caso{2, 3}, Caso{3, 3}}) {
        int16_t indice = c.da;
        EXPECT_EQ(DeterminaNumIdLineClic(2, indice), c.trovato) << c.da;
        EXPECT_EQ(indice, c.trovato) << "the index is advanced";
    }
    // Past the last selected line the search stops at the end of the flags.
    r.LineeRiga = {1, 0, 0, 0};
    int16_t indice = 1;
    // 4 is one past the last flag, so this result means that nothing was found and is not a line
    // index.
    EXPECT_EQ(DeterminaNumIdLineClic(2, indice), 4);

    indice = 0;
    EXPECT_EQ(DeterminaNumIdVHClic(2, indice, 1), 1);
    // No more looks than the pass count.
    r.PolarizzazioneRiga = {0, 0};
    indice = 0;
    // With both flags unset, a limit of 1 moves the index from 0 to 1 and a limit of 2 moves it to
    // 2. The result alone therefore does not prove that a polarisation is selected.
    EXPECT_EQ(DeterminaNumIdVHClic(2, indice, 1), 1);
    indice = 0;
    EXPECT_EQ(DeterminaNumIdVHClic(2, indice, 2), 2);
    core::g::Reset();
}

} // namespace
} // namespace sweep
