// The waterfall window over stored measures, offscreen: the measure list (only the files that
// hold a measure, in the order chosen), the colours a level is painted in, the level sliders'
// limits, Default and Display restore, the cell budget of the two view sliders, the zoom, the
// trace axis, Delete, Import and Export, the name box, the lock, and the window's fit on a
// 1024 x 768 screen.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "shell/tests/window_fit.h"
#include "waterfall/install_calls.h"
#include "waterfall/list/list_handlers.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/spectrogram/colour_scale.h"
#include "waterfall/spectrogram/frame_axes.h"
#include "waterfall/spectrogram/navigation.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/tests/wfa_files.h"
#include "waterfall/view_state.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/level_window.h"
#include "waterfall/window/window_life.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using testing::BytesWF;
using testing::FileWFProva;
using testing::LeggiWF;
using testing::PathWF;
using testing::ScriviWF;

/// The main window built alone with every subsystem's calls up to the waterfall's; the
/// waterfall window is opened from the Sweeps Archive's Tools menu.
class WindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        InstallCalls();
        core::InizializzaCostanti(dir.path());
        ASSERT_TRUE(QDir().mkpath(base() + "Panels"));
        shell::AzzeraStatoModi();
        AzzeraFileCaricatoWF();
        core::g::ParStandRec.CentroWF = -50;
        core::g::ParStandRec.SpanWF = 20;
        core::g::ParStandRec.NomeMisuraWF = "Next";
    }
    void TearDown() override {
        ChiudiFrmWaterfall();
        QTest::qWait(0);
        AzzeraFileCaricatoWF();
        core::ImpostaRigaComando({});
        MainFormTest::TearDown();
    }

    QString base() const { return dir.path() + "/"; }
    QString opzioni() const { return base() + "Panels/Untitled.EPN"; }

    /// The window opened on measure `nome` by Tools > Open Waterfall of the Sweeps Archive,
    /// once activated; the main window hidden meanwhile.
    FrmWaterfall& apri(const QString& nome) {
        core::g::ParStandRec.NomeWFAperto = nome;
        form->show();
        EXPECT_EQ(form->SSTabMode()->currentIndex(), shell::testing::Archivio);
        // As the archive's entry offers it.
        mw::MNUWaterfall()->setVisible(true);
        mw::MNUWaterfall()->setEnabled(true);
        mw::MNUWaterfall()->trigger();
        FrmWaterfall* w = FinestraWF();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->FinestraWFPronta; }, 5000));
        EXPECT_FALSE(form->isVisible());
        return *w;
    }

    /// The colour at the middle of the spectrogram's drawing area.
    static QColor colore(FrmWaterfall& w) {
        const QImage im = w.PictWF2D->Image();
        const int x = (MargineSinistroWF + w.PictWF2D->width() - MargineDestroWF) / 2;
        const int y = (MargineAltoWF + w.PictWF2D->height() - MargineBassoWF) / 2;
        return im.pixelColor(x, y);
    }

    static QStringList voci(const XPCombo& c) {
        QStringList v;
        for (int i = 0; i < c.count(); ++i)
            v << c.itemText(i);
        return v;
    }

    static QStringList etichette(const FrmWaterfall& w) {
        QStringList t;
        for (const QLabel* l : w.LbWaterfall2D)
            if (!l->isHidden())
                t << l->text();
        return t;
    }

    QTemporaryDir dir;
};

TEST_F(WindowTest, TheListHoldsTheMeasuresOnlyInCharacterCodeOrderOrOldestFirst) {
    const QDateTime t0(QDate(2024, 1, 1), QTime(12, 0));
    ASSERT_TRUE(ScriviWF(base(), "9", BytesWF({}), t0.addDays(3)));
    ASSERT_TRUE(ScriviWF(base(), "10", BytesWF({}), t0.addDays(1)));
    ASSERT_TRUE(ScriviWF(base(), "alpha", BytesWF({}), t0.addDays(2)));
    ASSERT_TRUE(ScriviWF(base(), "Zeta", BytesWF({}), t0));
    // Files that hold no measure to show: one trace, cut short, a wrong trailer.
    FileWFProva una;
    una.tracce = 1;
    const QByteArray corta = BytesWF(una);
    const QByteArray tagliata = BytesWF({}).left(1200);
    FileWFProva sbagliata;
    sbagliata.trailerGiusto = false;
    ASSERT_TRUE(ScriviWF(base(), "One", corta));
    ASSERT_TRUE(ScriviWF(base(), "Cut", tagliata));
    ASSERT_TRUE(ScriviWF(base(), "Sum", BytesWF(sbagliata)));

    FrmWaterfall& w = apri("Cut");
    EXPECT_EQ(voci(*w.CBXMeasWF), QStringList({"10", "9", "Zeta", "alpha"}));
    EXPECT_EQ(w.CBXMeasWF->currentText(), "10") << "the shown measure was not one";
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "10");
    EXPECT_TRUE(fakeDialogs().calls().isEmpty()) << "the list checks silently";
    EXPECT_EQ(LeggiWF(base(), "One"), corta) << "left out, never deleted";
    EXPECT_EQ(LeggiWF(base(), "Cut"), tagliata);
    QTest::mouseClick(w.CMBExitWF, Qt::LeftButton);
    EXPECT_EQ(FinestraWF(), nullptr);
    EXPECT_TRUE(form->isVisible()) << "the main window back";

    core::g::ParComuniRec.OrdinaPerData = 1;
    FrmWaterfall& perData = apri("alpha");
    EXPECT_EQ(voci(*perData.CBXMeasWF), QStringList({"Zeta", "10", "alpha", "9"}));
    EXPECT_EQ(perData.CBXMeasWF->currentText(), "alpha");
}

TEST_F(WindowTest, AFlatMeasureIsPaintedInTheColourOfItsLevelInTheWindow) {
    // -55 dBm everywhere; the colour window is the reference level +- half the dynamics.
    ASSERT_TRUE(ScriviWF(base(), "Flat", BytesWF({})));
    FrmWaterfall& w = apri("Flat");
    ASSERT_TRUE(w.PictWF2D->isVisible());
    // -60 .. -40: a quarter up the scale, between purple and cyan.
    EXPECT_EQ(colore(w), QColor(48, 191, 239));
    const struct {
        int riferimento;
        QColor atteso;
    } casi[] = {
        {-45, QColor(0, 0, 255)},     // -55 .. -35: the lower end, blue
        {-65, QColor(255, 255, 255)}, // -75 .. -55: the upper end, white
        {-60, QColor(255, 96, 0)},    // -70 .. -50: three quarters, orange to red
        {-80, QColor(255, 255, 255)}, // above the window
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riferimento);
        w.SliderRefLevelWF->setValue(c.riferimento);
        EXPECT_EQ(colore(w), c.atteso);
        EXPECT_EQ(w.FraColorCenter->title(), CaptionRiferimentoWF(float(c.riferimento)));
    }
    EXPECT_TRUE(w.CMBCancel->isEnabled());
    // In dBµV the same measure.
    w.SliderRefLevelWF->setValue(-50);
    w.CBXUnitaDiMisura->setCurrentIndex(1);
    // The levels and the colour window move by the unit's offset alike: the picture stays.
    EXPECT_EQ(colore(w), QColor(48, 191, 239));
}

TEST_F(WindowTest, TheLevelSlidersKeepTheColourWindowInsideTheLevelsAFileHolds) {
    ASSERT_TRUE(ScriviWF(base(), "Flat", BytesWF({})));
    FrmWaterfall& w = apri("Flat");
    w.SliderRefLevelWF->setValue(327);
    EXPECT_EQ(w.SliderRefLevelWF->value(), 326);
    EXPECT_EQ(w.SliderDynamicsColorWF->value(), 2);
    EXPECT_EQ(core::g::ParStandRec.CentroWF, 326);
    EXPECT_EQ(core::g::ParStandRec.SpanWF, 2);
    EXPECT_EQ(w.FraColorCenter->title(), "Ref. Level 326 [dB]");
    EXPECT_EQ(w.FraDynamicsColorWF->title(), "Dynamic 2 [dB]");
    w.SliderRefLevelWF->setValue(300);
    w.SliderDynamicsColorWF->setValue(100);
    EXPECT_EQ(w.SliderRefLevelWF->value(), 277);
    EXPECT_EQ(core::g::ParStandRec.CentroWF, 277);
    EXPECT_EQ(core::g::ParStandRec.SpanWF, 100);
    // The reference at an end takes the dynamics down to its least.
    w.SliderRefLevelWF->setValue(-327);
    EXPECT_EQ(w.SliderRefLevelWF->value(), -326);
    EXPECT_EQ(w.SliderDynamicsColorWF->value(), 2);
}

TEST_F(WindowTest, DefaultAndDisplayRestoreSetTheLevelsAndRestoreNeedsAWholeSnapshot) {
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF({})));
    ASSERT_TRUE(ScriviWF(base(), "B", BytesWF({})));
    core::g::ParStandRec.CentroWF = -70;
    FrmWaterfall& w = apri("A");
    EXPECT_FALSE(w.CMBCancel->isEnabled()) << "nothing changed yet";
    const QColor aperto = colore(w);

    // Display restore: the levels of the load, the measure shown since kept.
    w.SliderRefLevelWF->setValue(-40);
    w.CBXMeasWF->setCurrentText("B");
    ASSERT_EQ(core::g::ParStandRec.NomeWFAperto, "B");
    ASSERT_TRUE(w.CMBCancel->isEnabled());
    QTest::mouseClick(w.CMBCancel, Qt::LeftButton);
    EXPECT_EQ(core::g::ParStandRec.CentroWF, -70);
    EXPECT_EQ(w.SliderRefLevelWF->value(), -70);
    EXPECT_EQ(w.FraColorCenter->title(), "Ref. Level -70 [dB]");
    EXPECT_EQ(w.FraDynamicsColorWF->title(), "Dynamic 20 [dB]");
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "B");
    EXPECT_FALSE(w.CMBCancel->isEnabled());
    EXPECT_EQ(colore(w), aperto);

    // Default: -50 and 20, saved.
    QTest::mouseClick(w.CMBDefaultWF, Qt::LeftButton);
    EXPECT_EQ(w.SliderRefLevelWF->value(), -50);
    EXPECT_EQ(w.SliderDynamicsColorWF->value(), 20);
    EXPECT_EQ(colore(w), QColor(48, 191, 239));
    EXPECT_TRUE(w.CMBCancel->isEnabled());

    // A snapshot cut short restores nothing: the options file stays whole.
    QFile snapshot(base() + "Panels/TMP.TMP");
    ASSERT_TRUE(snapshot.exists());
    ASSERT_TRUE(snapshot.resize(100));
    QFile f(opzioni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();
    QTest::mouseClick(w.CMBCancel, Qt::LeftButton);
    EXPECT_EQ(core::g::ParStandRec.CentroWF, -50);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), prima);
}

TEST_F(WindowTest, TheViewSlidersKeepTheCellsWithinTheirBudget) {
    // 2000 points a trace, 100 traces.
    FileWFProva p;
    p.ultimoPunto = 1999;
    p.tracce = 100;
    ASSERT_TRUE(ScriviWF(base(), "Wide", BytesWF(p)));
    FrmWaterfall& w = apri("Wide");
    EXPECT_EQ(w.SliderPuntiTraccia->value(), 0);
    w.SliderNTracce->setValue(100);
    EXPECT_EQ(w.SliderNTracce->value(), 100);
    EXPECT_EQ(w.SliderPuntiTraccia->value(), 1) << "1000 points of 100 traces";
    EXPECT_EQ(VistaWF.UltimoPunto, 999);
    w.SliderPuntiTraccia->setValue(0);
    EXPECT_EQ(w.SliderNTracce->value(), 50) << "2000 points of 50 traces";
    w.SliderNTracce->setValue(1);
    EXPECT_EQ(w.SliderNTracce->value(), 2) << "two traces at least";
}

TEST_F(WindowTest, AnotherMeasureIsReadWithItsOwnPointsReduction) {
    FileWFProva largo;
    largo.ultimoPunto = 1999;
    ASSERT_TRUE(ScriviWF(base(), "Wide", BytesWF(largo)));
    FileWFProva stretto;
    stretto.ultimoPunto = 19;
    ASSERT_TRUE(ScriviWF(base(), "Small", BytesWF(stretto)));
    FrmWaterfall& w = apri("Wide");
    w.SliderPuntiTraccia->setValue(5);
    EXPECT_EQ(w.FrmPuntiTraccia->title(), "Point of track (333/2000)");
    // Twenty points reduce by 4 at most: the slider and the levels read agree on it.
    w.CBXMeasWF->setCurrentText("Small");
    EXPECT_EQ(w.SliderPuntiTraccia->maximum(), 3);
    EXPECT_EQ(w.SliderPuntiTraccia->value(), 3);
    EXPECT_EQ(w.FrmPuntiTraccia->title(), "Point of track (5/20)");
    EXPECT_EQ(VistaWF.UltimoPunto, 4);
    EXPECT_EQ(LivTracceWF.size(), size_t(VistaWF.TracceMostrate) * 5);
}

TEST_F(WindowTest, TheTraceAxisNumbersTheRowsAndTellsEachTracesTime) {
    FileWFProva p;
    p.tracce = 30;
    ASSERT_TRUE(ScriviWF(base(), "Thirty", BytesWF(p)));
    FrmWaterfall& w = apri("Thirty");
    w.SliderNTracce->setValue(30);
    EXPECT_EQ(etichette(w), QStringList({"30", "25", "20", "15", "10", "05", "01"}));
    // Each number stands over the one the picture prints at the tick's start and clear of the
    // tick below it, whole inside the picture: the newest on the top row's tick.
    const QLabel* primo = w.LbWaterfall2D[0];
    EXPECT_EQ(primo->x(), 2);
    EXPECT_LE(primo->geometry().bottom(), MargineAltoWF - 1);
    EXPECT_GE(primo->width(), primo->fontMetrics().horizontalAdvance(primo->text()));
    EXPECT_EQ(shell::testing::ControlsOutside(w).join("\n").toStdString(), "");
    EXPECT_EQ(w.LbWaterfall2D[0]->toolTip(), "01/02/2024 10:00:29.00") << "the newest trace";
    EXPECT_EQ(w.LbWaterfall2D[6]->toolTip(), "01/02/2024 10:00:00.00");
    // Twenty of them, scrolled back by four: the rows show older traces.
    w.SliderNTracce->setValue(20);
    EXPECT_EQ(etichette(w), QStringList({"30", "25", "20", "15", "11"}));
    ASSERT_TRUE(w.ScrollWF->isVisible());
    EXPECT_EQ(w.ScrollWF->maximum(), 10);
    w.ScrollWF->setValue(4);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.ScrollWF->isEnabled(); }, 2000));
    EXPECT_EQ(etichette(w), QStringList({"26", "21", "16", "11", "07"}));
    EXPECT_EQ(w.LbWaterfall2D[0]->toolTip(), "01/02/2024 10:00:25.00");
    EXPECT_EQ(w.LbWaterfall2D[4]->toolTip(), "01/02/2024 10:00:06.00");
    // Eleven or fewer: every row, the oldest once more at its end.
    w.SliderNTracce->setValue(11);
    EXPECT_EQ(etichette(w), QStringList({"30", "29", "28", "27", "26", "25", "24", "23", "22", "21",
                                         "20", "20"}));
}

TEST_F(WindowTest, TheZoomPointerZoomsAroundItAndBackThroughItsHistory) {
    FileWFProva p;
    p.ultimoPunto = 1000;
    p.freqStart = 0;
    p.passo = 0.03f;
    ASSERT_TRUE(ScriviWF(base(), "Zoom", BytesWF(p)));
    FrmWaterfall& w = apri("Zoom");
    const double mezzo = (MargineSinistroWF + w.PictWF2D->width() - MargineDestroWF) / 2.0;
    // Without the zoom pointer the arrows do nothing.
    QTest::keyClick(w.PictWF2D, Qt::Key_Down);
    EXPECT_EQ(VistaWF.SpanZoom, 1000);
    QTest::keyClick(w.PictWF2D, Qt::Key_Z);
    ASSERT_EQ(w.PictWF2D->MousePointer(), platform::VbCustomPointer);
    PictWF2DMouseMove(w, mezzo, 0);
    QTest::keyClick(w.PictWF2D, Qt::Key_Down);
    EXPECT_EQ(VistaWF.PrimoPuntoZoom, 250);
    EXPECT_EQ(VistaWF.UltimoPuntoZoom, 750);
    // The wheel over the picture, from the right edge: in again, around the pointer.
    int32_t tasti = 0;
    int32_t avanti = 120;
    const QPoint destra = w.PictWF2D->mapToGlobal(
        QPoint(w.PictWF2D->width() - MargineDestroWF, w.PictWF2D->height() / 2));
    int32_t x = destra.x();
    int32_t y = destra.y();
    PictWF2DMouseMove(w, w.PictWF2D->width() - MargineDestroWF, 0);
    w.MouseWheel(tasti, avanti, x, y);
    EXPECT_EQ(VistaWF.PrimoPuntoZoom, 625);
    EXPECT_EQ(VistaWF.UltimoPuntoZoom, 875);
    int32_t indietro = -120;
    w.MouseWheel(tasti, indietro, x, y);
    EXPECT_EQ(VistaWF.PrimoPuntoZoom, 250);
    QTest::keyClick(w.PictWF2D, Qt::Key_Up);
    EXPECT_EQ(VistaWF.PrimoPuntoZoom, 0);
    EXPECT_EQ(VistaWF.UltimoPuntoZoom, 1000);
    QTest::keyClick(w.PictWF2D, Qt::Key_Up);
    EXPECT_EQ(VistaWF.SpanZoom, 1000) << "no further out than the whole trace";
}

/// A wheel turn as the system delivers it to control `w`, at the screen point given.
void ruota(QWidget* w, QPoint schermo, int delta) {
    QWheelEvent e(QPointF(5, 5), QPointF(schermo), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
}

class WheelTest : public WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void beforeWindow() override {
        WindowTest::beforeWindow();
        if (GetParam())
            core::ImpostaRigaComando({"/NOWHEEL"});
    }
};

TEST_P(WheelTest, TheWheelZoomsTheSpectrogramUnlessNoWheelIsGiven) {
    const bool senzaRotella = GetParam();
    FileWFProva p;
    p.ultimoPunto = 1000;
    ASSERT_TRUE(ScriviWF(base(), "Zoom", BytesWF(p)));
    FrmWaterfall& w = apri("Zoom");
    QTest::keyClick(w.PictWF2D, Qt::Key_Z);
    const QPoint centro(w.PictWF2D->width() / 2, w.PictWF2D->height() / 2);
    PictWF2DMouseMove(w, centro.x(), centro.y());
    ruota(w.PictWF2D, w.PictWF2D->mapToGlobal(centro), 120);
    EXPECT_EQ(VistaWF.SpanZoom, senzaRotella ? 1000 : 500);
}

INSTANTIATE_TEST_SUITE_P(Switch, WheelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NoWheel" : "Wheel"; });

TEST_F(WindowTest, DeleteAsksAndDeletesOnlyOnOK) {
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF({})));
    ASSERT_TRUE(ScriviWF(base(), "B", BytesWF({})));
    FrmWaterfall& w = apri("B");
    fakeDialogs().expectMsgBox("Are you sure you want to delete B ?", MsgResult::Cancel);
    QTest::keyClick(w.CBXMeasWF, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(PathWF(base(), "B")));
    fakeDialogs().expectMsgBox("Are you sure you want to delete B ?", MsgResult::OK);
    QTest::keyClick(w.CBXMeasWF, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(PathWF(base(), "B")));
    EXPECT_EQ(voci(*w.CBXMeasWF), QStringList({"A"}));
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "A");
    EXPECT_TRUE(fakeDialogs().calls().size() == 2);
}

TEST_F(WindowTest, ImportBringsInOnlyAMeasureAndAsksBeforeReplacingOne) {
    QTemporaryDir fuori;
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF({})));
    FileWFProva altro;
    altro.livello = [](int32_t, int32_t) { return int16_t(-4000); };
    const QByteArray nuovo = BytesWF(altro);
    const auto scriviFuori = [&](const QString& nome, const QByteArray& b) {
        QFile f(fuori.path() + "/" + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    };
    FrmWaterfall& w = apri("A");
    const QByteArray a = LeggiWF(base(), "A");

    // A file the list would leave out is not copied.
    fakeDialogs().expectOpenFile(scriviFuori("Bad.WFA", nuovo.left(900)));
    fakeDialogs().expectMsgBox("Not valid measure", MsgResult::OK);
    QTest::mouseClick(w.CMBImport, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(PathWF(base(), "Bad")));
    EXPECT_EQ(voci(*w.CBXMeasWF), QStringList({"A"}));

    // A name the folder may not hold loses its characters; the measure is shown.
    fakeDialogs().expectOpenFile(scriviFuori("new.meas.WFA", nuovo));
    QTest::mouseClick(w.CMBImport, Qt::LeftButton);
    EXPECT_EQ(LeggiWF(base(), "newmeas"), nuovo);
    EXPECT_EQ(voci(*w.CBXMeasWF), QStringList({"A", "newmeas"}));
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "newmeas");
    EXPECT_EQ(colore(w), QColor(255, 255, 255));

    // A measure of that name in another case: No keeps it, Yes replaces it.
    fakeDialogs().expectOpenFile(scriviFuori("a.WFA", nuovo));
    fakeDialogs().expectMsgBox("a already exists.\rReplace it to?", MsgResult::No);
    QTest::mouseClick(w.CMBImport, Qt::LeftButton);
    EXPECT_EQ(LeggiWF(base(), "A"), a);
    fakeDialogs().expectOpenFile(fuori.path() + "/a.WFA");
    fakeDialogs().expectMsgBox("a already exists.", MsgResult::Yes);
    QTest::mouseClick(w.CMBImport, Qt::LeftButton);
    EXPECT_EQ(LeggiWF(base(), "a"), nuovo);
    EXPECT_FALSE(QFile::exists(PathWF(base(), "A"))) << "one file of the name";
    EXPECT_EQ(voci(*w.CBXMeasWF), QStringList({"a", "newmeas"}));

    // Export copies the shown measure out whole.
    const QString copia = fuori.path() + "/Out.WFA";
    w.CBXMeasWF->setCurrentText("newmeas");
    fakeDialogs().expectSaveFile(copia);
    QTest::mouseClick(w.CMBExport, Qt::LeftButton);
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), nuovo);
    // A folder that cannot be written: the message, nothing left behind.
    fakeDialogs().expectSaveFile(fuori.path() + "/none/Out.WFA");
    fakeDialogs().expectMsgBox("Cannot save file ", MsgResult::OK);
    QTest::mouseClick(w.CMBExport, Qt::LeftButton);
    EXPECT_FALSE(QDir(fuori.path() + "/none").exists());
}

TEST_F(WindowTest, TheNameBoxNamesTheNextRecording) {
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF({})));
    FrmWaterfall& w = apri("A");
    EXPECT_EQ(w.TBNameMeasWF->text(), "Next");
    w.TBNameMeasWF->setFocus();
    w.TBNameMeasWF->selectAll();
    QTest::keyClicks(w.TBNameMeasWF, "a.b/c");
    EXPECT_EQ(w.TBNameMeasWF->text(), "abc");
    QTest::keyClick(w.TBNameMeasWF, Qt::Key_Return);
    EXPECT_EQ(core::g::ParStandRec.NomeMisuraWF, "abc");
    EXPECT_TRUE(w.CMBCancel->isEnabled());
    w.TBNameMeasWF->clear();
    QTest::keyClick(w.TBNameMeasWF, Qt::Key_Return);
    EXPECT_EQ(w.TBNameMeasWF->text(), "Untitled");
    EXPECT_EQ(core::g::ParStandRec.NomeMisuraWF, "Untitled");
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "A") << "the shown measure stays";
}

TEST_F(WindowTest, ARedrawRefusesTheHandlersThatComeWhileItRuns) {
    FileWFProva p;
    p.tracce = 20;
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF(p)));
    FrmWaterfall& w = apri("A");
    const int tracce = w.SliderNTracce->value();
    {
        BloccoDisegnoWF blocco(w);
        ASSERT_TRUE(blocco.ottenuto());
        EXPECT_FALSE(w.SliderNTracce->isEnabled());
        EXPECT_FALSE(w.CBXMeasWF->isEnabled());
        BloccoDisegnoWF secondo(w);
        EXPECT_FALSE(secondo.ottenuto());
        // A handler that comes now draws nothing.
        const QImage prima = w.PictWF2D->Image();
        SliderNTracceChange(w);
        EXPECT_EQ(w.PictWF2D->Image(), prima);
    }
    EXPECT_TRUE(w.SliderNTracce->isEnabled());
    EXPECT_TRUE(w.CBXMeasWF->isEnabled());
    EXPECT_FALSE(w.CMBCancel->isEnabled()) << "given its own state back";
    EXPECT_EQ(w.SliderNTracce->value(), tracce);
}

TEST_F(WindowTest, TheWindowFitsA1024By768Screen) {
    // The releases at their longest: the header's 30 characters.
    FileWFProva p;
    p.passo = 0.125f;
    p.testoFW = QStringLiteral("Rel. FW 12.34 (September 2024)");
    p.testoSW = QStringLiteral("Rel. SW ") + core::DetVersioneProgramma(2, 49, 10).left(22);
    ASSERT_TRUE(ScriviWF(base(), "A", BytesWF(p)));
    FrmWaterfall& w = apri("A");
    const shell::testing::Screen& schermo = shell::testing::Screens[0];
    const QRect area(0, 0, schermo.frame.width(),
                     schermo.frame.height() - shell::testing::TitleBarHeight);
    EXPECT_LE(w.frameGeometry().height(), area.height());
    const auto difetti = [&] {
        return (shell::testing::CutCaptions(w) + shell::testing::CutComboEntries(w) +
                shell::testing::ControlsOutside(w) + shell::testing::ControlsOffScreen(w, area))
            .join("\n")
            .toStdString();
    };
    EXPECT_EQ(difetti(), "");
    // With the marker on, the trace panel shows the marked trace's settings, the releases too.
    w.CHKMarker->click();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.LBDatiTraccia[1]->isVisible(); }, 2000));
    EXPECT_EQ(w.LBDatiTraccia[0]->property("Caption").toString(), p.testoFW);
    EXPECT_EQ(w.LBDatiTraccia[1]->property("Caption").toString(), p.testoSW);
    EXPECT_EQ(difetti(), "");
}

} // namespace
} // namespace waterfall
