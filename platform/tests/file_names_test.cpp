/*
 * Checks name patterns, the joining of a folder with one name, and folder listings that treat
 * names as Windows does, whatever the file system below. The pattern cases work on strings alone,
 * while the folder tests use real files in a temporary directory. The listing tests feed the same
 * patterns to ListFiles and ListFolders, so a change in the matching rules shows up in both
 * groups.
 */
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::NamePattern;

TEST(NamePattern, FollowsTheWindowsListingRules) {
    struct Case {
        NamePattern pattern;
        const char* name;
        bool matches;
    };
    // With literal "Meas 1" and wild "*.**3", "Meas 1.RS13" matches: the first star takes nothing,
    // the dot the dot, the two stars "RS1", and 3 the last character. "Scan.*" accepts "Scan"
    // because a missing extension may match, but "Scan.?" does not, since the question mark needs
    // one character.
    const Case cases[] = {
        {NamePattern::wild("*.EAM"), "Panel.eam", true},
        {NamePattern::wild("*.EAM"), "Panel.EAMX", false},
        {NamePattern::wild("*.EAM"), "EAM", false},
        {NamePattern::wild("*.*"), "Panel.EAM", true},
        {NamePattern::wild("*.*"), "README", true},
        {NamePattern::wild("*"), "a.b.c", true},
        {NamePattern::wild("Scan.*"), "Scan", true},
        {NamePattern::wild("Scan.*"), "scan.est", true},
        {NamePattern::wild("Scan.*"), "Scanner", false},
        {NamePattern::wild("Scan.?"), "Scan", false},
        {NamePattern::wild("Scan.?"), "Scan.1", true},
        {NamePattern::wild("?can"), "Scan", true},
        {NamePattern::wild("?can"), "can", false},
        {NamePattern::wild("a*b*c"), "aXbYbZc", true},
        {NamePattern::wild("a*b*c"), "aXbYcZ", false},
        // The result files of a measure: base, then "*.**" and the sub-range digit.
        {NamePattern::literal("Meas 1").addWild("*.**3"), "Meas 1.RS3", true},
        {NamePattern::literal("Meas 1").addWild("*.**3"), "MEAS 1.rs3", true},
        {NamePattern::literal("Meas 1").addWild("*.**3"), "Meas 1.RS13", true},
        {NamePattern::literal("Meas 1").addWild("*.**3"), "Meas 1.RS2", false},
        {NamePattern::literal("Meas 1").addWild("*.**3"), "Meas 1", false},
        {NamePattern::literal("Meas 1").addWild("*.**3"), "Meas.RS3", false},
        {NamePattern::literal("Meas 1").addWild("*.**0"), "Meas 10.ZEH", false},
        // Literal pieces never act as wildcards, whatever they hold.
        {NamePattern::literal("a*b"), "a*b", true},
        {NamePattern::literal("a*b"), "aXb", false},
        {NamePattern::literal("a?b"), "aXb", false},
        {NamePattern::literal("[ab]").addWild(".*"), "[AB].txt", true},
        {NamePattern::literal("[ab]").addWild(".*"), "a.txt", false},
        {NamePattern::literal("x*").addWild(".*"), "x*", true},
        {NamePattern::literal("x*").addWild(".*"), "xy", false},
        // Only a wild "." may match the missing extension.
        {NamePattern::literal("Scan.").addWild("*"), "Scan", false},
        {NamePattern::literal("Scan.").addWild("*"), "Scan.EST", true},
        {NamePattern::literal("Untitled.EPN"), "untitled.epn", true},
        {NamePattern::literal(""), "", true},
        {NamePattern::literal(""), "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pattern.matches(QString::fromUtf8(c.name)), c.matches) << c.name;
}

TEST(ChildPath, AcceptsOnlyOneNameComponent) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // Only the exact names "." and ".." are refused, so "..." and ".hidden" pass. A slash or
    // backslash anywhere refuses the name. An empty folder gives the bare name, "a" and not "/a",
    // which would point to the root.
    const Case cases[] = {
        {"/base", "a", "/base/a"},
        {"/base/", "Meas 1.ZEH", "/base/Meas 1.ZEH"},
        {"/base", "...", "/base/..."},
        {"/base", ".hidden", "/base/.hidden"},
        {"", "a", "a"},
        {"/base", "", ""},
        {"/base", ".", ""},
        {"/base", "..", ""},
        {"/base", "../x", ""},
        {"/base", "a/b", ""},
        {"/base", "/etc", ""},
        {"/base", "..\\x", ""},
        {"/base", "a\\b", ""},
    };
    for (const Case& c : cases) {
        // A null and an empty QString compare equal, so the rows with "" accept either as the
        // refusal.
        EXPECT_EQ(platform::ChildPath(c.folder, c.name), QString(c.expected))
            << c.folder << " + " << c.name;
    }
    // Kept out of the table because a const char* would end at the zero character, leaving just
    // "a", which is a valid name.
    EXPECT_EQ(platform::ChildPath("/base", QString("a") + QChar(0) + "b"), QString());
}

namespace {

class FolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Creates an empty file. The ASSERT leaves only this helper, not the calling test, so the test
    // goes on to its own checks after a failure here.
    void touch(const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
};

TEST_F(FolderTest, ListsMatchingFilesOrFoldersSortedIgnoringCase) {
    // The files differ in case and one name begins with a dot. The expected lists include the
    // hidden file and put "A.est" before "b.EST".
    for (const char* name : {"b.EST", "A.est", "c.EAM", ".hidden.EST", "README"})
        touch(name);
    // A folder whose name fits "*.EST" shows that ListFiles goes by the kind of entry as well as
    // by the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Meas.EST"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sweep"));

    EXPECT_EQ(platform::ListFiles(dir.path(), NamePattern::wild("*.EST")),
              (QStringList{".hidden.EST", "A.est", "b.EST"}));
    EXPECT_EQ(platform::ListFiles(dir.path(), NamePattern::wild("*.*")),
              (QStringList{".hidden.EST", "A.est", "b.EST", "c.EAM", "README"}));
    EXPECT_EQ(platform::ListFolders(dir.path(), NamePattern::wild("*.*")),
              (QStringList{"Meas.EST", "Sweep"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(platform::ListFiles(dir.filePath("none"), NamePattern::wild("*")).isEmpty());
}

TEST_F(FolderTest, FindsAnEntryWhateverTheCaseOfItsName) {
    touch("Untitled.EPN");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Panels"));
    // The result carries the name as stored on disk, not as asked for, so it can be opened on a
    // file system that distinguishes case.
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "untitled.epn"), dir.filePath("Untitled.EPN"));
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "PANELS"), dir.filePath("Panels"));
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "missing"), QString());
    // A name with a path in it finds nothing; the search stays within the given folder.
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "../untitled.epn"), QString());

    // The exact name wins over one that differs only in case.
    touch("untitled.epn");
    // Both spellings now exist side by side, which needs a file system that distinguishes case.
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "untitled.epn"), dir.filePath("untitled.epn"));
    // Neither file has exactly this name, so the search falls back to ignoring case and is
    // expected to give "Untitled.EPN".
    EXPECT_EQ(platform::FindIgnoringCase(dir.path(), "UNTITLED.EPN"), dir.filePath("Untitled.EPN"));
}

TEST_F(FolderTest, GivesTheModificationTimeOfAFile) {
    touch("Meas.RS0");
    // A time in whole seconds, so that a file system with coarse time stamps can still return it
    // unchanged.
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 7));
    QFile file(dir.filePath("Meas.RS0"));
    // setFileTime() works only on an open file, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(platform::ModificationTime(dir.filePath("Meas.RS0")), stamp);
    // A file that does not exist gives std::nullopt, which a caller can tell apart from any real
    // time.
    EXPECT_EQ(platform::ModificationTime(dir.filePath("Meas.RS1")), std::nullopt);
}

} // namespace
