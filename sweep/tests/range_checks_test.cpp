/*
 * Calls the frequency checks of the scan table directly, without starting the program, and
 * compares the returned code, the marked cells and the message boxes. The checks work on global
 * state: a test describes the receiver in the globals, writes rows with tabella, queues the
 * expected boxes and then runs the check. SetUp puts back a plain receiver and a fresh grid, so it
 * must come before the receiver is described. Tests that try several receivers call it again
 * themselves.
 */
#include "sweep/checks/range_checks.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "link/status_queries.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/rules/model_texts.h"
#include "sweep/tests/check_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::Cell;

// Bounds of one table row in MHz; {0, 0} stands for an unused row.
struct RigaIntervallo {
    double start;
    double stop;
};

class RangeChecksTest : public sweep::testing::CheckGridTest {
protected:
    void SetUp() override {
        core::g::Reset();
        // The link ranges live in a separate global and need a reset of their own, or a dual-link
        // test would leave its ranges to the next one.
        rxlink::g::LinkRFRec = {};
        rxlink::FreqMinRadRx = 30;
        rxlink::FreqMinIngressoRx = 30;
        rxlink::FreqMaxIngressoRx = 6000;
        openGrid();
        fillGrid();
        // Row 5 lies below the rows filled by the tests, at most four, so a check that moves the
        // current cell and does not put it back is noticed.
        setCurrentCell(5, 4);
    }

    // Fills from the first row and leaves the rest alone, so a second, shorter call would keep the
    // extra rows of the first.
    void tabella(std::initializer_list<RigaIntervallo> righe) {
        int r = 0;
        for (const RigaIntervallo& riga : righe) {
            sweep::testing::row(r).FreqStartRiga = riga.start;
            sweep::testing::row(r).FreqStopRiga = riga.stop;
            ++r;
        }
    }
    // The default bounds cover the whole table; equal bounds check a single row. In these tests 0
    // passes, 1 refuses with marks alone, 2 refuses after a message and 4 reports Retry. With
    // notMixed at -1 rows of different kinds are refused, with 0 they are accepted.
    int16_t range(int16_t notMixed, int16_t first = 0, int16_t last = 9) {
        int16_t result = -99;
        sweep::ControllaFstartFstopScanTab(notMixed, first, last, result);
        return result;
    }
};

QString testoSpan() {
    return QStringLiteral("*** Zorvik ") + settings::DetNomeModelloRx(false) +
           QStringLiteral(" Connected ***\r  This span cannot be swept");
}

// One scenario per refusal and per path of the range check on the whole table.
TEST_F(RangeChecksTest, WholeTableScenarios) {
    struct Case {
        const char* name;
        std::function<void()> receiver;
        // An initializer_list refers to its array without owning it. These arrays live as long as
        // `cases`, which is why the rows have to stay inside its braces.
        std::initializer_list<RigaIntervallo> righe;
        int16_t notMixed;
        // Empty means that no box may appear; the word "span" is replaced in the loop by the full
        // text from testoSpan().
        QString message;
        std::set<Cell> marks;
        int16_t result;
    };
    const auto conEstensione = [] { core::g::EstensioneRxRec.EstensionePresente = 1; };
    // Compared with conEstensione only the family flag is added, and that is enough for conducted
    // and radiated rows to pass together even with notMixed at -1.
    const auto combinato = [] {
        core::g::IdentitaRxRec.Famiglia30P = -1;
        core::g::EstensioneRxRec.EstensionePresente = 1;
    };
    const auto lt52 = [] {
        core::g::IdentitaRxRec.Famiglia30P = -1;
        core::g::IdentitaRxRec.ModelloLT52 = -1;
    };
    // With this front end a row from 0.005 to 30 is refused, while the plain receiver accepts it.
    const auto zf27 = [] { core::g::IdentitaRxRec.FrontEnd = 1; };
    const auto nulla = [] {};
    const Case cases[] = {
        {"start equal to stop", nulla, {{10, 10}}, -1, {}, {{1, 1}, {1, 2}}, 1},
        {"start above stop", nulla, {{20, 10}}, -1, {}, {{1, 1}, {1, 2}}, 1},
        {"conducted rows pass", nulla, {{0.15, 30}, {0.009, 0.15}}, -1, {}, {}, 0},
        {"radiated without extension, not mixed",
         nulla,
         {{30, 1000}, {1000, 2000}},
         -1,
         QStringLiteral("span"),
         {{1, 1}, {1, 2}},
         2},
        {"radiated without extension, mixed accepted",
         nulla,
         {{0.15, 30}, {30, 1000}},
         0,
         {},
         {},
         0},
        {"conducted with extension, not mixed",
         conEstensione,
         {{30, 1000}, {0.15, 30}},
         -1,
         QStringLiteral("span"),
         {{2, 1}, {2, 2}},
         2},
        {"combined unit mixes freely", combinato, {{0.15, 30}, {30, 1000}}, -1, {}, {}, 0},
        {"outside every range, not mixed",
         conEstensione,
         {{30, 5000}, {100, 200}},
         -1,
         {},
         {{1, 1}, {1, 2}},
         1},
        {"outside every range, mixed", conEstensione, {{30, 5000}, {100, 200}}, 0, {}, {}, 0},
        {"0.005 MHz conducted without front end", nulla, {{0.005, 30}}, -1, {}, {}, 0},
        {"0.005 MHz not conducted with a ZF27", zf27, {{0.005, 30}}, -1, {}, {{1, 1}, {1, 2}}, 1},
        {"LT52 start below its range",
         lt52,
         {{0.01, 30}},
         -1,
         QStringLiteral("Start Frequency Error"),
         {{1, 1}},
         2},
        {"LT52 stop above its range",
         lt52,
         {{30, 1200}},
         -1,
         QStringLiteral("Stop Frequency Error"),
         {{1, 2}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, not per case; without this call the flags and
        // marks of one receiver would carry over to the next.
        SetUp();
        c.receiver();
        tabella(c.righe);
        // The model name depends on the receiver just set up.
        const QString message = c.message == QLatin1String("span") ? testoSpan() : c.message;
        if (!message.isEmpty())
            fakeDialogs().expectMsgBox(message, MsgResult::OK);
        EXPECT_EQ(range(c.notMixed), c.result);
        EXPECT_EQ(markedCells(), c.marks);
        if (!message.isEmpty()) {
            // The count is asserted before the first call is read, since indexing an empty list
            // would be invalid.
            ASSERT_EQ(fakeDialogs().calls().size(), 1);
            EXPECT_EQ(fakeDialogs().calls()[0].text, message);
            EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
        }
        // Verified inside the loop, so an unused answer is reported under its own case and cannot
        // serve a later one.
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(RangeChecksTest, PassingCheckRestoresTheCurrentCellAndAFaultLeavesItOnTheRow) {
    tabella({{0.15, 30}});
    EXPECT_EQ(range(-1), 0);
    expectCurrentCellKept();

    tabella({{30, 1000}});
    fakeDialogs().expectMsgBox(QStringLiteral("This span cannot be swept"), MsgResult::OK);
    EXPECT_EQ(range(-1), 2);
    // The current cell started on row 5; after a refusal it stays on the faulty row.
    EXPECT_EQ(grid->Row(), 1);
}

// A table whose first row is empty is judged by the kind of its first used row.
TEST_F(RangeChecksTest, KindComesFromTheFirstUsedRow) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    tabella({{0, 0}, {30, 1000}, {1000, 2000}, {0.15, 30}});
    fakeDialogs().expectMsgBox(testoSpan(), MsgResult::OK);
    EXPECT_EQ(range(-1), 2);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{4, 1}, {4, 2}}));
}

// The values are rounded, not truncated: 0.123456789 becomes 0.1234568, with seven decimals, and
// 100.123456789 becomes 100.12346, with five. Truncation would end in 67 and 45. Row 1 keeps them
// although row 2 makes the check fail.
TEST_F(RangeChecksTest, Tq70FrequenciesAreCutAndKeptWhateverTheOutcome) {
    core::g::IdentitaRxRec.ModelloTQ70 = -1;
    core::g::FreqMinModelloTQ = 0.009f;
    tabella({{0.123456789, 100.123456789}, {2000, 4000}});
    fakeDialogs().expectMsgBox(QStringLiteral("Stop Frequency Error"), MsgResult::OK);
    EXPECT_EQ(range(-1), 2);
    EXPECT_DOUBLE_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 0.1234568);
    EXPECT_DOUBLE_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStopRiga, 100.12346);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{2, 2}}));
}

TEST_F(RangeChecksTest, SingleRowOutsideItsExtensionAsksRetryOrCancel) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::EstensioneRxRec.TipoEstensione = 0;
    core::g::IdentitaRxRec.Opzione60P = -1;
    core::g::IdentitaRxRec.Famiglia30P = -1;
    tabella({{0.15, 30}, {0.15, 30}, {3500, 5000}});
    fakeDialogs().expectMsgBox(testoSpan(), MsgResult::Retry);
    EXPECT_EQ(range(-1, 2, 2), 4);
    EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{3, 1}, {3, 2}}));
    fakeDialogs().verifyAllConsumed();

    // The same row, 3500 to 5000, passes once the extension type changes, so the refusal came from
    // the type and not from the row itself.
    core::g::EstensioneRxRec.TipoEstensione = 1;
    EXPECT_EQ(range(-1, 2, 2), 0);
}

// A span must fit inside one enabled link, ends included: with mask 3, 500 to 900 fits the first
// link, but 900 to 1100 fits neither, although the two together cover it. Mask 7 accepts nothing
// even though its lowest bits are set, so the mask is not simply read bit by bit.
TEST_F(RangeChecksTest, LinkRangesOfTheDualLinkModels) {
    rxlink::LinkRFRec link;
    link.Link1FMin = 30;
    link.Link1FMax = 1000;
    link.Link2FMin = 1000;
    link.Link2FMax = 6000;
    struct Case {
        int16_t mask;
        double start, stop;
        int16_t inRange;
    };
    const Case cases[] = {
        {1, 30, 1000, -1}, {1, 1000, 2000, 0},  {2, 1000, 6000, -1},
        {2, 500, 900, 0},  {3, 2000, 3000, -1}, {3, 500, 900, -1},
        {3, 900, 1100, 0}, {0, 500, 900, 0},    {7, 500, 900, 0},
    };
    for (Case c : cases) {
        link.MascheraLink = c.mask;
        int16_t inRange = 99;
        sweep::ControllaFstartFStopRadJN55FKP3C(c.start, c.stop, inRange, link);
        EXPECT_EQ(inRange, c.inRange) << c.mask << " " << c.start << "-" << c.stop;
    }
}

TEST_F(RangeChecksTest, DualLinkModelTable) {
    const auto dualLink = [] {
        core::g::IdentitaRxRec.ComandiLinkFW = -1;
        rxlink::g::LinkRFRec.MascheraLink = 3;
        rxlink::g::LinkRFRec.Link1FMin = 30;
        rxlink::g::LinkRFRec.Link1FMax = 1000;
        rxlink::g::LinkRFRec.Link2FMin = 1000;
        rxlink::g::LinkRFRec.Link2FMax = 6000;
    };
    int16_t result = -99;

    dualLink();
    // The third row straddles the border at 1000 MHz and is the only one that fits no link. Unlike
    // the whole-table check, this one returns the current cell to row 5 after a fault.
    tabella({{30, 1000}, {1500, 5000}, {500, 1500}, {2000, 3000}});
    sweep::ControllaFstartFstopScanTabJN55FKP3C(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{3, 1}, {3, 2}}));
    EXPECT_EQ(grid->Row(), 5);

    SetUp();
    dualLink();
    // The conducted row lies below both links and fails first; the second row would fail too, but
    // the check has already stopped and leaves it unmarked.
    tabella({{0.15, 30}, {500, 1500}});
    sweep::ControllaFstartFstopScanTabJN55FKP3C(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{1, 1}, {1, 2}}));
}

TEST_F(RangeChecksTest, OverlapMarksBothRowsAndTouchingRowsPass) {
    // Begins at 0 so that the -1 for a pass has to be written; the second call then begins at -1
    // and has to write 0.
    int16_t ok = 0;
    tabella({{0.15, 30}, {30, 1000}});
    sweep::ControllaSovrapposizioniFreq(ok);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(markedCells().empty());

    tabella({{0.15, 30.5}, {0, 0}, {30, 1000}, {2000, 3000}});
    sweep::ControllaSovrapposizioniFreq(ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(markedCells(), (std::set<Cell>{{1, 1}, {1, 2}, {3, 1}, {3, 2}}));
    expectCurrentCellKept();
}

} // namespace
