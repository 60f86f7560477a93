#include "scantab/cell_texts.h"

#include "core/globals.h"
#include "core/nul_text.h"
#include "core/number_text.h"
#include "core/startup.h"
#include "scantab/grid_fill.h"
#include "scantab/tests/scan_tab_rows.h"
#include "scantab/tests/scan_tab_test_window.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace scantab;

using scantab::testing::row;

class CellTextsTest : public ::testing::Test {
protected:
    // The window owns the grid, so `grid` is a borrowed pointer that is valid only while `win`
    // lives.
    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
    FlexGrid* grid = nullptr;

    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(QDir::tempPath());
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
        grid = win->gridScanTab;
        // Four lines give the heading and table rows 0 to 2; thirteen columns make 12, the link
        // column, the last valid index.
        grid->SetRows(4);
        grid->SetCols(13);
        ImpostaLargColGridScanTab(*grid, true);
        grid->SetRow(1);
    }
    /// The text formatter `write` gives column `col` of line 1 (row 0).
    template <class Write> QString cell(int col, Write write) {
        // The cursor goes to the cell before the formatter runs, because the formatters receive a
        // table row but no column.
        grid->SetRow(1);
        grid->SetCol(col);
        write();
        return grid->TextMatrix(1, col);
    }
    QString step() {
        return cell(3, [&] { VisCellaStepScanTab(0, *grid, win->window); });
    }
    QString detector() {
        return cell(4, [&] { VisCellaDetScanTab(0, *grid); });
    }
    QString prompt() {
        return cell(10, [&] { VisCellaPromptScanTab(0, *grid, win->window); });
    }
    QString ancillary() {
        return cell(11, [&] { VisCellaAncillaryScanTab(0, *grid); });
    }
    /// Start and stop typed on line `line`, as the text box leaves them.
    void typeRange(int line, double start, double stop) {
        // A zero goes into the record as a number but leaves its cell empty, so a line typed with
        // 0.15 and 0 has one filled cell, not two.
        row(line - 1).FreqStartRiga = start;
        row(line - 1).FreqStopRiga = stop;
        grid->SetTextMatrix(line, 1, start != 0 ? core::CStrDbl(start) : QString());
        grid->SetTextMatrix(line, 2, stop != 0 ? core::CStrDbl(stop) : QString());
    }
};

// The three functions must agree on the unit for one value in MHz. The size counts the hertz in
// the unit and the factor leads back to MHz: 0.009 gives 9 kHz, size 1000, and 9 times 0.001 is
// 0.009 again. Exactly 0.001 already reads in kHz and exactly 1 in MHz, while 0.0009999 stays at
// 999.9 Hz.
TEST(StepUnitTest, StepsReadInTheirUnit) {
    struct Case {
        double mhz;
        const char* number;
        const char* unit;
        int32_t size;
        double factor;
    };
    const Case cases[] = {
        {0.009, "9", "kHz", 1000, 0.001},
        {0.00005, "50", "Hz", 1, 0.000001},
        {2.5, "2.5", "MHz", 1000000, 1},
        {0.001, "1", "kHz", 1000, 0.001},
        {1, "1", "MHz", 1000000, 1},
        {0, "0", "Hz", 1, 0.000001},
        {0.0000025, "2.5", "Hz", 1, 0.000001},
        {0.25, "250", "kHz", 1000, 0.001},
        {0.0009999, "999.9", "Hz", 1, 0.000001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormattaValoreStep(c.mhz), c.number) << c.mhz;
        EXPECT_EQ(DetUnitaStep(c.mhz), c.unit) << c.mhz;
        EXPECT_EQ(DetMoltUnitaStep(c.mhz), c.size) << c.mhz;
        // This call leaves its result in the shared `FattoreUnitaStep`, so it has to run for each
        // case before the comparison below.
        DetFattoreUnitaStep(c.mhz);
        EXPECT_EQ(FattoreUnitaStep, c.factor) << c.mhz;
    }
}

// The flags are switched on one after another and not cleared, which pins the precedence: a table
// name wins over AUTO, and AUTO wins over the numeric step.
TEST_F(CellTextsTest, StepCellShowsTableNameAutoOrValueWithUnit) {
    row(0).FreqStepRiga = 0.009;
    EXPECT_EQ(step(), "9 kHz");
    row(0).FreqStepRiga = 1.0 / 3; // 333.333333333333 kHz: cut to ten characters
    EXPECT_EQ(step(), "333.333333 kHz");
    row(0).StepAuto = 1;
    EXPECT_EQ(step(), "AUTO");

    row(0).StepDaTabella = 1;
    // Four letters and 56 blanks make a padded name of 60 characters. Formatting the cell also
    // writes the trimmed name back into the row, so drawing has a side effect on the record.
    row(0).NomeTabFreqRiga = "NONE" + QString(56, ' ');
    EXPECT_EQ(step(), "NONE");
    EXPECT_EQ(row(0).NomeTabFreqRiga, "NONE");
    row(0).NomeTabFreqRiga = QString(60, ' ');
    EXPECT_EQ(step(), "...");
    EXPECT_EQ(row(0).NomeTabFreqRiga, "");
    row(0).NomeTabFreqRiga = core::NulText(60); // a field never filled
    EXPECT_EQ(step(), "...");
}

TEST_F(CellTextsTest, ANameWiderThanItsColumnEndsThreeCharactersBeforeTheOverflow) {
    row(0).StepDaTabella = 1;
    const QString name = "CISPR16_CONDUCTED_BAND_B";
    row(0).NomeTabFreqRiga = name;
    const QString shown = step();
    // An assertion that stops the test, because the width checks below take their prefixes of
    // `name` from the length of `shown`.
    ASSERT_TRUE(name.startsWith(shown)) << shown.toStdString();
    const int width = grid->ColWidth(3);
    // The character three past the shown text is the first that reaches the width.
    EXPECT_GE(LarghezzaTesto(win->window, name.left(shown.size() + 3)), width);
    EXPECT_LT(LarghezzaTesto(win->window, name.left(shown.size() + 2)), width);

    // `TroncaLargCol` takes the width from the grid's current column, so the column is selected
    // first. At width 0 the result is an empty text.
    grid->SetCol(3);
    EXPECT_EQ(TroncaLargCol("FCC", *grid, win->window), "FCC");
    grid->SetColWidth(3, 0);
    EXPECT_EQ(TroncaLargCol("FCC", *grid, win->window), "");
}

TEST_F(CellTextsTest, DetectorAndHoldTimeCells) {
    struct Det {
        int16_t smart;
        std::array<int16_t, 6> flags;
        const char* want;
    };
    // Flags stand in the order P, Q, R, A, N, C and only the value 1 counts. In the last case the
    // 2 and the -1 bring no letter, and a smart flag of 2 brings no "S ", which leaves just "Q".
    const Det dets[] = {
        {0, {0, 0, 0, 0, 0, 0}, ""},       {1, {0, 0, 0, 0, 0, 0}, "S "},
        {0, {1, 0, 0, 1, 0, 0}, "PA"},     {1, {1, 1, 0, 1, 0, 0}, "S PQA"},
        {0, {1, 1, 1, 1, 1, 1}, "PQRANC"}, {2, {2, 1, 0, 0, -1, 0}, "Q"},
    };
    for (const Det& d : dets) {
        row(0).SmartDetRiga = d.smart;
        row(0).DetectorRiga = d.flags;
        EXPECT_EQ(detector(), d.want);
    }

    // The fractions 0.5 and 1500.25 are exact in binary, so the expected texts need no allowance
    // for float rounding.
    const std::pair<float, const char*> holds[] = {
        {0, "Lowest"}, {100, "100"}, {0.5f, "0.5"}, {1500.25f, "1500.25"}};
    for (const auto& [ms, want] : holds) {
        row(0).HoldTimeRiga = ms;
        EXPECT_EQ(cell(5, [&] { VisCellaHoldTimeScanTab(0, *grid); }), want) << ms;
    }
}

TEST_F(CellTextsTest, PromptCellShowsTheTextCutToItsColumnOrDots) {
    EXPECT_EQ(prompt(), "...");
    row(0).TestoPromptRiga = "Connect the EUT";
    EXPECT_EQ(prompt(), "..."); // prompt off
    row(0).PromptOnRiga = 1;
    const QString shown = prompt();
    // Where the cut falls depends on the font, so the shown text is compared with a prefix of its
    // own length instead of a fixed string.
    EXPECT_EQ(core::Trim(shown), QString("Connect the EUT").left(core::Trim(shown).size()));
    EXPECT_LT(LarghezzaTesto(win->window, shown), grid->ColWidth(10));
    // The prompt is still on here, so the dots come from the text alone, whether it is null, all
    // blanks or a field never filled.
    for (const QString& empty : {QString(), QString(200, ' '), core::NulText(200)}) {
        row(0).TestoPromptRiga = empty;
        EXPECT_EQ(prompt(), "...");
    }
}

TEST_F(CellTextsTest, AncillaryCellListsLinesOrPolarisationsOfTheDevice) {
    struct Case {
        int16_t code;
        std::array<int16_t, 4> lines;
        std::array<int16_t, 2> antenna;
        const char* want;
    };
    // The device code picks the source: 3 reads only the antenna flags, 0, 1 and 4 read the line
    // flags, and 5 gives a fixed text whatever the flags are. The code also picks the names, so
    // line flag 1 reads "L1" for code 0 but "X" for code 4.
    const Case cases[] = {
        {3, {1, 1, 1, 1}, {0, 1}, "H"},
        {3, {0, 0, 0, 0}, {1, 1}, "V, H"},
        {3, {1, 0, 0, 0}, {0, 0}, "..."},
        {0, {0, 0, 0, 0}, {1, 1}, "..."},
        {0, {1, 1, 0, 0}, {0, 0}, "N, L1"},
        {1, {0, 1, 1, 0}, {0, 0}, "L1, L2"},
        {4, {0, 1, 0, 1}, {0, 0}, "X, Z"},
        {5, {0, 0, 0, 0}, {0, 0}, "Table - Mast"},
        {5, {1, 1, 1, 1}, {1, 1}, "Table - Mast"},
    };
    for (const Case& c : cases) {
        core::g::ParComuniRec.Accessorio = c.code;
        row(0).LineeRiga = c.lines;
        row(0).PolarizzazioneRiga = c.antenna;
        EXPECT_EQ(ancillary(), c.want) << c.code;
    }
}

TEST_F(CellTextsTest, LinkCellAndRowIndexesOutsideTheTableLeaveNoWrongText) {
    const std::pair<int16_t, const char*> links[] = {
        {0, "..."}, {1, "1"}, {2, "2"}, {7, "?"}, {-1, "?"}};
    for (const auto& [link, want] : links) {
        row(0).LinkRiga = link;
        EXPECT_EQ(cell(12, [&] { VisCellaLinkScanTab(0, *grid); }), want) << link;
    }

    // The cursor rests on the marked cell while rows -1 and 10, just outside the ten rows 0 to 9,
    // are passed in. A formatter that wrote before checking its index would overwrite "kept".
    grid->SetTextMatrix(1, 4, "kept");
    grid->SetRow(1);
    grid->SetCol(4);
    for (int16_t bad : {int16_t(-1), int16_t(10)}) {
        VisCellaStepScanTab(bad, *grid, win->window);
        VisCellaDetScanTab(bad, *grid);
        VisCellaHoldTimeScanTab(bad, *grid);
        VisCellaPromptScanTab(bad, *grid, win->window);
        VisCellaAncillaryScanTab(bad, *grid);
        VisCellaLinkScanTab(bad, *grid);
    }
    EXPECT_EQ(grid->TextMatrix(1, 4), "kept");
}

TEST_F(CellTextsTest, RowDisplayCompletesANewLineFromTheDefaults) {
    core::g::ParComuniRec.Accessorio = 1;     // a two-line LISN
    row(0).DetectorRiga = {0, 1, 1, 0, 0, 0}; // left over: the defaults replace it
    row(0).MinAttRiga = 4;
    typeRange(1, 0.15, 30);
    grid->SetRow(1);
    grid->SetCol(2);

    // The result is the number of filled cells after the display: only start and stop were typed,
    // and the other ten come from the defaults.
    EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 12);
    const char* const want[] = {"0.15", "30",  "AUTO", "P",   "Lowest", "9 kHz-C",
                                "10",   "OFF", "ON",   "...", "L1, L2", "..."};
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(grid->TextMatrix(1, c), want[c - 1]) << c;
    EXPECT_EQ(row(0).IndiceRBWRiga, 2);
    // The step cell reads AUTO, yet the row still receives a numeric step.
    EXPECT_DOUBLE_EQ(row(0).FreqStepRiga, 0.005);
    EXPECT_EQ(row(0).DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(0).MinAttRiga, 1);
    // Cells are filled all along the line, but the cursor must come back to where the caller had
    // put it.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->FocusRect(), 1);

    // A complete line: nothing written, nothing in the row changed.
    row(0).DetectorRiga = {1, 0, 0, 1, 0, 0};
    const core::ScanTabRangeRec before = row(0);
    EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 12);
    EXPECT_EQ(row(0), before);
    // The row now holds Peak and Avg while the cell still reads "P", which shows that a complete
    // line is not redrawn from its record.
    EXPECT_EQ(grid->TextMatrix(1, 4), "P");
}

TEST_F(CellTextsTest, RowDisplayFillsOnlyTheEmptyCellsAndKeepsDetectorAndHoldTogether) {
    typeRange(2, 30, 1000);
    grid->SetRow(2);
    VisRigaGridScanTab(*grid, win->window);
    grid->SetTextMatrix(2, 5, " "); // a blank cell counts as empty
    // This cell is filled, but its hold time is blank. The two are written as a pair, so "Q" is
    // lost although other filled cells, such as the "X" below, survive.
    grid->SetTextMatrix(2, 4, "Q");
    grid->SetTextMatrix(2, 6, "");
    grid->SetTextMatrix(2, 7, "X");
    EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 12);
    EXPECT_EQ(grid->TextMatrix(2, 5), "Lowest");
    EXPECT_EQ(grid->TextMatrix(2, 4), "P"); // written with its hold time
    EXPECT_EQ(grid->TextMatrix(2, 6), "120 kHz-C");
    EXPECT_EQ(grid->TextMatrix(2, 7), "X"); // a filled cell stays
    EXPECT_DOUBLE_EQ(row(1).FreqStepRiga, 0.1);
}

TEST_F(CellTextsTest, RowDisplayOfALineWithoutStartOrStopOnlyCounts) {
    for (const auto& [start, stop] : {std::pair{0.15, 0.0}, std::pair{0.0, 30.0}}) {
        // Each pass clears the cell that the other pass fills, so one cell is counted both times.
        // The attenuation of 4 must stay, whereas a completed line would get 1.
        typeRange(1, start, stop);
        row(0).MinAttRiga = 4;
        grid->SetRow(1);
        EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 1);
        EXPECT_EQ(row(0).MinAttRiga, 4);
        EXPECT_EQ(grid->TextMatrix(1, 3), "");
    }
    // The heading line and a line past the table's ten rows are no rows: counted, not written.
    grid->SetRows(12);
    grid->SetRow(11);
    grid->SetTextMatrix(11, 1, "5");
    grid->SetTextMatrix(11, 2, "6");
    EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 2);
    EXPECT_EQ(grid->TextMatrix(11, 3), "");
}

} // namespace
