// What the cell editor window stores into the row when it closes: the clamps and unit
// conversions as values, and each page filled from a row and stored back unchanged.

#include "scantab/editor_to_row.h"

#include "scantab/rows.h"
#include "scantab/tests/scan_tab_form_fixture.h"

namespace {

using namespace scantab;
using namespace scantab::testing;

TEST(EditorToRowTest, TextsBecomeClampedFields) {
    // The step box shows the step in Hz, kHz or MHz; the factor brings it back to MHz.
    EXPECT_DOUBLE_EQ(ValoreStep("2.5", 0.001), 0.0025);
    // The second argument is the size in MHz of the unit the box shows, so 2.5 in Hz gives 2.5 x
    // 0.000001 = 0.0000025 MHz.
    EXPECT_DOUBLE_EQ(ValoreStep("2.5", 0.000001), 0.0000025);
    // Leading blanks are skipped and reading stops at the first character that is not part of a
    // number, so " 12abc" counts as 12 rather than as nothing.
    EXPECT_DOUBLE_EQ(ValoreStep(" 12abc", 1), 12);
    EXPECT_EQ(ValoreStep("", 1), 0);
    EXPECT_EQ(ValoreStep("1e400", 1), 0) << "a number beyond the double range is no step";

    struct Passi {
        const char* testo;
        int16_t passi;
    };
    // The sign is dropped, a half goes to the even neighbour (2.5 gives 2, 3.5 gives 4) and the
    // result stops at 49. Text without a number gives 0, while 1e400 takes the upper bound here,
    // unlike ValoreStep, which turns it into 0.
    for (const Passi& p : {Passi{"60", 49}, Passi{"-3", 3}, Passi{"2.5", 2}, Passi{"3.5", 4},
                           Passi{"", 0}, Passi{"x", 0}, Passi{"1e400", 49}})
        EXPECT_EQ(ValoreNumStepFT(p.testo), p.passi) << p.testo;

    struct Hold {
        const char* testo;
        int32_t massimo;
        float ms;
    };
    // The sign is dropped before the cap, so -500 becomes 500. The cap is the caller's: 200000
    // stops at 120000 in one case and 40000 at 30000 in another. The 0.1 case expects the nearest
    // float, since the field is a float.
    for (const Hold& h :
         {Hold{"-500", 30000, 500}, Hold{"200000", 120000, 120000}, Hold{"40000", 30000, 30000},
          Hold{"12abc", 30000, 12}, Hold{"", 30000, 0}, Hold{"0.1", 30000, 0.1f}})
        EXPECT_EQ(ValoreHoldTime(h.testo, h.massimo), h.ms) << h.testo;

    // Unlike the hold time, the margin keeps its sign: it is held between -19 and 19, so -25
    // becomes -19.
    for (auto [testo, db] : {std::pair{"25", 19.0f}, {"-25", -19.0f}, {"7.5", 7.5f}, {"", 0.0f}})
        EXPECT_EQ(ValoreMargine(testo), db) << testo;

    // With neither box ticked the link is cleared, even though the row held 2; the third argument
    // matters only when both are ticked.
    EXPECT_EQ(ValoreLinkSweep(false, false, 2), 0);
    EXPECT_EQ(ValoreLinkSweep(true, false, 0), 1);
    EXPECT_EQ(ValoreLinkSweep(false, true, 0), 2);
    EXPECT_EQ(ValoreLinkSweep(true, true, 2), 2) << "both ticked keep the row's link";

    EXPECT_EQ(IndiceOpzioneStep(false, true), 1);
    EXPECT_EQ(IndiceOpzioneStep(false, false), 0);
    EXPECT_EQ(TestoRiga("  abc  ", 60), "abc");
    // The limit is a count of characters: 70 come in and the first 60 fit the field.
    EXPECT_EQ(TestoRiga(QString(70, 'x'), 60).size(), 60);
}

class PageRoundTripTest : public ScanTabFormTest {};

TEST_F(PageRoundTripTest, EachPageStoresBackTheRowItWasFilledFrom) {
    core::g::ParComuniRec.Accessorio = 2; // L3 Zorvik LISN: all four lines
    core::ScanTabRangeRec& r = riga(1);
    r.FreqStepRiga = 0.0025;
    r.NumPassiRiga = 7;
    r.DetectorRiga = {1, 1, 0, 0, 0, 0};
    r.HoldTimeRiga = 1500;
    r.HoldTimePeakRiga = 250;
    r.MargineRiga = 6;
    r.PromptOnRiga = 1;
    r.TestoPromptRiga = QStringLiteral("Check the cable");
    r.LineeRiga = {1, 0, 1, 1};
    r.PolarizzazioneRiga = {0, 1};
    r.LinkRiga = 2;
    // r refers to the live row that each closing page writes to, so the expected values need a
    // copy taken before the first page opens.
    const core::ScanTabRangeRec prima = r;

    // The row is not set up again between pages, so a field spoiled by one page also fails for the
    // columns after it; the first column reported is the one to look at.
    for (int col : {3, 4, 10, 11, 12}) {
        ScanTabFormWindow& f = apri(2, col);
        disattiva();
        ASSERT_FALSE(f.isVisible()) << col;
        EXPECT_DOUBLE_EQ(r.FreqStepRiga, prima.FreqStepRiga) << col;
        EXPECT_EQ(r.NumPassiRiga, prima.NumPassiRiga) << col;
        EXPECT_EQ(r.NomeTabFreqRiga, "NONE") << col;
        EXPECT_EQ(r.DetectorRiga, prima.DetectorRiga) << col;
        EXPECT_EQ(r.HoldTimeRiga, prima.HoldTimeRiga) << col;
        EXPECT_EQ(r.HoldTimePeakRiga, prima.HoldTimePeakRiga) << col;
        EXPECT_EQ(r.MargineRiga, prima.MargineRiga) << col;
        EXPECT_EQ(r.PromptOnRiga, 1) << col;
        EXPECT_EQ(r.TestoPromptRiga, "Check the cable") << col;
        EXPECT_EQ(r.LineeRiga, prima.LineeRiga) << col;
        EXPECT_EQ(r.PolarizzazioneRiga, prima.PolarizzazioneRiga) << col;
        EXPECT_EQ(r.LinkRiga, 2) << col;
    }
}

TEST_F(PageRoundTripTest, TheAncillaryPageStoresTheRowsOwnHiddenFlags) {
    core::g::ParComuniRec.Accessorio = 3; // Antenna: the line boxes are hidden
    // The two rows carry opposite flags, and row 0's page is shown first. Hidden boxes that still
    // held row 0's ticks would then show up as wrong flags in row 1.
    riga(0).LineeRiga = {1, 1, 0, 0};
    riga(0).PolarizzazioneRiga = {1, 0};
    riga(1).LineeRiga = {0, 0, 0, 1};
    riga(1).PolarizzazioneRiga = {0, 1};
    apri(1, 11);
    disattiva();
    apri(2, 11);
    disattiva();
    EXPECT_EQ(riga(1).LineeRiga, (std::array<int16_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(riga(1).PolarizzazioneRiga, (std::array<int16_t, 2>{0, 1}));

    core::g::ParComuniRec.Accessorio = 1; // a two-line LISN: the polarisations are hidden
    // The last page shown belonged to row 1, with polarisations {0, 1}; row 0 must still come back
    // with its own {1, 0}.
    apri(1, 11);
    disattiva();
    EXPECT_EQ(riga(0).PolarizzazioneRiga, (std::array<int16_t, 2>{1, 0}));
}

TEST_F(PageRoundTripTest, TypedValuesAreClampedAndConvertedWhenStored) {
    // This is the upper bound that cuts the 99999 typed further down to 30000.
    rxlink::HoldTimeMaxScanTab = 30000;
    // The unit is chosen from the stored step when the page opens: 0.0125 MHz shows as 12.5 kHz,
    // so the typed 2.5 is read as kHz and stored as 2.5 x 0.001 = 0.0025.
    riga(0).FreqStepRiga = 0.0125; // shown in kHz
    apri(1, 3);
    digita(c<XPText>("TBStep"), "2.5");
    disattiva();
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.0025);

    // A zero step selects Hz, so the same box now turns 100 into 100 x 0.000001 = 0.0001 MHz.
    riga(0).FreqStepRiga = 0; // shown in Hz
    apri(1, 3);
    digita(c<XPText>("TBStep"), "100");
    disattiva();
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.0001);

    apri(1, 4);
    digita(c<XPText>("TBHoldTime"), "-500");
    c<XPText>("TBMargin")->setText("25");
    disattiva();
    EXPECT_EQ(riga(0).HoldTimeRiga, 500);
    EXPECT_EQ(riga(0).MargineRiga, 19);

    apri(1, 4);
    digita(c<XPText>("TBHoldTime"), "99999");
    disattiva();
    EXPECT_EQ(riga(0).HoldTimeRiga, 30000);
}

TEST_F(PageRoundTripTest, ClosingTheDetectorPageRecomputesTheAutomaticStep) {
    riga(0).StepAuto = 1;
    // 123 is a value the automatic step must overwrite; the last check makes sure that the
    // expected step is not 123 itself, which would let an untouched row pass.
    riga(0).FreqStepRiga = 123;
    apri(1, 4);
    disattiva();
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, DetStepAutoRBW(riga(0).IndiceRBWRiga, 0));
    EXPECT_NE(riga(0).FreqStepRiga, 123);
}

} // namespace
