// Starts that change nothing keep every byte of the working panel, the options file and the
// scan table, whatever values they hold (but the current measure, which names none while the
// archive is empty).

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

class RecordsKeptTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
    }

    void expectUnchanged(const char* when) {
        // Sweep/ holds no measure: the archive's entry makes the untitled measure current.
        RecordBytes options = BenchOptions();
        options.text(epn::NomeMisura, epn::NomeLength, QStringLiteral("Untitled.EST"));
        const struct {
            QString file;
            QByteArray bytes;
        } records[] = {{QStringLiteral("Panels/Untitled.EPN"), options.bytes()},
                       {QStringLiteral("Panels/Untitled.EAM"), BenchPanel().bytes()},
                       {QStringLiteral("Panels/Bench.EST"), BenchScanTable().bytes()}};
        for (const auto& record : records) {
            EXPECT_TRUE(SameBytes(record.bytes, readFile(record.file)))
                << record.file.toStdString() << " " << when;
        }
    }
};

TEST_F(RecordsKeptTest, TwoStartsThroughTheSweepTabKeepEveryByte) {
    for (const char* when : {"after the first start", "after the second start"}) {
        startProgram();
        // The Sweep tab loads the panel and the scan table and saves the table as it leaves.
        openTab(Sweep);
        openTab(Archivio);
        exitProgram();
        expectUnchanged(when);
    }
}

} // namespace
} // namespace program_tests
