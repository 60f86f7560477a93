// A waterfall recording killed at a random moment, before its first trace, early and late: the
// file it leaves counts only whole records, each of them the trace the recording was given,
// and the options file it was writing meanwhile is whole. The recording is the recorder in a
// child process (recording_kill_child) with an emulator of its own; this test kills it and
// reads its folder.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "waterfall/tests/recording_kill_levels.h"
#include "waterfall/wfa_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

// Limit of each single wait on the child: its start, one line of its output, its end. The late
// case may run longer than this in all, as long as lines keep coming.
constexpr int AttesaFiglioMs = 15000;

struct Momento {
    const char* caso;
    /// The traces the child reports before the kill.
    int32_t tracce;
};

// The reported count is compared with >=, so 0 is met by the first "traces" line, even "traces 0".
const Momento momenti[] = {
    {"before the first trace", 0},
    {"early", 3},
    {"late", 300},
};

// The parameter is an index into momenti. avviaFiglio starts the child, then attendiMomento reads
// its lines through rigaFiglio and fills dirBase, scritte and livelli, which the checks after the
// kill rely on.
class RecordingKillTest : public ::testing::TestWithParam<size_t> {
protected:
    void TearDown() override { core::g::Reset(); }

    void avviaFiglio() {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Puts the child's temporary folders inside cartella, which removes them: a killed child
        // runs no destructors.
        ambiente.insert(QStringLiteral("TMPDIR"), cartella.path());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        figlio.setProcessEnvironment(ambiente);
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.start(QCoreApplication::applicationDirPath() +
                     QStringLiteral("/waterfall_recording_kill_child"));
        ASSERT_TRUE(figlio.waitForStarted(AttesaFiglioMs)) << figlio.errorString().toStdString();
    }

    // The child's next line, trimmed; empty when it has ended or the wait ran out. Buffered lines
    // are tried first, so those of a dead child still come through.
    QString rigaFiglio() {
        const QDeadlineTimer guardia(AttesaFiglioMs);
        while (!figlio.canReadLine()) {
            if (figlio.state() != QProcess::Running || guardia.hasExpired())
                return {};
            figlio.waitForReadyRead(int(std::max<qint64>(1, guardia.remainingTime())));
        }
        return QString::fromLocal8Bit(figlio.readLine()).trimmed();
    }

    // True at the first report of m.tracce traces or more. Lines with other beginnings are
    // skipped, and an empty one ends the wait as a failure.
    bool attendiMomento(const Momento& m) {
        for (QString riga = rigaFiglio(); !riga.isEmpty(); riga = rigaFiglio()) {
            if (riga.startsWith(QStringLiteral("DirBase "))) {
                dirBase = riga.mid(8);
            } else if (riga.startsWith(QStringLiteral("level "))) {
                livelli << riga.mid(6).toFloat();
            } else if (riga.startsWith(QStringLiteral("traces "))) {
                scritte = riga.mid(7).toInt();
                if (scritte >= m.tracce)
                    return true;
            }
        }
        return false;
    }

    QTemporaryDir cartella;
    QProcess figlio;
    QString dirBase;
    int32_t scritte = 0;
    QList<float> livelli;
};

// The caller must have checked that the four bytes from `at` lie within b.
int32_t i32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<int32_t>(b.constData() + at);
}
int16_t i16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<int16_t>(b.constData() + at);
}

TEST_P(RecordingKillTest, LeavesAHeaderThatCountsWholeRecordsOnly) {
    const Momento m = momenti[GetParam()];
    // 0 to 39 ms, so that the kill falls at varying points of the recorder's work.
    const int ritardoMs = int(QRandomGenerator::global()->bounded(40));
    SCOPED_TRACE(std::string(m.caso) + ", killed " + std::to_string(ritardoMs) + " ms after");
    ASSERT_TRUE(cartella.isValid());
    ASSERT_NO_FATAL_FAILURE(avviaFiglio());
    ASSERT_TRUE(attendiMomento(m));
    QThread::msleep(ulong(ritardoMs));
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(AttesaFiglioMs));
    ASSERT_EQ(figlio.exitStatus(), QProcess::CrashExit) << "the recording ended before the kill";
    ASSERT_FALSE(dirBase.isEmpty());
    // What the child told before it died.
    for (const QByteArray& riga : figlio.readAllStandardOutput().split('\n'))
        if (riga.startsWith("level "))
            livelli << riga.mid(6).trimmed().toFloat();

    QFile f(dirBase + QStringLiteral("Waterfall/Killed.WFA"));
    // Only in this case may the kill come before the file exists.
    if (m.tracce == 0 && !f.exists())
        return;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), LunghezzaHeaderWF);
    const int32_t n = i32(b, 0);
    const int32_t t = i32(b, 4);
    ASSERT_EQ(n, testing::PuntiKill - 1);
    // A lower bound: scritte stays at the line that ended the wait, while the child went on
    // recording until the kill.
    EXPECT_GE(t, scritte) << "every trace reported is counted";
    // More bytes are allowed, since a record cut short by the kill may follow the counted ones.
    ASSERT_GE(b.size(), FineTracceWF(t, n)) << "the header counts only whole records";
    int16_t minimo = INT16_MAX;
    int16_t massimo = INT16_MIN;
    for (int32_t k = 0; k < t; ++k) {
        const qsizetype at = qsizetype(OffsetTracciaWF(k, n));
        for (int j = 0; j <= n; ++j) {
            const int16_t v = i16(b, at + 2 * j);
            // Trace 2, point 10: -2000 + 500 + 14 = -1486, less 10700 is -12186 in the file.
            ASSERT_EQ(v, testing::LivelloKillNelFile(k, j)) << "trace " << k << " point " << j;
            minimo = std::min(minimo, v);
            massimo = std::max(massimo, v);
        }
    }
    if (t > 0) {
        // Bounds rather than equalities: the header's range may be wider than the levels of the
        // counted traces.
        EXPECT_LE(i16(b, OffsetLivMinWF), minimo);
        EXPECT_GE(i16(b, OffsetLivMinWF + 2), massimo);
    }

    // The options file whole, with a reference level the recording saved.
    const QString opzioni = dirBase + QStringLiteral("Panels/Untitled.EPN");
    if (!QFile::exists(opzioni))
        return;
    EXPECT_GE(QFileInfo(opzioni).size(), core::ParStandFileSize);
    // Clears this process's globals, so that the level checked below comes from the file.
    core::g::Reset();
    core::CaricaFileEPN(opzioni);
    // The child's levels run from -100 to -11, so 0 is never one of them; it is accepted apart. A
    // level is told before it is set, so the file may hold an earlier one than the last told.
    EXPECT_TRUE(livelli.isEmpty() || livelli.contains(core::g::ParStandRec.CentroWF) ||
                core::g::ParStandRec.CentroWF == 0)
        << core::g::ParStandRec.CentroWF;
}

// The range excludes its end: three rows give 0, 1 and 2, and a row added to momenti is run too.
INSTANTIATE_TEST_SUITE_P(Recording, RecordingKillTest,
                         ::testing::Range(size_t(0), std::size(momenti)));

} // namespace
} // namespace waterfall
