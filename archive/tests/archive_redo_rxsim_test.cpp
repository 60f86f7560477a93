// "Redo Sweep" on the running program: the displayed measure's scan table written under a free
// name in Panels/ (cut to the zoom window when zoomed), its settings as the working panel, and
// the Sweep tab opened on them; the stored measure itself unchanged.

#include "archive/tests/archive_mode_fixture.h"
#include "archive/view/redo.h"
#include "graph/sweep_zoom.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "settings/main_window_state.h"
#include "sweep/sub_range_calls.h"

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace eam = program_tests::eam;
namespace est = program_tests::est;
namespace epn = program_tests::epn;
using program_tests::RecordBytes;

// A test stores a measure, starts the program with entra(), redoes the measure and then checks the
// records read back from Panels/ on disk.
class ArchiveRedoTest : public ArchiveModeTest {
protected:
    QString pannelli() const { return dir.path() + QStringLiteral("/Panels/"); }
    RecordBytes tabella(const QString& nome) const {
        return RecordBytes(Leggi(pannelli() + nome + QStringLiteral(".EST")));
    }
    // Fits only a redo that goes ahead, because it waits for the Sweep tab. A failed ASSERT leaves
    // just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void clickRedo() {
        XPButton* redo = mw::CMBRedoSweep();
        ASSERT_TRUE(redo && redo->isVisible() && redo->isEnabled());
        QTest::mouseClick(redo, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                    shell::testing::AttesaMs));
    }
    // Sets the zoom state directly, in MHz, with no mouse work on the graph. The base SetUp clears
    // StatoZoomSweep, so the factor does not carry over to the next test.
    void zoom(float fMin, float fMax) {
        core::g::StatoZoomSweep.FattoreZoom = 2;
        settings::FreqGrafSweep.MinMHz = fMin;
        settings::FreqGrafSweep.MaxMHz = fMax;
    }
};

TEST_F(ArchiveRedoTest, TheScanTableIsWrittenUnderTheMeasuresNameAndTheSweepTabOpens) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(corrente(), "Motor.EST");
    // Hashes by path, so the comparison at the end catches a changed, added or removed file alike.
    const QMap<QString, QByteArray> misure = Impronte(sweep());
    ASSERT_FALSE(QFileInfo::exists(pannelli() + "Motor.EST"));

    ASSERT_NO_FATAL_FAILURE(clickRedo());
    const RecordBytes t = tabella("Motor");
    ASSERT_EQ(t.bytes().size(), est::Size);
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStartRiga)), 1.0);
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStopRiga)), 100.0);
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStepRiga)), 1.0);
    // The measure has a single row, so the next one must be empty, with a start of 0.
    EXPECT_EQ(t.f64At(est::Row(1, est::FreqStartRiga)), 0.0);
    EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeScanTab), "Motor.EST");
    const QByteArray opzioni = Leggi(pannelli() + "Untitled.EPN");
    // The name sits in a field of fixed length, so the whole field is cut out and its padding
    // trimmed.
    EXPECT_EQ(QString::fromLatin1(opzioni.mid(epn::NomeScanTab, epn::NomeLength)).trimmed(),
              "Motor.EST");
    EXPECT_EQ(RecordBytes(Leggi(pannelli() + "Untitled.EAM")).i16At(eam::InsertionLoss), 0);
    EXPECT_EQ(Impronte(sweep()), misure);
}

TEST_F(ArchiveRedoTest, AnOccupiedNameIsOfferedWithTheNextFreeOne) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    // Taking the name makes the redo ask; the short text also shows later that the file was not
    // overwritten.
    ASSERT_TRUE(Scrivi(pannelli() + "Motor.EST", QByteArray("kept")));
    core::g::ParComuniRec.AvvisoSovrascrittura = core::True;
    fakeDialogs().expectMsgBox("Rename in Motor_000?", MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(clickRedo());
    EXPECT_EQ(Leggi(pannelli() + "Motor.EST"), QByteArray("kept"));
    EXPECT_EQ(tabella("Motor_000").f64At(est::Row(0, est::FreqStopRiga)), 100.0);
    EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeScanTab), "Motor_000.EST");
}

TEST_F(ArchiveRedoTest, NoToEveryNameWritesNothingAndStaysInTheArchive) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_TRUE(Scrivi(pannelli() + "Motor.EST", QByteArray("kept")));
    core::g::ParComuniRec.AvvisoSovrascrittura = core::True;
    const QMap<QString, QByteArray> prima = Impronte(pannelli());
    // Refusing the new name leads to a second question about replacing the old file, and both need
    // a No for the redo to be dropped.
    fakeDialogs().expectMsgBox("Rename in Motor_000?", MsgResult::No);
    fakeDialogs().expectMsgBox("Replace it?", MsgResult::No);
    // clickRedo() would fail here, as it waits for a Sweep tab that must not open. Assesta() runs
    // the pending events first, so a late write or tab change would still be seen.
    QTest::mouseClick(mw::CMBRedoSweep(), Qt::LeftButton);
    Assesta();
    EXPECT_EQ(Impronte(pannelli()), prima);
    EXPECT_TRUE(tabAttivo(shell::testing::Archivio));
}

TEST_F(ArchiveRedoTest, AZoomedRedoKeepsOnlyTheRowsInTheWindowCutToIt) {
    Header header({{0.15, 30, 0.005}, {30, 1000, 0.05}});
    // Points per row are (stop - start) / step + 1: (30 - 0.15) / 0.005 + 1 = 5971, and (1000 -
    // 30) / 0.05 + 1 = 19401 for the second row.
    std::vector<Livelli> r0(5971, Livelli{-8000, No, No, -9000, No, No});
    std::vector<Livelli> r1(19401, Livelli{-7000, No, No, -8000, No, No});
    misura("Wide", header, {r0, r1});
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(corrente(), "Wide.EST");
    zoom(30, 80);
    ASSERT_NO_FATAL_FAILURE(clickRedo());
    const RecordBytes t = tabella("Wide");
    // The first row meets the window 30 to 80 MHz only at its stop, 30, and is left out. The
    // second moves up to row 0 with its stop cut from 1000 to 80 and its step kept.
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStartRiga)), 30.0);
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStopRiga)), 80.0);
    EXPECT_EQ(t.f64At(est::Row(0, est::FreqStepRiga)), 0.05);
    EXPECT_EQ(t.f64At(est::Row(1, est::FreqStartRiga)), 0.0);
    EXPECT_EQ(t.f64At(est::Row(1, est::FreqStopRiga)), 0.0);
}

// The measure ends at 100 MHz and the window starts at 200, so no row is left. The redo still goes
// ahead: the file is written and the Sweep tab opens.
TEST_F(ArchiveRedoTest, AZoomOutsideEveryRowWritesAnEmptyTable) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    zoom(200, 300);
    ASSERT_NO_FATAL_FAILURE(clickRedo());
    const RecordBytes t = tabella("Motor");
    for (int r = 0; r < est::Righe; ++r)
        EXPECT_EQ(t.f64At(est::Row(r, est::FreqStartRiga)), 0.0) << r;
}

TEST_F(ArchiveRedoTest, AnInsertionLossMeasureSwitchesInsertionLossOnForTheNextRun) {
    // The flag is set in the stored header's parameters, and the redo must carry it into the
    // working panel's Untitled.EAM; the plain measure in the first test gives 0 there.
    misuraSemplice("Loss", -8000, [](Header& h) { h.par.i16(eam::InsertionLoss, 1); });
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(corrente(), "Loss.EST");
    ASSERT_NO_FATAL_FAILURE(clickRedo());
    EXPECT_EQ(RecordBytes(Leggi(pannelli() + "Untitled.EAM")).i16At(eam::InsertionLoss), 1);
}

TEST_F(ArchiveRedoTest, WhileAPickLoadsOnlyTheFocusMovesAndTheSubRangeRunAddsItsSuffix) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    const QMap<QString, QByteArray> prima = Impronte(pannelli());
    // Stands for a pick still loading. The redo then returns false and writes nothing, but it
    // clears the flag, which lets the second call below go through.
    CBXArchivioOccupato = core::True;
    EXPECT_FALSE(RedoDaMeasureAScanTab(QString()));
    EXPECT_EQ(CBXArchivioOccupato, 0);
    EXPECT_EQ(Impronte(pannelli()), prima);

    // Checked first, so that an unset entry fails the test here instead of being called.
    ASSERT_TRUE(sweep::subRangeCalls().RedoDaMeasureAScanTab);
    EXPECT_TRUE(sweep::subRangeCalls().RedoDaMeasureAScanTab(QStringLiteral("_SR")));
    EXPECT_EQ(tabella("Motor_SR").f64At(est::Row(0, est::FreqStopRiga)), 100.0);
    // The tab opens through the event loop after the call, so the test waits for it before it
    // ends.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                shell::testing::AttesaMs));
}

} // namespace
} // namespace archive::testing
