// Showing stored measures in the built program writes nothing into them: a measure whose
// settings name a factor that the program's Factors folder lacks is shown at the start, picked,
// shown after another one's deletion and after a Redo, and its folder keeps just the files it
// was given.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/stored_measures.h"

namespace program_tests {
namespace {

class ArchiveViewWritesNothingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        OneRowMeasure alpha;
        alpha.name = QStringLiteral("alpha");
        alpha.factor = QStringLiteral("ANT1");
        OneRowMeasure beta;
        beta.name = QStringLiteral("beta");
        beta.factor = QStringLiteral("ANT1");
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), alpha));
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), beta));
        startReceiver();
        startProgram();
    }

    QStringList listing(const QString& measure) const {
        return FolderListing(path(QStringLiteral("Sweep/") + measure));
    }
};

TEST_F(ArchiveViewWritesNothingTest, AMeasureShownKeepsItsFolderAsItWas) {
    const QStringList written = {"/alpha.RS0", "/alpha.ZEH"};
    const QStringList writtenBeta = {"/beta.RS0", "/beta.ZEH"};
    // The start shows the first measure of the list.
    EXPECT_EQ(listing(QStringLiteral("alpha")), written);
    EXPECT_EQ(listing(QStringLiteral("beta")), writtenBeta);

    ask(QStringLiteral("choose MainForm/CBXSweepsArchive alpha"));
    settle();
    EXPECT_EQ(listing(QStringLiteral("alpha")), written);
    ask(QStringLiteral("choose MainForm/CBXSweepsArchive beta"));
    settle();
    EXPECT_EQ(listing(QStringLiteral("beta")), writtenBeta);

    // beta deleted: alpha, the one left, is shown.
    ask(QStringLiteral("key MainForm/CBXSweepsArchive Delete"));
    ASSERT_EQ(waitForBox(), "Are you sure you want to delete beta ?");
    answerBox(QStringLiteral("OK"));
    settle();
    ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "alpha");
    EXPECT_EQ(listing(QStringLiteral("alpha")), written);

    // Its Redo, and back in the archive.
    ask(QStringLiteral("click MainForm/CMBRedoSweep"));
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Sweep); }));
    openTab(Archivio);
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "alpha");
    EXPECT_EQ(listing(QStringLiteral("alpha")), written);
    exitProgram();
    EXPECT_EQ(listing(QStringLiteral("alpha")), written);
}

} // namespace
} // namespace program_tests
