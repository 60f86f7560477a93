// Remove row and Undo on the Sweep tab's scan table as the operator does them: the row comes
// back whole with its editors closed, a later edit of its Start changes nothing else, and the
// next sweep goes out with the row's own detectors and hold time.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

const QString Table = QStringLiteral("CE_150k_30M");
const QString TableFile = QStringLiteral("Panels/CE_150k_30M.EST");

/// 0.15 to 30 MHz by 5 kHz, Peak, QPeak and Avg, 2000 ms, 9 kHz-C, 10 dB, preselector on,
/// the bench's limit line; one row.
RecordBytes ConductedTable() {
    using namespace est;
    RecordBytes t = BenchScanTable(true);
    t.f64(Row(0, FreqStopRiga), 30);
    t.f32(Row(0, HoldTimeRiga), 2000);
    for (int d = 0; d < 6; ++d)
        t.i16(Row(0, DetectorRiga) + 2 * d, d == 0 || d == 1 || d == 3 ? 1 : 0);
    for (int field : {FreqStartRiga, FreqStopRiga, FreqStepRiga})
        t.f64(Row(1, field), 0);
    t.text(NomeTabScan, 60, Table);
    // The cell last selected: row 1's Hold Time, where the grid puts its cursor back.
    t.i16(RigaGrigliaScanTab, 0);
    t.i16(RigheGrigliaScanTab, 5);
    return t;
}

/// The table's bytes without the fields the program keeps up to date itself: the cell last
/// selected, which every edit moves, and, after a run, the step its checks saved and the
/// repetitions it counted.
QByteArray Kept(QByteArray bytes, bool afterRun = false) {
    auto clear = [&](int offset, int length) {
        bytes.replace(offset, length, QByteArray(length, 0));
    };
    clear(est::RigaGrigliaScanTab, 4);
    if (afterRun) {
        clear(est::Row(0, est::StepAutoForzato), 8);
        clear(est::ValoreRunTab, 4);
    }
    return bytes;
}

class ScanTableUndoTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        RecordBytes options = BenchOptions();
        options.text(epn::NomeScanTab, epn::NomeLength, Table + QStringLiteral(".EST"));
        options.text(epn::NomeMisura, epn::NomeLength, Table);
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(false).bytes());
        writeFile(QStringLiteral("Limits/") + BenchLimit + QStringLiteral(".VSL"),
                  BenchLimitLine().bytes());
        writeFile(TableFile, ConductedTable().bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("userport 1")});
        startProgram();
    }
};

TEST_F(ScanTableUndoTest, UndoOfARemovedRowGivesItBackWholeAndTheSweepUsesItsHoldTime) {
    openTab(Sweep);
    const QByteArray loaded = readFile(TableFile);

    ask(QStringLiteral("clickcell MainForm/GridScanTab 1 1 right"));
    settle();
    ASSERT_TRUE(
        WaitUntil([&] { return ask(QStringLiteral("shown FRMTDScanTab/CMBRemove")) == "1"; }));
    EXPECT_EQ(text(QStringLiteral("FRMTDScanTab/CMBRemove")), "Remove row 1");
    ask(QStringLiteral("click FRMTDScanTab/CMBRemove"));
    settle();
    ASSERT_TRUE(WaitUntil([&] { return isEnabled(QStringLiteral("MainForm/CMBUndo")); }));
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 1")), "");

    ask(QStringLiteral("click MainForm/CMBUndo"));
    settle();
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 1")), "0.15");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 5")), "2000");
    EXPECT_EQ(ask(QStringLiteral("shown MainForm/TBCella")), "0");
    EXPECT_EQ(ask(QStringLiteral("shown MainForm/CBXCella")), "0");
    EXPECT_TRUE(SameBytes(loaded, readFile(TableFile)));

    // The operator's click on the Start cell lands on what lies there, the in-cell box when one
    // was left open, else the cell, and Enter commits the Start as it stands: the row keeps
    // every field.
    if (ask(QStringLiteral("shown MainForm/TBCella")) == "0")
        ask(QStringLiteral("clickcell MainForm/GridScanTab 1 1"));
    ask(QStringLiteral("enter MainForm/TBCella "));
    settle();
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 1")), "0.15");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 5")), "2000");
    EXPECT_TRUE(SameBytes(Kept(loaded), Kept(readFile(TableFile))));

    openTab(Archivio);
    EXPECT_TRUE(SameBytes(Kept(loaded), Kept(readFile(TableFile))));
    executeSweep();
    // start;stop;step (Hz);detectors;hold time (ms);IF code;minimum attenuation;preamplifier;
    // preselector;peak-scan hold time.
    EXPECT_EQ(WithHead(commands(), "#SSFD"),
              (QList<QByteArray>{"#SSFD 150000;30000000;5000;PQA;2000;6;10;OFF;ON;0*"}));
    exitProgram();
    EXPECT_TRUE(SameBytes(Kept(loaded, true), Kept(readFile(TableFile), true)));
}

} // namespace
} // namespace program_tests
