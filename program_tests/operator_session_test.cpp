// A new user's session: the Analyzer set up by hand, a scan-table row's hold time changed,
// Exit, a new start. Everything the operator changed is there again, on the screen, in the
// files and on the wire.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

// Unit entry 1; a field-strength unit would need an active conversion factor for a sweep.
const QString Unit = QStringLiteral("dB\u00B5V");
constexpr int16_t UnitIndex = 1;
// Attenuator entry 5 of the 5 dB list AUTO, 0, 5, 10, 15, 20.
constexpr int16_t AttenuatorIndex = 5;
/// The Analyzer applies a change between two sweeps.
constexpr int ChangeTimeoutMs = 5000;

class OperatorSessionTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A new installation whose operator chose the serial link on COM1 and the bench's scan
        // table; the working panel does not exist yet.
        RecordBytes options = NewOptionsRecord();
        options.i16(epn::LinkTypeRx, 0);
        options.text(epn::NomeScanTab, epn::NomeLength, BenchTable + QStringLiteral(".EST"));
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Panels/Bench.EST"), BenchScanTable(false).bytes());
        writeFile(QStringLiteral("Limits/CISPR_B.VSL"), BenchLimitLine().bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast")});
    }

    /// An operator's change in the Analyzer, then the wait for the receiver to get `command`.
    void changeAndExpect(const QString& act, const QByteArray& command) {
        const qsizetype before = commands().size();
        ask(act);
        EXPECT_TRUE(waitForCommand(command, before, ChangeTimeoutMs))
            << act.toStdString() << ": no " << command.toStdString() << " among "
            << commandsSince(before).join(' ').toStdString();
    }

    void expectTheOperatorsAnalyzer() {
        EXPECT_EQ(text(QStringLiteral("MainForm/TextFreqStart")), "2");
        EXPECT_EQ(text(QStringLiteral("MainForm/TextFreqStop")), "20");
        EXPECT_TRUE(isChecked(QStringLiteral("MainForm/OPTDetector:2")));
        EXPECT_EQ(text(QStringLiteral("MainForm/CBXUnitaDiMisura")), Unit);
        EXPECT_EQ(text(QStringLiteral("MainForm/CBXAttenuator")), "20");
        EXPECT_EQ(text(QStringLiteral("MainForm/ComboLimit:0")), BenchLimit);
        EXPECT_TRUE(isChecked(QStringLiteral("MainForm/ChkLimit:0")));
    }
};

TEST_F(OperatorSessionTest, WhatTheOperatorSetIsThereAfterExitAndAnotherStart) {
    startProgram();
    openTab(Analyzer);
    ASSERT_TRUE(waitForCommand("#SAGO*"));
    changeAndExpect(QStringLiteral("enter MainForm/TextFreqStart 2"), "#SAFF2000e3,");
    changeAndExpect(QStringLiteral("enter MainForm/TextFreqStop 20"), "#SAFF2000e3,20000e3*");
    changeAndExpect(QStringLiteral("click MainForm/OPTDetector:2"), "#SADT3*");
    changeAndExpect(QStringLiteral("choose MainForm/CBXAttenuator 20"), "#SAAT20*");
    ask(QStringLiteral("choose MainForm/CBXUnitaDiMisura ") + Unit);
    ask(QStringLiteral("choose MainForm/ComboLimit:0 ") + BenchLimit);
    settle();
    if (!isChecked(QStringLiteral("MainForm/ChkLimit:0")))
        ask(QStringLiteral("click MainForm/ChkLimit:0"));
    settle();
    expectTheOperatorsAnalyzer();

    // Row 0's hold time in the cell editor that the Hold Time cell opens.
    openTab(Sweep);
    ask(QStringLiteral("clickcell MainForm/GridScanTab 1 5"));
    ASSERT_TRUE(WaitUntil([this] { return isEnabled(QStringLiteral("ScanTabForm/TBHoldTime")); }));
    ask(QStringLiteral("enter ScanTabForm/TBHoldTime 25"));
    settle();
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 5")), "25");
    exitProgram();

    const RecordBytes panel(readFile(QStringLiteral("Panels/Untitled.EAM")));
    EXPECT_EQ(panel.f64At(eam::FreqStartAn), 2);
    EXPECT_EQ(panel.f64At(eam::FreqStopAn), 20);
    EXPECT_EQ(panel.i16At(eam::DetectorAn), 2);
    EXPECT_EQ(panel.i16At(eam::UnitaMisura), UnitIndex);
    EXPECT_EQ(panel.i16At(eam::Attenuatore), AttenuatorIndex);
    EXPECT_EQ(panel.i16At(eam::LimitOn), 1);
    EXPECT_EQ(panel.textAt(eam::NomeLimit, 60), BenchLimit.leftJustified(60).toLatin1());
    RecordBytes table = BenchScanTable(false);
    table.f32(est::Row(0, est::HoldTimeRiga), 25);
    // The grid's current cell, kept with the table: row 0, and the column after Hold Time, to
    // which the cell editor moves on.
    table.i16(est::RigaGrigliaScanTab, 0);
    table.i16(est::RigheGrigliaScanTab, 6);
    EXPECT_TRUE(SameBytes(table.bytes(), readFile(QStringLiteral("Panels/Bench.EST"))))
        << "Bench.EST";

    startProgram();
    const qsizetype secondStart = commands().size();
    openTab(Analyzer);
    ASSERT_TRUE(waitForCommand("#SAGO*", secondStart));
    for (const auto& [head, sent] :
         {std::pair{"#SAFF", "#SAFF2000e3,20000e3*"}, std::pair{"#SADT", "#SADT3*"},
          std::pair{"#SAAT", "#SAAT20*"}}) {
        const QList<QByteArray> found = WithHead(commandsSince(secondStart), head);
        EXPECT_FALSE(found.isEmpty()) << head;
        for (const QByteArray& command : found)
            EXPECT_EQ(command, sent);
    }
    expectTheOperatorsAnalyzer();

    // The sweep measures row 0 with the operator's hold time.
    openTab(Sweep);
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 5")), "25");
    const qsizetype beforeRun = commands().size();
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    EXPECT_TRUE(waitForCommand("#SSFD", beforeRun)) << ask(QStringLiteral("box")).toStdString();
    const QList<QByteArray> definitions = WithHead(commandsSince(beforeRun), "#SSFD");
    ASSERT_FALSE(definitions.isEmpty());
    EXPECT_EQ(definitions.first(), "#SSFD 150000;5000000;5000;PA;25;6;10;OFF;ON;0*");
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Archivio); }))
        << ask(QStringLiteral("box")).toStdString();
    exitProgram();
}

} // namespace
} // namespace program_tests
