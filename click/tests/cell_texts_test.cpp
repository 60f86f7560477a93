// The texts of the click grids worked out from the record fields: one row per grid and layout,
// the verdicts in the order their bits are tested, the final test's click-time check and the
// cells of one click.
#include "click/cell_texts.h"
#include "click/click_state.h"

#include <gtest/gtest.h>

namespace {

using namespace click;

// The names live in a shared table that has to be filled before it is read; the tests get a copy.
std::array<QString, 10> soglie() {
    CompilaNomiSogliaClick();
    return NomiSogliaClick;
}

// A complete valid-looking record whose fields the tests change one by one, so a differing cell
// can be traced to the field changed.
ClickFreqRec riga7() {
    ClickFreqRec r;
    r.Marcatore = 0x1234;
    r.LineaPeggiore = 1;
    r.Limite = 47.5f;
    r.Click10ms = 7;
    r.Click20ms = 8;
    r.Click200ms = 9;
    r.EccezioniE4 = -4;
    r.DurataAltro = 15;
    r.ClickTotali = 8;
    r.TempoOsservazione = 480;
    r.RateN = 7.5f;
    r.FrequenzaHz = 150000;
    r.FlagLinea = 0x1000;
    r.IndiceSoglia = 7;
    return r;
}

TEST(CellTexts, AWorstLineRowShowsItsCountsAndItsMark) {
    // The observation time is in seconds and shown in minutes: 480 / 60 = 8.0. Record 7 is the
    // second of the group 6 to 9, hence "-2", and the negative -4 appears as "(4)".
    const RigaTabella riga = RigaWorstLineSearch(riga7(), 7, false, soglie());
    EXPECT_EQ(riga.celle, (QStringList{"L3-2", "47.5", "7", "8", "9", "(4)", "7", "8", "8.0", "7.5",
                                       "X", "7"}));
    EXPECT_TRUE(riga.grassetto);

    // Index 9 gives "-4", and a positive 3 appears without brackets. With both line fields at 0,
    // L3 becomes L2, the mark becomes "." and the row is no longer bold.
    ClickFreqRec altra = riga7();
    altra.LineaPeggiore = 0;
    altra.FlagLinea = 0;
    altra.EccezioniE4 = 3;
    const RigaTabella seconda = RigaWorstLineSearch(altra, 9, false, soglie());
    EXPECT_EQ(seconda.celle.first(), "L2-4");
    EXPECT_EQ(seconda.celle[5], "3");
    EXPECT_EQ(seconda.celle[10], ".");
    EXPECT_FALSE(seconda.grassetto);
}

TEST(CellTexts, TheSwitchingLayoutShowsThresholdOperationsFactorTimeAndRate) {
    ClickFreqRec r = riga7();
    r.FrequenzaHz = 0;
    r.Limite = 1.25f; // the factor f
    // The expectations below hold for the switching layout alone, so the test stops here if the
    // record is not recognised as one.
    ASSERT_TRUE(LayoutCommutazione(r));
    const RigaTabella riga = RigaWorstLineSearch(r, 6, true, soglie());
    EXPECT_EQ(riga.celle, (QStringList{"L3-1", "1A", "9", "1.25", "8.0", "7.5", "X", "6"}));
    EXPECT_EQ(FormaWorstLineSearch(true).titolo, "Switching Operation Worst Line Search");
    // Headings and cells must agree in number, or texts would stand under the wrong heading: 8
    // columns here, 12 in the other layout.
    EXPECT_EQ(FormaWorstLineSearch(true).intestazioni.size(), riga.celle.size());
    EXPECT_EQ(FormaWorstLineSearch(false).intestazioni.size(), 12);
    EXPECT_EQ(NomeLinea(9, 0x1000), "L3-N");
}

TEST(CellTexts, TheLqVerdictTakesTheFirstBitOfItsOrder) {
    ClickFreqRec r;
    r.ValoreLq = 3.25f;
    // Several cases set two bits to fix which one wins: 0x0808 holds a pass and a fail bit and
    // gives PASS, 0x2400 holds a fail bit and the value bit and gives FAIL. 0x0400 alone shows the
    // value, 3.25 rounded to 3.3, and no bit gives "***".
    const std::pair<uint16_t, const char*> casi[] = {
        {0x0808, "PASS"}, {0x0040, "PASS"}, {0x2080, "Pass E3"}, {0x2400, "FAIL"},
        {0x0800, "FAIL"}, {0x0400, "3.3"},  {0x0000, "***"},
    };
    for (const auto& [flag, atteso] : casi) {
        r.FlagEsito = flag;
        EXPECT_EQ(EsitoLq(r, 0, 0).toStdString(), atteso) << std::hex << flag;
    }
    // Records 10 and 11: mode 2, or a mode sharing a pass bit with record 2, leave the fail bits
    // out; else the Lq value.
    r.FlagEsito = 0x0C00;
    // 0x0C00 is the fail bit 0x0800 with the value bit 0x0400. Mode 2 passes over the first, so
    // the value is shown; with 0x0800 alone nothing is left and "***" results.
    r.ModoLq = 2;
    EXPECT_EQ(EsitoLq(r, 10, 0), "3.3");
    r.FlagEsito = 0x0800;
    EXPECT_EQ(EsitoLq(r, 11, 0), "***");
    r.ModoLq = 0x08;
    r.FlagEsito = 0x0008;
    // Mode 0x08 shares its bit with 0x0008, so the record's own pass bit counts. Against 0x0040
    // there is no common bit, and the value is shown although the pass bit is set.
    EXPECT_EQ(EsitoLq(r, 10, 0x0008), "PASS");
    EXPECT_EQ(EsitoLq(r, 10, 0x0040), "3.3");
}

TEST(CellTexts, AnLqRowAndAFinalTestRow) {
    ClickFreqRec r;
    r.FrequenzaHz = 150000;
    r.Limite = 40.5f;
    r.Click10ms = 0;
    r.Click20ms = 1;
    r.Click200ms = 2;
    r.EccezioniE4 = -3;
    r.DurataAltro = 1;
    r.ClickTotali = 1;
    r.TempoOsservazione = 60;
    r.RateN = -1;
    r.FlagEsito = 0x0400;
    r.ValoreLq = 2.5f;
    // The frequency is shown in MHz, 150000 Hz as 0.15, and a rate of -1 as "---".
    EXPECT_EQ(
        RigaLqCalculation(r, 0, false, 0, soglie()).celle,
        (QStringList{"0.15", "40.5", "0", "1", "2", "(3)", "0", "1", "1.0", "---", "2.5", "0"}));
    r.FlagEsito = 0x0008;
    r.RateN = 3.5f;
    // The same -3 that the Lq row puts in brackets keeps its sign here, and the rate 3.5 is shown
    // as a whole number, 4.
    EXPECT_EQ(RigaFinalTestReport(r, 1).celle, (QStringList{"0.15", "40.5", "0", "1", "2", "-3",
                                                            "0", "1", "1.0", "4", "Pass", "1"}));
    // 0x2000 alone fails, but together with 0x0080 it passes. The value bit 0x0400 has no meaning
    // for this verdict.
    EXPECT_EQ(EsitoFinalTest(0x2000), "FAIL");
    EXPECT_EQ(EsitoFinalTest(0x2080), "Pass");
    EXPECT_EQ(EsitoFinalTest(0x0400), "***");
}

TEST(CellTexts, AFinalTestRecordsClicksMustFallWithinItsLqRecordsTime) {
    ClickFreqRec lq0;
    lq0.FrequenzaHz = 150000;
    lq0.TempoOsservazione = 60;
    ClickFreqRec lq2;
    lq2.FrequenzaHz = 500000;
    lq2.TempoOsservazione = 30;
    const std::array<float, 4> freq{FreqLqDaRecord(lq0), FreqLqDaRecord(lq2), 0, 0};
    const std::array<float, 4> tempo{TempoLqDaRecord(lq0), TempoLqDaRecord(lq2), 0, 0};
    // The limit is slightly longer than the 60 s observed, which leaves room for a click at the
    // very end.
    EXPECT_FLOAT_EQ(tempo[0], 60.06f);

    ClickFreqRec finale;
    finale.FrequenzaHz = 150000;
    // Click times are in tenths of a second: 600 is 60.0 s and lies within 60.06 s, while 601
    // below is 60.1 s and lies outside. One late click is enough to fail the record.
    finale.Click[0] = {600, 3, 101, 0};
    EXPECT_TRUE(ControllaTimeFinalTestRep(finale, freq, tempo));
    finale.Click[1] = {601, 3, 101, 0};
    EXPECT_FALSE(ControllaTimeFinalTestRep(finale, freq, tempo));
    // An entry that is no click does not count.
    finale.Click[1].Intervallo = 0;
    EXPECT_TRUE(ControllaTimeFinalTestRep(finale, freq, tempo));
    // Another frequency is judged by record 2's time.
    finale.FrequenzaHz = 1400000;
    // The click at 60.0 s is now measured against record 2's 30 s observation and comes too late.
    EXPECT_FALSE(ControllaTimeFinalTestRep(finale, freq, tempo));
    // The entry with its interval at 0 is left out of the count as well.
    EXPECT_EQ(ContaClick(finale), 1);
}

TEST(CellTexts, TheCellsOfOneClick) {
    // The second and third fields count half units: 5 gives 2.5, while 601 gives 300.5, rounded to
    // the even 300. The fourth is in hundredths, 150 as 1.50, and the time in tenths, 1234 as
    // 123.4.
    EXPECT_EQ(CelleDettaglio({1234, 5, 601, 150}, 1, true, true),
              (QStringList{"1", "2.5", "300.0", "1.50", "123.4"}));
    // 999.5 goes to the even 1000 and still counts as a number. The last argument is false, so the
    // time gives way to "---".
    EXPECT_EQ(CelleDettaglio({1234, 5, 1999, -1}, 2, true, false),
              (QStringList{"2", "2.5", "1000.0", "---", "---"}));
    // From 2000 on the text becomes "> 1000". 32767 is shown as "***", and a time of -1 leaves its
    // cell empty even when times are shown.
    EXPECT_EQ(CelleDettaglio({-1, 4, 2000, 32767}, 3, true, true),
              (QStringList{"3", "2.0", "> 1000", "***", ""}));
    // With the first flag false the row has four cells instead of five. 3 is 1.5, rounded to the
    // even 2.
    EXPECT_EQ(CelleDettaglio({0, 4, 3, -32768}, 4, false, true),
              (QStringList{"4", "2.0", "2.0", "---"}));
}

} // namespace
