/*
 * Checks folder creation and the removal functions against real files in a temporary folder. Each
 * removal call receives an area made from that folder, and the tests then look at what is left on
 * disk. They separate names taken literally from patterns with wildcards, and show that missing
 * targets are passed over quietly.
 */
#include "core/safe_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::NamePattern;

class SafeFiles : public ::testing::Test {
protected:
    // Creates an empty file; its folder must exist already.
    void touch(const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool exists(const QString& name) const { return QFile::exists(dir.filePath(name)); }
    core::AreaRimozione area() const { return core::AreaRimozione::Scelta(dir.path()); }

    QTemporaryDir dir;
};

TEST_F(SafeFiles, CreatesFoldersWithParentsAndIgnoresAnExistingOne) {
    const QString deep = dir.filePath("Sweep/Misura 1/sub");
    core::CreaDirSenzaErrori(deep);
    EXPECT_TRUE(QDir(deep).exists());
    // The second call meets an existing folder and must leave it in place.
    core::CreaDirSenzaErrori(deep);
    EXPECT_TRUE(QDir(deep).exists());
    touch("plain");
    core::CreaDirSenzaErrori(dir.filePath("plain")); // a file in the way: nothing happens
    EXPECT_TRUE(QFileInfo(dir.filePath("plain")).isFile());
    // There is nothing to check afterwards: the call only has to return.
    core::CreaDirSenzaErrori("");
}

TEST_F(SafeFiles, RemovesOnlyAnEmptyFolder) {
    QDir(dir.path()).mkpath("full");
    QDir(dir.path()).mkpath("empty");
    // This file is what keeps the folder from being removed, and it must survive the attempt
    // itself.
    touch("full/x.RS0");
    core::CancellaDirSenzaErrori(area(), dir.filePath("full"));
    core::CancellaDirSenzaErrori(area(), dir.filePath("empty"));
    core::CancellaDirSenzaErrori(area(), dir.filePath("missing"));
    EXPECT_TRUE(exists("full/x.RS0"));
    EXPECT_FALSE(exists("empty"));
}

TEST_F(SafeFiles, NameFromAListDeletesOnlyThatFile) {
    // Linux allows * and ? in file names. Read as a wildcard, a*b.EAM would also match the other
    // two files.
    touch("a*b.EAM");
    touch("axxb.EAM");
    touch("a?b.EAM");
    core::CancellaFileSenzaErrori(area(), dir.filePath("a*b.EAM"));
    EXPECT_FALSE(exists("a*b.EAM"));
    EXPECT_TRUE(exists("axxb.EAM"));
    EXPECT_TRUE(exists("a?b.EAM"));

    // Here folder and name are passed separately, and literal() makes the question mark stand for
    // itself, so axxb.EAM stays.
    core::CancellaFileSenzaErrori(area(), dir.path(), NamePattern::literal("a?b.EAM"));
    EXPECT_FALSE(exists("a?b.EAM"));
    EXPECT_TRUE(exists("axxb.EAM"));

    core::CancellaFileSenzaErrori(area(), dir.filePath("missing.EAM"));
    core::CancellaFileSenzaErrori(area(), "");
}

TEST_F(SafeFiles, WildcardsActOnlyWhereTheProgramPutsThem) {
    for (const char* name : {"M*1.RS0", "M*1.RS1", "MX1.RS0", "Other.RS0"}) {
        touch(QString::fromLatin1(name));
    }
    QDir(dir.path()).mkpath("M*1.RSX"); // a folder never goes
    // Only the part given to addWild acts as a pattern. M*1.RS0 and M*1.RS1 match, but MX1.RS0
    // does not, because the first star is literal.
    core::CancellaFileSenzaErrori(area(), dir.path(), NamePattern::literal("M*1").addWild(".RS*"));
    EXPECT_FALSE(exists("M*1.RS0"));
    EXPECT_FALSE(exists("M*1.RS1"));
    EXPECT_TRUE(exists("MX1.RS0"));
    EXPECT_TRUE(exists("Other.RS0"));
    EXPECT_TRUE(exists("M*1.RSX"));

    core::CancellaFileSenzaErrori(area(), dir.path(), NamePattern::wild("*.RS0"));
    EXPECT_FALSE(exists("MX1.RS0"));
    EXPECT_FALSE(exists("Other.RS0"));
    // A pattern that matches everything, applied to a folder that does not exist, has to do
    // nothing.
    core::CancellaFileSenzaErrori(area(), dir.filePath("nowhere"), NamePattern::wild("*.*"));
}

} // namespace
