/*
 * Checks how ControllaParStand repairs a ParStandRec in place, mostly through a table of cases. A
 * case edits one valid record to what was stored and another to what the check should leave, and
 * after the check the two are compared. Among the repairs, a negative value may lose its sign, a
 * value outside its range may move to the nearest bound, and others are replaced by a default.
 * Further tests cover a record that needs no repair, replacements taken from the default block
 * passed in, the global record, and the band list whose separators the check refuses.
 */
#include "core/globals.h"
#include "core/par_stand_check.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_bands.h"
#include "core/tests/ole_colours.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace core {
namespace {

using core::testing::Rgb;
using core::testing::SysButtonFace;

// Its absolute value, 2147483648, does not fit in int32_t, so it tests a value whose sign cannot
// be removed.
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

/// A record that the check leaves alone: the defaults and in-range values.
ParStandRec validRecord() {
    ParStandRec r;
    // The colours come from the same initial block that the table test passes to the check, so a
    // replaced colour equals the one set here.
    CopiaColoriDefault(ColoriDefaultIniziali(), r);
    // These values double as expected results: PortaCOM 0 or 100 must come back as 1, QualitaJPG
    // 32767 as 100 and SpanWF 0 as 400. Changing one here changes what the table demands.
    r.LinkTypeRx = 1;
    r.PortaCOM = 1;
    r.QualitaJPG = 100;
    r.SpanWF = 400;
    r.NomeMisuraWF = "Untitled";
    r.NomeWFAperto = "Untitled";
    return r;
}

using Edit = std::function<void(ParStandRec&)>;

// One row of the table. Both edits start from their own validRecord(), so a row names just the
// fields that differ from it.
struct Case {
    const char* what;
    Edit stored;   ///< what the file holds, on top of a valid record
    Edit repaired; ///< what the check must make of it, on top of a valid record
};

// For rows where the field must end at its validRecord() value, whether by replacement or by
// clamping.
const Edit same = [](ParStandRec&) {};

// Values on both sides of a bound show where it lies: PortaCOM 99 is kept and 100 goes back to 1.
// The sign goes before the range test, so -9 in BandaScanTab becomes 9, a separator, and is
// replaced. A value past the list, such as 30, becomes 24, the last band.
const Case cases[] = {
    // Colours: absolute value, then the RGB range; system colours are out of range.
    {"system colour", [](auto& r) { r.ColoreSfondoMa = SysButtonFace; }, same},
    {"negative colour", [](auto& r) { r.ColoreEtichetteMa = -5; },
     [](auto& r) { r.ColoreEtichetteMa = 5; }},
    {"colour without absolute value", [](auto& r) { r.ColoreSfondoMa = Int32Min; }, same},
    {"white is kept", [](auto& r) { r.ColoreSfondoMa = 0xFFFFFF; },
     [](auto& r) { r.ColoreSfondoMa = 0xFFFFFF; }},
    {"above white", [](auto& r) { r.ColoreSfondoMa = 0x1000000; }, same},
    {"system colour default survives", [](auto& r) { r.ColoreBarMeterMa = SysButtonFace; }, same},
    {"dark colour kept", [](auto& r) { r.ColoreBarMeterMa = 7; },
     [](auto& r) { r.ColoreBarMeterMa = 7; }},
    {"array entries",
     [](auto& r) {
         // Out of range, so this entry returns to its default and needs no line in the expected
         // edit, while the grid colour merely loses its sign.
         r.ColoreMaxHoldAn[1] = SysButtonFace;
         r.ColoreGriglia[0] = -1;
     },
     [](auto& r) { r.ColoreGriglia[0] = 1; }},
    {"button colours", [](auto& r) { r.ColoreInizioPulsanti = Rgb(1, 2, 3); },
     [](auto& r) { r.ColoreInizioPulsanti = Rgb(1, 2, 3); }},
    {"detector and limit colours",
     [](auto& r) {
         r.ColoreDetRif[11] = -2;
         // Goes back to the default, which is why the expected edit leaves it out.
         r.ColoreDetConfronto[0] = Int32Min;
         r.ColoreLimit[19] = 0x7FFFFFFF;
     },
     [](auto& r) {
         r.ColoreDetRif[11] = 2;
         r.ColoreLimit[19] = 0;
     }},
    // Limit colours of older files.
    {"all six limit colours black",
     [](auto& r) {
         // Indices 2, 3 and 4 pair with 12, 13 and 14. When all three pairs are black, the six
         // entries are replaced by the defaults.
         for (int i : {2, 3, 4, 12, 13, 14})
             r.ColoreLimit[i] = 0;
     },
     same},
    {"some limit colours black",
     [](auto& r) {
         // The pair 4 and 14 still has its default colours, so the four black entries are kept.
         for (int i : {2, 3, 12, 13})
             r.ColoreLimit[i] = 0;
     },
     [](auto& r) {
         for (int i : {2, 3, 12, 13})
             r.ColoreLimit[i] = 0;
     }},
    {"black pairs counted per index",
     [](auto& r) {
         // Five black entries are not enough either: 14 keeps its default colour, which leaves the
         // pair 4 and 14 incomplete.
         for (int i : {2, 3, 4, 12, 13})
             r.ColoreLimit[i] = 0;
     },
     [](auto& r) {
         for (int i : {2, 3, 4, 12, 13})
             r.ColoreLimit[i] = 0;
     }},
    // Styles and integer fields: abs(-32768) is the error case.
    {"grid type 2", [](auto& r) { r.TipoGriglia = 2; }, same},
    {"grid type -1", [](auto& r) { r.TipoGriglia = -1; }, [](auto& r) { r.TipoGriglia = 1; }},
    {"grid type -32768", [](auto& r) { r.TipoGriglia = -32768; }, same},
    {"button style -32768", [](auto& r) { r.StilePulsanti = -32768; }, same},
    {"label style 9", [](auto& r) { r.StileEtichette = 9; }, same},
    {"label style -8", [](auto& r) { r.StileEtichette = -8; },
     [](auto& r) { r.StileEtichette = 8; }},
    {"label option has no range", [](auto& r) { r.OpzioneEtichette = -1000; },
     [](auto& r) { r.OpzioneEtichette = 1000; }},
    {"label option -32768", [](auto& r) { r.OpzioneEtichette = -32768; }, same},
    {"mode tab 6", [](auto& r) { r.TabModoCorrente = 6; }, same},
    {"mode tab -3", [](auto& r) { r.TabModoCorrente = -3; },
     [](auto& r) { r.TabModoCorrente = 3; }},
    {"link 2", [](auto& r) { r.LinkTypeRx = 2; }, same},
    {"link 0 kept", [](auto& r) { r.LinkTypeRx = 0; }, [](auto& r) { r.LinkTypeRx = 0; }},
    {"link -32768", [](auto& r) { r.LinkTypeRx = -32768; }, same},
    {"COM 0", [](auto& r) { r.PortaCOM = 0; }, same},
    {"COM 100", [](auto& r) { r.PortaCOM = 100; }, same},
    {"COM -5", [](auto& r) { r.PortaCOM = -5; }, [](auto& r) { r.PortaCOM = 5; }},
    {"COM 99", [](auto& r) { r.PortaCOM = 99; }, [](auto& r) { r.PortaCOM = 99; }},
    {"COM -32768", [](auto& r) { r.PortaCOM = -32768; }, same},
    // JPEG quality: the absolute value must fit in 16 bits.
    {"JPG 0", [](auto& r) { r.QualitaJPG = 0; }, [](auto& r) { r.QualitaJPG = 10; }},
    {"JPG -50", [](auto& r) { r.QualitaJPG = -50; }, [](auto& r) { r.QualitaJPG = 50; }},
    {"JPG 32767", [](auto& r) { r.QualitaJPG = 32767; }, same},
    {"JPG -32767", [](auto& r) { r.QualitaJPG = -32767; }, same},
    {"JPG 32768", [](auto& r) { r.QualitaJPG = 32768; }, same},
    {"JPG -32768", [](auto& r) { r.QualitaJPG = -32768; }, same},
    {"JPG 5", [](auto& r) { r.QualitaJPG = 5; }, [](auto& r) { r.QualitaJPG = 10; }},
    {"JPG int min", [](auto& r) { r.QualitaJPG = Int32Min; }, same},
    // Scan-table bands: separators and the end of the list.
    {"band 9", [](auto& r) { r.BandaScanTab = 9; }, same},
    {"band 23", [](auto& r) { r.BandaScanTab = 23; }, same},
    {"band -9", [](auto& r) { r.BandaScanTab = -9; }, same},
    {"band 30", [](auto& r) { r.BandaScanTab = 30; }, [](auto& r) { r.BandaScanTab = 24; }},
    {"band 24", [](auto& r) { r.BandaScanTab = 24; }, [](auto& r) { r.BandaScanTab = 24; }},
    {"band -3", [](auto& r) { r.BandaScanTab = -3; }, [](auto& r) { r.BandaScanTab = 3; }},
    {"band -32768", [](auto& r) { r.BandaScanTab = -32768; }, same},
    {"separator 3", [](auto& r) { r.SeparatoreTXT = 3; }, [](auto& r) { r.SeparatoreTXT = 2; }},
    {"detectors",
     [](auto& r) {
         r.DetectorReport = 6;
         // Has no positive 16-bit counterpart, so the field returns to its valid value. Its
         // neighbours are repaired differently: 6 is clamped to 5 and -4 becomes 4.
         r.Detector1ReportDSD = -32768;
         r.Detector2ReportDSD = -4;
     },
     [](auto& r) {
         r.DetectorReport = 5;
         r.Detector2ReportDSD = 4;
     }},
    {"margin", [](auto& r) { r.MargineReport = 1500; }, [](auto& r) { r.MargineReport = 999; }},
    {"margin negative", [](auto& r) { r.MargineReport = -1500; },
     [](auto& r) { r.MargineReport = -999; }},
    {"margin not a number takes the upper bound",
     [](auto& r) { r.MargineReport = std::numeric_limits<float>::quiet_NaN(); },
     [](auto& r) { r.MargineReport = 999; }},
    // Waterfall window.
    {"span 0", [](auto& r) { r.SpanWF = 0; }, same},
    {"span 1", [](auto& r) { r.SpanWF = 1; }, [](auto& r) { r.SpanWF = 2; }},
    {"span 500", [](auto& r) { r.SpanWF = 500; }, same},
    {"centre 300 shrinks the span", [](auto& r) { r.CentroWF = 300; },
     [](auto& r) {
         r.CentroWF = 300;
         // The window reaches half a span to each side of the centre and must stay within -327 to
         // 327. From 300 there are 27 left, so the span becomes 2 * 27 = 54.
         r.SpanWF = 54;
     }},
    {"centre -300 span 100",
     [](auto& r) {
         r.CentroWF = -300;
         r.SpanWF = 100;
     },
     [](auto& r) {
         r.CentroWF = -300;
         // The same limit at the lower edge: -300 - 27 = -327.
         r.SpanWF = 54;
     }},
    {"centre 400",
     [](auto& r) {
         r.CentroWF = 400;
         r.SpanWF = 100;
     },
     [](auto& r) {
         // The centre stops at 326, which leaves room for the smallest span of 2: 326 + 1 = 327.
         r.CentroWF = 326;
         r.SpanWF = 2;
     }},
    {"centre -1000",
     [](auto& r) {
         r.CentroWF = -1000;
         r.SpanWF = 10;
     },
     [](auto& r) {
         r.CentroWF = -326;
         r.SpanWF = 2;
     }},
    {"window rounded outside the range is shrunk again", [](auto& r) { r.CentroWF = -282.595f; },
     [](auto& r) {
         // The first span is 2 * (327 - 282.595) = 88.81. Rounding the centre to -282.6 then puts
         // the lower edge at -282.6 - 44.405 = -327.005, so the span is worked out again as 2 *
         // (327 - 282.6) = 88.8.
         r.CentroWF = -282.6f;
         r.SpanWF = 88.8f;
     }},
    {"span rounded when it fits",
     [](auto& r) {
         r.CentroWF = 10;
         r.SpanWF = 100.123f;
     },
     [](auto& r) {
         r.CentroWF = 10;
         // Two decimals are kept. The window from about -40 to 60 fits, so rounding is the one
         // change.
         r.SpanWF = 100.12f;
     }},
    // Waterfall names; the other names are not checked.
    {"name with a dot", [](auto& r) { r.NomeMisuraWF = "a.b"; }, same},
    {"name trimmed", [](auto& r) { r.NomeWFAperto = "  Run 1  "; },
     [](auto& r) { r.NomeWFAperto = "Run 1"; }},
    {"name of NULs", [](auto& r) { r.NomeMisuraWF = NulText(200); }, same},
    {"name of blanks", [](auto& r) { r.NomeWFAperto = QString(200, ' '); }, same},
    {"other names untouched",
     [](auto& r) {
         // A dot makes the check replace NomeMisuraWF, but here it must stay.
         r.NomeScanTab = "a.b";
         r.NomePannello = NulText(200);
         r.NomeMisura = "x:y";
     },
     [](auto& r) {
         r.NomeScanTab = "a.b";
         r.NomePannello = NulText(200);
         r.NomeMisura = "x:y";
     }},
    {"reserved untouched",
     [](auto& r) {
         // Non-zero filler exposes a check that clears the reserved bytes.
         r.reserved22.fill('\xFF');
         r.reserved1062.fill('\x7F');
     },
     [](auto& r) {
         r.reserved22.fill('\xFF');
         r.reserved1062.fill('\x7F');
     }},
};

TEST(ControllaParStand, AValidRecordIsLeftAlone) {
    ParStandRec r = validRecord();
    ControllaParStand(r, ColoriDefaultIniziali());
    // The table rests on this result: if the check altered a valid record, rows that expect the
    // valid values would prove nothing.
    EXPECT_EQ(ToBytes(r), ToBytes(validRecord()));
}

TEST(ControllaParStand, RepairsEachFieldAsStated) {
    const ColoriDefaultRec defaults = ColoriDefaultIniziali();
    for (const Case& c : cases) {
        // A fresh record for each row keeps one edit from reaching the next.
        ParStandRec r = validRecord();
        c.stored(r);
        ControllaParStand(r, defaults);
        ParStandRec expected = validRecord();
        c.repaired(expected);
        // Compares the whole record, so a change to a field the row does not mention fails too.
        EXPECT_EQ(ToBytes(r), ToBytes(expected)) << c.what;
        EXPECT_EQ(r.CentroWF, expected.CentroWF) << c.what;
        EXPECT_EQ(r.SpanWF, expected.SpanWF) << c.what;
        // Comparing the names as strings also catches a difference in trailing blanks, which
        // padding in a fixed-width field would hide.
        EXPECT_EQ(r.NomeMisuraWF, expected.NomeMisuraWF) << c.what;
        EXPECT_EQ(r.NomeWFAperto, expected.NomeWFAperto) << c.what;
    }
}

TEST(ControllaParStand, ReplacementsComeFromTheDefaultBlock) {
    ColoriDefaultRec defaults = ColoriDefaultIniziali();
    // Values unlike the initial ones show that the check uses the block it is given and not
    // built-in defaults.
    defaults.ColoreSfondoMa = Rgb(9, 9, 9);
    defaults.ColoreLimit[3] = Rgb(1, 1, 1);
    defaults.StileEtichette = 4;
    ParStandRec r = validRecord();
    r.ColoreSfondoMa = SysButtonFace;
    // All six must be black, otherwise they would be kept and the altered entry 3 would not be
    // used.
    for (int i : {2, 3, 4, 12, 13, 14})
        r.ColoreLimit[i] = 0;
    r.StileEtichette = 9;

    ControllaParStand(r, defaults);

    EXPECT_EQ(r.ColoreSfondoMa, Rgb(9, 9, 9));
    EXPECT_EQ(r.ColoreLimit[3], Rgb(1, 1, 1));
    EXPECT_EQ(r.ColoreLimit[13], defaults.ColoreLimit[13]);
    EXPECT_EQ(r.StileEtichette, 4);
}

TEST(ControllaParStand, WorksOnTheGlobalRecord) {
    // This test changes shared state, so it resets before and after to keep its values away from
    // other tests. EXPECT lines do not end the test, so the last reset is reached after a mismatch
    // too.
    g::Reset();
    IniziaColoriDefault(false);
    g::ParStandRec.PortaCOM = 0;
    ControllaParStand();
    EXPECT_EQ(g::ParStandRec.PortaCOM, 1);
    EXPECT_EQ(g::ParStandRec.NomeMisuraWF, "Untitled");
    g::Reset();
}

TEST(ScanTabBandTab, ListsTheBandsWithTwoSeparators) {
    // Stops on a wrong size, since index 24 is read below.
    ASSERT_EQ(ScanTabBandTab.size(), 25u);
    EXPECT_STREQ(ScanTabBandTab[0], "A");
    // Positions 9 and 23 are the ones the check refuses for BandaScanTab, so a band inserted
    // before them would shift what stored numbers select.
    EXPECT_STREQ(ScanTabBandTab[9], "---- Mil Scan ----");
    EXPECT_STREQ(ScanTabBandTab[23], "------------------");
    // This matches the width of the "Mil Scan" separator, also 18 characters.
    EXPECT_EQ(std::strlen(ScanTabBandTab[23]), 18u);
    EXPECT_STREQ(ScanTabBandTab[24], "IEC 62493 Annex E");
}

} // namespace
} // namespace core
