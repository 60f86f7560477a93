// What the restart invariant expects the archive to list: every measure folder with its header
// and results, and no entry without a folder; a folder without results (the archive emptied, a
// sweep stopped before it stored anything) may be listed or not.

#include "program_tests/random_operator/invariants.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace random_operator {
namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("x");
}

class ArchiveListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString sweep = root.filePath(QStringLiteral("Sweep/"));
        touch(sweep + QStringLiteral("Whole/Whole.ZEH"));
        touch(sweep + QStringLiteral("Whole/Whole.RS0"));
        touch(sweep + QStringLiteral("TwoStep/TwoStep.ZEH"));
        touch(sweep + QStringLiteral("TwoStep/Sub_Measure/ENVMEASMT.RS0"));
        // Left without results: a header alone, a stopped sweep's Limits folder alone.
        touch(sweep + QStringLiteral("Untitled/Untitled.ZEH"));
        touch(sweep + QStringLiteral("Short/Limits/CISPR_B.VSL"));
    }
    QTemporaryDir root;
};

TEST_F(ArchiveListingTest, StoredMeasuresAreTheFoldersWithHeaderAndResults) {
    QStringList stored = StoredMeasures(root.path());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("TwoStep"), QStringLiteral("Whole")}));
}

TEST_F(ArchiveListingTest, FoldersWithoutResultsMayBeListedOrNot) {
    struct Case {
        QStringList listed;
        bool fault;
    };
    const Case cases[] = {
        {{QStringLiteral("Whole"), QStringLiteral("TwoStep")}, false},
        {{QStringLiteral("whole"), QStringLiteral("TwoStep"), QStringLiteral("Untitled"),
          QStringLiteral("Short")},
         false},
        {{QStringLiteral("Whole")}, true},                                        // one lost
        {{}, true},                                                               // all lost
        {{QStringLiteral("Whole"), QStringLiteral("TwoStep"), QStringLiteral("Gone")}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingFault(c.listed, root.path()).has_value(), c.fault)
            << c.listed.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace random_operator
