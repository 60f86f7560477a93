// The envelope and difference generator killed at random moments (ins_loss_kill_child writes
// them over and over): every result and pass file left holds whole records, and the measure's
// header still loads.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

/// A hang guard for the child's set-up, not a timing check.
constexpr int AttesaFiglioMs = 30000;

TEST(InsLossKill, AKillDuringTheGenerationLeavesWholeRecordsAndAHeaderThatLoads) {
    const QRegularExpression risultato(QStringLiteral("\\.RS[0-9]$"));
    for (int giro = 0; giro < 4; ++giro) {
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        QProcess figlio;
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.start(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/ins_loss_kill_child"),
                     {cartella.path()});
        ASSERT_TRUE(figlio.waitForStarted(AttesaFiglioMs)) << figlio.errorString().toStdString();
        QByteArray uscita;
        while (!uscita.contains("ready") && figlio.waitForReadyRead(AttesaFiglioMs))
            uscita += figlio.readAllStandardOutput();
        ASSERT_TRUE(uscita.contains("ready")) << "the child did not get ready";
        // Somewhere inside one of the next generations.
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 120u));
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(AttesaFiglioMs));

        const QString misura = cartella.path() + QStringLiteral("/Sweep/M/");
        int controllati = 0;
        for (const QString& sotto : {QString(), QStringLiteral("Sub_Measure/")})
            for (const QFileInfo& f : QDir(misura + sotto).entryInfoList(QDir::Files)) {
                if (!risultato.match(f.fileName()).hasMatch())
                    continue;
                ++controllati;
                EXPECT_EQ(f.size() % 12, 0) << f.fileName().toStdString();
                EXPECT_GT(f.size(), 0) << f.fileName().toStdString();
            }
        EXPECT_EQ(controllati, 10 * 6) << "four pass files, the envelope and the difference";
        core::g::Reset();
        core::CaricaHeaderSweep(misura + QStringLiteral("M.ZEH"));
        EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[9].FreqStepRiga, 0.0001);
        core::g::Reset();
    }
}

} // namespace
