// Two copies of the program in one program folder: a start, and an exit, sweep from the private
// temporary folder what a copy ended by a kill left, never what a live copy holds.

#include "core/globals.h"
#include "core/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace core {
namespace {

QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool Scrivi(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// A copy that runs until killed, in a child process: it starts as the program starts, writes
/// an export's intermediate file, and sends its path back.
struct CopiaViva {
    pid_t pid = -1;
    QString file;

    bool avvia() {
        int canale[2];
        if (::pipe(canale) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(canale[0]);
            PreparaCartellaTemporanea();
            FileIntermedi intermedi;
            const QString path = intermedi.percorso(QStringLiteral("Report.TPT"));
            const QByteArray riga = QFile::encodeName(path) + '\n';
            if (path.isEmpty() || !intermedi.scrivi(path, "the live copy's report text") ||
                ::write(canale[1], riga.constData(), size_t(riga.size())) != riga.size())
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(canale[1]);
        QByteArray letto;
        char c = 0;
        while (::read(canale[0], &c, 1) == 1 && c != '\n')
            letto += c;
        ::close(canale[0]);
        file = QFile::decodeName(letto);
        return pid > 0 && !file.isEmpty();
    }

    void uccidi() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    ~CopiaViva() { uccidi(); }
};

/// Another copy started and ended normally, in a child process, while the first runs.
bool AvviaETermina() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        PreparaCartellaTemporanea();
        std::exit(0);
    }
    int stato = 0;
    return pid > 0 && ::waitpid(pid, &stato, 0) == pid && WIFEXITED(stato) &&
           WEXITSTATUS(stato) == 0;
}

TEST(TemporaryFolder, AStartAndAnExitSweepOnlyWhatNoLiveCopyHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    g::DirBase = dir.path() + QLatin1Char('/');
    const QString privata = CartellaTemporanea();
    // What a copy ended by a kill left: its folder and, as an older run left them, loose files.
    ASSERT_TRUE(QDir().mkpath(privata + QStringLiteral("copy-killed/export-x")));
    ASSERT_TRUE(Scrivi(privata + QStringLiteral("copy-killed/export-x/Bench.TPI"), "left"));
    ASSERT_TRUE(Scrivi(privata + QStringLiteral(".Bench.PDF.part"), "left"));

    CopiaViva prima;
    ASSERT_TRUE(prima.avvia());
    ASSERT_TRUE(prima.file.startsWith(privata)) << prima.file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(privata + QStringLiteral("copy-killed")));
    EXPECT_FALSE(QFileInfo::exists(privata + QStringLiteral(".Bench.PDF.part")));

    ASSERT_TRUE(AvviaETermina());
    EXPECT_EQ(Leggi(prima.file), "the live copy's report text") << "after a second copy's run";
    PreparaCartellaTemporanea();
    EXPECT_EQ(Leggi(prima.file), "the live copy's report text") << "after a third copy's start";

    prima.uccidi();
    PreparaCartellaTemporanea();
    EXPECT_FALSE(QFileInfo::exists(prima.file)) << "the killed copy's temporaries are swept";
    // Only this copy's own folder, empty, is left.
    const QStringList voci =
        QDir(privata).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ASSERT_EQ(voci.size(), 1) << voci.join(' ').toStdString();
    EXPECT_TRUE(
        QDir(privata + voci[0]).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    g::DirBase.clear();
}

} // namespace
} // namespace core
