// A sweep run killed at a random moment, before its stream, early in it and late in it: the
// measure it leaves behind must still load, its files hold whole records, and they lack at
// most the points of the last fraction of a second. The run is the real program in a child
// process (sweep_run_kill_child) with an emulator of its own; this test kills it and reads its
// folder.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "sweep/tests/sweep_run_faults_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace sweep {
namespace {

using testing::DalRicevitore;

/// Real time the child may take to start the program and get to the moment; a hang guard.
constexpr int AttesaFiglioMs = 15000;

/// Points of Peak and Avg the emulator streams in half a second at the line rate (4 bytes a
/// point, 10 bits a byte, 115200 baud): more than the run keeps in memory between two writes.
constexpr qint64 PuntiInMezzoSecondo = 115200 / 10 / 4 / 2;

struct Momento {
    const char* caso;
    /// The child's line that the kill waits for: "header", or at least this many points stored.
    qint64 punti;
};

const Momento momenti[] = {
    {"before the stream", -1},
    {"early in the stream", 100},
    {"late in the stream", 4000},
};

class SweepRunKillTest : public ::testing::TestWithParam<size_t> {
protected:
    void TearDown() override { core::g::Reset(); }

    /// Starts the child with its temporary folders in `cartella`.
    void avviaFiglio() {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TMPDIR"), cartella.path());
        figlio.setProcessEnvironment(ambiente);
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.start(QCoreApplication::applicationDirPath() +
                     QStringLiteral("/sweep_run_kill_child"));
        ASSERT_TRUE(figlio.waitForStarted(AttesaFiglioMs)) << figlio.errorString().toStdString();
    }

    /// The child's next line; empty when it ended or the guard ran out.
    QString rigaFiglio() {
        const QDeadlineTimer guardia(AttesaFiglioMs);
        while (!figlio.canReadLine()) {
            if (figlio.state() != QProcess::Running || guardia.hasExpired())
                return {};
            figlio.waitForReadyRead(int(std::max<qint64>(1, guardia.remainingTime())));
        }
        return QString::fromLocal8Bit(figlio.readLine()).trimmed();
    }

    /// Reads the child's lines until the moment; its program folder in `dirBase`, the points
    /// it had stored last in `memorizzati`.
    bool attendiMomento(const Momento& m) {
        for (QString riga = rigaFiglio(); !riga.isEmpty(); riga = rigaFiglio()) {
            if (riga.startsWith(QStringLiteral("DirBase "))) {
                dirBase = riga.mid(8);
            } else if (m.punti < 0 && riga == QStringLiteral("header")) {
                return true;
            } else if (riga.startsWith(QStringLiteral("stored "))) {
                memorizzati = riga.mid(7).toLongLong();
                if (m.punti >= 0 && memorizzati >= m.punti)
                    return true;
            }
        }
        return false;
    }

    QTemporaryDir cartella;
    QProcess figlio;
    QString dirBase;
    qint64 memorizzati = 0;
};

TEST_P(SweepRunKillTest, LeavesAHeaderThatLoadsAndWholeRecords) {
    const Momento m = momenti[GetParam()];
    // Anywhere in the next few milliseconds of the run.
    const int ritardoMs = int(QRandomGenerator::global()->bounded(40));
    SCOPED_TRACE(std::string(m.caso) + ", killed " + std::to_string(ritardoMs) + " ms after");
    ASSERT_TRUE(cartella.isValid());
    ASSERT_NO_FATAL_FAILURE(avviaFiglio());
    ASSERT_TRUE(attendiMomento(m));
    QThread::msleep(ulong(ritardoMs));
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(AttesaFiglioMs));
    ASSERT_EQ(figlio.exitStatus(), QProcess::CrashExit) << "the run ended before the kill";
    ASSERT_FALSE(dirBase.isEmpty());

    core::g::Reset();
    core::g::DirBase = dirBase;
    core::g::ParStandRec.NomeMisura = QStringLiteral("Motor");
    const QString misura = dirBase + QStringLiteral("Sweep/Motor/");
    ASSERT_EQ(QFileInfo(misura + QStringLiteral("Motor.ZEH")).size(), core::SweepHeaderSize);
    // The scan table as the run saved it when it started.
    QFile tabella(dirBase + QStringLiteral("Panels/Motor.EST"));
    ASSERT_TRUE(tabella.open(QIODevice::ReadOnly));
    core::CaricaHeaderSweep(misura + QStringLiteral("Motor.ZEH"));
    EXPECT_EQ(core::ToBytes(core::g::ScanTabRec), tabella.readAll());
    const core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[0];
    EXPECT_EQ(r.FreqStartRiga, 0.15);
    EXPECT_EQ(r.FreqStopRiga, 25);
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[1].FreqStopRiga, 30);

    qint64 record = 0;
    QDirIterator file(misura, {QStringLiteral("*.RS*")}, QDir::Files, QDirIterator::Subdirectories);
    while (file.hasNext()) {
        const QFileInfo info(file.next());
        const std::string nome = info.filePath().toStdString();
        EXPECT_EQ(info.size() % 12, 0) << nome;
        for (const auto& livelli : testing::RecordLivelli(info.filePath()))
            ASSERT_TRUE(DalRicevitore(livelli)) << nome;
        if (info.fileName() == QStringLiteral("Motor.RS0"))
            record = info.size() / 12;
    }
    // Stored before the kill, and on disk but for the points of the last fraction of a second.
    EXPECT_GE(record, memorizzati - PuntiInMezzoSecondo) << memorizzati << " points stored";
}

INSTANTIATE_TEST_SUITE_P(SweepRun, SweepRunKillTest,
                         ::testing::Range(size_t(0), std::size(momenti)));

} // namespace
} // namespace sweep
