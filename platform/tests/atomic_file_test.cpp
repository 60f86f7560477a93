/*
 * Checks that replacing a file on disk is all or nothing: until the commit the target keeps its
 * old bytes, and a failed or dropped write leaves neither a changed target nor a stray temporary.
 * Each test builds its files in a temporary directory, writes through the platform calls, then
 * reads back contents, folder listings, permission bits and the reported fault. The folder for
 * temporaries is one setting shared by the whole process, so a scope object sets it and clears it
 * again. The later tests bring in outside conditions: a file-size limit, a file held open, a full
 * disk and a target on another mount.
 */
#include "platform/atomic_file.h"

#include "platform/testing/held_file.h"
#include "platform/testing/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::WholeFile;
using platform::WriteResult;
using platform::testing::HeldFile;
using platform::testing::SmallDisk;

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here;
// the callers compare with text that is not empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros return from this helper only, so after a failed write the calling test still
// runs on, though it is marked failed. The file is closed on return, so the bytes are out before
// the code under test looks at them.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

/// Every entry of a folder, hidden ones too.
QStringList entries(const QString& folder) {
    // QDir sorts by name unless told otherwise, so two listings of an unchanged folder compare
    // equal. The System filter also brings in broken links and special files, which a plain
    // listing would pass over.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

/// The private folder set for one test, and none after it.
class WithTemporaryFolder {
public:
    explicit WithTemporaryFolder(const QString& folder) {
        QDir().mkpath(folder);
        platform::SetTemporaryFolder(folder);
    }
    ~WithTemporaryFolder() { platform::SetTemporaryFolder({}); }
    // A copy would clear the process-wide setting when it is destroyed, while the first object
    // still counts on it.
    WithTemporaryFolder(const WithTemporaryFolder&) = delete;
    WithTemporaryFolder& operator=(const WithTemporaryFolder&) = delete;
};

// googletest builds a new fixture for each test, so each one starts in an empty directory that is
// deleted with it.
class ReplaceRecordFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(ReplaceRecordFileTest, CreatesANewFile) {
    ASSERT_TRUE(platform::ReplaceRecordFile(path("new.EPN"), "record"));
    EXPECT_EQ(readAll(path("new.EPN")), QByteArray("record"));
    // Nothing but the record is left in the folder: no temporary file.
    EXPECT_EQ(entries(dir.path()), QStringList{"new.EPN"});
}

TEST_F(ReplaceRecordFileTest, KeepsTheTailOfALongerFileByteForByte) {
    QByteArray old(16, 'o');
    QByteArray tail;
    // The tail holds each byte value once, zero and line ends included, so a copy that stops at a
    // zero or translates text would show. The file is 16 + 256 = 272 bytes long, and a 16-byte
    // record must change only the first 16.
    for (int b = 0; b < 256; ++b)
        tail.append(static_cast<char>(b));
    writeAll(path("Untitled.EPN"), old + tail);

    ASSERT_TRUE(platform::ReplaceRecordFile(path("Untitled.EPN"), QByteArray(16, 'n')));
    EXPECT_EQ(readAll(path("Untitled.EPN")), QByteArray(16, 'n') + tail);
}

TEST_F(ReplaceRecordFileTest, ReplacesAShorterFileWhole) {
    // Three old bytes against ten new ones: the record reaches past the old end, so there is no
    // tail to keep.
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
    // Both sides should come to 0x6064: 0x6000 for the owner's read and write, 0x60 for the
    // group's and 0x4 for the others' read.
    EXPECT_EQ(int(QFile::permissions(path("shared.EPN"))) & kOwnerGroupOther,
              int(permissions) & kOwnerGroupOther);
}

TEST_F(ReplaceRecordFileTest, FailsWhenTheFolderIsMissing) {
    const WriteResult missing = platform::ReplaceRecordFile(path("missing/x.EPN"), "record");
    // Both cases must fail at opening, and the system's error number tells them apart: a parent
    // folder that isn't there, and a target that is itself a folder.
    EXPECT_EQ(missing.fault, WriteResult::Fault::Open);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(QFile::exists(path("missing/x.EPN")));
    const WriteResult folder = platform::ReplaceRecordFile(dir.path(), "record");
    EXPECT_EQ(folder.fault, WriteResult::Fault::Open);
    EXPECT_EQ(folder.error, EISDIR);
}

TEST_F(ReplaceRecordFileTest, FailsAndLeavesTheOldFileWhenTheWriteFails) {
    writeAll(path("Untitled.EPN"), "old record");
    // A file-size limit fails the write for every user, root too (a read-only folder would not).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write come back with EFBIG, which
    // the code under test can report.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again. The record has 21 bytes, so a limit of 4 stops it partway.
    limit.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit and the signal handler are put back,
    // because both hold for the whole process and would also hit whatever the test runner writes.
    const WriteResult written =
        platform::ReplaceRecordFile(path("Untitled.EPN"), "new and longer record");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(written.fault, WriteResult::Fault::Write);
    EXPECT_EQ(written.error, EFBIG);
    EXPECT_EQ(readAll(path("Untitled.EPN")), QByteArray("old record"));
    EXPECT_EQ(entries(dir.path()), QStringList{"Untitled.EPN"});
}

/// Where the temporary of a write lies while it is written, with and without the private folder.
class WholeFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkpath("Sweep"));
        if (GetParam())
            privateFolder.emplace(privat());
    }
    QString target() const { return dir.filePath("Sweep/Report.PDF"); }
    QString privat() const { return dir.filePath("TMP/Spectrane.tmp"); }

    // The order of these two members matters: members are destroyed in reverse, so the temporary
    // folder setting is cleared before the directory that contains the folder is deleted.
    QTemporaryDir dir;
    std::optional<WithTemporaryFolder> privateFolder;
};

TEST_P(WholeFileTest, TheTemporaryIsNeverANameBesideTheTarget) {
    // The operator's own files beside the target, among them names a converter once used.
    const QStringList own = {"Report.TPT", "Report.TPI", ".Report.PDF.abc123", "Bench.TPT"};
    for (const QString& name : own)
        writeAll(dir.filePath("Sweep/" + name), name.toLatin1() + " of the operator");
    writeAll(target(), "old");
    // Taken with the target already present, so the same list must hold both during the write and
    // after the commit.
    const QStringList before = entries(dir.filePath("Sweep"));

    WholeFile file(target());
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new "));
    ASSERT_TRUE(file.write("document"));
    EXPECT_EQ(entries(dir.filePath("Sweep")), before);
    EXPECT_EQ(readAll(target()), "old");
    // In the private folder it is a file of its own, gone once in place.
    if (GetParam()) {
        // Counted while the write is still open: the one entry is the temporary itself.
        EXPECT_EQ(entries(privat()).size(), 1);
    }
    ASSERT_TRUE(file.commit());

    EXPECT_EQ(readAll(target()), "new document");
    EXPECT_EQ(entries(dir.filePath("Sweep")), before);
    // The listing alone would miss a file overwritten under its own name, so the contents are
    // compared too.
    for (const QString& name : own)
        EXPECT_EQ(readAll(dir.filePath("Sweep/" + name)), name.toLatin1() + " of the operator");
    if (GetParam()) {
        EXPECT_EQ(entries(privat()), QStringList{});
    }
}

TEST_P(WholeFileTest, AWriteNotCommittedLeavesTheTargetAndNoTemporary) {
    writeAll(target(), "old");
    {
        // The inner scope ends the object without a commit, so its destructor has to do the
        // clearing up. The next block drops the write explicitly, and a commit after that must
        // fail.
        WholeFile file(target());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half a docu"));
    }
    {
        WholeFile file(dir.filePath("Sweep/New.PDF"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half"));
        file.discard();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readAll(target()), "old");
    EXPECT_EQ(entries(dir.filePath("Sweep")), QStringList{"Report.PDF"});
    if (GetParam()) {
        EXPECT_EQ(entries(privat()), QStringList{});
    }
}

TEST_P(WholeFileTest, ALinkAtTheTargetIsReplacedAndWhatItPointsAtStays) {
    const QString outside = dir.filePath("thesis.doc");
    writeAll(outside, "the operator's thesis");
    ASSERT_TRUE(QFile::link(outside, target()));
    ASSERT_TRUE(platform::WriteWholeFile(target(), "report"));
    // The new file takes over the name of the link; writing through the link would have changed
    // the file outside the folder.
    EXPECT_FALSE(QFileInfo(target()).isSymLink());
    EXPECT_EQ(readAll(target()), "report");
    EXPECT_EQ(readAll(outside), "the operator's thesis");
}

TEST_P(WholeFileTest, TheNewFileTakesTheOldBitsAndTheAskedTime) {
    writeAll(target(), "old");
    ASSERT_TRUE(QFile::setPermissions(target(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
    // Whole seconds, so the time compares equal after a round trip through the file system.
    const QDateTime when(QDate(2023, 5, 4), QTime(10, 20, 30));
    WholeFile file(target());
    ASSERT_TRUE(file.open() && file.write("new"));
    ASSERT_TRUE(file.commit(when));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &st), 0);
    // The mask 07777 strips the file type from the mode. 0644 is read and write for the owner and
    // read for group and others, as set above.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(QFileInfo(target()).lastModified(), when);

    // A new file: the bits of the umask, never the private 0600 of a temporary.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(platform::WriteWholeFile(dir.filePath("Sweep/New.TXT"), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("Sweep/New.TXT")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, WholeFileTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             // These names take the place of the bare index in the test's name;
                             // googletest allows only letters, digits and underscores in them.
                             return std::string(info.param ? "InThePrivateFolder" : "Unnamed");
                         });

TEST(WholeFileHeld, ATargetAnotherProgramHoldsIsLeftAndToldAsHeld) {
    QTemporaryDir dir;
    const QString target = dir.filePath("Report.PDF");
    for (const HeldFile::Kind kind : {HeldFile::WholeFileLock, HeldFile::RecordLock}) {
        // Written anew for each kind of lock, because the pass before ends with the target
        // replaced.
        writeAll(target, "the viewer's document");
        {
            // The hold lasts as long as this object, so the inner scope must close before the
            // write that is expected to succeed.
            const HeldFile viewer(target, kind);
            ASSERT_TRUE(viewer.held());
            const WriteResult held = platform::WriteWholeFile(target, "new");
            EXPECT_EQ(held.fault, WriteResult::Fault::HeldOpen);
            EXPECT_EQ(platform::WriteFailureText(target, held), target + "\rIs already open");
            EXPECT_EQ(readAll(target), "the viewer's document");
        }
        // Let go, it is written.
        EXPECT_TRUE(platform::WriteWholeFile(target, "new"));
        EXPECT_EQ(readAll(target), "new");
    }
    // Only a file held is: a missing folder says what it is.
    const QString missing = dir.filePath("no folder/Report.PDF");
    const WriteResult open = platform::WriteWholeFile(missing, "new");
    EXPECT_EQ(platform::WriteFailureText(missing, open),
              "Cannot write file " + missing + "\r" + QString::fromLocal8Bit(strerror(ENOENT)));
}

TEST(WholeFileOnASmallDisk, AFullDiskFailsTheWriteAndLeavesTheOldFileAndNoTemporary) {
    if (!platform::testing::RunInMountNamespace())
        return;
    QTemporaryDir dir;
    // Declared after the directory it uses, so it is destroyed before that directory is deleted.
    SmallDisk disk(dir.path(), 1024);
    ASSERT_EQ(disk.error(), "");
    const QString privat = dir.filePath("TMP/Spectrane.tmp");
    const QString target = dir.filePath("Sweep/Old.TXT");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Sweep")));
    writeAll(target, QByteArray(30000, 'o'));
    for (const bool withFolder : {true, false}) {
        SCOPED_TRACE(withFolder ? "in the private folder" : "unnamed");
        std::optional<WithTemporaryFolder> folder;
        if (withFolder)
            folder.emplace(privat);
        // The checks below need the room left to be too small for 200000 bytes yet enough for
        // 20000.
        ASSERT_TRUE(disk.fillLeaving(80));
        const WriteResult whole = platform::WriteWholeFile(target, QByteArray(200000, 'n'));
        EXPECT_EQ(whole.fault, WriteResult::Fault::Write);
        EXPECT_TRUE(whole.diskFull());
        EXPECT_EQ(platform::WriteFailureText(target, whole),
                  "Cannot write file " + target + "\rDisk full");
        // The record is longer than the 30000 bytes in place, so this call needs the same room as
        // the whole write and must fail for the same reason.
        const WriteResult record = platform::ReplaceRecordFile(target, QByteArray(200000, 'r'));
        EXPECT_TRUE(record.diskFull());
        EXPECT_EQ(readAll(target), QByteArray(30000, 'o'));
        EXPECT_EQ(entries(dir.filePath("Sweep")), QStringList{"Old.TXT"});
        if (withFolder) {
            EXPECT_EQ(entries(privat), QStringList{});
        }
        // What fits is written.
        EXPECT_TRUE(platform::WriteWholeFile(target, QByteArray(20000, 'o')));
        // Puts the disk and the 30000-byte target back as they were, so that the second pass,
        // without the private folder, starts from the same state.
        QFile::remove(dir.filePath("filler.bin"));
        writeAll(target, QByteArray(30000, 'o'));
    }
}

TEST(WholeFileOnASmallDisk, ATargetOnAnotherFileSystemIsWrittenFromItsOwnFolder) {
    if (!platform::testing::RunInMountNamespace())
        return;
    QTemporaryDir program;
    QTemporaryDir stick;
    const SmallDisk programDisk(program.path(), 1024);
    const SmallDisk stickDisk(stick.path(), 1024);
    ASSERT_EQ(programDisk.error(), "");
    ASSERT_EQ(stickDisk.error(), "");
    // And a second mount of the program's own disk, whose rename the system refuses.
    ASSERT_TRUE(QDir(program.path()).mkpath("Sweep"));
    ASSERT_TRUE(QDir(program.path()).mkpath("bound"));
    // A bind mount shows the same file system, and so the same device number, at a second path.
    // Linux still refuses a rename between the two mounts with EXDEV, so comparing device numbers
    // would not reveal this case.
    ASSERT_EQ(::mount(QFile::encodeName(program.filePath("Sweep")).constData(),
                      QFile::encodeName(program.filePath("bound")).constData(), nullptr, MS_BIND,
                      nullptr),
              0);
    const WithTemporaryFolder folder(program.filePath("TMP/Spectrane.tmp"));
    // The first target lies on a different file system, the second on the same one reached through
    // the other mount. In both, a temporary in the private folder could not simply be renamed into
    // place.
    for (const QString& target : {stick.filePath("Report.PDF"), program.filePath("bound/R.PDF")}) {
        SCOPED_TRACE(target.toStdString());
        writeAll(target, "old");
        const QStringList before = entries(QFileInfo(target).path());
        WholeFile file(target);
        ASSERT_TRUE(file.open() && file.write("new"));
        // Even here, where the private folder can't serve the target, no extra name may show
        // beside it during the write.
        EXPECT_EQ(entries(QFileInfo(target).path()), before);
        ASSERT_TRUE(file.commit()) << file.result().cause().toStdString();
        EXPECT_EQ(readAll(target), "new");
        EXPECT_EQ(entries(QFileInfo(target).path()), before);
        EXPECT_EQ(entries(program.filePath("TMP/Spectrane.tmp")), QStringList{});
    }
    ::umount2(QFile::encodeName(program.filePath("bound")).constData(), MNT_DETACH);
}

} // namespace
