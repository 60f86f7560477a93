// Sub-range files written by a program killed at any moment: a table saved by Save As is the
// old or the new one, whole; a final measure's result file being completed holds whole records
// (its run's or the completed ones) and its header reloads. The writer is
// sub_range_kill_child, killed at many moments of its loop.

#include "core/globals.h"
#include "core/measure_files.h"
#include "subrange/records/sub_range_file.h"
#include "subrange/run/measure_copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Scrivi(const QString& path, const QByteArray& b) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

/// Records of six levels, the first `primo + i`, the others `altri`.
QByteArray Records(int n, int16_t primo, int16_t altri) {
    QByteArray b(qsizetype(n) * 12, '\0');
    for (int i = 0; i < n; ++i) {
        qToLittleEndian<int16_t>(int16_t(primo + i % 1000), b.data() + i * 12);
        for (int d = 1; d < 6; ++d)
            qToLittleEndian<int16_t>(altri, b.data() + i * 12 + 2 * d);
    }
    return b;
}

/// Starts the child, waits for its first write, kills it `ritardoMs` later.
void UccidiDopo(const QStringList& argomenti, int ritardoMs) {
    QProcess figlio;
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    figlio.start(QCoreApplication::applicationDirPath() + "/sub_range_kill_child", argomenti);
    ASSERT_TRUE(figlio.waitForStarted(10000));
    ASSERT_TRUE(figlio.waitForReadyRead(10000));
    ASSERT_EQ(figlio.readLine().trimmed(), "writing");
    QThread::msleep(ulong(ritardoMs));
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(10000));
}

TEST(SubRangeKill, AKilledSaveAsLeavesTheOldOrTheNewTableWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Table"));
    const QString path = dir.filePath("Table/T.FSR");
    sweep::SubRangeTabRec uno{};
    uno[0] = {10, 20, 5, 6};
    sweep::SubRangeTabRec due{};
    for (size_t i = 0; i < 10; ++i)
        due[i] = {100.0 + 10 * double(i), 105.0 + 10 * double(i), 1, -3};
    std::mt19937 caso(11);
    for (int prova = 0; prova < 20; ++prova) {
        const int ritardoMs = std::uniform_int_distribution<int>(0, 30)(caso);
        ASSERT_NO_FATAL_FAILURE(UccidiDopo({"fsr", path}, ritardoMs));
        SCOPED_TRACE("killed " + std::to_string(ritardoMs) + " ms in");
        const QByteArray letto = Leggi(path);
        EXPECT_TRUE(letto == subrange::ToBytes(uno) || letto == subrange::ToBytes(due))
            << "a file of " << letto.size() << " bytes";
    }
}

TEST(SubRangeKill, AKilledCompletionLeavesWholeRecordsAndAHeaderThatReloads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path() + QLatin1Char('/');
    const QByteArray copia = Records(20000, -9000, 500);
    const QByteArray corsa = Records(300, -20000, -20000);
    Scrivi(base + "TMP/Old/Old.RS0", copia);
    Scrivi(base + "Sweep/New/New.RS0", corsa);
    const QByteArray completato = subrange::CompletaRecordSR(copia, corsa);
    std::mt19937 caso(5);
    for (int prova = 0; prova < 20; ++prova) {
        const int ritardoMs = std::uniform_int_distribution<int>(0, 30)(caso);
        ASSERT_NO_FATAL_FAILURE(UccidiDopo({"merge", dir.path()}, ritardoMs));
        SCOPED_TRACE("killed " + std::to_string(ritardoMs) + " ms in");
        const QByteArray rs = Leggi(base + "Sweep/New/New.RS0");
        EXPECT_TRUE(rs == corsa || rs == completato) << "a file of " << rs.size() << " bytes";
        const QString header = base + "Sweep/New/New.ZEH";
        EXPECT_EQ(QFileInfo(header).size(), core::SweepHeaderSize);
        core::g::DirBase = base;
        core::g::ParStandRec.NomeMisura = QStringLiteral("New.ZEH");
        core::CaricaHeaderSweep(header);
        EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 1);
    }
}

} // namespace
