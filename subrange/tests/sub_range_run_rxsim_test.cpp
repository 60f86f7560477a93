// The final measurement of a sub-range table on the running program: the run road against the
// receiver emulator (the scan table turned into a frequency-table run, the new measure
// completed from the stored one, the temporary files gone, the previous scan table current
// again), and the fast road of a TQ70 measure, which measures nothing.

#include "subrange/tests/sub_range_window_fixture.h"

#include "core/measure_files.h"
#include "graph/scale.h"
#include "program_tests/record_layouts.h"
#include "subrange/run/execute_sr.h"
#include "sweep/run/run_state.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/open_editor.h"
#include "tools/rxsim/spectrum.h"
#include "tools/rxsim/sweep_stream.h"

#include <QFileInfo>
#include <QtEndian>

namespace subrange::testing {
namespace {

using archive::testing::Header;
using archive::testing::Leggi;
using archive::testing::Livelli;
using archive::testing::No;
using archive::testing::RecordRS;
using archive::testing::Scrivi;
using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace eam = program_tests::eam;
namespace est = program_tests::est;
namespace epn = program_tests::epn;

constexpr int16_t SenzaFinale = -21999;
constexpr int Punti = 100;

/// 1 to 25.75 MHz by 0.25 MHz, one receiver band: Peak about -80 dBm with peaks of -30 dBm at
/// 5.75 MHz and -20 dBm at 15.75 MHz.
std::vector<Livelli> Traccia() {
    std::vector<Livelli> punti;
    for (int i = 0; i < Punti; ++i) {
        int16_t peak = int16_t(-8000 + (i % 3) * 10);
        if (i == 19)
            peak = -3000;
        if (i == 59)
            peak = -2000;
        punti.push_back({peak, No, No, int16_t(peak - 1000), No, No});
    }
    return punti;
}

/// A scan table of the operator's: one row, 150 to 300 MHz by 0.5 MHz.
program_tests::RecordBytes TabellaOperatore() {
    program_tests::RecordBytes t(est::Size);
    t.f64(est::Row(0, est::FreqStartRiga), 150);
    t.f64(est::Row(0, est::FreqStopRiga), 300);
    t.f64(est::Row(0, est::FreqStepRiga), 0.5);
    return t;
}

int16_t Livello(const QByteArray& b, int record, int d) {
    return qFromLittleEndian<int16_t>(b.constData() + record * 12 + 2 * d);
}

class SubRangeRunTest : public SubRangeWindowTest {
protected:
    void apriConBanda(int16_t modello = 0) {
        misura("Motor", header(modello), {Traccia()});
        ASSERT_NO_FATAL_FAILURE(entra());
        f = apri();
        ASSERT_NE(f, nullptr);
        banda(0, "1", "25.75", "2");
        ASSERT_TRUE(f->CMBExecuteSR->isEnabled());
    }
    static Header header(int16_t modello) {
        Header h({{1, 25.75, 0.25}});
        h.par.i16(eam::ModelloMisura, modello);
        h.par.i16(eam::AvvisoSovrascrittura, 1);
        return h;
    }
    /// Until the timer's steps are all done.
    bool fermo() const {
        QTimer* t = TimerEsecSubRange();
        return t != nullptr && !t->isActive() && t->property("Tag").toString().isEmpty();
    }
    QString panels() const { return dir.path() + QStringLiteral("/Panels/"); }

    /// rxsim's peaks, Peak alone at 10 ms, then Execute; until the run and its clean-up end.
    void esegui(const QByteArray& picchi, const char* messaggio = nullptr) {
        ASSERT_EQ(sim.send("sweep stream on"), "ok sweep stream on");
        ASSERT_EQ(sim.send("analyzer peaks " + picchi), "ok analyzer peaks " + picchi);
        QString errore;
        const auto p = rxsim::parsePeaks(picchi.split(' '), &errore);
        ASSERT_TRUE(p.has_value()) << errore.toStdString();
        spettro.setPeaks(*p);
        if (!f->CHKDetectorSR[0]->isChecked())
            QTest::mouseClick(f->CHKDetectorSR[0], Qt::LeftButton, {}, QPoint(6, 6));
        f->TBHoldTimeSR->setFocus();
        f->TBHoldTimeSR->selectAll();
        QTest::keyClicks(f->TBHoldTimeSR, "10");
        QTest::keyClick(f->TBHoldTimeSR, Qt::Key_Return);
        ASSERT_EQ(core::g::ParComuniRec.HoldTimeSR, 10.0f);
        if (messaggio != nullptr)
            fakeDialogs().expectMsgBox(QString::fromLatin1(messaggio), MsgResult::OK);
        // The run's own checks: the stored step is wide for the 9 kHz bandwidth.
        fakeDialogs().expectMsgBox("Too big step with this RBW", MsgResult::Yes);
        QTest::mouseClick(f->CMBExecuteSR, Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fermo() && QFileInfo::exists(nuova() + "Motor_SR.RS0"); },
                            shell::testing::AttesaMs));
        fakeDialogs().verifyAllConsumed();
    }
    QString nuova() const { return dir.path() + "/Sweep/Motor_SR/"; }
    /// The Peak level rxsim streams at entry `k` of the frequency table `tabellaHz` of the row.
    int16_t misurato(const QList<double>& tabellaHz, int k) const {
        const auto piano =
            rxsim::sweepStreamPlan("SSFD 1000000.000;25750000.000;0.000;P;10;6", false, tabellaHz);
        EXPECT_TRUE(piano.has_value());
        return piano ? qFromLittleEndian<int16_t>(
                           rxsim::sweepPointLevels(*piano, spettro, k).constData())
                     : 0;
    }

    rxsim::Spectrum spettro;
    FrmGridSR* f = nullptr;
};

TEST_F(SubRangeRunTest, ExecuteMeasuresThePeaksAndCompletesANewMeasure) {
    // The operator's scan table, listed before the temporary one.
    const program_tests::RecordBytes alpha = TabellaOperatore();
    ASSERT_TRUE(Scrivi(panels() + "Alpha.EST", alpha.bytes()));
    ASSERT_NO_FATAL_FAILURE(apriConBanda());
    ASSERT_NO_FATAL_FAILURE(esegui("5.75:-40 15.75:-30"));
    // The table in memory is the operator's: saving it under the options file's name, as a later
    // sweep's stop does, leaves its rows as they were.
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 150);
    core::SalvaFileScanTab(panels() + "Alpha.EST");
    EXPECT_EQ(Leggi(panels() + "Alpha.EST"), alpha.bytes());
    EXPECT_EQ(Leggi(tabelle() + "SUB_RANGE.VSF").size(), 2020);
    const QString nuova = this->nuova();

    // The table's frequencies measured: 5.75 and 15.75 MHz, the records of the row's grid up to the
    // last one, the copied trace elsewhere.
    const std::vector<Livelli> memorizzati = Traccia();
    QByteArray attesi;
    for (int i = 0; i < Punti; ++i) {
        Livelli l{memorizzati[size_t(i)][0],
                  SenzaFinale,
                  SenzaFinale,
                  SenzaFinale,
                  SenzaFinale,
                  SenzaFinale};
        const qsizetype k = i == 19 ? 0 : i == 59 ? 1 : -1;
        if (k >= 0)
            l[0] = misurato({5.75e6, 15.75e6}, int(k));
        attesi += RecordRS({l});
    }
    const QByteArray rs = Leggi(nuova + "Motor_SR.RS0");
    EXPECT_EQ(rs.size(), attesi.size());
    EXPECT_EQ(rs, attesi);
    EXPECT_NE(Livello(rs, 19, 0), -3000) << "the measured level, not the stored one";
    // The header reloads and names the final run.
    core::CaricaHeaderSweep(nuova + "Motor_SR.ZEH");
    EXPECT_EQ(program_tests::RecordBytes(Leggi(nuova + "Motor_SR.ZEH").mid(est::Size))
                  .i16At(eam::SubRangeMisura),
              2);
    // The stored measure is as it was.
    EXPECT_EQ(Leggi(dir.path() + "/Sweep/Motor/Motor.RS0"), RecordRS(memorizzati));

    // The temporary copy is gone; TMP/ keeps the program's private folder.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/TMP/Motor"));
    EXPECT_FALSE(QFileInfo::exists(panels() + "Motor_SR.EST"));
    const QByteArray opzioni = Leggi(panels() + "Untitled.EPN");
    EXPECT_EQ(QString::fromLatin1(opzioni.mid(epn::NomeScanTab, epn::NomeLength)).trimmed(),
              "Alpha.EST");
    // The scan-table list no longer holds the temporary table and shows the operator's.
    const XPCombo* scan = scantab::mw::CBXScanTab();
    EXPECT_EQ(scan->findText("Motor_SR"), -1);
    EXPECT_EQ(scan->currentText(), "Alpha");
    EXPECT_EQ(sweep::TipoSubRangeRun, 0);
    const QList<QByteArray> comandi = sim.receivedCommands();
    const int definizioni = int(std::count_if(
        comandi.begin(), comandi.end(), [](const QByteArray& c) { return c.startsWith("#SSFD"); }));
    EXPECT_EQ(definizioni, 1);
}

TEST_F(SubRangeRunTest, ATemporaryTableListedFirstGivesWayToTheNextOne) {
    // The operator's table sorts after the temporary one, which has none before it.
    const program_tests::RecordBytes zeta = TabellaOperatore();
    ASSERT_TRUE(Scrivi(panels() + "Zeta.EST", zeta.bytes()));
    ASSERT_NO_FATAL_FAILURE(apriConBanda());
    ASSERT_NO_FATAL_FAILURE(esegui("5.75:-40 15.75:-30"));
    EXPECT_FALSE(QFileInfo::exists(panels() + "Motor_SR.EST"));
    EXPECT_EQ(core::g::ParStandRec.NomeScanTab, "Zeta.EST");
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 150);
    EXPECT_EQ(scantab::mw::CBXScanTab()->currentText(), "Zeta");
    EXPECT_EQ(Leggi(panels() + "Zeta.EST"), zeta.bytes());
}

TEST_F(SubRangeRunTest, ARefusedRunLeavesTheSweepTabsGraphOverThePreviousTablesSpan) {
    ASSERT_TRUE(Scrivi(panels() + "Alpha.EST", TabellaOperatore().bytes()));
    ASSERT_NO_FATAL_FAILURE(apriConBanda());
    // The run's check of the stored step, answered No: nothing is measured.
    fakeDialogs().expectMsgBox("Too big step with this RBW", MsgResult::No);
    QTest::mouseClick(f->CMBExecuteSR, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fermo() && !QFileInfo::exists(panels() + "Motor_SR.EST"); },
                        shell::testing::AttesaMs));
    fakeDialogs().verifyAllConsumed();
    ASSERT_FALSE(QFileInfo::exists(nuova()));

    // The Sweep tab shows the operator's table again, its grid and its graph alike.
    ASSERT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabSweep);
    EXPECT_EQ(scantab::mw::GridScanTab()->TextMatrix(1, 1), "150");
    EXPECT_EQ(scantab::mw::GridScanTab()->TextMatrix(1, 2), "300");
    EXPECT_EQ(settings::FreqGrafSweep.MinMHz, 150);
    EXPECT_EQ(settings::FreqGrafSweep.MaxMHz, 300);
    EXPECT_DOUBLE_EQ(core::g::ScalaGrafRec.FMax, 300);
}

TEST_F(SubRangeRunTest, ASingleFrequencyInTheRangeGetsANeighbourAndBothAreMeasured) {
    ASSERT_NO_FATAL_FAILURE(apriConBanda());
    digita(0, ColonnaNPicchi, "1");
    ASSERT_NO_FATAL_FAILURE(
        esegui("5.75:-40 15.75:-30",
               "Only one frequency in a single range\rAn additional one has been added"));
    core::CaricaFileVSF(tabelle() + "SUB_RANGE.VSF");
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 15.75);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 16.0);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[2].Frequenza, 0);
    const QByteArray rs = Leggi(nuova() + "Motor_SR.RS0");
    ASSERT_EQ(rs.size(), Punti * 12);
    EXPECT_EQ(Livello(rs, 59, 0), misurato({15.75e6, 16e6}, 0));
    EXPECT_EQ(Livello(rs, 60, 0), misurato({15.75e6, 16e6}, 1));
    EXPECT_EQ(Livello(rs, 60, 3), SenzaFinale);
    EXPECT_EQ(Livello(rs, 19, 0), Traccia()[19][0]);
}

TEST_F(SubRangeRunTest, EditFrequenciesTableShowsThePeaksInTheEditorAndExecuteTakesItAsEdited) {
    ASSERT_NO_FATAL_FAILURE(apriConBanda());
    QTest::mouseClick(f->CMBEditFreqTab, Qt::LeftButton);
    tables::FrmTableLimFacFT* editor = tables::EditorAperto();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(core::g::TipoTabellaEditor, 2);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 5.75);
    // Levels in the graph's unit: -30 dBm is 77 dBuV.
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Livello, 7700);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 15.75);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[2].Frequenza, 0);
    // The operator keeps one of them.
    core::g::FreqTabMTRec.Voci[1] = {};
    ASSERT_TRUE(tables::RicompilaEditorAperto());
    QTest::mouseClick(editor->CMBExitFT, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return f->isVisible(); }, 2000));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    // Bands and limit unchanged: the table goes to the run as edited.
    ASSERT_NO_FATAL_FAILURE(esegui("5.75:-40 15.75:-30", "Only one frequency in a single range"));
    core::CaricaFileVSF(tabelle() + "SUB_RANGE.VSF");
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 5.75);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 6.0);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[2].Frequenza, 0);
}

TEST_F(SubRangeRunTest, AFastMeasureIsCopiedUnderTheNameAskedAndMarkedAsFastSubRange) {
    ASSERT_NO_FATAL_FAILURE(apriConBanda(26));
    EXPECT_EQ(f->CMBExecuteSR->text(), "Report Measure");
    EXPECT_FALSE(f->FraHoldTimeSR->isVisibleTo(f));
    // Peak alone: no final detector, no Execute.
    if (!f->CHKDetectorSR[0]->isChecked())
        QTest::mouseClick(f->CHKDetectorSR[0], Qt::LeftButton, {}, QPoint(6, 6));
    for (int k = 1; k < 6; ++k)
        if (f->CHKDetectorSR[size_t(k)]->isChecked())
            QTest::mouseClick(f->CHKDetectorSR[size_t(k)], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(f->CMBExecuteSR->isVisibleTo(f));
    ASSERT_TRUE(f->CHKDetectorSR[3]->isEnabled());
    QTest::mouseClick(f->CHKDetectorSR[3], Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_TRUE(f->CMBExecuteSR->isVisibleTo(f));

    fakeDialogs().expectMsgBox("Sweep Motor already exists.", MsgResult::Yes);
    QTest::mouseClick(f->CMBExecuteSR, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fermo(); }, shell::testing::AttesaMs));
    fakeDialogs().verifyAllConsumed();
    const QString nuova = dir.path() + "/Sweep/Motor_000/";
    ASSERT_TRUE(QFileInfo::exists(nuova + "Motor_000.ZEH"));
    EXPECT_EQ(program_tests::RecordBytes(Leggi(nuova + "Motor_000.ZEH").mid(est::Size))
                  .i16At(eam::SubRangeMisura),
              1);
    EXPECT_EQ(Leggi(nuova + "Motor_000.RS0").size(), Punti * 12);
    // No sweep was run.
    const QList<QByteArray> comandi = sim.receivedCommands();
    EXPECT_FALSE(std::any_of(comandi.begin(), comandi.end(),
                             [](const QByteArray& c) { return c.startsWith("#SSFD"); }));
    EXPECT_EQ(Leggi(dir.path() + "/Sweep/Motor/Motor.RS0"), RecordRS(Traccia()));
}

} // namespace
} // namespace subrange::testing
