// Saving over ClickTMP.STR or a .CKR killed at any moment: the file left is the old dump or the
// new one, whole, never a mix or a cut (the saver replaces the file in one step). The saving
// process is click_save_kill_child, killed at many moments of its loop.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ClickSaveKill, AKillLeavesTheOldOrTheNewDumpWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray vecchio(20161, 'a');
    const QByteArray nuovo(12601, 'b');
    std::mt19937 caso(37);
    for (const char* nome : {"ClickTMP.STR", "Click.CKR"}) {
        const QString path = dir.filePath(nome);
        for (int prova = 0; prova < 20; ++prova) {
            QProcess figlio;
            figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            figlio.start(QCoreApplication::applicationDirPath() + "/click_save_kill_child", {path});
            ASSERT_TRUE(figlio.waitForStarted(10000));
            ASSERT_TRUE(figlio.waitForReadyRead(10000));
            ASSERT_EQ(figlio.readLine().trimmed(), "saving");
            const int ritardoMs = std::uniform_int_distribution<int>(0, 40)(caso);
            QThread::msleep(ulong(ritardoMs));
            figlio.kill();
            ASSERT_TRUE(figlio.waitForFinished(10000));
            SCOPED_TRACE(std::string(nome) + ", killed " + std::to_string(ritardoMs) + " ms in");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray letto = f.readAll();
            EXPECT_TRUE(letto == vecchio || letto == nuovo)
                << "a file of " << letto.size() << " bytes";
        }
    }
}

} // namespace
