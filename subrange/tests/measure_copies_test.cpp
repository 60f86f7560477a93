// The temporary copy of a measure, its removal, the copy under a new name, and the completion
// of a final measure's result files.

#include "core/globals.h"
#include "subrange/run/measure_copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace subrange {
namespace {

using Rec = std::array<int16_t, 6>;

// Builds a result file's content: six little-endian 16-bit levels per record. Level 2 of record 1,
// for example, lies at byte 1 * 12 + 2 * 2 = 16.
QByteArray Bytes(const std::vector<Rec>& recs) {
    QByteArray b(qsizetype(recs.size()) * 12, '\0');
    for (size_t i = 0; i < recs.size(); ++i)
        for (size_t d = 0; d < 6; ++d)
            qToLittleEndian(recs[i][d], b.data() + i * 12 + d * 2);
    return b;
}

// Creates missing folders, so a test can name any path. The file is closed on return, before the
// tested code reads it. A failed open ends only this helper, not the calling test.
void Scrivi(const QString& path, const QByteArray& b) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// A missing file reads as empty, so tests that need a file's absence ask for its existence
// instead.
QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A level still open in the target, to be completed.
constexpr int16_t A = -20000;
// The level an open detector other than the first ends with.
constexpr int16_t E = -21999;

TEST(MeasureCopies, RecordsAreCompletedFromTheCopy) {
    const QByteArray copia =
        Bytes({{100, 1, 2, 3, 4, 5}, {200, 1, 2, 3, 4, 5}, {300, 0, 0, 0, 0, 0}});
    // Record 0 has an open first level and takes 100 from the copy, keeping its 7. Record 1 keeps
    // its own 250 instead of the copy's 200. Record 2 is absent and is added with 300 and five E
    // levels.
    const QByteArray target = Bytes({{A, A, 7, A, A, A}, {250, 8, A, 9, A, A}});
    EXPECT_EQ(CompletaRecordSR(copia, target),
              Bytes({{100, E, 7, E, E, E}, {250, 8, E, 9, E, E}, {300, E, E, E, E, E}}));
    // Target records beyond the copy stay as they are.
    const QByteArray lungo = Bytes({{A, A, A, A, A, A}, {A, A, A, A, A, A}, {A, A, A, A, A, A}});
    EXPECT_EQ(CompletaRecordSR(Bytes({{5, 0, 0, 0, 0, 0}}), lungo),
              Bytes({{5, E, E, E, E, E}, {A, A, A, A, A, A}, {A, A, A, A, A, A}}));
}

class MeasureFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Paths are formed by appending to the base, so it needs the closing slash.
        core::g::DirBase = dir.path() + QLatin1Char('/');
        core::g::ScanTabRec = {};
        // Rows 0 and 2 are used and row 1 is not, so the walk over the rows must pass a gap to
        // reach row 2.
        core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30;
        core::g::ScanTabRec.RigheScanTab[2].FreqStartRiga = 300;
    }
    QString base(const QString& p) const { return core::g::DirBase + p; }
    QTemporaryDir dir;
};

TEST_F(MeasureFolders, TheTemporaryCopyHoldsTheOwnFilesAndGoesAgain) {
    Scrivi(base("Sweep/M1/M1.ZEH"), "h");
    Scrivi(base("Sweep/M1/M1.RS0"), "r");
    Scrivi(base("Sweep/M1/M1.TM0"), "t");
    Scrivi(base("Sweep/M1/notes.txt"), "n");
    Scrivi(base("Sweep/M1/Sub_Measure/L1.RS0"), "s");
    // The current measure's name carries its extension here, while its folder is plain M1.
    core::g::ParStandRec.NomeMisura = QStringLiteral("M1.ZEH");
    CreaCopiaTMPPerSR();
    EXPECT_EQ(Leggi(base("TMP/M1/M1.RS0")), "r");
    EXPECT_TRUE(QFileInfo::exists(base("TMP/M1/M1.ZEH")));
    EXPECT_FALSE(QFileInfo::exists(base("TMP/M1/notes.txt")));
    EXPECT_EQ(Leggi(base("TMP/M1/Sub_Measure/L1.RS0")), "s");
    CancellaCopiaTMPPerSR(QStringLiteral("M1/"));
    // TMP/ held nothing else, so it goes with the copy; the original measure must stay.
    EXPECT_FALSE(QFileInfo::exists(base("TMP")));
    EXPECT_TRUE(QFileInfo::exists(base("Sweep/M1/M1.RS0")));
}

TEST_F(MeasureFolders, RemovalStaysInsideItsFolderAndFollowsNoLink) {
    Scrivi(base("Sweep/M1/M1.RS0"), "keep");
    Scrivi(base("Other/X.RS0"), "keep");
    // With TMP/ present, a path through "TMP/.." really resolves, so the two calls below would
    // reach the archive if such names were accepted.
    ASSERT_TRUE(QDir().mkpath(base("TMP")));
    CancellaCopiaTMPPerSR(QStringLiteral("../Sweep/M1/"));
    CancellaCopiaTMPPerSR(QStringLiteral(".."));
    EXPECT_TRUE(QFileInfo::exists(base("Sweep/M1/M1.RS0")));
    // The calls above may have removed the empty TMP/, and the links need it.
    QDir().mkpath(base("TMP"));
    // Two ways out of TMP/: the measure's folder is itself a link, or its Sub_Measure is. Both
    // lead to X.RS0, whose extension would have it deleted if a link were followed.
    ASSERT_TRUE(QFile::link(base("Other"), base("TMP/L")));
    ASSERT_TRUE(QDir().mkpath(base("TMP/M2")));
    ASSERT_TRUE(QFile::link(base("Other"), base("TMP/M2/Sub_Measure")));
    CancellaCopiaTMPPerSR(QStringLiteral("L/"));
    CancellaCopiaTMPPerSR(QStringLiteral("M2/"));
    EXPECT_TRUE(QFileInfo::exists(base("Other/X.RS0")));
}

TEST_F(MeasureFolders, AMeasureIsCopiedUnderANewName) {
    Scrivi(base("Sweep/M1/M1.ZEH"), "h");
    Scrivi(base("Sweep/M1/M1.RS0"), "r");
    Scrivi(base("Sweep/M1/pic.bmp"), "p");
    Scrivi(base("Sweep/M1/Limits/L.VSL"), "l");
    EXPECT_TRUE(CopiaMisuraFTDaFast(QStringLiteral("M1"), QStringLiteral("M1_SR")));
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/M1_SR.RS0")), "r");
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/M1_SR.ZEH")), "h");
    // Not one of the measure's own files, so it is copied under its old name.
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/pic.bmp")), "p");
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/Limits/L.VSL")), "l");
    // The source has no Factors folder, and none is made for the copy.
    EXPECT_FALSE(QFileInfo::exists(base("Sweep/M1_SR/Factors")));
    EXPECT_EQ(core::g::ParStandRec.NomeMisura, "M1_SR");
    // From Sweep/ this name would lead to X beside it, so the copy is refused and nothing is
    // written there.
    EXPECT_FALSE(CopiaMisuraFTDaFast(QStringLiteral("M1"), QStringLiteral("../X")));
    EXPECT_FALSE(QFileInfo::exists(base("X")));
}

TEST_F(MeasureFolders, ACopyUnderTheNameOfALinkWritesInsideTheArchive) {
    Scrivi(base("Sweep/M1/M1.ZEH"), "h");
    Scrivi(base("Sweep/M1/M1.RS0"), "r");
    Scrivi(base("Sweep/M1/Limits/L.VSL"), "l");
    // Named exactly like a file the copy will write, so a copy made through the link would
    // overwrite it.
    Scrivi(base("Other/M1_SR.RS0"), "the operator's");
    ASSERT_TRUE(QFile::link(base("Other"), base("Sweep/M1_SR")));
    EXPECT_TRUE(CopiaMisuraFTDaFast(QStringLiteral("M1"), QStringLiteral("M1_SR")));
    // The link has been replaced by a real folder, and the copy lies in that.
    EXPECT_FALSE(QFileInfo(base("Sweep/M1_SR")).isSymLink());
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/M1_SR.RS0")), "r");
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/Limits/L.VSL")), "l");
    // Neither the header nor a Limits folder has appeared where the link led.
    EXPECT_EQ(QDir(base("Other")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"M1_SR.RS0"});
    EXPECT_EQ(Leggi(base("Other/M1_SR.RS0")), "the operator's");
}

TEST_F(MeasureFolders, TheNewMeasuresFilesAreCompletedFromTheCopy) {
    Scrivi(base("TMP/M1/M1.RS0"), Bytes({{100, 1, 1, 1, 1, 1}, {200, 1, 1, 1, 1, 1}}));
    Scrivi(base("TMP/M1/M1.RS2"), Bytes({{300, 1, 1, 1, 1, 1}}));
    Scrivi(base("TMP/M1/Sub_Measure/L1.RS0"), Bytes({{400, 1, 1, 1, 1, 1}}));
    // One record with a measured level 5 against two in the copy, so both completing and adding
    // records are exercised.
    Scrivi(base("Sweep/M1_SR/M1_SR.RS0"), Bytes({{A, 5, A, A, A, A}}));
    Scrivi(base("Sweep/M1_SR/Sub_Measure/L1.RS0"), Bytes({}));
    core::g::ParStandRec.NomeMisura = QStringLiteral("M1_SR.ZEH");
    // Entry 0 stands for the measure's own files whatever its text; "L1" names the files in
    // Sub_Measure.
    CopiaPiccoInSubRange(QStringLiteral("M1.ZEH"),
                         {QStringLiteral("Envelope"), QStringLiteral("L1")});
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/M1_SR.RS0")),
              Bytes({{100, 5, E, E, E, E}, {200, E, E, E, E, E}}));
    EXPECT_EQ(Leggi(base("Sweep/M1_SR/Sub_Measure/L1.RS0")), Bytes({{400, E, E, E, E, E}}));
    // A target that is missing is skipped.
    EXPECT_FALSE(QFileInfo::exists(base("Sweep/M1_SR/M1_SR.RS2")));
}

} // namespace
} // namespace subrange
