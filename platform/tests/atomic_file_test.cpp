#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ReplaceRecordFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(ReplaceRecordFileTest, CreatesANewFile) {
    ASSERT_TRUE(platform::ReplaceRecordFile(path("new.EPN"), "record"));
    EXPECT_EQ(readAll(path("new.EPN")), QByteArray("record"));
    // Nothing but the record is left in the folder: no temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"new.EPN"});
}

TEST_F(ReplaceRecordFileTest, KeepsTheTailOfALongerFileByteForByte) {
    QByteArray old(16, 'o');
    QByteArray tail;
    for (int b = 0; b < 256; ++b)
        tail.append(static_cast<char>(b));
    writeAll(path("Untitled.EPN"), old + tail);

    ASSERT_TRUE(platform::ReplaceRecordFile(path("Untitled.EPN"), QByteArray(16, 'n')));
    EXPECT_EQ(readAll(path("Untitled.EPN")), QByteArray(16, 'n') + tail);
}

TEST_F(ReplaceRecordFileTest, ReplacesAShorterFileWhole) {
    writeAll(path("short.EST"), "abc");
    ASSERT_TRUE(platform::ReplaceRecordFile(path("short.EST"), "0123456789"));
    EXPECT_EQ(readAll(path("short.EST")), QByteArray("0123456789"));
}

TEST_F(ReplaceRecordFileTest, KeepsThePermissionsOfTheFile) {
    writeAll(path("shared.EPN"), "old");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                             QFile::WriteGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path("shared.EPN"), permissions));
    ASSERT_TRUE(platform::ReplaceRecordFile(path("shared.EPN"), "new"));
    // Owner, group and other bits; the "user" bits only echo the running user's rights.
    constexpr int kOwnerGroupOther = 0xF0FF;
    EXPECT_EQ(int(QFile::permissions(path("shared.EPN"))) & kOwnerGroupOther,
              int(permissions) & kOwnerGroupOther);
}

TEST_F(ReplaceRecordFileTest, FailsWhenTheFolderIsMissing) {
    EXPECT_FALSE(platform::ReplaceRecordFile(path("missing/x.EPN"), "record"));
    EXPECT_FALSE(QFile::exists(path("missing/x.EPN")));
    EXPECT_FALSE(platform::ReplaceRecordFile(dir.path(), "record")); // a folder, not a file
}

TEST_F(ReplaceRecordFileTest, FailsAndLeavesTheOldFileWhenTheWriteFails) {
    writeAll(path("Untitled.EPN"), "old record");
    // A file-size limit fails the write for every user, root too (a read-only folder would not).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = platform::ReplaceRecordFile(path("Untitled.EPN"), "new and longer record");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(path("Untitled.EPN")), QByteArray("old record"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Untitled.EPN"});
}
