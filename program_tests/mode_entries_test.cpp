// The Analyzer, Manual and Sweep entries take their settings from the working panel and the
// scan table the program finds in its folder: the receiver gets the panel's values, the
// windows show them, and the files keep them.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

class ModeEntriesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        startReceiver();
        startProgram();
    }

    RecordBytes panel() const {
        return RecordBytes(readFile(QStringLiteral("Panels/Untitled.EAM")));
    }

    /// Every command with `head` is `expected`, and there is at least one.
    void expectOnly(const QByteArray& head, const QByteArray& expected, qsizetype from = 0) {
        const QList<QByteArray> sent = WithHead(commandsSince(from), head);
        EXPECT_FALSE(sent.isEmpty()) << "no " << head.toStdString() << " among "
                                     << commandsSince(from).join(' ').toStdString();
        for (const QByteArray& command : sent)
            EXPECT_EQ(command, expected);
    }
};

TEST_F(ModeEntriesTest, TheAnalyzerEntrySendsThePanelsRangeDetectorAndAttenuation) {
    openTab(Analyzer);
    ASSERT_TRUE(waitForCommand("#SAGO*")) << "no sweep was asked for";
    // #SAFF start and stop in kHz; the detector code is the option's index + 1; attenuator entry
    // 3 of the 5 dB list AUTO, 0, 5, 10 is 10 dB.
    expectOnly("#SAFF", "#SAFF1500e3,25000e3*");
    expectOnly("#SADT", "#SADT3*");
    expectOnly("#SAAT", "#SAAT10*");
    EXPECT_EQ(text(QStringLiteral("MainForm/TextFreqStart")), "1.5");
    EXPECT_EQ(text(QStringLiteral("MainForm/TextFreqStop")), "25");
    EXPECT_TRUE(isChecked(QStringLiteral("MainForm/OPTDetector:2")));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXUnitaDiMisura")), "dB\u00B5A");
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXAttenuator")), "10");
    openTab(Archivio);
    exitProgram();

    const RecordBytes p = panel();
    EXPECT_EQ(p.f64At(eam::FreqStartAn), 1.5);
    EXPECT_EQ(p.f64At(eam::FreqStopAn), 25);
    EXPECT_EQ(p.i16At(eam::DetectorAn), 2);
    EXPECT_EQ(p.i16At(eam::UnitaMisura), 2);
    EXPECT_EQ(p.i16At(eam::Attenuatore), 3);
    EXPECT_EQ(p.i16At(eam::Dinamica), 5);
}

TEST_F(ModeEntriesTest, TheManualEntrySendsThePanelsFrequencyOnce) {
    openTab(Manual);
    ASSERT_TRUE(waitForCommand("#SMAF"));
    // Readings running: any second frequency would have gone out by now.
    ASSERT_TRUE(WaitUntil([this] { return WithHead(commands(), "#?DET").size() >= 5; }))
        << commands().join(' ').toStdString();
    // 15.1234567 MHz in kHz, to 9 decimals.
    EXPECT_EQ(WithHead(commands(), "#SMAF"), QList<QByteArray>{"#SMAF15123.4567e3*"});
    openTab(Archivio);
    exitProgram();
    EXPECT_EQ(panel().f64At(eam::FreqMa), 15.1234567);
}

TEST_F(ModeEntriesTest, TheSweepEntryShowsTheScanTablesHoldTimes) {
    openTab(Sweep);
    // Column 5 of the grid is the hold time, ms; line 1 shows row 0.
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 0 5")), "Hold Time");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 5")), "10");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 2 5")), "100");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 1")), "0.15");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 3")), "5 kHz");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 4")), "PA");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 2 2")), "30");
    openTab(Archivio);
    exitProgram();
    const RecordBytes table(readFile(QStringLiteral("Panels/Bench.EST")));
    EXPECT_EQ(table.f32At(est::Row(0, est::HoldTimeRiga)), 10.0f);
    EXPECT_EQ(table.f32At(est::Row(1, est::HoldTimeRiga)), 100.0f);
}

} // namespace
} // namespace program_tests
