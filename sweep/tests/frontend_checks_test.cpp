/*
 * Runs the attenuation, preamplifier and preselector checks on small sweep tables and compares the
 * verdict, the marked cells and the notices. The tests choose the receiver through global identity
 * and extension fields, fill the rows with tabella and call the check, which answers through ok
 * with -1 for pass and 0 for stop. SetUp resets those globals and the grid, so a test that judges
 * a second receiver calls it again before setting the new fields. Cells are named by grid line,
 * one above the row index, and by column: 7 for attenuation, 8 for preamplifier and 9 for
 * preselector.
 */
#include "sweep/checks/frontend_checks.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "link/status_queries.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/rules/model_texts.h"
#include "sweep/tests/check_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::Cell;

// One sweep row with frequencies in MHz. minAtt counts tens of dB, so 3 means 30 dB, and the
// switches left out are off.
struct RigaFrontend {
    double start;
    double stop;
    int16_t minAtt = 0;
    int16_t preamp = 0;
    int16_t presel = 0;
};

class FrontendChecksTest : public sweep::testing::CheckGridTest {
protected:
    void SetUp() override {
        core::g::Reset();
        // The receiver's own input covers 30 to 6000 MHz; the mixed-table tests place rows on both
        // sides of the upper end.
        rxlink::FreqMinIngressoRx = 30;
        rxlink::FreqMaxIngressoRx = 6000;
        openGrid();
        // The cells get a filler text, which lets a test tell a cell that was rewritten from one
        // left alone.
        fillGrid();
        setCurrentCell(6, 3);
    }

    // Rows are written from index 0 and the ones after the list keep their contents, so a shorter
    // second table leaves older rows standing unless SetUp runs in between.
    void tabella(std::initializer_list<RigaFrontend> righe) {
        int r = 0;
        for (const RigaFrontend& riga : righe) {
            core::ScanTabRangeRec& rec = sweep::testing::row(r++);
            rec.FreqStartRiga = riga.start;
            rec.FreqStopRiga = riga.stop;
            rec.MinAttRiga = riga.minAtt;
            rec.PreampRiga = riga.preamp;
            rec.PreselRiga = riga.presel;
        }
    }
};

TEST(AttMinMassimaTest, LimitByModelExtensionAndFrontEnd) {
    struct Case {
        const char* name;
        int16_t frontEnd;
        int16_t varianteF;
        int16_t tq70;
        int16_t tipoEstensione;
        bool usaEstensione;
        bool hiZ;
        std::optional<int16_t> massima;
    };
    // The extension is looked at before the front end: type 2 allows 40 dB and type 1 allows 50.
    // Without a front end HiZ makes no difference and 30 applies. Front ends 1 and 3 drop to 10
    // with HiZ, while front end 2 on a unit that is not F gives 10 even without it. An unknown
    // front end yields no limit instead of a guess.
    const Case cases[] = {
        {"TQ70 reported 45, rounded", 0, 0, -1, 0, true, false, 40},
        {"VX28 unit", 0, 0, 0, 2, true, false, 40},
        {"VX26 unit", 0, 0, 0, 1, true, false, 50},
        {"no front end", 0, 0, 0, 0, false, true, 30},
        {"ZF27 HiZ", 1, 0, 0, 0, false, true, 10},
        {"ZF27 rod antenna", 1, 0, 0, 0, false, false, 30},
        {"ZF27 by extension query, not F", 2, 0, 0, 0, false, false, 10},
        {"ZF27F HiZ", 3, -1, 0, 0, false, true, 10},
        {"ZF27F rod antenna", 3, -1, 0, 0, false, false, 30},
        {"unknown front end", 4, 0, 0, 0, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        core::IdentitaRxRec id;
        id.FrontEnd = c.frontEnd;
        id.VarianteF = c.varianteF;
        id.ModelloTQ70 = c.tq70;
        core::EstensioneRxRec est;
        est.TipoEstensione = c.tipoEstensione;
        // The last argument is the maximum a TQ70 reported, already rounded; the other cases must
        // not pick it up.
        EXPECT_EQ(sweep::AttMinMassimaRiga(id, est, c.usaEstensione, c.hiZ, 40), c.massima)
            << c.name;
    }
}

TEST_F(FrontendChecksTest, MinAttMarksEveryRowAboveTheLimitAndNamesTheStatedMaximum) {
    // The limit here is 30 dB and is itself allowed, so 3 passes while 4, 5 and 9 are marked. The
    // row from 0 to 0 is unused and is skipped in spite of its 5.
    tabella({{0.15, 30, 3}, {30, 1000, 4}, {0, 0, 5}, {1000, 2000, 5}, {2000, 3000, 9}});
    int16_t notMixed = -1;
    int16_t ok = 0;
    sweep::ControllaMinAttMax(notMixed, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{2, 7}, {4, 7}, {5, 7}}));
    EXPECT_EQ(sweep::DetStAttMaxSweep(), "35");
    expectCurrentCellKept();

    SetUp();
    core::g::IdentitaRxRec.FrontEnd = 1;
    // Front end 1 with this antenna setting lowers the limit to 10 dB, so an index of 2 is marked
    // and 1 passes.
    core::g::ParComuniRec.AntennaZF27 = 1;
    tabella({{0.15, 30, 2}, {30, 1000, 1}});
    sweep::ControllaMinAttMax(notMixed, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{1, 7}}));
    EXPECT_EQ(sweep::DetStAttMaxSweep(), "10");
}

TEST_F(FrontendChecksTest, MinAttOfAMixedTableUsesTheExtensionOnlyInItsRange) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 2;
    // The first row lies below the extension and is held to 30 dB, so 4 is marked. From 6000 MHz
    // on the extension allows 40, which accepts 4 and marks 5.
    tabella({{0.15, 30, 4}, {6000, 8000, 4}, {7000, 9000, 5}});
    int16_t notMixed = 0;
    int16_t ok = 0;
    sweep::ControllaMinAttMax(notMixed, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{1, 7}, {3, 7}}));
    EXPECT_EQ(sweep::DetStAttMaxSweep(), "40");
}

TEST_F(FrontendChecksTest, StatedMaximumOfATq70IsItsRoundedReport) {
    core::g::IdentitaRxRec.ModelloTQ70 = -1;
    // The reported value and its rounded form differ, so the text shows which of the two is used.
    core::g::AttMaxTQ = 45;
    core::g::AttMaxTQ10 = 40;
    EXPECT_EQ(sweep::DetStAttMaxSweep(), "40");
}

TEST_F(FrontendChecksTest, CombinedUnitsRefusePreampAndPreselInRadiatedRanges) {
    struct Case {
        const char* name;
        bool lt52;
        bool opzione60P;
        std::initializer_list<RigaFrontend> righe;
        QString soggetto;
        QString mezzo;
        std::set<Cell> marks;
    };
    // The subject names just the functions that were refused. The LT52 refuses them in any range,
    // even in the row below 30 MHz; the other units leave that row alone and start at 30 MHz. The
    // 60P option changes the stated upper end from 3000 to 6000 MHz.
    const Case cases[] = {
        {"LT52 every row",
         true,
         false,
         {{0.15, 30, 0, 1, 1}},
         "Pre Amp and Pre Sel",
         " not available with ",
         {{1, 8}, {1, 9}}},
        {"30P radiated only",
         false,
         false,
         {{0.15, 30, 0, 1, 1}, {30, 1000, 0, 1, 0}},
         "Pre Amp",
         " not available for Frequency Range 30-3000 MHz with ",
         {{2, 8}}},
        {"60P",
         false,
         true,
         {{30, 1000, 0, 0, 1}},
         "Pre Sel",
         " not available for Frequency Range 30-6000 MHz with ",
         {{1, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        core::g::IdentitaRxRec.Famiglia30P = -1;
        core::g::IdentitaRxRec.ModelloLT52 = c.lt52 ? -1 : 0;
        core::g::IdentitaRxRec.Opzione60P = c.opzione60P ? -1 : 0;
        tabella(c.righe);
        // The model name is read after the flags above are set, so it belongs to the receiver
        // under test.
        const QString testo = c.soggetto + c.mezzo + settings::DetNomeModelloRx(false);
        fakeDialogs().expectMsgBox(testo, MsgResult::OK);
        int16_t ok = 0;
        sweep::ControlloPreSelPreAmp30P(ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(markedCells(), c.marks);
        // This must hold before the first call is read by index.
        ASSERT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls()[0].text, testo);
        EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
        fakeDialogs().verifyAllConsumed();
        expectCurrentCellKept();
    }

    SetUp();
    core::g::IdentitaRxRec.Famiglia30P = -1;
    // The OEM60 flag lifts the refusal, although the family flag is set and the row asks for both
    // functions.
    core::g::IdentitaRxRec.OEM60 = -1;
    tabella({{30, 1000, 0, 1, 1}});
    int16_t ok = 0;
    sweep::ControlloPreSelPreAmp30P(ok);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(markedCells().empty());
}

TEST_F(FrontendChecksTest, Vx28PreampWithThirtyDbIsRefusedAndMixedTablesLookAbove6000) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 2;
    // Preamplifier and 30 dB together are refused and both cells are marked, since changing either
    // one resolves the conflict. The second row has 20 dB and passes.
    tabella({{6000, 8000, 3, 1}, {8000, 9000, 2, 1}});
    int16_t notMixed = -1;
    int16_t ok = 0;
    sweep::ControlloPreAmpVX28(notMixed, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{1, 7}, {1, 8}}));
    expectCurrentCellKept();

    // For a mixed table the row must start strictly above 6000 MHz, so the same rows now pass.
    notMixed = 0;
    sweep::ControlloPreAmpVX28(notMixed, ok);
    EXPECT_EQ(ok, -1);
    // This replaces row 0 only. A start of 6000.5 falls under the rule, and 40 dB is refused like
    // 30.
    tabella({{6000.5, 8000, 4, 1}});
    sweep::ControlloPreAmpVX28(notMixed, ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(FrontendChecksTest, Vx28PreselectorIsTurnedOnWithOneNotice) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 2;
    // Two rows have the preselector off, yet a single notice covers both. The middle row is
    // already on and must not be rewritten.
    tabella({{6000, 8000, 0, 0, 0}, {8000, 9000, 0, 0, 1}, {9000, 12000, 0, 0, 0}});
    fakeDialogs().expectMsgBox(QStringLiteral("Pre Selector is always ON"), MsgResult::OK);
    int16_t notMixed = -1;
    int16_t ok = -1;
    sweep::ControlloPreSelPerFreqVX28(notMixed, ok);
    // The correction still ends with 0, so the rows are repaired but this call does not report a
    // pass.
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(markedCells().empty());
    for (int r : {0, 1, 2})
        EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[size_t(r)].PreselRiga, 1);
    EXPECT_EQ(grid->TextMatrix(1, 9), "ON");
    // The filler text survives because this row needed no correction.
    EXPECT_EQ(grid->TextMatrix(2, 9), "x");
    EXPECT_EQ(grid->TextMatrix(3, 9), "ON");
    expectCurrentCellKept();
}

TEST_F(FrontendChecksTest, PreselectorAbove1000MHz) {
    // The stop frequency decides: 1000 is not above the threshold, 1000.5 is. The third row is
    // above it too but has its preselector on.
    tabella({{900, 1000, 0, 0, 0}, {900, 1000.5, 0, 0, 0}, {1000, 2000, 0, 0, 1}});
    float soglia = 1000;
    int16_t ok = 0;
    sweep::ControlloPreSelPerFreq(soglia, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{2, 9}}));

    // The combined family is exempt, so the same table passes without any change to the rows.
    core::g::IdentitaRxRec.Famiglia30P = -1;
    sweep::ControlloPreSelPerFreq(soglia, ok);
    EXPECT_EQ(ok, -1);
}

TEST_F(FrontendChecksTest, EmptyTablePassesEveryCheck) {
    // With the extension present, the two VX28 checks are not passed over for want of the unit;
    // they pass because no row is in use.
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 2;
    int16_t notMixed = -1;
    int16_t ok = 0;
    float soglia = 1000;
    sweep::ControllaMinAttMax(notMixed, ok);
    EXPECT_EQ(ok, -1);
    sweep::ControlloPreAmpVX28(notMixed, ok);
    EXPECT_EQ(ok, -1);
    sweep::ControlloPreSelPerFreqVX28(notMixed, ok);
    EXPECT_EQ(ok, -1);
    sweep::ControlloPreSelPerFreq(soglia, ok);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(markedCells().empty());
}

} // namespace
