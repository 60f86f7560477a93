// The waterfall's views on the real main window, offscreen, over measures written by the tests:
// the 3-D view (labels after the load, Default, drags in each movement mode, zoom limits, the
// model baked in Transform Model, the near limit, the axis pens), the trace marker (the 2-D
// point of a pointer x and its key step, the readouts, 3-D paging), the trace panel, the
// level-versus-time window, and the exports (text, BMP, clipboard, PDF, RTF, JPEG).

#include "core/globals.h"
#include "core/startup.h"
#include "graph/picture_labels.h"
#include "platform/key_codes.h"
#include "platform/testing/fake_dialogs.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "waterfall/exports/export_buttons.h"
#include "waterfall/install_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/navigation.h"
#include "waterfall/tests/wfa_files.h"
#include "waterfall/timeview/frm_wf_time.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/handlers3d.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/view_state.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

using platform::testing::fakeDialogs;
using testing::BytesWF;
using testing::FileWFProva;
using testing::ScriviWF;

constexpr int Sinistro = platform::VbLeftButton;

// The view state lives in globals that outlast a window, so the fixture resets them before and
// after each test. A test writes a measure and opens it with apri, then drives the window through
// its handlers and reads back both the widgets and the globals.
class ViewsWindowTest : public shell::testing::MainFormTest {
protected:
    // The calls and constants have to be in place before the main window is built, and the
    // settings a test depends on get fixed values here, so that nothing carries over from the test
    // before.
    void beforeWindow() override {
        InstallCalls();
        core::InizializzaCostanti(dir.path());
        ASSERT_TRUE(QDir().mkpath(base() + "Panels"));
        shell::AzzeraStatoModi();
        AzzeraFileCaricatoWF();
        core::g::ParStandRec.CentroWF = -50;
        core::g::ParStandRec.SpanWF = 20;
        core::g::ParStandRec.NomeMisuraWF = "Next";
        MarkerVisibileWF = 0;
        VistaTempoWF = 0;
    }
    // The order matters: the waterfall window is closed first, pending events then run while its
    // data still exists, and only after that is the loaded file cleared. verifyAllConsumed fails
    // the test if a dialog it announced never came up.
    void TearDown() override {
        ChiudiFrmWaterfall();
        QTest::qWait(0);
        AzzeraFileCaricatoWF();
        MarkerVisibileWF = 0;
        fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }

    // The slash is part of the result because callers append file and folder names directly.
    QString base() const { return dir.path() + "/"; }

    // Opens a measure the way an operator does: the file is written and its name stored first,
    // since the menu action takes no argument. The function returns only once the window reports
    // itself ready, so a test can use the controls at once.
    FrmWaterfall& apri(const QString& nome, const FileWFProva& p) {
        EXPECT_TRUE(ScriviWF(base(), nome, BytesWF(p)));
        core::g::ParStandRec.NomeWFAperto = nome;
        form->show();
        // QAction::trigger does nothing on a disabled action, so the menu entry is made visible
        // and enabled first.
        mw::MNUWaterfall()->setVisible(true);
        mw::MNUWaterfall()->setEnabled(true);
        mw::MNUWaterfall()->trigger();
        FrmWaterfall* w = FinestraWF();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->FinestraWFPronta; }, 5000));
        return *w;
    }

    // On a Qt button setChecked emits toggled but not clicked, so the click handler is called by
    // hand after it.
    static void tresD(FrmWaterfall& w) {
        w.Opt_3d->setChecked(true);
        Opt3dClick(w);
    }

    // The 3-D handlers get no coordinates and work from the cursor's place on the screen, so the
    // cursor must be moved before each call. Only the difference between da and a counts, and a
    // single move covers the whole distance.
    static void trascina(FrmWaterfall& w, QPoint da, QPoint a) {
        QCursor::setPos(da);
        PictWF3DMouseDown(w, Sinistro, 10);
        QCursor::setPos(a);
        PictWF3DMouseMove(w, 10);
        PictWF3DMouseUp(w);
    }

    // Ticking the box is enough here; the tests read the marker's controls straight after it, with
    // no handler called by hand.
    static void marker(FrmWaterfall& w, bool acceso) { w.CHKMarker->setChecked(acceso); }

    // The mask drops the alpha byte, so a pixel matches on its red, green and blue alone.
    static bool haColore(const QImage& im, QRgb c) {
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if ((im.pixel(x, y) & 0xffffff) == (c & 0xffffff))
                    return true;
        return false;
    }
};

// Ten points (0 to 9) in five traces, k being the trace from oldest to newest and j the point.
// Each level is distinct within its trace: trace 4 starts at -6000 + 200 = -5800.
FileWFProva cinqueTracce() {
    FileWFProva p;
    p.ultimoPunto = 9;
    p.tracce = 5;
    p.livello = [](int32_t k, int32_t j) { return int16_t(-6000 + 300 * j + 50 * k); };
    return p;
}

TEST_F(ViewsWindowTest, ThreeDViewLabelsDragsAndDefault) {
    FrmWaterfall& w = apri("M", cinqueTracce());
    EXPECT_TRUE(w.Opt_3d->isEnabled());
    EXPECT_EQ(w.LBXAxis->text(), QStringLiteral("X - Axis: -50\u00B0"));
    EXPECT_EQ(w.LBYAxis->text(), QStringLiteral("Y - Axis: -25\u00B0"));
    tresD(w);
    // The number of traces shown is taken from the slider instead of being fixed, and both
    // counters must be ten points times that number.
    const int mostrate = w.SliderNTracce->value();
    EXPECT_EQ(w.Label16->text(), QString::number(10 * mostrate));
    EXPECT_EQ(w.Label17->text(), QString::number(10 * mostrate));

    // Rotation: 150 pixels right turn y by 31.4159 degrees, 75 down tilt x by 15.708.
    trascina(w, {100, 100}, {250, 175});
    // A pixel turns the model by pi / 15 degrees, about 0.20944: 150 pixels give 31.416 and 75
    // give 15.708, added to the starting angles -25 and -50.
    EXPECT_NEAR(ModelloWF3D.PosizioneWF3D.Y, -25 + 31.4159265, 1e-6);
    EXPECT_NEAR(ModelloWF3D.PosizioneWF3D.X, -50 + 15.7079633, 1e-6);
    // The labels round down to three decimals, not to the nearest: 6.4159 shows as 6.415 and
    // -34.2920 as -34.293. A positive number has a blank in the place of the minus sign.
    EXPECT_EQ(w.LBYAxis->text(), QStringLiteral("Y - Axis:  6.415\u00B0"));
    EXPECT_EQ(w.LBXAxis->text(), QStringLiteral("X - Axis: -34.293\u00B0"));

    // Move XZ: upwards by 10 pixels adds 10 to z; Move XY: one unit a pixel.
    w.opt_movXZ->setChecked(true);
    OpzioneWF3DClick(w, false);
    trascina(w, {100, 100}, {103, 90});
    // The offsets sit in column 3 of the view matrix, with rows 0, 1 and 2 for x, y and z. The
    // cursor went from 90 to 100 backwards, that is up by 10, which makes z grow; in a move mode
    // the labels show offsets and no degree sign.
    EXPECT_DOUBLE_EQ(ModelloWF3D.MatriceVistaWF3D[2][3], 10);
    EXPECT_DOUBLE_EQ(ModelloWF3D.MatriceVistaWF3D[0][3], 3);
    EXPECT_EQ(w.LBXAxis->text(), QStringLiteral("X - Axis:  3"));
    w.opt_movXY->setChecked(true);
    OpzioneWF3DClick(w, false);
    // Move XY starts from the offsets the last move left: x 3.
    trascina(w, {100, 100}, {120, 105});
    // The offset adds up over drags: 3 from the XZ move plus 20 now. In this mode going down by 5
    // pixels makes y grow by 5.
    EXPECT_DOUBLE_EQ(ModelloWF3D.MatriceVistaWF3D[0][3], 23);
    EXPECT_DOUBLE_EQ(ModelloWF3D.MatriceVistaWF3D[1][3], 5);

    // Back to rotation: the angles of the last rotation drag.
    w.opt_rotXY->setChecked(true);
    OpzioneWF3DClick(w, true);
    // A press and a release with no move between them, so the angle checked next can only come
    // from what was kept of the earlier rotation.
    QCursor::setPos(0, 0);
    PictWF3DMouseDown(w, Sinistro, 10);
    PictWF3DMouseUp(w);
    EXPECT_NEAR(ModelloWF3D.PosizioneWF3D.Y, -25 + 31.4159265, 1e-6);

    // Default has to undo both the rotation and the choice of a movement mode, so the option
    // button is checked along with the angles.
    w.CMBDefaultWF->click();
    EXPECT_DOUBLE_EQ(ModelloWF3D.PosizioneWF3D.X, -50);
    EXPECT_DOUBLE_EQ(ModelloWF3D.PosizioneWF3D.Y, -25);
    EXPECT_TRUE(w.opt_rotXY->isChecked());
}

TEST_F(ViewsWindowTest, TheFirstThreeDViewShowsTheModelInTheMiddleWithNoLineAtTheEdge) {
    FrmWaterfall& w = apri("M", cinqueTracce());
    tresD(w);
    // The frame the drawing lays around the picture is taken off a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.TimerBordoWF3D->isActive(); }, 2000));
    // One fixed pixel format lets the colours be compared as plain numbers, whatever format the
    // picture was kept in.
    const QImage im = w.PictWF3D->Image().convertToFormat(QImage::Format_RGB32);
    const QRgb penna = qRgb(0, 0, 255); // the model's pen
    // An empty rectangle united with a pixel becomes that pixel, so the loop ends with the
    // smallest box around all pixels in the pen's colour.
    QRect modello;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xffffff) == (penna & 0xffffff))
                modello |= QRect(x, y, 1, 1);
    ASSERT_FALSE(modello.isEmpty());
    // Only the first and last columns are searched. A line left there would also stretch the box
    // and spoil the centre measured below.
    for (int y = 0; y < im.height(); ++y)
        for (const int x : {0, im.width() - 1})
            ASSERT_NE(im.pixel(x, y) & 0xffffff, penna & 0xffffff) << "a line at x " << x;
    // The centre of the box may lie at most a twentieth of the picture's size from the middle, in
    // each direction.
    const QPoint scarto = modello.center() - im.rect().center();
    EXPECT_LE(std::abs(scarto.x()), im.width() / 20) << modello.x() << "," << modello.y();
    EXPECT_LE(std::abs(scarto.y()), im.height() / 20) << modello.x() << "," << modello.y();
}

TEST_F(ViewsWindowTest, ZoomLimitsAxisPensBakingAndTheNearLimit) {
    FrmWaterfall& w = apri("M", cinqueTracce());
    tresD(w);
    // QImage copies share their pixels until one is written to, so this one keeps the first
    // drawing while later steps redraw the original.
    const QImage prima = DisegnoWF3D.DCMemoriaWF3D;
    EXPECT_TRUE(haColore(prima, qRgb(0, 240, 15))); // the Y axis
    EXPECT_TRUE(haColore(prima, qRgb(255, 0, 0)));  // the Z axis
    EXPECT_TRUE(haColore(prima, qRgb(0, 0, 255)));  // the model and the X axis
    // The Y axis is 0, 240, 15 and not pure green, which must not occur in the drawing at all.
    EXPECT_FALSE(haColore(prima, qRgb(0, 255, 0)));

    PictWF3DKeyDown(w, 90); // the zoom cursor
    EXPECT_EQ(w.PictWF3D->MousePointer(), platform::VbCustomPointer);
    // The zoom is already at its lower limit of 1, so this step must leave it there.
    PictWF3DKeyDown(w, platform::KeyArrowUp);
    EXPECT_DOUBLE_EQ(ModelloWF3D.ScalaWF3D, 1);
    // Each step adds 1, so 19 steps lead from 1 to the upper limit of 20; the step after the loop
    // must change nothing.
    for (int i = 0; i < 19; ++i)
        PictWF3DKeyDown(w, platform::KeyArrowDown);
    EXPECT_DOUBLE_EQ(ModelloWF3D.ScalaWF3D, 20);
    PictWF3DKeyDown(w, platform::KeyArrowDown);
    EXPECT_DOUBLE_EQ(ModelloWF3D.ScalaWF3D, 20);
    // The middle button turns the cursor off and the zoom back to 1.
    PictWF3DMouseDown(w, platform::VbMiddleButton, 0);
    EXPECT_DOUBLE_EQ(ModelloWF3D.ScalaWF3D, 1);
    EXPECT_EQ(w.PictWF3D->MousePointer(), platform::VbArrow);

    // Transform Model: the end of a drag bakes the view into the model.
    w.Option1->setChecked(true);
    OpzioneWF3DClick(w, true);
    trascina(w, {100, 100}, {130, 100});
    const Modello3DRec& m = ModelloWF3D;
    // Without this check an empty model would let the loop below pass without comparing a single
    // vertex.
    ASSERT_GT(m.NumVerticiWF3D, 0);
    // Vertices are stored from index 1, so the loop includes the last number. After baking, the
    // model's own coordinates equal those of the view.
    for (int32_t i = 1; i <= m.NumVerticiWF3D; ++i)
        EXPECT_DOUBLE_EQ(m.VerticiModelloWF3D[size_t(i)].X, m.VerticiVistaWF3D[size_t(i)].X);

    // Camera again, then every vertex behind the camera: no segment and no axis drawn.
    w.Option2->setChecked(true);
    OpzioneWF3DClick(w, true);
    VisualizzaWF3D(w, true);
    w.opt_movXZ->setChecked(true);
    OpzioneWF3DClick(w, false);
    // Moving up adds to z, one unit a pixel, so 2000 pixels down take 2000 away and put the whole
    // model behind the camera. Every segment must then be counted as skipped.
    trascina(w, {100, 100}, {100, 2100});
    EXPECT_EQ(DisegnoWF3D.SegmentiSaltati, ModelloWF3D.NumSegmentiWF3D);
    EXPECT_FALSE(haColore(DisegnoWF3D.DCMemoriaWF3D, qRgb(0, 240, 15)));
}

TEST_F(ViewsWindowTest, OnePointTracesBuildNoModelAndTheMarkerStaysOnPointZero) {
    FileWFProva p = cinqueTracce();
    // The last point's index is 0, so a trace has a single point and no neighbour to join it to;
    // both counters stay at 0.
    p.ultimoPunto = 0;
    FrmWaterfall& w = apri("One", p);
    tresD(w);
    EXPECT_EQ(w.Label16->text(), "0");
    EXPECT_EQ(w.Label17->text(), "0");
    marker(w, true);
    EXPECT_EQ(ColonnaMarkerWF, 0);
    // The pointer is far from the left edge, yet the only point there is must be chosen.
    PosizionaMarkerWF3D(w, 300);
    EXPECT_EQ(VerticeMarkerWF3D, 0);
    EXPECT_TRUE(graph::LabelCaption(w.LBFreq).startsWith("Freq. = 1"));
}

TEST_F(ViewsWindowTest, GarbageStampsMidnightFlatLevelsAndCodesOutsideTheirLists) {
    FileWFProva p = cinqueTracce();
    p.livello = [](int32_t, int32_t) { return int16_t(-5000); };
    // The texts are indexed by the trace number, so this list needs one entry for each of the five
    // traces. Two of them cannot be read as a time, and the last two valid ones lie after
    // midnight.
    p.impostazioni = [](int32_t k, InfoTracciaWFRec& s) {
        const char* tempi[] = {"01/02/2024 23:59:59.00", "garbage", "02/02/2024 00:00:01.00",
                               "02/02/2024 ::.", "02/02/2024 00:00:03.00"};
        s.TempoTraccia = QString::fromLatin1(tempi[k]);
        s.Detector = 9;
        s.Accessorio = 3;
        s.Linea = 7;
        s.ByteZF27 = 200;
    };
    FrmWaterfall& w = apri("Bad", p);
    tresD(w);
    marker(w, true);
    EXPECT_EQ(graph::LabelCaption(w.LBDatiTraccia[5]), "Detector: Peak");
    // Polarisation 7 is outside its list: no suffix.
    const QString ancillare = graph::LabelCaption(w.LBDatiTraccia[17]);
    EXPECT_TRUE(ancillare.startsWith("Ancillary: "));
    // Code 3 has only the suffixes V and H; index 7 is past both, so the text must end without
    // either.
    EXPECT_FALSE(ancillare.endsWith("V ") || ancillare.endsWith("H "));
    w.ChkWFTime->setChecked(true);
    ASSERT_NE(FinestraWFTime(), nullptr);
    // Unreadable stamps count as 0 and the day changes midway, yet the duration must not become
    // negative. Equal levels must still give a range of at least 8000, or 80 dB.
    EXPECT_GE(GraficoWFTime.DurataWFTime, 0);
    EXPECT_GE(GraficoWFTime.LivMaxScalaWFTime - GraficoWFTime.LivMinScalaWFTime, 8000);
    // A pointer this far to the right must be held to the last trace, whose time is 00:00:03.00.
    FinestraWFTime()->PictWFTime->MouseDown(Sinistro, 0, 1e9, 0);
    FinestraWFTime()->PictWFTime->MouseUp(Sinistro, 0, 1e9, 0);
    EXPECT_EQ(graph::LabelCaption(FinestraWFTime()->LBTimeWFTime), "00:00:03.00");
    QGuiApplication::clipboard()->clear();
    CMBSaveClipboardWFClick(w);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(ViewsWindowTest, TwoDMarkerPointOfAPointerAndItsKeyStep) {
    FileWFProva p;
    p.ultimoPunto = 100;
    p.tracce = 3;
    // The level tells point and trace apart, as 10 * j + k above -6000, and the detector code is
    // the trace number. A readout taken from the wrong trace or point therefore shows another
    // text.
    p.livello = [](int32_t k, int32_t j) { return int16_t(-6000 + 10 * j + k); };
    p.impostazioni = [](int32_t k, InfoTracciaWFRec& s) { s.Detector = int16_t(k); };
    FrmWaterfall& w = apri("Hundred", p);
    // The pixel positions below hold only for this width, so another width ends the test here.
    ASSERT_EQ(w.PictWF2D->width(), 545);
    EXPECT_EQ(graph::LabelCaption(w.LBLev), "---");
    marker(w, true);
    EXPECT_TRUE(w.CBXMarker->isVisible());
    EXPECT_TRUE(w.ChkWFTime->isVisible());
    ASSERT_EQ(VistaWF.PrimoPuntoZoom, 0);
    ASSERT_EQ(VistaWF.UltimoPuntoZoom, 100);
    PictWF2DMouseDown(w, Sinistro, 35, 20);
    PictWF2DMouseMove(w, 35, 20);
    w.PictWF2D->MouseUp(Sinistro, 0, 35, 20);
    EXPECT_EQ(ColonnaMarkerWF, 0);
    // From x 35, which falls on point 0, one key step goes to point 1 and puts the marker at x 38,
    // its line being centred near 40. One step is 0.025 MHz, hence 1.025.
    PictWF2DKeyDown(w, platform::KeyArrowRight);
    EXPECT_EQ(ColonnaMarkerWF, 1);
    EXPECT_FLOAT_EQ(PosXMarkerWF2D, 38);
    EXPECT_NEAR(w.MarkerWF2D->x() + w.MarkerWF2D->width() / 2.0, 40, 0.5);
    EXPECT_EQ(graph::LabelCaption(w.LBFreq), "Freq. = 1.025 MHz");
    EXPECT_EQ(w.CMBSaveFreqWF->text(), QStringLiteral("Save Freq. \r1.025 MHz vs. Time"));
    // Row 0 is the newest trace (k = 2): -6000 + 10 + 2.
    EXPECT_EQ(graph::LabelCaption(w.LBLev), "Lev. = -59.88");
    // The button counts traces from the oldest, starting at 1, while the list starts with the
    // newest at row 0. Row 0 is k = 2 and reads Save Trace 3; row 1 is k = 1 and reads Save Trace
    // 2.
    EXPECT_EQ(w.CMBSaveTracWF->text(), "Save Trace 3");
    // The panel: the newest trace's detector 2.
    EXPECT_EQ(graph::LabelCaption(w.LBDatiTraccia[5]), "Detector: Rms");
    EXPECT_EQ(graph::LabelCaption(w.LBDatiTraccia[18]), "NONE");
    // A step down: the next older trace, detector 1.
    PictWF2DKeyDown(w, platform::KeyArrowDown);
    EXPECT_EQ(w.CBXMarker->currentIndex(), 1);
    EXPECT_EQ(graph::LabelCaption(w.LBDatiTraccia[5]), "Detector: Avg");
    EXPECT_EQ(w.CMBSaveTracWF->text(), "Save Trace 2");
    // The left step at point 0 stays there.
    PictWF2DKeyDown(w, platform::KeyArrowLeft);
    PictWF2DKeyDown(w, platform::KeyArrowLeft);
    PictWF2DKeyDown(w, platform::KeyArrowLeft);
    EXPECT_EQ(ColonnaMarkerWF, 0);

    marker(w, false);
    EXPECT_FALSE(w.CBXMarker->isVisible());
    EXPECT_FALSE(w.ChkWFTime->isVisible());
}

TEST_F(ViewsWindowTest, ThreeDPagingAcrossTheScrollRange) {
    FileWFProva p = cinqueTracce();
    p.tracce = 25;
    FrmWaterfall& w = apri("Many", p);
    // The slider is set before the switch to 3-D; 10 of 25 traces shown leave 25 - 10 = 15 scroll
    // positions past the first.
    w.SliderNTracce->setValue(10);
    tresD(w);
    marker(w, true);
    ASSERT_EQ(VistaWF.TracceMostrate, 10);
    ASSERT_EQ(w.ScrollWF->maximum(), 15);
    // A page is as long as the number of traces shown: 0 goes to 10, then 20 is held to 15. On the
    // way back 15 goes to 5, and -5 is held to 0.
    PictWF3DKeyDown(w, platform::KeyPageDown);
    EXPECT_EQ(w.ScrollWF->value(), 10);
    PictWF3DKeyDown(w, platform::KeyPageDown);
    EXPECT_EQ(w.ScrollWF->value(), 15);
    EXPECT_TRUE(w.CBXMarker->isVisible());
    PictWF3DKeyDown(w, platform::KeyPageUp);
    PictWF3DKeyDown(w, platform::KeyPageUp);
    EXPECT_EQ(w.ScrollWF->value(), 0);
    EXPECT_TRUE(w.CBXMarker->isVisible());
    // The marker reads a point of the marked trace.
    PosizionaMarkerWF3D(w, float(w.PictWF3D->width() - 1));
    EXPECT_TRUE(graph::LabelCaption(w.LBLev).startsWith("Lev. = "));
    EXPECT_LE(FreqMarkerWF, float(FreqStopWF));
}

TEST_F(ViewsWindowTest, LevelVersusTimeRangeAndMarker) {
    FileWFProva p = cinqueTracce();
    FrmWaterfall& w = apri("M", p);
    marker(w, true);
    w.ChkWFTime->setChecked(true);
    FrmWFTime* t = FinestraWFTime();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(VistaTempoWF, 1);
    // Five traces a second apart; the file's levels -90 .. 0 dB give -10000 .. 2000.
    EXPECT_EQ(GraficoWFTime.DurataWFTime, 400);
    // The lower end of -9000 is 2000 further down, at -11000, and the upper end of 0 is 2000.
    // These 130 dB exceed the minimum of 80, so the range is not widened.
    EXPECT_EQ(GraficoWFTime.LivMinScalaWFTime, -11000);
    EXPECT_EQ(GraficoWFTime.LivMaxScalaWFTime, 2000);
    EXPECT_EQ(t->FraLevelWFTime->title(), QStringLiteral("Level ") + NomeUnitaWF);
    // The marked trace is the newest.
    EXPECT_EQ(graph::LabelCaption(t->LBTimeWFTime), "10:00:04.00");
    // Half the span: trace 2 of 0 .. 4.
    t->PictWFTime->MouseDown(Sinistro, 0, 200, 0);
    t->PictWFTime->MouseUp(Sinistro, 0, 200, 0);
    EXPECT_EQ(graph::LabelCaption(t->LBTimeWFTime), "10:00:02.00");
    // Its close box unticks "Time".
    t->close();
    EXPECT_FALSE(w.ChkWFTime->isChecked());
    EXPECT_EQ(VistaTempoWF, 0);
}

TEST_F(ViewsWindowTest, ExportsWriteTextPicturesReportsAndTheClipboard) {
    FileWFProva p = cinqueTracce();
    FrmWaterfall& w = apri("M", p);
    marker(w, true);
    const QString cartella = base() + "Waterfall/";

    // The click asks for a file name at once, so the answer has to be queued before the handler is
    // called; the same goes for each export below.
    fakeDialogs().expectSaveFile(cartella + "t.txt");
    CMBSaveTracWFClick(w);
    QFile testo(cartella + "t.txt");
    ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line, hence the \r
    // in the expected texts. Seven heading lines and ten points make at least 17.
    const QList<QByteArray> righe = testo.readAll().split('\n');
    ASSERT_GE(righe.size(), 17);
    // The title is the name of the saved file without its extension, followed by the marked
    // trace's time.
    EXPECT_EQ(righe[0], "t 01/02/2024 10:00:04.00\r");
    // The marked trace is the newest (k = 4): -6000 + 50 * 4 at its first point.
    EXPECT_EQ(righe[7].toStdString(), "1          \t     -58.00\r");

    fakeDialogs().expectSaveFile(cartella + "i.bmp");
    CMBSaveImageWFClick(w);
    const QImage bmp(cartella + "i.bmp");
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.width(), w.PictWF2D->width());
    // The exported picture is 200 pixels higher than the one on screen, and the check after it
    // makes sure the screen picture is back at 600.
    EXPECT_EQ(bmp.height(), w.PictWF2D->height() + 200);
    EXPECT_EQ(w.PictWF2D->height(), 600);

    // The clipboard is emptied first, so that a picture found there can only come from the click
    // that follows.
    QGuiApplication::clipboard()->clear();
    CMBSaveClipboardWFClick(w);
    const QImage clip = QGuiApplication::clipboard()->image();
    EXPECT_EQ(clip.height(), w.PictWF2D->height() + 200);

    w.Opt_3d->setChecked(true);
    Opt3dClick(w);
    QGuiApplication::clipboard()->clear();
    CMBSaveClipboardWFClick(w);
    EXPECT_EQ(QGuiApplication::clipboard()->image().height(), w.PictWF3D->height() + 200);
    EXPECT_EQ(w.PictWF3D->height(), 600);

    // The report's temporaries are the program's own: a file of the operator's named as they
    // would be stays as it was.
    {
        QFile mio(cartella + "r.TPT");
        ASSERT_TRUE(mio.open(QIODevice::WriteOnly));
        mio.write("mine");
    }
    fakeDialogs().expectSaveFile(cartella + "r.pdf");
    CMBSaveFreqWFClick(w);
    {
        QFile mio(cartella + "r.TPT");
        ASSERT_TRUE(mio.open(QIODevice::ReadOnly));
        EXPECT_EQ(mio.readAll(), "mine");
        // The test's own r.TPT goes away here, since the search for leftovers below rejects any
        // file with that ending.
        mio.remove();
    }
    // The extension of the chosen name decides the format; the same two buttons wrote a text file
    // and a bitmap above.
    fakeDialogs().expectSaveFile(cartella + "r.RTF");
    CMBSaveTracWFClick(w);
    fakeDialogs().expectSaveFile(cartella + "j.jpg");
    CMBSaveImageWFClick(w);
    EXPECT_TRUE(QFile::exists(cartella + "r.pdf"));
    EXPECT_TRUE(QFile::exists(cartella + "r.RTF"));
    // The name was given as j.jpg and is looked for as j.JPG, a difference that counts where file
    // names are case-sensitive.
    EXPECT_TRUE(QFile::exists(cartella + "j.JPG"));
    const QStringList resto = QDir(cartella).entryList(QDir::Files);
    for (const QString& f : resto)
        EXPECT_FALSE(f.endsWith(".TMP") || f.endsWith(".TPT") || f.endsWith(".TPI"))
            << f.toStdString();
    EXPECT_TRUE(w.isVisible());

    // A target that cannot be written says so.
    fakeDialogs().expectSaveFile(base() + "missing/folder/t.txt");
    fakeDialogs().expectMsgBox("Cannot save file \r" + base() + "missing/folder/t.txt",
                               platform::MsgResult::OK);
    // The folder does not exist, so the write must fail and bring up the announced message. Should
    // the message not come, the check in TearDown fails the test.
    CMBSaveTracWFClick(w);
    EXPECT_FALSE(QFile::exists(base() + "missing/folder/t.txt"));
}

} // namespace
} // namespace waterfall
