// What a kill in the middle of a measure's move left in Sweep/, taken up at the next start:
// nothing of a measure is lost, and no folder of passage stays behind.

#include "core/folder_lock.h"
#include "core/globals.h"
#include "core/measure_passage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace core {
namespace {

using Files = QMap<QString, QByteArray>;

/// Every file below `folder`, hidden ones too, by path relative to it; links not followed.
Files FilesBelow(const QString& folder) {
    Files files;
    // Hidden is needed because the folders of passage and files such as .keep start with a dot;
    // without it they would be passed over and the comparisons would miss them.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened gets a text of its own, so it does not pass for an empty
        // one.
        files.insert(QDir(folder).relativeFilePath(path),
                     f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

// Writes each file under `folder`, which must end in a slash as the key is simply appended. Stops
// with false at the first failure, so callers assert the result before relying on what was
// planted.
bool Plant(const QString& folder, const Files& files) {
    for (auto f = files.begin(); f != files.end(); ++f) {
        const QString path = folder + f.key();
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(f.value()) != f.value().size())
            return false;
    }
    return true;
}

class MeasurePassageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g::DirBase = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(sweep()));
    }
    // The temporary folder goes away with the fixture, so the global must not keep pointing at it.
    void TearDown() override { g::DirBase.clear(); }
    QString sweep() const { return dir.path() + QStringLiteral("/Sweep/"); }

    QTemporaryDir dir;
};

TEST_F(MeasurePassageTest, EachMomentOfACutMoveIsTakenUpWithNothingLost) {
    // Files a replaced measure holds besides its own. They must reach the new measure, while the
    // old Bench.ZEH and Limits/L.VSL are dropped. Limits/ holds both kinds, so the choice falls on
    // single files, not on whole folders.
    const Files kept = {
        {"Notes/n.txt", "the operator's notes"}, {".keep", "hidden"}, {"Limits/.own", "own"}};
    // Each case gives the files found in Sweep/ and those expected afterwards. A copy cut short is
    // dropped, but one with .spectrane-replaced inside is whole and takes its place. The hyphen in
    // my-Bench matters: .spectrane-my-Bench-k2 must lead to my-Bench, not to my.
    const struct {
        const char* moment;
        Files left;
        Files after;
    } cases[] = {
        {"a copy cut short, nothing in its place (the source still holds it)",
         {{".spectrane-Bench-k1/Bench.RS0", "part"}},
         {}},
        {"a copy cut short beside the measure it was to replace",
         {{"Bench/Bench.ZEH", "old"}, {".spectrane-Bench-k1/Bench.RS0", "part"}},
         {{"Bench/Bench.ZEH", "old"}}},
        {"the replaced measure, exchanged with the copy now in place",
         {{"Bench/Bench.ZEH", "new"},
          {".spectrane-Bench-k1/Bench.ZEH", "old"},
          {".spectrane-Bench-k1/Limits/L.VSL", "old"},
          {".spectrane-Bench-k1/Notes/n.txt", kept["Notes/n.txt"]},
          {".spectrane-Bench-k1/.keep", kept[".keep"]},
          {".spectrane-Bench-k1/Limits/.own", kept["Limits/.own"]}},
         {{"Bench/Bench.ZEH", "new"},
          {"Bench/Notes/n.txt", kept["Notes/n.txt"]},
          {"Bench/.keep", kept[".keep"]},
          {"Bench/Limits/.own", kept["Limits/.own"]}}},
        {"the replaced measure stepped into the whole copy, nothing yet in its place",
         {{".spectrane-my-Bench-k2/my-Bench.ZEH", "new"},
          {".spectrane-my-Bench-k2/my-Bench.RS0", "new results"},
          {".spectrane-my-Bench-k2/.spectrane-replaced/my-Bench.ZEH", "old"},
          {".spectrane-my-Bench-k2/.spectrane-replaced/Notes/n.txt", kept["Notes/n.txt"]}},
         {{"my-Bench/my-Bench.ZEH", "new"},
          {"my-Bench/my-Bench.RS0", "new results"},
          {"my-Bench/Notes/n.txt", kept["Notes/n.txt"]}}},
        {"the copy in place, its replaced measure not yet finished",
         {{"Bench/Bench.ZEH", "new"},
          {"Bench/.spectrane-replaced/Bench.ZEH", "old"},
          {"Bench/.spectrane-replaced/Notes/n.txt", kept["Notes/n.txt"]}},
         {{"Bench/Bench.ZEH", "new"}, {"Bench/Notes/n.txt", kept["Notes/n.txt"]}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // The fixture is set up once for all cases, so Sweep/ is emptied here to keep one case's
        // files out of the next.
        ASSERT_TRUE(QDir(sweep()).removeRecursively() && QDir().mkpath(sweep()));
        // A measure with no part in any move, expected unchanged after every case.
        Files other = {{"Other/Other.ZEH", "untouched"}};
        ASSERT_TRUE(Plant(sweep(), c.left) && Plant(sweep(), other));
        RiprendiSpostamentiInterrotti();
        Files expected = c.after;
        expected.insert(other);
        // Compares paths and contents together, so a lost file, a wrong version and a leftover all
        // fail.
        EXPECT_EQ(FilesBelow(sweep()), expected);
    }
}

// The link has the name of a folder of passage but leads outside Sweep/. Following it would move
// or delete files that belong elsewhere, so both the link and its target must stay.
TEST_F(MeasurePassageTest, ALinkNamedAsAFolderOfPassageIsLeftWithWhatItLeadsTo) {
    QTemporaryDir outside;
    ASSERT_TRUE(Plant(outside.path() + QLatin1Char('/'), {{"Bench.ZEH", "outside"}}));
    ASSERT_TRUE(QFile::link(outside.path(), sweep() + QStringLiteral(".spectrane-Bench-k1")));
    RiprendiSpostamentiInterrotti();
    EXPECT_TRUE(QFileInfo(sweep() + QStringLiteral(".spectrane-Bench-k1")).isSymLink());
    EXPECT_EQ(FilesBelow(outside.path()), (Files{{"Bench.ZEH", "outside"}}));
    // Nor may the link's target be put in place as the measure Bench.
    EXPECT_FALSE(QFileInfo::exists(sweep() + QStringLiteral("Bench")));
}

TEST_F(MeasurePassageTest, AMoveThatAnotherCopyRunsNowIsLeftAlone) {
    // Its copy being built, and a replaced measure beside the copy it has just put in place.
    const Files left = {{".spectrane-Bench-k1/Bench.RS0", "part"},
                        {"Site/Site.ZEH", "new"},
                        {".spectrane-Site-k2/Site.ZEH", "old"},
                        {".spectrane-Site-k2/Notes/n.txt", "notes"}};
    ASSERT_TRUE(Plant(sweep(), left));
    // Held by a named variable up to the end of the test; a temporary would let go before the call
    // below.
    const CartellaTenuta copia(sweep() + QStringLiteral(".spectrane-Bench-k1"));
    // For the second move the folder held is the measure in place, Site, and that must protect
    // .spectrane-Site-k2 beside it as well.
    const CartellaTenuta messa(sweep() + QStringLiteral("Site"));
    // Without both folders held, the comparison below would say nothing about a running move.
    ASSERT_TRUE(copia.tenuta() && messa.tenuta());
    RiprendiSpostamentiInterrotti();
    // Checked while the folders are still held, so holding them must not add a file to Sweep/
    // either.
    EXPECT_EQ(FilesBelow(sweep()), left);
}

} // namespace
} // namespace core
