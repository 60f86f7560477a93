// The files a whole sweep run leaves, byte for byte: the program runs against the receiver
// emulator over its pseudo-terminal, and every record it must have written is computed here
// from the emulator's spectrum model, never taken from a run.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/tests/sweep_run_golden_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace sweep {
namespace {

using testing::BytesRecord;
using testing::Massimo;
using testing::Piano;
using testing::RecordAttesi;
using testing::RecordPunto;
using testing::RecordVuoto;

/// Two spectra of the small conducted range, each with a peak the other lacks and one both
/// share at another level, so that a per-point maximum differs from either.
const QByteArray PicchiA = "0.2:-45 0.33:-30";
const QByteArray PicchiB = "0.25:-40 0.33:-35 0.4:-20";

class SweepRunGoldenRxSimTest : public testing::SweepRunGoldenTest {
protected:
    /// Row 0 over 0.15 to 0.5 MHz by 5 kHz, Peak and Avg: 71 points.
    core::ScanTabRangeRec& rigaPiccola() { return riga(0, 0.15, 0.5, 0.005); }
    static rxsim::SweepStreamPlan pianoPiccolo() { return Piano(0.15, 0.5, 0.005); }
    /// The repetitions the measure's header file says were measured.
    static int32_t ripetizioniNellHeader() {
        return core::ScanTabRecFromBytes(leggi("Motor/Motor.ZEH")).ValoreRunTab;
    }
};

TEST_F(SweepRunGoldenRxSimTest, PointsAndTheEndMarkerSplitAcrossReadsAreWhole) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum spettro;
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiA));
    // Writes of 3 bytes: every point of 4 bytes is split between two of them, and so is the
    // marker.
    ASSERT_EQ(sim.send("sweep chunk 3 5"), "ok sweep chunk 3 5");
    rigaPiccola();
    mostra();

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(leggi("Motor/Motor.RS0"), RecordAttesi(pianoPiccolo(), spettro));
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

TEST_F(SweepRunGoldenRxSimTest, AnEndMarkerInsideABatchEndsTheRangeAfterThePointsBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum spettro;
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiA));
    // After 20 points of two levels each a marker, then the rest of the sweep and its own.
    ASSERT_EQ(sim.send("sweep insert 80 SFD_END"), "ok sweep insert 80 SFD_END");
    rigaPiccola();
    mostra();

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(leggi("Motor/Motor.RS0"),
              RecordAttesi(pianoPiccolo(), spettro).left(20 * BytesRecord));
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

TEST_F(SweepRunGoldenRxSimTest, AFrequencyTableRowFillsTheStepGridUpToItsLastFrequency) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum spettro;
    // A peak between the grid's points shows its skirt at the off-grid entry's points.
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiA + " 0.418:-25"));
    // Two entries on the grid, one 53.4 steps above the start; one step each side of each.
    core::g::FreqTabMTRec = {};
    const double voci[] = {0.2, 0.33, 0.417};
    for (size_t i = 0; i < std::size(voci); ++i)
        core::g::FreqTabMTRec.Voci[i].Frequenza = voci[i];
    ASSERT_TRUE(QDir().mkpath(core::g::DirBase + QStringLiteral("Table")));
    core::SalvaFileVSF(core::g::DirBase + QStringLiteral("Table/Punti.VSF"));
    core::ScanTabRangeRec& r = rigaPiccola();
    r.StepDaTabella = 1;
    r.NumPassiRiga = 1;
    r.NomeTabFreqRiga = QStringLiteral("Punti");
    // Two worst-line repetitions: each pass keeps a file of its own, and the second reads the
    // first one's result back.
    core::g::ScanTabRec.ModoWorstLine = 1;
    core::g::ScanTabRec.NumWorstLine = 2;
    mostra();

    ASSERT_NO_FATAL_FAILURE(esegui());

    const QList<double> puntiMHz = {0.195, 0.2, 0.205, 0.325, 0.33, 0.335, 0.412, 0.417, 0.422};
    const QList<int> indiciGriglia = {9, 10, 11, 35, 36, 37, 52, 53, 54};
    const rxsim::SweepStreamPlan piano = Piano(0.15, 0.5, 0, "PA", puntiMHz);
    ASSERT_EQ(piano.grid.points, puntiMHz.size());
    QByteArray attesi;
    for (int i = 0; i <= indiciGriglia.back(); ++i) {
        const qsizetype punto = indiciGriglia.indexOf(i);
        attesi += punto >= 0 ? RecordPunto(piano, spettro, punto) : RecordVuoto();
    }
    EXPECT_EQ(leggi("Motor/Motor.RS0"), attesi);
    for (const char* passo : {"Motor/Sub_Measure/W_01.RS0", "Motor/Sub_Measure/W_02.RS0"})
        EXPECT_EQ(leggi(passo), attesi) << passo << ": fillers between the points";
    EXPECT_EQ(posizioni("#SSFW").size(), 2 * puntiMHz.size()) << "the table goes with each pass";
}

TEST_F(SweepRunGoldenRxSimTest, TwoRepetitionsKeepEachInItsPassFileAndTheirMaximumInTheResult) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum primo;
    rxsim::Spectrum secondo;
    ASSERT_NO_FATAL_FAILURE(picchi(primo, PicchiA));
    rigaPiccola();
    core::g::ScanTabRec.ModoWorstLine = 1;
    core::g::ScanTabRec.NumWorstLine = 2;
    mostra();
    // The second repetition's pass file is opened before its definition is sent.
    quando([] { return esiste("Motor/Sub_Measure/W_02.RS0"); }, [&] { picchi(secondo, PicchiB); },
           0);

    ASSERT_NO_FATAL_FAILURE(esegui());

    const QByteArray a = RecordAttesi(pianoPiccolo(), primo);
    const QByteArray b = RecordAttesi(pianoPiccolo(), secondo);
    ASSERT_NE(a, b);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01.RS0"), a);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_02.RS0"), b);
    EXPECT_EQ(leggi("Motor/Motor.RS0"), Massimo(a, b));
    EXPECT_FALSE(esiste("Motor/Sub_Measure/W_03.RS0"));
    EXPECT_EQ(posizioni("#SSFD").size(), 2);
    EXPECT_EQ(ripetizioniNellHeader(), 2) << "repetitions measured";
}

TEST_F(SweepRunGoldenRxSimTest, TwoLinePassesAskForEachLineAndKeepTheirMaximumInTheResult) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    core::g::ParComuniRec.Accessorio = 0; // General: the operator connects the lines
    rxsim::Spectrum primo;
    rxsim::Spectrum secondo;
    ASSERT_NO_FATAL_FAILURE(picchi(primo, PicchiA));
    rigaPiccola().LineeRiga = {1, 0, 1, 0};
    mostra();
    // Connecting L2 changes what the receiver sees.
    QStringList prompt;
    testing::Operatore operatore([&](const QString& testo, bool modale) {
        prompt << (modale ? testo : QStringLiteral("modeless ") + testo);
        if (testo == QStringLiteral("Connect Line L2"))
            picchi(secondo, PicchiB);
    });

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(prompt,
              QStringList({QStringLiteral("Connect Line N "), QStringLiteral("Connect Line L2")}));
    const QByteArray n = RecordAttesi(pianoPiccolo(), primo);
    const QByteArray l2 = RecordAttesi(pianoPiccolo(), secondo);
    ASSERT_NE(n, l2);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01-N.RS0"), n);
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01-L2.RS0"), l2);
    EXPECT_EQ(leggi("Motor/Motor.RS0"), Massimo(n, l2));
    EXPECT_EQ(posizioni("#SSFD").size(), 2);
    EXPECT_TRUE(posizioni("#SUPP").isEmpty()) << "nothing is switched by the receiver";
}

TEST_F(SweepRunGoldenRxSimTest, ATriggeredStartMeasuresOnlyOnceTheInputIsHigh) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum spettro;
    ASSERT_NO_FATAL_FAILURE(picchi(spettro, PicchiA));
    rigaPiccola();
    mostra();
    core::g::ParComuniRec.TimerSweep = 0;
    core::g::ParComuniRec.TriggerSweep = 2; // start when high
    bool cartellaPrimaDelTrigger = true;
    quando([this] { return posizioni("#?UPP*").size() >= 3; },
           [&] {
               cartellaPrimaDelTrigger = esiste("Motor");
               sim.send(QStringLiteral("userport 1"));
           });

    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_FALSE(cartellaPrimaDelTrigger) << "no measure is prepared while the run waits";
    const QList<qsizetype> porta = posizioni("#?UPP*");
    const QList<qsizetype> definizioni = posizioni("#SSFD");
    ASSERT_GE(porta.size(), 3);
    ASSERT_EQ(definizioni.size(), 1);
    EXPECT_LT(porta.back(), definizioni.front());
    EXPECT_EQ(leggi("Motor/Motor.RS0"), RecordAttesi(pianoPiccolo(), spettro));
}

TEST_F(SweepRunGoldenRxSimTest, StopWhileStreamingKeepsTheWholeRecordsWrittenAndSavesTheMeasure) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    // 5971 points of two levels take two seconds at the line rate.
    sim.send(QStringLiteral("analyzer pace line"));
    riga(0, 0.15, 30, 0.005);
    mostra();
    const QString header = core::g::DirBase + QStringLiteral("Sweep/Motor/Motor.ZEH");
    const QString tabella = core::g::DirBase + QStringLiteral("Panels/Motor.EST");
    bool copieDellAvvio = false;
    // The run wrote both files when it started: only the stop can write them again.
    quando([] { return dimensione("Motor/Motor.RS0") >= 100 * BytesRecord; },
           [&] {
               copieDellAvvio = QFile::remove(header) && QFile::remove(tabella);
               scantab::mw::CMBExecuteSweep()->click();
           });

    ASSERT_NO_FATAL_FAILURE(esegui());

    ASSERT_TRUE(copieDellAvvio);
    const QByteArray attesi = RecordAttesi(Piano(0.15, 30, 0.005), rxsim::Spectrum());
    const QByteArray rs0 = leggi("Motor/Motor.RS0");
    EXPECT_EQ(rs0.size() % BytesRecord, 0);
    EXPECT_GE(rs0.size(), 100 * BytesRecord);
    EXPECT_LT(rs0.size(), attesi.size()) << "stopped before the end";
    EXPECT_EQ(rs0, attesi.left(rs0.size()));
    EXPECT_TRUE(QFile::exists(header));
    EXPECT_TRUE(QFile::exists(tabella));
    EXPECT_EQ(ripetizioniNellHeader(), 1) << "the repetition in progress counts";
    // The receiver's stop is the run's last command: wait for the emulator to log it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !posizioni("#SSTP*").isEmpty(); }));
    const QList<qsizetype> definizioni = posizioni("#SSFD");
    const QList<qsizetype> abort = posizioni("#ASBK*");
    const QList<qsizetype> stop = posizioni("#SSTP*");
    ASSERT_EQ(definizioni.size(), 1);
    ASSERT_FALSE(abort.isEmpty());
    ASSERT_FALSE(stop.isEmpty());
    EXPECT_GT(abort.back(), definizioni.front());
    EXPECT_GT(stop.back(), abort.back());
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
    EXPECT_EQ(core::mainwin::CurrentTab(), 0);
}

TEST_F(SweepRunGoldenRxSimTest, AStopInALaterRepetitionLeavesTheEarlierRecordsBeyondItsLastPoint) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    rxsim::Spectrum primo;
    rxsim::Spectrum secondo;
    ASSERT_NO_FATAL_FAILURE(picchi(primo, PicchiA));
    riga(0, 0.15, 30, 0.005);
    core::g::ScanTabRec.ModoWorstLine = 2; // until stopped
    mostra();
    // The second repetition sees another spectrum and streams at the line rate, two seconds.
    quando([] { return esiste("Motor/Sub_Measure/W_02.RS0"); },
           [&] {
               picchi(secondo, PicchiB);
               sim.send(QStringLiteral("analyzer pace line"));
           },
           0);
    quando([] { return dimensione("Motor/Sub_Measure/W_02.RS0") >= 100 * BytesRecord; },
           [] { scantab::mw::CMBExecuteSweep()->click(); });

    ASSERT_NO_FATAL_FAILURE(esegui());

    const rxsim::SweepStreamPlan piano = Piano(0.15, 30, 0.005);
    const QByteArray a = RecordAttesi(piano, primo);
    const QByteArray b = RecordAttesi(piano, secondo);
    const QByteArray w02 = leggi("Motor/Sub_Measure/W_02.RS0");
    ASSERT_EQ(w02.size() % BytesRecord, 0);
    const qsizetype scritti = w02.size();
    ASSERT_GE(scritti, 100 * BytesRecord);
    ASSERT_LT(scritti, b.size()) << "stopped before the end";
    EXPECT_EQ(leggi("Motor/Sub_Measure/W_01.RS0"), a);
    EXPECT_EQ(w02, b.left(scritti));
    EXPECT_EQ(leggi("Motor/Motor.RS0"), Massimo(a, b).left(scritti) + a.sliced(scritti));
    EXPECT_FALSE(esiste("Motor/Sub_Measure/W_03.RS0"));
    EXPECT_EQ(ripetizioniNellHeader(), 2) << "the repetition in progress counts";
}

} // namespace
} // namespace sweep
