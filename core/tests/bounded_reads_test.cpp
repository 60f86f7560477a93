// How far a stored range's files are read: the records a scan-table row asks for, and a file
// read no further than asked whatever its size.

#include "core/bounded_reads.h"

#include "core/globals.h"
#include "core/measure_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

namespace core {
namespace {

// The expected count is (stop - start) / step rounded to the nearest whole number, plus 2. From 2
// to 43.5 by 7.6 gives 5.46, so 5 + 2 = 7; to 44.0 it gives 5.53, so 6 + 2 = 8. Values that give
// no usable count fall back to `MaxPuntiRange`, while a finite but huge count ends at
// `MaxPuntiRange + 2`.
TEST(RecordRange, IsTheRowsPointsAndTheOneBeyondItsStop) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double start, stop, step;
        int64_t record;
        const char* caso;
    } casi[] = {
        {0.15, 30, 0.005, 5972, "5970 steps: 5971 points, one beyond"},
        {2, 40, 6, 8, "6.33 steps: 7 points to 38 MHz, the one at 44 beyond"},
        {2, 40, 7.6, 7, "exactly 5 steps"},
        {2, 40.3, 7.6, 7, "5.04 steps, the point at 40 is the last"},
        {2, 41.6, 7.6, 7, "5.2 steps"},
        {2, 43.5, 7.6, 7, "5.46 steps"},
        {2, 44.0, 7.6, 8, "5.53 steps, rounded up: one record to spare"},
        {5, 5, 1, 2, "one point"},
        {50, 10, 1, 2, "a stop below the start: the first record ends the row"},
        {1, 100, 0, MaxPuntiRange, "no step"},
        {1, 100, -1, MaxPuntiRange, "a negative step"},
        {1, 100, nan, MaxPuntiRange, "a step that is no number"},
        {nan, 100, 1, MaxPuntiRange, "a start that is no number"},
        {1, inf, 1, MaxPuntiRange, "an endless stop"},
        {1, 1e300, 1e-300, MaxPuntiRange, "a count beyond any number"},
        {1, 1e9, 1e-3, MaxPuntiRange + 2, "more points than a receiver measures"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RecordRange(c.start, c.stop, c.step), c.record) << c.caso;
}

TEST(LeggiInizioFile, ReadsAtMostWhatIsAskedOfAFileOfAnySize) {
    QTemporaryDir cartella;
    const QString path = cartella.filePath(QStringLiteral("M.RS0"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("abcdef"), 6);
    // Sparse: 3 GiB on paper, nothing on disk.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    file.close();

    EXPECT_EQ(LeggiInizioFile(path, 4), QByteArray("abcd"));
    // The two bytes past the text come from the sparse part and read as zeros; the explicit length
    // keeps them in the expected value.
    EXPECT_EQ(LeggiInizioFile(path, 8), QByteArray("abcdef\0\0", 8));
    EXPECT_EQ(LeggiInizioFile(path, 0), QByteArray(""));
    // A negative length counts as 0 and gives an empty array, which differs from the
    // `std::nullopt` of a file that is not there.
    EXPECT_EQ(LeggiInizioFile(path, -5), QByteArray(""));
    ASSERT_TRUE(file.resize(3));
    EXPECT_EQ(LeggiInizioFile(path, 1 << 20), QByteArray("abc")) << "never beyond the file";
    EXPECT_EQ(LeggiInizioFile(cartella.filePath(QStringLiteral("none")), 4), std::nullopt);
}

TEST(MeasureHeader, OfGigabytesIsReadAsFarAsItsRecord) {
    QTemporaryDir cartella;
    g::DirBase = cartella.path() + QLatin1Char('/');
    g::ParStandRec.NomeMisura = QStringLiteral("M.EST");
    const QString path = g::DirBase + QStringLiteral("Sweep/M/M.ZEH");
    g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 1;
    g::ScanTabRec.RigheScanTab[0].FreqStopRiga = 100;
    SalvaHeaderSweep(path);
    // Emptied after the save, so the 100 checked below can come only from the file.
    g::ScanTabRec = {};
    QFile file(path);
    // Sparse: gigabytes on paper, nothing on disk.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    // `ru_maxrss` is the peak memory of the process so far, in kB on Linux. Reading 3 GiB whole
    // would lift it far beyond the 64 MiB allowed below.
    rusage prima{};
    getrusage(RUSAGE_SELF, &prima);
    CaricaHeaderSweep(path);
    EXPECT_EQ(g::ScanTabRec.RigheScanTab[0].FreqStopRiga, 100);
    rusage dopo{};
    getrusage(RUSAGE_SELF, &dopo);
    EXPECT_LT(dopo.ru_maxrss - prima.ru_maxrss, 64 * 1024) << "kB: the file was read whole";
    g::Reset();
}

} // namespace
} // namespace core
