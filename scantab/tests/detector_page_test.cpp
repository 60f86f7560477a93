// The Detector page on the window: the operator's ticks under the smart-detector rules, the
// page's three shapes with their captions and the window's size, the hold-time and margin
// boxes, and the Table Mast ancillary.

#include "scantab/tests/scan_tab_form_fixture.h"

#include "shell/main_controls.h"

#include <string>

namespace {

using namespace scantab;
using namespace scantab::testing;
namespace tw = shell::twips;

class DetectorPageTest : public ScanTabFormTest {
protected:
    // The six boxes share one object name and are told apart by index, in the order Peak, QPeak,
    // Rms, Avg, Rms-Avg, C-Avg.
    XPCheck* det(int i) { return c<XPCheck>("OPTDetector", i); }
    XPCheck* smart() { return c<XPCheck>("CHKSmart"); }
    XPText* hold() { return c<XPText>("TBHoldTime"); }
    /// The ticked boxes as letters P Q R A N C.
    std::string spuntati() {
        std::string s;
        for (int i = 0; i < 6; ++i)
            if (det(i)->isChecked())
                s += "PQRANC"[i];
        return s;
    }
    void apriCon(const std::array<int16_t, 6>& detector, bool conSmart) {
        riga(0).DetectorRiga = detector;
        riga(0).SmartDetRiga = conSmart ? 1 : 0;
        apri(1, 4);
    }
    // Bottom edge in twips, whereas `esterno` gives pixels. Comparisons between the two have to
    // pass through `tw::ToPixels`.
    static int fondo(const QWidget* w) { return tw::Top(w) + tw::Height(w); }
    static QRect esterno() { return FinestraScanTabForm()->frameGeometry(); }
};

TEST_F(DetectorPageTest, OperatorTicksFollowTheSmartDetectorRules) {
    apriCon({1, 0, 0, 1, 0, 0}, true);
    EXPECT_EQ(det(0)->text(), "Peak");
    EXPECT_EQ(det(5)->text(), "C-Avg");
    clic(det(2));
    EXPECT_EQ(spuntati(), "PR");

    // The two clicks lead from Peak and Rms to Peak, QPeak and Avg, so Rms drops out on the way.
    // The click on Rms further down then replaces Avg, because at most two detectors stay beside
    // Peak.
    clic(det(1));
    clic(det(3));
    EXPECT_EQ(spuntati(), "PQA") << "the double smart detector";
    auto* seconda = c<XPFrame>("FRMCustomLimitsDSD");
    EXPECT_TRUE(seconda->isVisible());
    EXPECT_EQ(seconda->title(), "Limits Avg");
    clic(det(2));
    EXPECT_EQ(spuntati(), "PQR");

    // Unticking the only second detector moves the tick on.
    apriCon({1, 0, 0, 1, 0, 0}, true);
    // With the smart detector on, Peak needs a partner. Unticking Avg, box 3, ticks box 4,
    // Rms-Avg; unticking C-Avg, box 5, wraps round to box 1, QPeak, and passes over Peak.
    clic(det(3));
    EXPECT_EQ(spuntati(), "PN");
    apriCon({1, 0, 0, 0, 0, 1}, true);
    clic(det(5));
    EXPECT_EQ(spuntati(), "PQ");

    // Peak stays, also for a click on it.
    clic(det(0));
    EXPECT_TRUE(det(0)->isChecked());
}

TEST_F(DetectorPageTest, TickingTheSmartDetectorTrimsTheDetectors) {
    apriCon({1, 0, 0, 1, 0, 1}, false);
    EXPECT_FALSE(c<XPText>("TBMargin")->isEnabled());
    // Of Avg and C-Avg the one with the lower index is kept beside Peak.
    clic(smart());
    EXPECT_EQ(spuntati(), "PA");
    EXPECT_TRUE(c<XPText>("TBMargin")->isEnabled());

    apriCon({1, 0, 0, 0, 0, 0}, false);
    hold()->setText("123");
    // Peak alone gets QPeak as its partner. QPeak is a slow detector, so the 123 in the hold box
    // gives way to the default of 2000.
    clic(smart());
    EXPECT_EQ(spuntati(), "PQ");
    EXPECT_EQ(hold()->text(), "2000");
}

TEST_F(DetectorPageTest, TheHoldTimeFollowsTheSlowDetectors) {
    apriCon({1, 0, 0, 0, 0, 0}, false);
    digita(hold(), "555");
    clic(det(1));
    EXPECT_EQ(hold()->text(), "2000") << "a typed hold time is lost";
    clic(det(1));
    EXPECT_EQ(hold()->text(), "0");

    // Leaving the box corrects the text. With QPeak ticked 800 rises to the minimum of 1000, and
    // with C-Avg to 1500. Halves go to the even number, so 1234.5 becomes 1234 and 1,5 becomes 2;
    // a comma counts as the decimal mark and a minus sign is dropped.
    struct Case {
        std::array<int16_t, 6> detector;
        const char* digitato;
        const char* dopo;
    };
    for (const Case& k :
         {Case{{1, 1, 0, 0, 0, 0}, "800", "1000"}, Case{{1, 0, 0, 0, 0, 1}, "800", "1500"},
          Case{{1, 0, 0, 0, 0, 0}, "1234.5", "1234"}, Case{{1, 0, 1, 0, 0, 0}, "-250", "250"},
          Case{{1, 0, 0, 0, 0, 0}, "1,5", "2"}}) {
        // The page is opened again for each case, since the minimum depends on which boxes are
        // ticked.
        apriCon(k.detector, false);
        digita(hold(), k.digitato);
        lascia(hold());
        EXPECT_EQ(hold()->text(), k.dopo) << k.digitato;
    }

    auto* margine = c<XPText>("TBMargin");
    // The margin box also reads a comma as the decimal mark and shows a point afterwards; text
    // that is no number ends as 0.
    for (auto [digitato, dopo] : {std::pair{"-25", "19"}, {"7,5", "7.5"}, {"x", "0"}}) {
        margine->setText(digitato);
        lascia(margine);
        EXPECT_EQ(margine->text(), dopo) << digitato;
    }
}

TEST_F(DetectorPageTest, ThePageTakesItsShapeAndTheWindowFollows) {
    // Plain: both limit frames offered under the margin.
    apriCon({1, 1, 0, 0, 0, 0}, false);
    auto* holdFrame = c<XPFrame>("FRMHoldTime");
    auto* margine = c<XPFrame>("FRMMargin");
    auto* limiti = c<XPFrame>("FRMCustomLimits");
    auto* seconda = c<XPFrame>("FRMCustomLimitsDSD");
    auto* holdSD = c<XPFrame>("FRMHoldTimeSD");
    auto* pagina = FinestraScanTabForm()->FRMDetector;
    EXPECT_FALSE(holdSD->isVisible());
    EXPECT_TRUE(seconda->isVisible());
    EXPECT_EQ(holdFrame->title(), "Hold Time (ms)");
    EXPECT_EQ(limiti->title(), "Limits");
    EXPECT_EQ(seconda->title(), "Limits");
    EXPECT_GT(tw::Top(margine), fondo(holdFrame));
    EXPECT_GT(tw::Top(seconda), fondo(limiti));
    // The page ends 200 twips below the lower limit frame. The way through pixels and back rounds
    // the expected value to whole pixels, as the height of a widget must be.
    EXPECT_EQ(tw::Height(pagina), tw::ToPixels(fondo(seconda) + 200) * tw::PerPixel);
    const int alta = esterno().height();

    // Smart: the peak-scan hold time shown and named, one limit named after the detector.
    clic(smart());
    EXPECT_TRUE(holdSD->isVisible());
    EXPECT_TRUE(holdSD->isEnabled());
    EXPECT_TRUE(c<XPText>("TBHoldTimeSD")->isEnabled());
    EXPECT_FALSE(seconda->isVisible());
    EXPECT_EQ(holdFrame->title(), "Hold Time QPeak (ms)");
    EXPECT_EQ(holdSD->title(), "Peak Scan Hold Time (ms)");
    EXPECT_EQ(limiti->title(), "Limits QPeak");
    EXPECT_GT(tw::Top(margine), fondo(holdSD));
    EXPECT_NE(esterno().height(), alta);
    // The bottom edge of the window stays fixed at `TopFrmCella`, so a change of height moves the
    // top edge. The double smart shape below must keep the same anchor.
    EXPECT_EQ(esterno().top() + esterno().height(), tw::ToPixels(TopFrmCella));
    EXPECT_EQ(esterno().height(), tw::ToPixels(fondo(pagina) + 500));

    // Double smart: the second limit under the first, named after the third detector.
    clic(det(4));
    EXPECT_TRUE(seconda->isVisible());
    EXPECT_TRUE(seconda->isEnabled());
    EXPECT_EQ(seconda->title(), "Limits Rms-Avg");
    EXPECT_GT(tw::Top(seconda), fondo(limiti));
    EXPECT_EQ(esterno().top() + esterno().height(), tw::ToPixels(TopFrmCella));
}

TEST_F(DetectorPageTest, WithTheTableMastPeakCanGoAndThePageIsShort) {
    // The ancillary is set before the page opens, because opening is the moment when Peak would
    // otherwise be forced on.
    core::g::ParComuniRec.Accessorio = 5;
    riga(0).DetectorRiga = {0, 0, 1, 0, 0, 0};
    apri(1, 4);
    EXPECT_FALSE(det(0)->isChecked()) << "Peak is not forced on";
    EXPECT_EQ(riga(0).DetectorRiga[0], 0);
    EXPECT_FALSE(smart()->isVisible());
    auto* holdFrame = c<XPFrame>("FRMHoldTime");
    const int atteso = tw::Height(holdFrame) + tw::Top(holdFrame) + 1200;
    EXPECT_EQ(tw::Height(FinestraScanTabForm()->FRMDetector), tw::ToPixels(atteso) * tw::PerPixel);
    // The six detectors stay inside the short page.
    EXPECT_LE(fondo(det(5)), atteso);
    // Without the smart detector a click changes only its own box, so Peak comes and goes while
    // Rms stays.
    clic(det(0));
    EXPECT_EQ(spuntati(), "PR");
    clic(det(0));
    EXPECT_EQ(spuntati(), "R");

    // With the smart detector the Table Mast's smart controls are marked.
    riga(0).SmartDetRiga = 1;
    // The page has to be opened again to pick up the changed flag. With this ancillary the smart
    // box appears only when the row already uses the smart detector.
    apri(1, 4);
    EXPECT_TRUE(smart()->isVisible());
    EXPECT_EQ(ColoreSfondo(*smart()), ColoreRossoChiaro);
    EXPECT_EQ(ColoreSfondo(*c<XPFrame>("FRMMargin")), ColoreRossoChiaro);
}

TEST_F(DetectorPageTest, OutsideTheTableMastOpeningForcesPeakIntoTheRow) {
    riga(0).DetectorRiga = {0, 0, 1, 0, 0, 0};
    apri(1, 4);
    // The record itself is checked, not just the box: opening the page already changes the row,
    // even if the operator touches nothing.
    EXPECT_EQ(riga(0).DetectorRiga[0], 1) << "at once, before the close";
    EXPECT_TRUE(det(0)->isChecked());
}

} // namespace
