// The scan-table preview: the cell texts of a range, the grid's lines, headings and size for
// fixture tables, the text cut to its column and the tooltips.

#include "correl/preview/preview_grid.h"
#include "correl/preview/preview_texts.h"
#include "correl/tests/measure_bytes.h"
#include "platform/flex_grid.h"

#include <QFontMetricsF>
#include <QWidget>

namespace correl::anteprima {
namespace {

using namespace correl_testing;

// Stands in for the function that cuts a text to its column. It returns the text whole, so these
// tests do not depend on a font.
QString intera(const QString& t) {
    return t;
}

// Gives a plain range from 30 to 300 with a step of 0.05, then lets the caller change it. The
// change comes last, so it can also replace these values.
core::ScanTabRangeRec riga(const std::function<void(core::ScanTabRangeRec&)>& imposta) {
    core::ScanTabRangeRec r;
    r.FreqStartRiga = 30;
    r.FreqStopRiga = 300;
    r.FreqStepRiga = 0.05;
    imposta(r);
    return r;
}

TEST(PreviewTexts, TheStepShowsItsSourceOrItsValueInItsUnit) {
    struct Caso {
        double step;
        QString testo;
    };
    // Steps are stored in MHz and shown in the unit that suits their size: 0.0005 becomes 500 Hz,
    // 0.009 becomes 9 KHz and 2.5 stays in MHz.
    for (const Caso& caso : {Caso{0.0005, "500 Hz"}, Caso{0.009, "9 KHz"}, Caso{1, "1 MHz"},
                             Caso{0.12, "120 KHz"}, Caso{2.5, "2.5 MHz"}})
        EXPECT_EQ(VisCellaStepAnteprima(riga([&](auto& r) { r.FreqStepRiga = caso.step; }), intera),
                  caso.testo);
    // The range still holds its step of 0.05, so the flag takes precedence over the value.
    EXPECT_EQ(VisCellaStepAnteprima(riga([](auto& r) { r.StepAuto = 1; }), intera), "AUTO");
    EXPECT_EQ(VisCellaStepAnteprima(riga([](auto& r) {
                                        r.StepDaTabella = 1;
                                        r.NomeTabFreqRiga = "  Bands  ";
                                    }),
                                    intera),
              "Bands");
    // The table is chosen but has no name, so the cell shows dots and does not fall back on the
    // step.
    EXPECT_EQ(VisCellaStepAnteprima(riga([](auto& r) { r.StepDaTabella = 1; }), intera), "...");
    EXPECT_EQ(ScalaFreqPasso(0.009), "9");
    EXPECT_EQ(DetUnitaFreqPasso(0.0009), "Hz");
}

TEST(PreviewTexts, DetectorsHoldTimesPromptsAndSwitches) {
    // The smart detector's letter comes first, then one for each flag that is set, in the order P,
    // Q, R, A, N, C. Each letter is followed by a blank, the last one included.
    EXPECT_EQ(VisCellaDetAnteprima(riga([](auto& r) {
                  r.SmartDetRiga = 1;
                  r.DetectorRiga = {1, 0, 1, 1, 0, 1};
              })),
              "S P R A C ");
    EXPECT_EQ(VisCellaDetAnteprima(riga([](auto& r) { r.DetectorRiga = {0, 1, 0, 0, 1, 0}; })),
              "Q N ");
    EXPECT_EQ(VisCellaHoldAnteprima(riga([](auto& r) { r.HoldTimeRiga = 0; })), "Lowest");
    // The hold time is a single, and 0.1 has no exact value there. The text must not show the
    // extra digits.
    EXPECT_EQ(VisCellaHoldAnteprima(riga([](auto& r) { r.HoldTimeRiga = 0.1f; })), "0.1");
    EXPECT_EQ(VisCellaPromptAnteprima(riga([](auto& r) {
                                          r.PromptOnRiga = 1;
                                          r.TestoPromptRiga = "Turn the EUT";
                                      }),
                                      intera),
              "Turn the EUT");
    // The text is there but the flag is off, so the flag alone decides whether the prompt is
    // shown.
    EXPECT_EQ(VisCellaPromptAnteprima(riga([](auto& r) { r.TestoPromptRiga = "Off"; }), intera),
              "...");
    EXPECT_EQ(TestoRBW(1), "120 kHz");
    EXPECT_EQ(TestoRBW(15), "10 Hz Mil");
    // Index 15 still has a text and 16 does not. An index outside the list gives a question mark
    // and never reads past its end.
    EXPECT_EQ(TestoRBW(16), "?");
    EXPECT_EQ(TestoMinAtt(5), "50");
    EXPECT_EQ(TestoMinAtt(-1), "?");
    EXPECT_EQ(TestoOnOff(1), "ON");
    // The newer receivers' low-noise preamplifier does not fail the preview.
    EXPECT_EQ(TestoPreAmp(2), "LN");
    EXPECT_EQ(TestoPreAmp(7), "?");
}

TEST(PreviewTexts, TheAncillaryColumnFollowsThePositionsAncillarySelection) {
    // Both the lines and the polarisations are set, so the result depends only on the selection
    // passed in. Selections 0 and 4 read the same four line flags under different names, and the
    // second flag, being 0, is left out of both.
    const auto r = riga([](auto& r) {
        r.LineeRiga = {1, 0, 1, 1};
        r.PolarizzazioneRiga = {1, 1};
    });
    EXPECT_EQ(VisCellaAncillaryAnteprima(r, 0), "N, L2, L3");
    EXPECT_EQ(VisCellaAncillaryAnteprima(r, 3), "V, H");
    EXPECT_EQ(VisCellaAncillaryAnteprima(r, 4), "W, Y, Z");
    EXPECT_EQ(VisCellaAncillaryAnteprima(r, 5), "Table - Mast");
    // For selection 5 the text is fixed: a range without any flag gives the same.
    EXPECT_EQ(VisCellaAncillaryAnteprima(riga([](auto&) {}), 5), "Table - Mast");
    EXPECT_EQ(VisCellaAncillaryAnteprima(riga([](auto&) {}), 1), "...");
    EXPECT_EQ(VisCellaAncillaryAnteprima(riga([](auto&) {}), 3), "...");
}

TEST(PreviewTexts, TheTooltipTellsTheStepSourceAndTheMarginAndLimit) {
    const auto limite = riga([](auto& r) {
        r.MargineRiga = 6.5f;
        r.LimitOnRiga = 1;
        r.NomeLimitRiga = "EN 55032 B ";
    });
    // Columns 4 and 5 share this text, column 3 tells about the step, and column 6 has no tooltip.
    // The blank stored after the limit's name is cut.
    EXPECT_EQ(TestoToolTip(limite, 4), "Margin = 6.5 dB. Limit = EN 55032 B");
    EXPECT_EQ(TestoToolTip(limite, 5), "Margin = 6.5 dB. Limit = EN 55032 B");
    EXPECT_EQ(TestoToolTip(riga([](auto& r) { r.MargineRiga = 0; }), 4), "Margin = 0 dB.");
    // The automatic step's value, 0.05 MHz here, appears only in the tooltip, since the cell shows
    // AUTO.
    EXPECT_EQ(TestoToolTip(riga([](auto& r) { r.StepAuto = 1; }), 3), "Auto = 50 KHz");
    EXPECT_EQ(TestoToolTip(riga([](auto& r) {
                               r.StepDaTabella = 1;
                               r.NomeTabFreqRiga = "Table A  ";
                           }),
                           3),
              "Table A");
    EXPECT_EQ(TestoToolTip(riga([](auto&) {}), 3), "");
    EXPECT_EQ(TestoToolTip(limite, 6), "");
}

// Fixture with a grid on a form and default settings. The tests fill the grid first and then work
// out its size, because the size depends on the lines it holds.
class PreviewGridTest : public ::testing::Test {
protected:
    static constexpr int AltezzaFrameFile = 3495;

    // Gives the first `usate` rows, each 1 MHz wide and starting 1 MHz above the one before, so a
    // start frequency tells which row a grid line shows.
    core::ScanTabRec tabella(int usate) {
        std::vector<Row> righe;
        for (int i = 0; i < usate; ++i)
            righe.push_back({30.0 + i, 31.0 + i, 0.009, {1, 1, 0, 0, 0, 0}});
        return core::ScanTabRecFromBytes(Header(righe).bytes());
    }

    // The form is declared before the grid because it is the grid's parent. Members are destroyed
    // in reverse order, so the grid goes first and the form does not try to delete it.
    QWidget form;
    FlexGrid grid{&form};
    core::ParComuniRec impostazioni;
};

TEST_F(PreviewGridTest, ThreeRangesShowFourLinesWithoutRoomForAScrollBar) {
    CompilaGridAnteprima(grid, form, AltezzaFrameFile, tabella(3), impostazioni);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 13);
    const DimensioniGrid d = DimensionaGridAnteprima(grid, AltezzaFrameFile);
    EXPECT_EQ(d.Altezza, 1535);
    // 9500 is the sum of the 13 column widths checked below, and 110 is added where no scroll bar
    // is needed.
    EXPECT_EQ(d.Larghezza, 9500 + 110);
    // The widget is sized in pixels, 15 units each and rounded: 1535 / 15 gives 102, and 9610 / 15
    // gives 641.
    EXPECT_EQ(grid.height(), 102);
    EXPECT_EQ(grid.width(), 641);
    EXPECT_EQ(grid.RowHeight(0), 500);
    EXPECT_EQ(grid.RowHeight(3), 315);
    const QStringList intestazioni = {
        "",        "Start\r[MHz]", "Stop\r[MHz]", "Step",         "Detector",  "Hold Time", "RBW",
        "Min Att", "Pre Amp",      "Pre Sel",     "Prompt start", "Ancillary", "L"};
    const std::array<int, 13> larghezze = {250, 700, 700, 700, 800,  900, 1100,
                                           700, 750, 650, 850, 1100, 300};
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(grid.TextMatrix(0, c), intestazioni[c]) << c;
        EXPECT_EQ(grid.ColWidth(c), larghezze[std::size_t(c)]) << c;
        EXPECT_EQ(grid.ColAlignment(c), c == 0 ? 7 : 1) << c;
    }
    // The second range runs from 31 to 32. Its hold time and indexes are 0, which gives "Lowest"
    // and the first text of each list, and the unset prompt, ancillary and line cells show dots.
    const QStringList linea2 = {"2", "31",  "32",  "9 KHz", "P Q ", "Lowest", "1 MHz",
                                "0", "OFF", "OFF", "...",   "...",  "..."};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(grid.TextMatrix(2, c), linea2[c]) << c;
    EXPECT_EQ(grid.TextMatrix(3, 0), "3");
}

TEST_F(PreviewGridTest, TenRangesFillTheFrameWithEightVisibleLinesAndRoomForTheScrollBar) {
    CompilaGridAnteprima(grid, form, AltezzaFrameFile, tabella(10), impostazioni);
    EXPECT_EQ(grid.Rows(), 11);
    const DimensioniGrid d = DimensionaGridAnteprima(grid, AltezzaFrameFile);
    // The heading and ten lines alone would need 500 + 10 × 315 = 3650, so the height stops at
    // 3095, which is 400 less than the frame.
    EXPECT_EQ(d.Altezza, 3095);
    // round((3095 - 500 - 95) / 315) = 8 lines fit, fewer than the 10.
    EXPECT_EQ(d.Larghezza, 9500 + 360);
    // The ranges that do not fit are still in the grid, down to the tenth, which starts at 30 + 9
    // = 39.
    EXPECT_EQ(grid.TextMatrix(10, 0), "10");
    EXPECT_EQ(grid.TextMatrix(10, 1), "39");
}

TEST_F(PreviewGridTest, AnEmptyTableShowsOnlyTheHeadingAndScatteredRowsShowOnConsecutiveLines) {
    CompilaGridAnteprima(grid, form, AltezzaFrameFile, core::ScanTabRec{}, impostazioni);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(DimensionaGridAnteprima(grid, AltezzaFrameFile).Altezza, 600);

    core::ScanTabRec sparse = tabella(0);
    sparse.RigheScanTab[2].FreqStartRiga = 100;
    sparse.RigheScanTab[2].FreqStopRiga = 200;
    sparse.RigheScanTab[7].FreqStartRiga = 500;
    sparse.RigheScanTab[7].FreqStopRiga = 1000;
    sparse.RigheScanTab[7].MargineRiga = 3;
    CompilaGridAnteprima(grid, form, AltezzaFrameFile, sparse, impostazioni);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), "100");
    EXPECT_EQ(grid.TextMatrix(2, 1), "500");
    EXPECT_EQ(ToolTipTextScanTab(sparse, 2, 4), "Margin = 3 dB.");
    // No tooltip belongs to the heading, to the column of line numbers or to a line below the last
    // used range.
    EXPECT_EQ(ToolTipTextScanTab(sparse, 0, 4), "");
    EXPECT_EQ(ToolTipTextScanTab(sparse, 2, 0), "");
    EXPECT_EQ(ToolTipTextScanTab(sparse, 3, 4), "");
}

TEST_F(PreviewGridTest, ANameWiderThanItsColumnLosesThreeCharactersWhereItReachedIt) {
    core::ScanTabRec t = tabella(1);
    const QString nome = "Frequency table of the radiated emissions";
    t.RigheScanTab[0].StepDaTabella = 1;
    t.RigheScanTab[0].NomeTabFreqRiga = nome;
    t.RigheScanTab[0].TestoPromptRiga = "Short";
    t.RigheScanTab[0].PromptOnRiga = 1;
    CompilaGridAnteprima(grid, form, AltezzaFrameFile, t, impostazioni);
    const QFontMetricsF metriche(form.font());
    // Finds the shortest beginning of the name whose width, in pixels times 15, reaches the 700 of
    // the Step column. The cell must hold three characters fewer: if 12 reach it, 9 remain.
    // Measuring with the form's font keeps the expected text right on any machine.
    int n = 1;
    while (metriche.horizontalAdvance(nome.left(n)) * 15 < 700)
        ++n;
    EXPECT_EQ(grid.TextMatrix(1, 3), nome.left(n - 3));
    // A text that fits its column is left whole.
    EXPECT_EQ(grid.TextMatrix(1, 10), "Short");
}

} // namespace
} // namespace correl::anteprima
