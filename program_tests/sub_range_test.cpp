// The sub-range window of the built program: opened from the Tools menu on a stored measure of
// the Sweeps Archive, a band typed into its grid, the table saved as a file of the published
// layout, and Execute measuring the band's peaks against the receiver emulator as a new measure.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

namespace program_tests {
namespace {

/// The sub-range table file: ten items of start and stop (MHz, 8 bytes each), peaks (2 bytes)
/// and margin (dB, 4 bytes).
constexpr int ItemSize = 22;
constexpr int TableSize = 10 * ItemSize;
constexpr int SubRangePoints = 97;

class SubRangeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeStoredMeasure(QStringLiteral("Stored"));
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("userport 1")});
        startProgram();
    }

    /// A stored measure of one row, 1 to 25 MHz by 0.25 MHz, Peak at -60 dB but for two
    /// signals of -40 dB at 8 and 15 MHz.
    void writeStoredMeasure(const QString& name) const {
        RecordBytes table = BenchScanTable(false);
        for (int row = 0; row < 2; ++row)
            for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
                table.f64(est::Row(row, field), 0);
        table.f64(est::Row(0, est::FreqStartRiga), 1);
        table.f64(est::Row(0, est::FreqStopRiga), 25);
        table.f64(est::Row(0, est::FreqStepRiga), 0.25);
        RecordBytes settings = BenchPanel(true);
        settings.i16(eam::SubRangeMisura, 0);
        QByteArray results;
        for (int k = 0; k < SubRangePoints; ++k) {
            RecordBytes point(LevelRecordSize);
            point.i16(0, int16_t(k == 28 || k == 56 ? -4000 : -6000));
            for (int d = 1; d < 6; ++d)
                point.i16(2 * d, NoLevel);
            results += point.bytes();
        }
        writeFile(QStringLiteral("Sweep/") + name + QLatin1Char('/') + name + ".ZEH",
                  table.bytes() + settings.bytes());
        writeFile(QStringLiteral("Sweep/") + name + QLatin1Char('/') + name + ".RS0", results);
    }

    /// Every file below the program folder whose name ends in `suffix`.
    QStringList filesEndingIn(const QString& suffix) const {
        QStringList found;
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(suffix))
                found << file.mid(folder.path().size() + 1);
        }
        return found;
    }

    bool visible(const QString& control) {
        return ask(QStringLiteral("state ") + control).contains(QStringLiteral("visible=1"));
    }
    /// Waits until the control exists and shows.
    bool shows(const QString& control) {
        return WaitUntil([&] { return visible(control); });
    }
};

TEST_F(SubRangeTest, ABandTypedOnAStoredMeasureIsSavedAsATableFile) {
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    ask(QStringLiteral("menu MNUMakeTabSubRange"));
    ASSERT_TRUE(shows(QStringLiteral("FrmGridSR/TBFStart:0"))) << programOutput().toStdString();
    EXPECT_EQ(text(QStringLiteral("FrmGridSR/TBFStart:0")), "");

    ask(QStringLiteral("enter FrmGridSR/TBFStart:0 5"));
    ask(QStringLiteral("enter FrmGridSR/TBFStop:0 20"));
    ask(QStringLiteral("enter FrmGridSR/TBNPicchi:0 2"));
    settle();
    // Margin is open only while the first limit line is on; closed, the item takes 0.
    if (isEnabled(QStringLiteral("FrmGridSR/TBMargin:0"))) {
        ask(QStringLiteral("enter FrmGridSR/TBMargin:0 3"));
        settle();
    }
    const bool margin = isEnabled(QStringLiteral("FrmGridSR/TBMargin:0"));
    // The item is committed: a blank row follows, its start the band's stop.
    ASSERT_TRUE(shows(QStringLiteral("FrmGridSR/TBFStart:1"))) << programOutput().toStdString();
    EXPECT_EQ(text(QStringLiteral("FrmGridSR/TBFStart:1")), "20");
    EXPECT_TRUE(isEnabled(QStringLiteral("FrmGridSR/CMBSaveSRAs")));

    ask(QStringLiteral("click FrmGridSR/CMBSaveSRAs"));
    ASSERT_TRUE(shows(QStringLiteral("FrmLoadSave/TBSave")));
    ask(QStringLiteral("enter FrmLoadSave/TBSave Bands"));
    QStringList saved;
    ASSERT_TRUE(WaitUntil([&] {
        saved = filesEndingIn(QStringLiteral("Bands.FSR"));
        return !saved.isEmpty();
    })) << programOutput().toStdString();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], "Table/Bands.FSR");

    RecordBytes expected(TableSize);
    expected.f64(0, 5);
    expected.f64(8, 20);
    expected.i16(16, 2);
    expected.f32(18, margin ? 3.0f : 0.0f);
    EXPECT_EQ(readFile(saved[0]), expected.bytes());

    // Exit gives the main window back, the measure still on show.
    ask(QStringLiteral("click FrmGridSR/CMBExitSR"));
    settle();
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Archivio); })) << programOutput().toStdString();
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    exitProgram();
}

TEST_F(SubRangeTest, ExecuteMeasuresTheBandsPeaksAsANewMeasure) {
    const QByteArray stored = readFile(QStringLiteral("Sweep/Stored/Stored.RS0"));
    const QByteArray bench = readFile(QStringLiteral("Panels/Bench.EST"));
    ask(QStringLiteral("menu MNUMakeTabSubRange"));
    ASSERT_TRUE(shows(QStringLiteral("FrmGridSR/TBFStart:0"))) << programOutput().toStdString();
    ask(QStringLiteral("enter FrmGridSR/TBFStart:0 5"));
    ask(QStringLiteral("enter FrmGridSR/TBFStop:0 20"));
    ask(QStringLiteral("enter FrmGridSR/TBNPicchi:0 2"));
    settle();
    if (isEnabled(QStringLiteral("FrmGridSR/TBMargin:0")))
        ask(QStringLiteral("enter FrmGridSR/TBMargin:0 3"));
    ASSERT_TRUE(shows(QStringLiteral("FrmGridSR/TBFStart:1")));
    const int passi = text(QStringLiteral("FrmGridSR/TBNumStepFTSR")).toInt();
    const qsizetype before = commands().size();
    ask(QStringLiteral("click FrmGridSR/CMBExecuteSR"));
    // The run's own check of the stored step against the 9 kHz bandwidth asks first.
    const QString box = waitForBox();
    EXPECT_TRUE(box.contains(QStringLiteral("Too big step with this RBW"))) << box.toStdString();
    answerBox(QStringLiteral("Yes"));
    const QString nuova = QStringLiteral("Sweep/Stored_SR/Stored_SR.RS0");
    // The run ends with the temporary copy and the temporary scan table removed (TMP/ keeps the
    // program's private folder); a message on the way ends the wait and is reported.
    QString unexpected;
    const bool finished = WaitUntil(
        [&] {
            unexpected = ask(QStringLiteral("box"));
            return !unexpected.isEmpty() ||
                   (readFile(nuova).size() == SubRangePoints * LevelRecordSize &&
                    !QFileInfo::exists(path(QStringLiteral("TMP/Stored"))) &&
                    !QFileInfo::exists(path(QStringLiteral("Panels/Stored_SR.EST"))));
        },
        30000);
    ASSERT_TRUE(unexpected.isEmpty()) << unexpected.toStdString();
    ASSERT_TRUE(finished) << readFile(nuova).size() << " "
                          << QFileInfo::exists(path(QStringLiteral("TMP/Stored"))) << " "
                          << QFileInfo::exists(path(QStringLiteral("Panels/Stored_SR.EST")))
                          << programOutput().toStdString();
    settle();

    // The table of the band's two peaks, 8 and 15 MHz, measured as a frequency table.
    const RecordBytes vsf(readFile(QStringLiteral("Table/SUB_RANGE.VSF")));
    EXPECT_EQ(vsf.f64At(0), 8.0);
    EXPECT_EQ(vsf.f64At(10), 15.0);
    EXPECT_EQ(vsf.f64At(20), 0.0);
    EXPECT_FALSE(WithHead(commandsSince(before), "#SSFD").isEmpty());
    // The new measure: the stored trace with the no-final mark, the table's frequencies and
    // their neighbours of the window's steps measured.
    const RecordBytes rs(readFile(nuova));
    for (int k = 0; k < SubRangePoints; ++k) {
        const bool misurato = std::abs(k - 28) <= passi || std::abs(k - 56) <= passi;
        if (misurato) {
            EXPECT_NE(rs.i16At(k * LevelRecordSize), NoLevel) << k;
            continue;
        }
        EXPECT_EQ(rs.i16At(k * LevelRecordSize), k == 28 || k == 56 ? -4000 : -6000) << k;
        for (int d = 1; d < 6; ++d)
            EXPECT_EQ(rs.i16At(k * LevelRecordSize + 2 * d), -21999) << k << " " << d;
    }
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Stored/Stored.RS0")), stored);
    // The operator's scan table is the current one again, as it was.
    EXPECT_EQ(readFile(QStringLiteral("Panels/Bench.EST")), bench);

    // The window has closed; the archive shows the new measure.
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Archivio); })) << programOutput().toStdString();
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored_SR");
    exitProgram();
}

} // namespace
} // namespace program_tests
