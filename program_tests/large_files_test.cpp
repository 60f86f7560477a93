// A stored measure whose result file was extended far beyond what its header asks (a sparse
// file of gigabytes, as a copy gone wrong or a hostile folder leaves it): the program, started
// under an address-space limit of 3 GB, comes up at once showing the measure and never holds
// more than a small part of the file.

#include "program_tests/bench_records.h"
#include "program_tests/process_memory.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace program_tests {
namespace {

constexpr int Punti = 100;
constexpr int64_t Gib = int64_t(1) << 30;

class LargeFilesTest : public ProgramTest, public ::testing::WithParamInterface<int64_t> {
protected:
    /// One row 1 to 100 MHz by 1 MHz with Peak and Avg, its 100 points as the run leaves them.
    void writeMeasure() const {
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
        for (const auto& [file, bytes] : StoredMeasure(QStringLiteral("Big")))
            writeFile(file, bytes);
    }
};

TEST_P(LargeFilesTest, AResultFileOfGigabytesStartsAtOnceShowingItsMeasureInLittleMemory) {
    writeMeasure();
    // Gigabytes on paper, nothing on disk.
    QFile results(path(QStringLiteral("Sweep/Big/Big.RS0")));
    ASSERT_TRUE(results.resize(GetParam()));
    ASSERT_EQ(results.size(), GetParam());

    QElapsedTimer start;
    start.start();
    {
        // Only the program takes the limit with it: the test's own goes back at once.
        const AddressSpaceLimit limit(3 * Gib);
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }
    const qint64 elapsedMs = start.elapsed();

    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Big");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridArchiveScanTab 1 2")).toDouble(),
              double(Punti));
    EXPECT_TRUE(ask(QStringLiteral("box")).isEmpty());
    // A start of a few seconds at most: reading the whole file took 16 s for 2 GiB.
    EXPECT_LT(elapsedMs, 10000);
    const std::optional<int> pid = ProgramPid(folder.path());
    ASSERT_TRUE(pid);
    const std::optional<int64_t> peak = PeakResidentBytes(*pid);
    ASSERT_TRUE(peak);
    EXPECT_LT(*peak, Gib / 2) << "the program held " << *peak / (1 << 20) << " MiB";
    exitProgram();
    // The file itself is left as it was.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Sweep/Big/Big.RS0"))).size(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeFilesTest, ::testing::Values(2 * Gib, 4 * Gib),
                         [](const auto& info) { return std::to_string(info.param / Gib) + "GiB"; });

} // namespace
} // namespace program_tests
