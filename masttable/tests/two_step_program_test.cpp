// The two-step radiated test on the running program against the receiver emulator: the
// prescan over the position grid, the list taken in the archive, the measuring step in Manual
// mode, and the ways it stops, pauses and resumes.

#include "masttable/tests/two_step_program_fixture.h"
#include "masttable/two_step/run_buttons.h"
#include "program_tests/record_layouts.h"
#include "reports/window/frm_report.h"
#include "tables/mast_test_state.h"

#include <QTimer>
#include <cmath>
#include <cstring>

namespace masttable::testing {
namespace {

TEST_F(TwoStepTest, ThePrescanMeasuresEveryGridPositionWithThePrescanDetectors) {
    ASSERT_NO_FATAL_FAILURE(entraInSweepMT());
    configura("MOCK");
    riga(0, 0.15, 1, 0.005);
    mostra();
    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(filePosizioni(),
              QStringList({"PSM100_PST000.RS0", "PSM100_PST030.RS0", "PSM100_PST060.RS0",
                           "PSM150_PST000.RS0", "PSM150_PST030.RS0", "PSM150_PST060.RS0"}));
    EXPECT_EQ(settings::StatoStep2MT, 1);
    // The row keeps its own detectors.
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].DetectorRiga,
              (std::array<int16_t, 6>{1, 0, 0, 1, 0, 0}));
}

} // namespace
} // namespace masttable::testing

namespace masttable::testing {
namespace {

TEST_F(TwoStepTest, AfterThePrescanTheArchiveTakesTheListAndTheManualRunMeasuresIt) {
    ASSERT_NO_FATAL_FAILURE(entraInSweepMT());
    configura("MOCK");
    // A grid whose measuring windows keep clear of 0 degrees: the simulated turntable, a
    // degree a reading, never turns the long way between two sectors.
    core::g::ParComuniRec.LimiteTavola1 = 30;
    core::g::ParComuniRec.LimiteTavola2 = 90;
    // Two peaks in a short row: the list's two frequencies.
    sim.send(QStringLiteral("analyzer peaks 0.5:-50 1:-45"));
    riga(0, 0.15, 1, 0.005);
    mostra();
    ASSERT_NO_FATAL_FAILURE(esegui());
    ASSERT_EQ(settings::StatoStep2MT, 1);
    // The archive entry takes the list, the Manual tab measures it, the archive comes back.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return settings::StatoStep2MT == 0 && tabAttivo(shell::testing::Archivio) &&
                   esiste("Motor/Sub_Measure/ENVMEASMT.RS0");
        },
        120000));
    EXPECT_TRUE(QFile::exists(core::g::DirBase + "Mast-Table/Table.FTM"));
    EXPECT_FALSE(esiste("Motor/ADVMT.AD0"));
    EXPECT_FALSE(esiste("Motor/Table.FTM"));
    EXPECT_TRUE(esiste("Motor/Sub_Measure/MEASMT.RS0"));
    const QStringList punti =
        QDir(core::g::DirBase + "Sweep/Motor/Sub_Measure").entryList({"MEM*"}, QDir::Files);
    EXPECT_FALSE(punti.isEmpty()) << punti.join(' ').toStdString();
}

} // namespace
} // namespace masttable::testing

namespace masttable::testing {
namespace {

TEST_F(TwoStepTest, AnAbortDuringTheMeasuringStepKeepsTheTestResumable) {
    ASSERT_NO_FATAL_FAILURE(entraInSweepMT());
    configura("MOCK");
    riga(0, 0.15, 1, 0.005);
    mostra();
    ASSERT_NO_FATAL_FAILURE(esegui());
    ASSERT_EQ(settings::StatoStep2MT, 1);
    // The operator gives up the link once the first position is stored.
    QTimer abort;
    QObject::connect(&abort, &QTimer::timeout, [&abort] {
        const QStringList punti =
            QDir(core::g::DirBase + "Sweep/Motor/Sub_Measure").entryList({"MEM*"}, QDir::Files);
        if (punti.isEmpty())
            return;
        abort.stop();
        CMBAbortClick();
    });
    abort.start(5);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return settings::StatoStep2MT == 0 && tabAttivo(shell::testing::Archivio); },
        120000));
    EXPECT_FALSE(abort.isActive());
    // Stopped, not completed: the progress and the list copy stay to resume or restart.
    EXPECT_TRUE(esiste("Motor/ADVMT.AD0"));
    EXPECT_TRUE(esiste("Motor/Table.FTM"));
    EXPECT_TRUE(esiste("Motor/Sub_Measure/ENVMEASMT.RS0"));
}

} // namespace
} // namespace masttable::testing

namespace masttable::testing {
namespace {

TEST_F(TwoStepTest, AboveTheLimitTheReportWindowWithTheTestsMarginMakesTheList) {
    // Limit line LHIGH at 56 dB of the display unit: with the test's margin of 4.5 dB only the
    // two peaks (57 and 62 dB) are within it.
    ASSERT_TRUE(QDir().mkpath(core::g::DirBase + "Limits"));
    QFile limite(core::g::DirBase + "Limits/LHIGH.VSL");
    ASSERT_TRUE(limite.open(QIODevice::WriteOnly));
    limite.write(program_tests::LimitLine({{0.1, 56}, {1000, 56}}).bytes());
    limite.close();
    ASSERT_NO_FATAL_FAILURE(entraInSweepMT());
    configura("MOCK");
    core::g::ParComuniRec.NumFreqLimMT = 1;
    core::g::ParComuniRec.NomeLimitMT = QStringLiteral("LHIGH").leftJustified(60);
    core::g::ParComuniRec.MargineMT = 4.5f;
    core::g::ParComuniRec.LimiteTavola1 = 30;
    core::g::ParComuniRec.LimiteTavola2 = 90;
    sim.send(QStringLiteral("analyzer peaks 0.5:-50 1:-45"));
    riga(0, 0.15, 1, 0.005);
    mostra();
    ASSERT_NO_FATAL_FAILURE(esegui());
    ASSERT_EQ(settings::StatoStep2MT, 1);
    std::vector<float> margini;
    const auto report = shell::modeCalls().MostraFrmReportMastTable;
    shell::modeCalls().MostraFrmReportMastTable = [&margini, report](float m) {
        margini.push_back(m);
        report(m);
    };
    // The archive entry opens the report window, whose first activation takes the margin and,
    // the turntable not inverted, presses Continue; the Manual tab measures the list.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return settings::StatoStep2MT == 0 && tabAttivo(shell::testing::Archivio) &&
                   esiste("Motor/Sub_Measure/ENVMEASMT.RS0");
        },
        120000));
    shell::modeCalls().MostraFrmReportMastTable = report;
    EXPECT_EQ(margini, std::vector<float>{4.5f});
    EXPECT_EQ(core::g::ParStandRec.MargineReport, 4.5f);
    EXPECT_EQ(reports::FrmReportAperta(), nullptr);
    QFile ftm(core::g::DirBase + "Mast-Table/Table.FTM");
    ASSERT_TRUE(ftm.open(QIODevice::ReadOnly));
    const QByteArray lista = ftm.readAll();
    ASSERT_GE(lista.size(), 28);
    double prima = 0;
    std::memcpy(&prima, lista.constData(), sizeof prima);
    EXPECT_TRUE(std::abs(prima - 0.5) < 0.02 || std::abs(prima - 1) < 0.02) << prima;
    EXPECT_TRUE(esiste("Motor/Sub_Measure/MEASMT.RS0"));
}

} // namespace
} // namespace masttable::testing
