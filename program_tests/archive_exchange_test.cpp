// The archive exchange as an operator uses it: Tools > Retrieve lists the two sweeps the
// emulator keeps in its memory, OK and the save dialog's name download the first into a new
// measure that the Sweeps Archive then shows beside the one it held; File > Export with "& Clear"
// moves that measure out to another folder, and File > Import with "& Clear" moves it back. The
// stored sweeps are written here from the byte layouts; the files the program leaves are read by
// them alone.

#include "program_tests/bench_records.h"
#include "program_tests/link_fixture.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QFileInfo>

namespace program_tests {
namespace {

constexpr int HeaderSize = est::Size + eam::Size;
const QString SiteName = QStringLiteral("Site A");

// Sweep 1: 150 kHz to 1.15 MHz by 100 kHz, 11 points, Peak and QPeak (word 1 + 8), with levels
// for the first 9 points only.
constexpr float StartHz = 150000;
constexpr float StopHz = 1150000;
constexpr float StepHz = 100000;
constexpr int ExchangePoints = 11;
constexpr int PointsWithData = 9;
constexpr int16_t Word = 1 | 8;

int16_t Level0(int i) {
    return int16_t(-4000 + 25 * i);
}
int16_t Level1(int i) {
    return int16_t(-5000 - 10 * i);
}

/// The 6,512-byte scan table: minimum attenuation 10 dB, hold time 12.5 ms, margin 6 dB,
/// preselector 1, preamplifier 2, no factor name.
QByteArray Fss() {
    RecordBytes r(6512);
    r.i16(16, 10);
    r.i16(18, 1);
    r.i16(40, 6);
    r.f32(400, 0.0125f);
    r.i16(404, 1);
    r.i16(406, 2);
    QByteArray b = r.bytes();
    b[180] = char(0xFF);
    b[181] = char(0xFF);
    return b;
}

/// The FSF data: a 1,024-byte head with the band count, the detector word and the band records
/// from byte 512, then two levels a point.
QByteArray Fsf(int bands, int16_t word, int pointsWithData) {
    RecordBytes head(1024);
    head.i16(8, int16_t(bands));
    head.i16(10, word);
    QByteArray levels;
    int32_t position = 512;
    for (int k = 0; k < bands; ++k) {
        const float start = StartHz + float(k) * 2e6f;
        const int record = 512 + 32 * k;
        head.f32(record, start);
        head.f32(record + 4, start + (StopHz - StartHz));
        head.f32(record + 8, StepHz);
        head.i32(record + 12, position);
        head.i32(record + 16, 2 * pointsWithData);
        head.i16(record + 20, word);
        for (int i = 0; i < pointsWithData; ++i) {
            RecordBytes point(4);
            point.i16(0, Level0(i));
            point.i16(2, Level1(i));
            levels += point.bytes();
        }
        position += 2 * pointsWithData;
    }
    return head.bytes() + levels;
}

/// The result file sweep 1 gives: Peak in slot 0, QPeak (bit 8) in slot 1, -20000 elsewhere and
/// past the data.
QByteArray ExpectedResults() {
    QByteArray file;
    for (int i = 0; i < ExchangePoints; ++i) {
        RecordBytes point(LevelRecordSize);
        for (int slot = 0; slot < 6; ++slot)
            point.i16(2 * slot, NoLevel);
        if (i < PointsWithData) {
            point.i16(0, Level0(i));
            point.i16(2, Level1(i));
        }
        file += point.bytes();
    }
    return file;
}

class ArchiveExchangeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("given/1.fss"), Fss());
        writeFile(QStringLiteral("given/1.fsf"), Fsf(1, Word, PointsWithData));
        writeFile(QStringLiteral("given/2.fsf"), Fsf(2, 1, ExchangePoints));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Out"))));
        // A measure already in the archive, one row 1 to 100 MHz by 1 MHz: the archive's menus
        // are those of a shown measure, Export among them.
        const RecordBytes table = OneRowTable();
        writeFile(QStringLiteral("Sweep/Stored/Stored.ZEH"),
                  table.bytes() + BenchPanel(true).bytes());
        writeFile(QStringLiteral("Sweep/Stored/Stored.RS0"),
                  QByteArray(100 * LevelRecordSize, '\0'));
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("stored vr41 ") + path(QStringLiteral("given/1.fss")) + " " +
                           path(QStringLiteral("given/1.fsf")),
                       QStringLiteral("stored vr41 ") + path(QStringLiteral("given/1.fss")) + " " +
                           path(QStringLiteral("given/2.fsf"))});
        startProgram();
    }

    QString lines(const QString& list) { return ask(QStringLiteral("lines ") + list); }
    bool visible(const QString& control) {
        return programRunning() && ask(QStringLiteral("shown ") + control) == QLatin1String("1");
    }
    /// The window's Exit, and the wait until it is gone.
    void exitWindow(const QString& window) {
        ask(QStringLiteral("click ") + window + QStringLiteral("/CMBExit"));
        ASSERT_TRUE(WaitUntil([&] { return !visible(window + QStringLiteral("/CMBExit")); }));
        settle();
    }
    QString measureFile(const QString& where, const QString& extension) const {
        return where + QLatin1Char('/') + SiteName + QLatin1Char('/') + SiteName + extension;
    }
};

TEST_F(ArchiveExchangeTest, RetrieveDownloadsAStoredSweepThatExportAndImportMoveOutAndBack) {
    const qsizetype before = commands().size();
    ask(QStringLiteral("menu MNURetrieve"));
    QString listed;
    ASSERT_TRUE(WaitUntil([&] {
        listed = visible(QStringLiteral("FrmLoadswpRemote/ListSwpFile"))
                     ? lines(QStringLiteral("FrmLoadswpRemote/ListSwpFile"))
                     : QString();
        return listed.count(QLatin1Char('\n')) == 1;
    })) << listed.toStdString()
        << programOutput().toStdString();
    EXPECT_EQ(listed, "# 1\tBand A ,Peak ,QPeak\n# 2\tBand A + Band B ,Peak");

    ask(QStringLiteral("row FrmLoadswpRemote/ListSwpFile 0"));
    ask(QStringLiteral("click FrmLoadswpRemote/CmdOK"));
    ASSERT_TRUE(WaitUntil([this] { return visible(QStringLiteral("FrmLoadSave/TBSave")); }))
        << programOutput().toStdString();
    EXPECT_EQ(text(QStringLiteral("FrmLoadSave")), "Save VR41 Sweep Files");
    EXPECT_EQ(text(QStringLiteral("FrmLoadSave/TBSave")), "Auto_01");
    ask(QStringLiteral("enter FrmLoadSave/TBSave ") + SiteName);
    ASSERT_TRUE(WaitUntil([this] {
        return !visible(QStringLiteral("FrmLoadswpRemote/ListSwpFile")) &&
               text(QStringLiteral("CBXSweepsArchive")) == SiteName;
    })) << programOutput().toStdString();

    // The wire: the list, then the scan table and the data of sweep 1, in that order.
    const QList<QByteArray> sent = commandsSince(before);
    QList<QByteArray> stored;
    for (const QByteArray& c : sent)
        if (c == "#?FSA*" || c.startsWith("#?FSS") || c.startsWith("#?FSF"))
            stored << c;
    EXPECT_EQ(stored, (QList<QByteArray>{"#?FSA*", "#?FSS 1*", "#?FSF 1*"}));

    // The measure: its header with one row from the band and the scan table's fields, and its
    // result file.
    const QString sweep = path(QStringLiteral("Sweep"));
    const QByteArray header =
        readFile(QStringLiteral("Sweep/") + SiteName + "/" + SiteName + ".ZEH");
    ASSERT_EQ(header.size(), HeaderSize);
    const RecordBytes h(header);
    EXPECT_DOUBLE_EQ(h.f64At(est::Row(0, est::FreqStartRiga)), 0.15);
    EXPECT_DOUBLE_EQ(h.f64At(est::Row(0, est::FreqStopRiga)), 1.15);
    EXPECT_EQ(h.i16At(est::Row(0, est::MinAttRiga)), 1);
    EXPECT_FLOAT_EQ(h.f32At(est::Row(0, est::HoldTimeRiga)), 12.5f);
    EXPECT_EQ(h.i16At(est::Row(0, est::DetectorRiga)), 1);
    EXPECT_EQ(h.i16At(est::Row(0, est::DetectorRiga) + 2), 1);
    EXPECT_EQ(h.i16At(est::Row(0, est::PreampRiga)), 2);
    EXPECT_EQ(h.i16At(est::Row(1, est::DetectorRiga)), 0);
    const QByteArray results = ExpectedResults();
    EXPECT_EQ(readFile(QStringLiteral("Sweep/") + SiteName + "/" + SiteName + ".RS0"), results);
    EXPECT_TRUE(QDir(path(QString())).entryList({QStringLiteral("tmp*")}, QDir::Files).isEmpty());

    // File > Export with "& Clear": the measure leaves the archive for Out/.
    writeFile(
        QStringLiteral("Panels/Untitled.PTH"),
        (path(QStringLiteral("Out")) + "/").leftJustified(30000, QLatin1Char(' ')).toLatin1());
    ask(QStringLiteral("menu MNUImportExport:1"));
    ASSERT_TRUE(WaitUntil([this] { return visible(QStringLiteral("FrmImportExport/CMBExport")); }));
    EXPECT_EQ(lines(QStringLiteral("FrmImportExport/LstMeasure")), SiteName + "\nStored");
    // The bench's panel keeps "& Clear" ticked; the operator ticks it when it is not.
    if (!isChecked(QStringLiteral("FrmImportExport/CHKClear")))
        ask(QStringLiteral("click FrmImportExport/CHKClear"));
    ask(QStringLiteral("click FrmImportExport/CMBExport"));
    ASSERT_TRUE(WaitUntil([&] { return !QFileInfo::exists(sweep + "/" + SiteName); }))
        << programOutput().toStdString();
    ASSERT_NO_FATAL_FAILURE(exitWindow(QStringLiteral("FrmImportExport")));
    EXPECT_EQ(readFile(QStringLiteral("Out/") + SiteName + "/" + SiteName + ".RS0"), results);
    EXPECT_EQ(readFile(QStringLiteral("Out/") + SiteName + "/" + SiteName + ".ZEH"), header);
    // The measure before it in the archive list is the current one now.
    EXPECT_TRUE(WaitUntil([this] { return lines(QStringLiteral("CBXSweepsArchive")) == "Stored"; }))
        << lines(QStringLiteral("CBXSweepsArchive")).toStdString();
    EXPECT_EQ(text(QStringLiteral("CBXSweepsArchive")), "Stored");

    // File > Import with "& Clear" from the remembered folder: it comes back, Out/ is empty.
    ask(QStringLiteral("menu MNUImportExport:0"));
    ASSERT_TRUE(WaitUntil([this] {
        return visible(QStringLiteral("FrmImportExport/CMBImport")) &&
               lines(QStringLiteral("FrmImportExport/Dir1")) == SiteName;
    })) << lines(QStringLiteral("FrmImportExport/Dir1")).toStdString();
    EXPECT_TRUE(isChecked(QStringLiteral("FrmImportExport/CHKClear")));
    ask(QStringLiteral("row FrmImportExport/Dir1 0"));
    ask(QStringLiteral("click FrmImportExport/CMBImport"));
    ASSERT_TRUE(WaitUntil([&] { return !QFileInfo::exists(path("Out/") + SiteName); }))
        << programOutput().toStdString();
    ASSERT_NO_FATAL_FAILURE(exitWindow(QStringLiteral("FrmImportExport")));
    EXPECT_EQ(readFile(QStringLiteral("Sweep/") + SiteName + "/" + SiteName + ".RS0"), results);
    EXPECT_EQ(readFile(QStringLiteral("Sweep/") + SiteName + "/" + SiteName + ".ZEH"), header);
    EXPECT_TRUE(WaitUntil(
        [this] { return lines(QStringLiteral("CBXSweepsArchive")) == SiteName + "\nStored"; }));
    exitProgram();
}

} // namespace
} // namespace program_tests
