// The archive combo of the built program takes measure names typed by the operator: each name
// typed and confirmed with Enter loads that measure, one after another, and a name that differs
// from a measure's only in letter case loads nothing.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measures.h"

namespace program_tests {
namespace {

class ArchiveTypedPickTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        // Three measures told apart by the stop of their one row, which the archive's grid shows.
        const std::pair<const char*, double> misure[] = {{"S1", 10}, {"Z", 20}, {"ZP", 30}};
        for (const auto& [nome, stop] : misure) {
            OneRowMeasure m;
            m.name = QLatin1String(nome);
            m.stopMHz = stop;
            ASSERT_TRUE(WriteStoredMeasure(folder.path(), m));
        }
        startReceiver();
        startProgram();
    }

    /// The operator types `name` into the combo and presses Enter.
    void typeName(const QString& name) {
        ask(QStringLiteral("enter MainForm/CBXSweepsArchive ") + name);
        settle();
    }

    QString shownStop() { return ask(QStringLiteral("cell MainForm/GridArchiveScanTab 1 2")); }
};

TEST_F(ArchiveTypedPickTest, EveryTypedNameLoadsItsMeasure) {
    typeName(QStringLiteral("Z"));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Z");
    EXPECT_EQ(shownStop().toDouble(), 20.0);
    EXPECT_TRUE(isEnabled(QStringLiteral("MainForm/CBXSweepsArchive")));

    typeName(QStringLiteral("ZP"));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "ZP");
    EXPECT_EQ(shownStop().toDouble(), 30.0);

    typeName(QStringLiteral("S1"));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "S1");
    EXPECT_EQ(shownStop().toDouble(), 10.0);

    // The lookup is exact: "z" names no measure, and the one shown stays.
    typeName(QStringLiteral("z"));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "S1");
    EXPECT_EQ(shownStop().toDouble(), 10.0);
    const RecordBytes options(readFile(QStringLiteral("Panels/Untitled.EPN")));
    EXPECT_EQ(QString::fromLatin1(options.textAt(epn::NomeMisura, epn::NomeLength)).trimmed(),
              "S1.EST");
    exitProgram();
}

} // namespace
} // namespace program_tests
