// The program that the kill test starts and kills in the middle of a sweep run: the real main
// window against an emulator of its own, streaming at the line rate, telling on stdout where
// the run stands. Its temporary folders, the program folder among them, go where TMPDIR says.
//
// Lines on stdout: "DirBase " + the program folder; "header" once the measure's header is on
// disk while the run holds the window; "stored " + n whenever the run has stored n points of
// the first range (in memory, not yet all on disk); "ended" when the run ended before the kill.

#include "core/globals.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/tests/sweep_run_faults_fixture.h"

#include <QTimer>
#include <cstdio>

namespace sweep {
namespace {

void Riferisci(const QString& riga) {
    const QByteArray testo = riga.toLocal8Bit() + '\n';
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    std::fflush(stdout);
}

class SweepRunKillChild : public testing::SweepRunFaultsTest {};

TEST_F(SweepRunKillChild, RunsTwoWorstLineRepetitionsTellingWhereTheyStand) {
    ASSERT_NO_FATAL_FAILURE(entraInSweepAlRitmoDiLinea("VR41"));
    riga(0, 0.15, 25, 0.005);
    riga(1, 25.005, 30, 0.005);
    // Worst-line mode: the passes write their own files in Sub_Measure/ too.
    core::g::ScanTabRec.ModoWorstLine = 1;
    core::g::ScanTabRec.NumWorstLine = 2;
    mostra();
    Riferisci(QStringLiteral("DirBase ") + core::g::DirBase);

    bool header = false;
    qint64 memorizzati = 0;
    QTimer stato;
    stato.setInterval(2);
    QObject::connect(&stato, &QTimer::timeout, [&] {
        if (!header && esiste("Motor/Motor.ZEH") &&
            scantab::mw::CMBExecuteSweep()->text() == QStringLiteral("Stop")) {
            header = true;
            Riferisci(QStringLiteral("header"));
        }
        // The second range's file is made when that range starts: until then the level
        // arrays hold the first range.
        if (!header || esiste("Motor/Motor.RS1"))
            return;
        const qint64 ora = testing::PuntiMemorizzati();
        if (ora > memorizzati) {
            memorizzati = ora;
            Riferisci(QStringLiteral("stored ") + QString::number(memorizzati));
        }
    });
    stato.start();
    ASSERT_NO_FATAL_FAILURE(esegui());
    Riferisci(QStringLiteral("ended"));
    EXPECT_TRUE(header);
}

} // namespace
} // namespace sweep
