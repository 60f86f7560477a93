// A one-range sweep against the receiver emulator ends in the Sweeps Archive: the new measure
// is listed and current, its traces, its limit line and the grid are drawn, its table is in the
// archive grid, and the link to the receiver is closed.

#include "archive/tests/archive_mode_fixture.h"
#include "core/main_window.h"
#include "core/path_names.h"
#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "settings/main_window_controls.h"
#include "sweep/tests/sweep_run_fixture.h"

namespace archive::testing {
namespace {

class ArchiveAfterRunTest : public sweep::testing::SweepRunTest {
protected:
    void SetUp() override {
        SweepRunTest::SetUp();
        AzzeraStatoArchivio();
        shell::NomeMisuraLock.clear();
        core::g::StatoZoomSweep = {};
    }
    void TearDown() override {
        ImpostaTracciatoreArchivio(nullptr);
        SweepRunTest::TearDown();
    }
    RegistroGrafico registro;
};

TEST_F(ArchiveAfterRunTest, AOneRangeRunEndsInTheArchiveShowingItsMeasureWithTheLinkClosed) {
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
    ASSERT_TRUE(
        Scrivi(dir.path() + "/Limits/CISPR_B.VSL", program_tests::BenchLimitLine().bytes()));
    ImpostaTracciatoreArchivio(&registro);
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    // A window of 80 dB holds the levels and the limit.
    ASSERT_NO_FATAL_FAILURE(ScegliDinamica(QStringLiteral("80")));
    core::ScanTabRangeRec& r = riga(0, 0.15, 30, 0.005);
    r.LimitOnRiga = 1;
    r.NomeLimitRiga = QStringLiteral("CISPR_B");
    mostra();
    ASSERT_NO_FATAL_FAILURE(esegui());
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Archivio); },
                                shell::testing::AttesaMs));
    Assesta();
    ASSERT_EQ(leggi("Motor/Motor.RS0").size(), 5971 * 12);

    EXPECT_EQ(core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura)), "Motor");
    XPCombo* combo = mw::CBXSweepsArchive();
    ASSERT_TRUE(combo && combo->isVisible());
    EXPECT_EQ(combo->currentText(), "Motor");
    EXPECT_GE(combo->findText("Motor"), 0);
    EXPECT_EQ(ArchivioVuoto, 0);
    EXPECT_TRUE(scantab::mw::CHKLock()->isVisible());
    EXPECT_TRUE(mw::CMBRedoSweep()->isEnabled());
    FlexGrid* grid = scantab::mw::GridArchiveScanTab();
    ASSERT_TRUE(grid && grid->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 1).toDouble(), 0.15);
    EXPECT_EQ(grid->TextMatrix(1, 2).toDouble(), 30.0);

    // Peak and Avg of 5971 points; the limit, the grid and the traces on the picture.
    const core::ParStandRec& stand = core::g::ParStandRec;
    EXPECT_GE(registro.di(stand.ColoreDetRif[0]), 400);
    EXPECT_GE(registro.di(stand.ColoreDetRif[3]), 400);
    const QImage image = graph::mw::MainPict()->Image();
    EXPECT_GT(PixelDi(image, stand.ColoreDetRif[0]), 100);
    EXPECT_GT(PixelDi(image, stand.ColoreLimit[0]), 100);
    EXPECT_GT(PixelDi(image, stand.ColoreGriglia[0]), 100);
    EXPECT_EQ(settings::mw::ComboLimit(0)->currentText(), "CISPR_B");
    EXPECT_TRUE(settings::mw::ChkLimit(0)->isChecked());

    EXPECT_TRUE(rxlink::LinkClosedByProgram());
    const qsizetype comandi = sim.receivedCommands().size();
    QTest::qWait(300);
    EXPECT_EQ(sim.receivedCommands().size(), comandi);
}

} // namespace
} // namespace archive::testing
