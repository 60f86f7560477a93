/*
 * Gives a test a disk of a chosen size without needing root. The test binary starts itself again
 * under unshare, filtered to the current test, and an environment variable tells the inner run
 * that it is the inner one. There the test goes on and mounts its tmpfs; the outer run only waits
 * and passes the verdict on. The mounts live in the inner namespace, so the rest of the system
 * does not see them.
 */
#include "platform/testing/small_disk.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace platform::testing {

namespace {

/// Set in the namespaced run: the file it touches to show it started there.
constexpr const char* MarkVariable = "SPECTRANE_IN_MOUNT_NAMESPACE";
/// A whole-program test on a small disk takes a minute or two.
constexpr int InnerRunMs = 15 * 60 * 1000;

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool RunInMountNamespace() {
    // The variable is set only for the inner run. Touching the file proves to the outer run that
    // the test body was reached.
    if (const QByteArray mark = qgetenv(MarkVariable); !mark.isEmpty()) {
        QFile(QString::fromLocal8Bit(mark)).open(QIODevice::WriteOnly);
        return true;
    }
    // Null outside a running test, so this function must be called from a test's body.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Must outlive the inner run: the folder is deleted when this function returns.
    QTemporaryDir markFolder;
    const QString mark = markFolder.filePath(QStringLiteral("started"));
    QProcess inner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(MarkVariable), mark);
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // A test before may have left this process in a folder that is gone.
    inner.setWorkingDirectory(QCoreApplication::applicationDirPath());
    inner.start(QStringLiteral("unshare"),
                {QStringLiteral("-Urm"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + QString::fromLatin1(test->test_suite_name()) +
                     QLatin1Char('.') + QString::fromLatin1(test->name())});
    // The limit is given because QProcess would otherwise stop waiting after 30 seconds.
    const bool ended = inner.waitForStarted() && inner.waitForFinished(InnerRunMs);
    const QByteArray output = inner.readAll();
    // No mark means that the test never began inside, which is told apart from a test that began
    // and failed.
    if (!QFile::exists(mark)) {
        ADD_FAILURE() << "Cannot make a user and mount namespace for a small disk (unshare -Urm): "
                      << inner.errorString().toStdString() << "\n"
                      << output.toStdString();
        return false;
    }
    const bool passed = ended && inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0;
    EXPECT_TRUE(passed) << "the run in the namespace failed:\n" << output.toStdString();
    return false;
}

SmallDisk::SmallDisk(QString folder, qint64 kilobytes) : folder_(std::move(folder)) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) !=
        0)
        error_ = QStringLiteral("Cannot mount a tmpfs on ") + folder_ + QStringLiteral(": ") +
                 SystemError();
}

SmallDisk::~SmallDisk() {
    // Only a disk that this object mounted is taken off. MNT_DETACH works even while files on it
    // are still open.
    if (error_.isEmpty())
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeKilobytes() const {
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &s) != 0)
        return -1;
    // Blocks times their size: 16 free blocks of 4096 bytes make 64 kilobytes.
    return qint64(s.f_bavail) * qint64(s.f_frsize) / 1024;
}

bool SmallDisk::fillLeaving(qint64 kilobytes, const QString& name) {
    // With 64 free and 10 to leave, 54 blocks of 1024 bytes are written. Less free space than
    // asked for is a failure.
    const qint64 fill = freeKilobytes() - kilobytes;
    if (fill < 0)
        return false;
    QFile file(folder_ + QLatin1Char('/') + name);
    // Appending lets a second call with the same name fill further instead of first emptying the
    // file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(1024, 'f');
    for (qint64 i = 0; i < fill; ++i)
        if (file.write(block) != block.size())
            return false;
    // QFile buffers its writes, so a full disk may show only here.
    return file.flush();
}

bool SmallDisk::makeReadOnly() {
    // Together with MS_BIND the remount changes this mount point's flags only and leaves the size
    // alone.
    return ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr,
                   MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

} // namespace platform::testing
