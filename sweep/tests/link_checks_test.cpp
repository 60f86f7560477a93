/*
 * Runs the two link checks of the scan table on hand-made rows, along with the rule that tells
 * conducted rows from radiated ones. The check tests write rows into the global table, show them
 * in the grid with mostra, queue the message box where one is due, then read back the ok flag, the
 * rows' links and the grid's marks. Rows must be written before mostra, because marks and cell
 * texts are read from the grid. Table row r is grid row r + 1.
 */
#include "sweep/checks/link_checks.h"

#include "core/identity_rec.h"
#include "link/status_queries.h"
#include "sweep/checks/error_marks.h"
#include "sweep/tests/scan_grid_fixture.h"
#include "sweep/tests/test_bytes.h"

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

using sweep::testing::CR;

class LinkChecksTest : public sweep::testing::ScanGridTest {
protected:
    void SetUp() override {
        ScanGridTest::SetUp();
        // EmptyTablePassesBothChecksSilently relies on these rows being blank, as it sets nothing
        // but a link.
        for (int r = 0; r < 3; ++r)
            riga(r) = {};
    }
    /// Firmware with the link commands and both links calibrated.
    static void dualLink() {
        core::g::IdentitaRxRec.ComandiLinkFW = -1;
        rxlink::LinkRFRec& link = rxlink::g::LinkRFRec;
        // With 3 both links count as present; the masks 1 and 2 used further down count as no dual
        // link.
        link.MascheraLink = 3;
        link.Link1FMin = 0.009;
        link.Link1FMax = 3000;
        link.Link2FMin = 1000.5;
        link.Link2FMax = 6000;
    }
    // This overload hides the fixture's one-argument riga, hence the qualified call inside and the
    // using declaration after it.
    void riga(int r, double start, double stop, int16_t link) {
        usata(r, start, stop);
        ScanGridTest::riga(r).LinkRiga = link;
    }
    using ScanGridTest::riga;
    /// The grid shows the table and its cursor sits where a check must leave it.
    void mostra() {
        riempi();
        // Column 3 is not among the columns the checks mark (1, 2 and 12), so a check that moves
        // the cursor to a cell and leaves it there is caught by cursoreIntatto.
        griglia().SetRow(1);
        griglia().SetCol(3);
    }
    void cursoreIntatto() {
        EXPECT_EQ(griglia().Row(), 1);
        EXPECT_EQ(griglia().Col(), 3);
    }
};

TEST_F(LinkChecksTest, ConductedAndRadiatedRows) {
    struct Case {
        double start, stop;
        bool conducted;
    };
    // Both ends must lie within 0.00001 to 30, bounds included: 10 to 50 starts inside but stops
    // outside, 0.000005 is just too low and 30.0001 just too high.
    for (const Case c : {Case{0.15, 30, true}, Case{0.00001, 30, true}, Case{10, 50, false},
                         Case{0.000005, 1, false}, Case{30, 30.0001, false}}) {
        core::ScanTabRangeRec r;
        r.FreqStartRiga = c.start;
        r.FreqStopRiga = c.stop;
        EXPECT_EQ(sweep::RigaCondotta(r), c.conducted) << c.start << " " << c.stop;
    }
}

TEST_F(LinkChecksTest, DualLinkRefusesRadiatedRowWithoutLinkAndResetsConductedLinkSilently) {
    dualLink();
    riga(0, 10, 50, 0);   // radiated, no link
    riga(1, 0.15, 30, 2); // conducted, with a link
    riga(2, 100, 200, 1); // radiated, linked
    mostra();
    griglia().SetRow(3);
    // The mark goes to the cursor's row, here grid row 3, whose link is valid: the check must
    // clear old marks as well as set new ones.
    sweep::EvidenziaErroreScanTab(griglia(), -1, 12);
    griglia().SetRow(1);
    fakeDialogs().expectMsgBox(QString("Optical link not set") + CR + "Please select a link",
                               MsgResult::OK);
    int16_t ok = 0;
    sweep::ControllaLink12Sweep(ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].text,
              QString("Optical link not set") + CR + "Please select a link");
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(marcata(1, 12));
    EXPECT_TRUE(pulita(2, 12));
    EXPECT_TRUE(pulita(3, 12));
    EXPECT_EQ(riga(1).LinkRiga, 0);
    EXPECT_EQ(griglia().TextMatrix(2, 12), "...");
    EXPECT_EQ(riga(2).LinkRiga, 1);
    cursoreIntatto();
}

TEST_F(LinkChecksTest, DualLinkWithEveryRadiatedRowLinkedPasses) {
    dualLink();
    riga(0, 10, 50, 1);
    riga(1, 0.15, 30, 0);
    mostra();
    int16_t ok = 0;
    sweep::ControllaLink12Sweep(ok);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(riga(0).LinkRiga, 1);
}

TEST_F(LinkChecksTest, WithoutDualLinkEveryLinkIsReportedOnceAndReset) {
    struct Receiver {
        const char* name;
        int16_t oem, linkFW, mask;
    };
    // The first two receivers have only one link in the mask; the last two have both but no link
    // commands.
    for (const Receiver rx :
         {Receiver{"mask 1", 0, -1, 1}, Receiver{"mask 2", 2, 0, 2},
          Receiver{"no link commands", 0, 0, 3}, Receiver{"OEM VR41F", 1, 0, 3}}) {
        SCOPED_TRACE(rx.name);
        core::IdentitaRxRec id;
        id.TipoOEM = rx.oem;
        id.ComandiLinkFW = rx.linkFW;
        rxlink::LinkRFRec link;
        link.MascheraLink = rx.mask;
        link.Link1FMax = 1; // a range every row misses
        core::ScanTabRec& tab = core::g::ScanTabRec;
        // The reference is to the global table, so riga and the explicit arguments below work on
        // the same rows. Clearing it removes what the previous receiver left.
        tab = {};
        riga(0, 10, 50, 1);
        riga(1, 0.15, 30, 0);
        riga(2, 100, 200, 2);
        mostra();
        fakeDialogs().clear();
        const QString testo =
            QString("      No dual link available") + CR + "The default link will be used";
        fakeDialogs().expectMsgBox(testo, MsgResult::OK);
        int16_t ok = 0;
        sweep::ControllaLink12Sweep(ok, tab, id, link, griglia());
        // The check still passes after its message, because the links have been reset to 0.
        EXPECT_EQ(ok, -1);
        ASSERT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls()[0].text, testo);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(riga(r).LinkRiga, 0) << r;
            EXPECT_EQ(griglia().TextMatrix(r + 1, 12), "...") << r;
            EXPECT_TRUE(pulita(r + 1, 12)) << r;
        }
        cursoreIntatto();

        // The range check leaves such a receiver alone.
        riga(0).LinkRiga = 1;
        // Row 0 runs from 10 to 50, above the Link1FMax of 1, and would fail if judged. The call
        // count stays at the 1 left by the first check.
        sweep::ControllaLink12RangeFreqSweep(ok, tab, id, link, griglia());
        EXPECT_EQ(ok, -1);
        EXPECT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_TRUE(pulita(1, 1));
    }
}

TEST_F(LinkChecksTest, RangeCheckMarksEveryFailingRowAndNamesTheFirst) {
    dualLink();
    riga(0, 0.009, 3000, 1);  // on the bounds of link 1: passes
    riga(1, 900, 2000, 2);    // below link 2
    riga(2, 10, 3500, 1);     // above link 1
    riga(3, 0.001, 99999, 0); // no link: not judged
    riga(4, 1000.5, 6000, 2); // on the bounds of link 2
    mostra();
    griglia().SetRow(1);
    // Grid row 1 passes, so this earlier mark must be gone afterwards.
    sweep::EvidenziaErroreScanTab(griglia(), -1, 2);
    // The box names link 2 because table row 1 fails first (900 is below 1000.5); row 2 fails on
    // link 1 and gets marks only.
    const QString testo = QString("Link settings do not match frequency range ") + CR +
                          "Link 2: (1000.5 MHz - 6000 MHz)";
    fakeDialogs().expectMsgBox(testo, MsgResult::OK);
    int16_t ok = 0;
    sweep::ControllaLink12RangeFreqSweep(ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].text, testo);
    for (int col : {1, 2, 12}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(pulita(1, col));
        EXPECT_TRUE(marcata(2, col));
        EXPECT_TRUE(marcata(3, col));
        EXPECT_TRUE(pulita(4, col));
        EXPECT_TRUE(pulita(5, col));
    }
    EXPECT_TRUE(pulita(2, 3));
    cursoreIntatto();
}

TEST_F(LinkChecksTest, EmptyTablePassesBothChecksSilently) {
    dualLink();
    riga(0).LinkRiga = 7; // an empty row is never looked at
    mostra();
    int16_t ok = 0;
    sweep::ControllaLink12Sweep(ok);
    EXPECT_EQ(ok, -1);
    // Reset so that the second check has to write -1 itself.
    ok = 0;
    sweep::ControllaLink12RangeFreqSweep(ok);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(riga(0).LinkRiga, 7);
}

} // namespace
