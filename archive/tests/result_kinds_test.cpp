// The texts of the result kinds and the captions read from the result sets' titles.

#include "archive/selection/result_kinds.h"
#include "core/globals.h"

#include <gtest/gtest.h>

namespace archive {
namespace {

// Exercises the functions that turn a kind number or a set title into a caption, a tree text, a
// title fragment or a picture number. Most caption cases pass the worst-line mode and the
// positioner priority as arguments, so they depend on no earlier state. The one that leaves them
// out reads both from the core::g globals, and therefore resets these before and after.
constexpr int16_t ModoSingolo = 1;
constexpr int16_t ModoSpento = 0;
constexpr int16_t PrimaMast = 0;
constexpr int16_t PrimaTable = 1;

TEST(ResultKinds, KindTextsInTheThreeStylesAndNoneOutsideThem) {
    const char* lunghi[] = {"Reference", "Measure", "Difference", "Envelope"};
    const char* brevi[] = {"Ref.", "Meas.", "Dif.", "Env."};
    const char* codici[] = {"^R", "^M", "^D", "^E"};
    for (int16_t t = 0; t < 4; ++t) {
        EXPECT_EQ(DetTestoTipoRisultato(t, StileLungo), lunghi[t]);
        EXPECT_EQ(DetTestoTipoRisultato(t, StileBreve), brevi[t]);
        EXPECT_EQ(DetTestoTipoRisultato(t, StileCodice), codici[t]);
    }
    // Style 1 is the short one. Styles 3 and -1, like kinds 4 and -1, lie outside the tables and
    // give an empty text.
    EXPECT_EQ(DetTestoTipoRisultato(2, 1), "Dif.");
    EXPECT_EQ(DetTestoTipoRisultato(2, 3), "");
    EXPECT_EQ(DetTestoTipoRisultato(2, -1), "");
    EXPECT_EQ(DetTestoTipoRisultato(4, StileLungo), "");
    EXPECT_EQ(DetTestoTipoRisultato(-1, StileLungo), "");
}

TEST(ResultKinds, WorstCaptionsFollowTheWorstLineMode) {
    // The digits are read as a number, so "01" becomes 1, and the space after it stays even when
    // no line follows.
    EXPECT_EQ(DetCaptionFileRisultato("W_01", ModoSingolo, PrimaMast), "Worst: 1 ");
    EXPECT_EQ(DetCaptionFileRisultato("W_12-L2", ModoSingolo, PrimaMast), "Worst: 12 L2");
    EXPECT_EQ(DetCaptionFileRisultato("W_03-h", ModoSingolo, PrimaMast), "Worst: 3 H");
    // Mode 2 captions like mode 1. Modes 0 and 3 drop the "Worst: n " part, so at most the line
    // remains: "W_12-L2" gives "L2".
    EXPECT_EQ(DetCaptionFileRisultato("W_01", 2, PrimaMast), "Worst: 1 ");
    EXPECT_EQ(DetCaptionFileRisultato("W_01", ModoSpento, PrimaMast), "");
    EXPECT_EQ(DetCaptionFileRisultato("W_12-L2", ModoSpento, PrimaMast), "L2");
    EXPECT_EQ(DetCaptionFileRisultato("W_01", 3, PrimaMast), "");
}

TEST(ResultKinds, KindCodedTitlesGiveTheLongKindAndTheirLine) {
    // A kind code takes the place of the worst number, and without a line no trailing space is
    // left.
    EXPECT_EQ(DetCaptionFileRisultato("W_01^M-L1", ModoSingolo, PrimaMast), "Measure L1");
    EXPECT_EQ(DetCaptionFileRisultato("W_02^E", ModoSingolo, PrimaMast), "Envelope");
    EXPECT_EQ(DetCaptionFileRisultato("W_02^D-N", ModoSingolo, PrimaMast), "Difference N");
    // The kind is the first code of the order R, M, D, E that the title holds.
    EXPECT_EQ(DetCaptionTipoRisultato("W_01^E^R-L3", StileBreve), "Ref. L3");
    EXPECT_EQ(DetCaptionTipoRisultato("W_01^M-L1", StileCodice), "^M L1");
    EXPECT_EQ(DetCaptionTipoRisultato("W_01", StileLungo), "");
}

TEST(ResultKinds, PositionTitlesPutTheirHalvesInThePositionersPriority) {
    // Position digits are copied as text, so 045 keeps its zero. The worst-line mode has no say
    // here: ModoSpento still gives a full caption.
    EXPECT_EQ(DetCaptionFileRisultato("PSM120_PST045", ModoSingolo, PrimaMast),
              "Mast: 120 cm   Table: 045 Deg");
    EXPECT_EQ(DetCaptionFileRisultato("PST045_PSM120", ModoSingolo, PrimaTable),
              "Table: 045 Deg   Mast: 120 cm");
    EXPECT_EQ(DetCaptionFileRisultato("MEM100_MET090", ModoSpento, PrimaMast),
              "Mast: 100 cm   Table: 090 Deg");
    // Lower case names a position as well.
    EXPECT_EQ(DetCaptionFileRisultato("psm120_pst045", ModoSingolo, PrimaMast),
              "Mast: 120 cm   Table: 045 Deg");
}

TEST(ResultKinds, ATitleOfNoFormIsReadAsAWorstTitle) {
    // With no digits to read the number is 0, and the mode still decides whether it shows.
    EXPECT_EQ(DetCaptionFileRisultato("ABCD", ModoSingolo, PrimaMast), "Worst: 0 ");
    EXPECT_EQ(DetCaptionFileRisultato("", ModoSingolo, PrimaMast), "Worst: 0 ");
    EXPECT_EQ(DetCaptionFileRisultato("ABCD", ModoSpento, PrimaMast), "");
}

TEST(ResultKinds, TheLoadedScanTableAndPositionerDecide) {
    core::g::Reset();
    core::g::ScanTabRec.ModoWorstLine = ModoSingolo;
    core::g::ParComuniRec.PrioritaMT = PrimaTable;
    EXPECT_EQ(DetCaptionFileRisultato("W_07"), "Worst: 7 ");
    EXPECT_EQ(DetCaptionFileRisultato("PST045_PSM120"), "Table: 045 Deg   Mast: 120 cm");
    core::g::ScanTabRec.ModoWorstLine = ModoSpento;
    EXPECT_EQ(DetCaptionFileRisultato("W_07"), "");
    core::g::Reset();
}

TEST(ResultKinds, TreeTextsTurnBackIntoTitleFragments) {
    // The blank before the line turns into the hyphen used in titles, whichever style is asked
    // for.
    EXPECT_EQ(ConvertiTipoRisultato("Meas. L1", StileCodice), "^M-L1");
    EXPECT_EQ(ConvertiTipoRisultato("Ref.", StileLungo), "Reference");
    EXPECT_EQ(ConvertiTipoRisultato("Dif. N", StileCodice), "^D-N");
    EXPECT_EQ(ConvertiTipoRisultato("Env. L3", StileBreve), "Env.-L3");
    EXPECT_EQ(ConvertiTipoRisultato("nothing", StileLungo), "");
}

TEST(ResultKinds, TreePicturesOfTheSets) {
    // The exact text "Difference" has picture 8, the codes ^R, ^M and ^D have 3, and the other
    // texts here, ^E among them, have 1.
    EXPECT_EQ(DetIconaTipoRisultato("Difference"), 8);
    EXPECT_EQ(DetIconaTipoRisultato("W_01^E"), 1);
    EXPECT_EQ(DetIconaTipoRisultato("W_01^R-L1"), 3);
    EXPECT_EQ(DetIconaTipoRisultato("W_01^M"), 3);
    EXPECT_EQ(DetIconaTipoRisultato("W_01^D-N"), 3);
    EXPECT_EQ(DetIconaTipoRisultato("MEASMT"), 1);
    EXPECT_EQ(DetIconaTipoRisultato("Envelope"), 1);
    // Case-sensitive: a lower-case code is no code.
    EXPECT_EQ(DetIconaTipoRisultato("W_01^r"), 1);
    EXPECT_EQ(DetIconaTipoRisultato("difference"), 1);
}

} // namespace
} // namespace archive
