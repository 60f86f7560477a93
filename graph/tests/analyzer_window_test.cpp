// The Analyzer tab's graph handlers on the real main window: the markers and their readouts,
// the marker checks and buttons, the pointer and the keys on the real picture box, the
// reference-level buttons, the range and hold-time boxes, the tuning button and the resize.

#include "core/globals.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/install_calls.h"
#include "graph/label_borders.h"
#include "graph/marker_state.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/span_entry.h"
#include "graph/sweep_frame.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/main_controls.h"
#include "shell/tests/main_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using core::True;
using namespace shell::testing;

// Background a box is expected to have while it holds typed text that has not been applied yet.
constexpr int32_t ColoreBoxModificato = 0x8080FF;
// The literal is too large for a signed 32-bit integer, so it needs the cast; the stored value is
// negative and compares equal to what backColor() returns after an apply.
constexpr int32_t ColoreFinestra = static_cast<int32_t>(0x80000005);

// Fixture for handlers that work on global state rather than on members. The hooks put that state
// back around each test, and the helpers set up the tab, the trace and the markers a handler looks
// at before it acts.
class AnalyzerWindowTest : public MainFormTest {
protected:
    // Puts the calls in place and empties the marker, scale and trace state, so that no test
    // starts from what the one before it left in the globals.
    void beforeWindow() override {
        graph::InstallCalls();
        graph::ResetAnalyzerState();
        core::g::StatoMarkerAn = {};
        core::g::ScalaGrafRec = {};
        core::g::ScalaAnRec = {};
        graph::PuntiRicevutiAn = 0;
    }
    // The base class tears down first. Traces, upper calls and queue are emptied after it, so
    // whatever the base teardown still reaches finds them as the test left them.
    void TearDown() override {
        MainFormTest::TearDown();
        core::g::TracceAnalyzer = {};
        graph::ResetAnalyzerState();
        settings::upperCalls() = {};
        settings::AzzeraCodaImpRx();
    }

    /// The Analyzer tab shown, without entering its mode, and given to the operator.
    void inAnalyzer() { inTab(Analyzer); }
    void inTab(int tab) {
        // Blocks the tab widget's signals until the function returns, so changing the index does
        // not run the handlers that a real tab change would. The mode's effects are then set by
        // hand below.
        const QSignalBlocker quiet(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(tab);
        // As the mode entry leaves them once it has started.
        form->SSTabMode()->setEnabled(true);
        pict()->setEnabled(true);
    }

    // Index -1 is for a control named alone; members of a numbered group, such as Marker or
    // CHKMarkers, pass their own index.
    template <class T> T* c(const char* name, int index = -1) {
        return shell::FindControl<T>(*form, name, index);
    }
    // A QLabel gives its text directly. Any other widget is read through its "Caption" property,
    // which yields an empty string when the property is absent.
    QString caption(const char* name) {
        QWidget* w = c<QWidget>(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return w->property("Caption").toString();
    }
    platform::PictureBox* pict() { return c<platform::PictureBox>("MainPict"); }

    /// Four points received at 100 to 103 MHz with the levels 10, 20, 30 and 40 dB, in a
    /// graph from 100 to 103 MHz.
    void traccia() {
        // Levels are stored in hundredths of a dB, so point i holds 1000 * (i + 1): the last one
        // is 103 MHz at 4000, or 40 dB. The helper returns void because gtest's ASSERT macros need
        // that.
        auto& t = core::g::TracceAnalyzer;
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(t, 4));
        for (int i = 0; i < 4; ++i) {
            auto& p = t.PuntiTracciaAn[size_t(i)];
            // Received and drawn frequency start equal; a test that must tell them apart changes
            // FreqDisegno afterwards.
            p.FreqPunto = p.FreqDisegno = 100 + i;
            p.LivTraccia = p.LivComp = int16_t(1000 * (i + 1));
            t.TracciaAn[size_t(i)] = int16_t(1000 * (i + 1));
        }
        graph::PuntiAnCorrenti = 4;
        // The vertical scale uses the same hundredths, so -10000 to 10000 is -100 to 100 dB and
        // the four levels lie well inside it.
        auto& s = core::g::ScalaGrafRec;
        s.FStart = 100;
        s.FStop = 103;
        s.Ymin = -10000;
        s.Ymax = 10000;
        core::g::ScalaAnRec.FreqStartGraf = 100;
        core::g::ScalaAnRec.FreqStopGraf = 103;
        // The panel agrees, so that a redraw of the shown window keeps the span.
        core::g::ParComuniRec.FreqStartAn = 100;
        core::g::ParComuniRec.FreqStopAn = 103;
        // Matches the 1 MHz spacing of the points; the arrow test replaces it with a finer step.
        graph::StepHdrAn = 1;
        // The unit is stored padded with blanks, while the readout expected from it is "20.00 dBm"
        // with none at its end.
        core::g::TabNomiUnita[0] = "dBm  ";
        core::g::ParComuniRec.UnitaMisura = 0;
        core::g::StatoMarkerAn.FormatoFreqMK = "0.000";
        // Gives the box user coordinates from 0 to 100 across and from 10000 at the top to -10000
        // at the bottom, the ones ToPixels and ToUser convert in these tests.
        pict()->Scale(0, 10000, 100, -10000);
    }

    // Sets the parameter and shows the symbol together, the same pair that a click on the marker's
    // check changes. Setting just one would leave a state in which some handlers refuse to act.
    void mostraMarker(int k) {
        core::g::ParComuniRec.MarkerAn[size_t(k)] = 1;
        c<QWidget>("Marker", k)->show();
    }
};

TEST_F(AnalyzerWindowTest, TheReadoutShowsMarkerOnesFrequencyAndLevelWhicheverMarkerIsPlaced) {
    traccia();
    auto& mk = core::g::StatoMarkerAn;
    // Both requests fall between points, so the result shows the snapping: 101.2 ends on point 1
    // at 101 MHz and 102.9 on point 3 at 103 MHz.
    mk.FreqRichiestaMK = {101.2, 102.9};

    // Before the operator has released a button on the graph, the marker sits on point 0.
    graph::MoveMarkerGlob(0, 4);
    EXPECT_DOUBLE_EQ(mk.FreqMK[0], 100);
    EXPECT_EQ(mk.PuntoMK[0], 0);

    // From here the requested frequencies count. Marker 2 is placed last on purpose, so a readout
    // that followed the latest marker would show 103 MHz and 40.00 dBm.
    mk.MarkerPiazzato = True;
    graph::MoveMarkerGlob(0, 4);
    graph::MoveMarkerGlob(1, 4);
    EXPECT_EQ(mk.PuntoMK[0], 1);
    EXPECT_EQ(mk.PuntoMK[1], 3);
    EXPECT_DOUBLE_EQ(mk.FreqMK1, 101);
    EXPECT_EQ(caption("LBFreqMK"), "101.000 MHz");
    EXPECT_EQ(caption("LBLevelMK"), "20.00 dBm") << "marker 1's level, not marker 2's 40.00";
    EXPECT_EQ(c<XPButton>("CMBManual")->text(),
              QString("Tune Manual @") + QChar(13) + "101.000 MHz");

    // The symbol stands centred on its point, its lower edge on the level.
    const QWidget* simbolo = c<QWidget>("Marker", 0);
    const QPointF punto = pict()->ToPixels(graph::DetXGrafDaFreq(101), 2000);
    // One pixel of tolerance, because widget positions are whole pixels while the converted point
    // is fractional.
    EXPECT_NEAR(simbolo->x() + simbolo->width() / 2.0, punto.x(), 1);
    EXPECT_NEAR(simbolo->y() + simbolo->height(), punto.y(), 1);

    // During the loop's re-placement countdown and with an unknown max-hold value nothing moves.
    mk.FreqRichiestaMK[0] = 103;
    graph::StatoRiposMarkerAn = 1;
    graph::MoveMarkerGlob(0, 4);
    graph::StatoRiposMarkerAn = 0;
    // The countdown is already back at 0, so this second call is held by MaxHoldAn alone. If
    // either call had moved the marker, it would now be on point 3 at 103 MHz.
    core::g::ParComuniRec.MaxHoldAn = 2;
    graph::MoveMarkerGlob(0, 4);
    EXPECT_EQ(mk.PuntoMK[0], 1);
    EXPECT_EQ(caption("LBFreqMK"), "101.000 MHz");
}

TEST_F(AnalyzerWindowTest, MarkerTwoNeedsMarkerOneAndTheChecksShowTheMarkerControls) {
    inAnalyzer();
    // The Manual button falls back to this centre frequency once marker 1 is off, as the last
    // caption check expects.
    c<XPText>("TextFreqCenter")->setText("15.075");
    auto* primo = c<XPCheck>("CHKMarkers", 0);
    auto* secondo = c<XPCheck>("CHKMarkers", 1);

    // Marker 1 is still off, so the check must untick itself and leave both the parameter and the
    // symbol of marker 2 as they were.
    secondo->click();
    EXPECT_FALSE(secondo->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.MarkerAn[1], 0);
    EXPECT_TRUE(c<QWidget>("Marker", 1)->isHidden());
    EXPECT_TRUE(c<QWidget>("LBFreqMK")->isHidden());

    primo->click();
    EXPECT_EQ(core::g::ParComuniRec.MarkerAn[0], 1);
    EXPECT_EQ(core::g::StatoMarkerAn.RichiestaPiccoMK, True) << "marker 1 goes to the peak";
    for (const char* name : {"LBFreqMK", "LBLevelMK", "CMBMarkerPeak", "CMBMarkerCenter"})
        EXPECT_FALSE(c<QWidget>(name)->isHidden()) << name;
    EXPECT_FALSE(c<QWidget>("Marker", 0)->isHidden());

    // The second click undoes the first: the readouts, the marker buttons and the symbol go away
    // together.
    primo->click();
    for (const char* name : {"LBFreqMK", "LBLevelMK", "CMBMarkerPeak", "CMBMarkerCenter"})
        EXPECT_TRUE(c<QWidget>(name)->isHidden()) << name;
    EXPECT_TRUE(c<QWidget>("Marker", 0)->isHidden());
    // With no marker to tune to, the button offers the centre box's frequency. The character 13 is
    // a carriage return between the two parts of the caption.
    EXPECT_EQ(c<XPButton>("CMBManual")->text(),
              QString("Tune Manual @") + QChar(13) + "15.075 MHz");

    // The click just raises a request flag; nothing is moved here, and the flag goes up even
    // though marker 1 is off by now.
    c<XPButton>("CMBMarkerCenter")->click();
    EXPECT_EQ(core::g::StatoMarkerAn.RichiestaCentroMK, True);
}

TEST_F(AnalyzerWindowTest, AButtonReleasedOnTheGraphAsksTheMarkerThereInsideTheSpan) {
    traccia();
    inAnalyzer();
    // The window is shown so that the picture box has its real size before the pointer positions
    // are worked out from it.
    form->show();
    mostraMarker(0);
    auto& mk = core::g::StatoMarkerAn;
    // 55 lies outside the 100 to 103 MHz span, so no accepted request could produce it; finding it
    // again proves that marker 2 was left alone.
    mk.FreqRichiestaMK = {0, 55};
    // The two positions are a third and two thirds across the box. Pressing at the first and
    // releasing at the second shows which of them the request is taken from.
    const QPoint a(pict()->width() / 3, pict()->height() / 2);
    const QPoint b(2 * pict()->width() / 3, pict()->height() / 2);
    // Follows the pointer from pixels to user x to frequency, then limits it to the span, since a
    // pixel near an edge may convert to a frequency just outside.
    const auto atteso = [&](QPoint p) {
        return std::clamp(graph::DetFreqDaXGraf(pict()->ToUser(p).x()), 100.0, 103.0);
    };

    QTest::mousePress(pict(), Qt::LeftButton, {}, a);
    EXPECT_EQ(mk.MarkerPiazzato, 0) << "a press alone asks nothing";
    QTest::mouseRelease(pict(), Qt::LeftButton, {}, b);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], atteso(b));
    EXPECT_EQ(mk.MarkerPiazzato, True);

    // Marker 2 is hidden: the right button asks nothing.
    QTest::mouseClick(pict(), Qt::RightButton, {}, a);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[1], 55);
    mostraMarker(1);
    QTest::mouseClick(pict(), Qt::RightButton, {}, a);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[1], atteso(a));

    // The loop's re-placement countdown holds the requests.
    graph::StatoRiposMarkerAn = 1;
    // Like 55 above, 42 is outside the span: a served request would give 100 or more, so the value
    // survives only if the click was ignored.
    mk.FreqRichiestaMK[0] = 42;
    QTest::mouseClick(pict(), Qt::LeftButton, {}, a);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 42);
    graph::StatoRiposMarkerAn = 0;

    // Outside the Analyzer tab the graph's pointer is another view's.
    inTab(Sweep);
    QTest::mouseClick(pict(), Qt::LeftButton, {}, a);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 42);
}

TEST_F(AnalyzerWindowTest, TheArrowsStepMarkerOneAWholeStepLeftAndNineTenthsRight) {
    traccia();
    inAnalyzer();
    form->show();
    mostraMarker(0);
    // With this step a left arrow moves 0.5 MHz and a right arrow 0.9 * 0.5 = 0.45 MHz. From 101
    // that gives 100.5 and 101.45; from 100.2 the left result 99.7 is raised to 100, and from
    // 102.9 the right result 103.35 is lowered to 103.
    graph::StepHdrAn = 0.5;
    auto& mk = core::g::StatoMarkerAn;
    struct Case {
        int key;
        double freqMK1;
        double richiesta;
    };
    const Case cases[] = {
        {Qt::Key_Left, 101, 100.5},
        {Qt::Key_Left, 100.2, 100} /* never left of the start */,
        {Qt::Key_Right, 101, 101.45},
        {Qt::Key_Right, 102.9, 103} /* never right of the last point received */,
    };
    for (const Case& k : cases) {
        // The arrows step from the shown frequency FreqMK1, not from the last request. The request
        // is zeroed before each key so that an earlier result cannot pass for a new one.
        mk.FreqMK1 = k.freqMK1;
        mk.FreqRichiestaMK[0] = 0;
        QTest::keyClick(pict(), Qt::Key(k.key));
        EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], k.richiesta) << k.key << " at " << k.freqMK1;
    }

    // A trace that fills its whole array has no last point to stop at: the marker stays.
    for (auto& p : core::g::TracceAnalyzer.PuntiTracciaAn)
        p.FreqDisegno = 150;
    // FreqMK1 still holds 102.9 from the last case, so an arrow that did step would overwrite this
    // 0.
    mk.FreqRichiestaMK[0] = 0;
    QTest::keyClick(pict(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 0);

    // No Analyzer step: every key does nothing.
    graph::StepHdrAn = -1;
    QTest::keyClick(pict(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 0);

    // Marker 1 off: the arrows do nothing.
    graph::StepHdrAn = 0.5;
    // The step is valid again and the symbol is still shown, so clearing the parameter must be
    // enough by itself to stop the arrow.
    core::g::ParComuniRec.MarkerAn[0] = 0;
    QTest::keyClick(pict(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 0);
}

TEST_F(AnalyzerWindowTest, MarkerToPeakSearchesAtOnceOnlyWhileTheTraceIsHeld) {
    traccia();
    inAnalyzer();
    mostraMarker(0);
    auto& t = core::g::TracceAnalyzer;
    // Levels of 10, 30, 30 and 20 dB make points 1 and 2 tie for the highest, which shows how the
    // search settles a tie: the later point, 102 MHz, wins.
    t.TracciaAn[0] = 1000;
    t.TracciaAn[1] = 3000;
    t.TracciaAn[2] = 3000;
    t.TracciaAn[3] = 2000;
    auto& mk = core::g::StatoMarkerAn;

    c<XPButton>("CMBMarkerPeak")->click();
    EXPECT_EQ(mk.RichiestaPiccoMK, True) << "served by the next sweep";
    EXPECT_EQ(mk.MarkerPiazzato, True);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 100) << "the release at x = 0 asks the start";

    // Cleared so that the next click can be told apart: with the trace held, the search runs
    // inside the click and must leave no request pending.
    mk.RichiestaPiccoMK = 0;
    core::g::ParComuniRec.HoldWhenDone = 1;
    c<XPButton>("CMBMarkerPeak")->click();
    EXPECT_EQ(mk.RichiestaPiccoMK, 0);
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 102) << "the last of the two highest levels";

    // With max hold on the held search runs over the max-hold trace.
    core::g::ParComuniRec.MaxHoldAn = 1;
    // Point 0 is the lowest in the live trace and gets 50 dB only in the max-hold one. A search
    // still on the live trace would answer 102 MHz again.
    t.TracciaMaxHoldAn[0] = 5000;
    c<XPButton>("CMBMarkerPeak")->click();
    EXPECT_DOUBLE_EQ(mk.FreqRichiestaMK[0], 100);
}

TEST_F(AnalyzerWindowTest, ANewerReceiversCompressedPeakTakesItsDisplayFrequency) {
    traccia();
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    // A display step apart from the 1 MHz StepHdrAn, so that the DetStepSweepLoc checks below can
    // tell which of the two is returned.
    graph::StepDisplayAn = 0.25;
    // Drawn at 100.7 but received at 101, so the result tells which of the two frequencies the
    // search reads.
    core::g::TracceAnalyzer.PuntiTracciaAn[1].FreqDisegno = 100.7;
    // The highest of the three levels is the second, so marker 1's request becomes the drawn
    // frequency of point 1.
    graph::DeterminaMaXPeack(0, 3, {10, 50, 20});
    EXPECT_DOUBLE_EQ(core::g::StatoMarkerAn.FreqRichiestaMK[0], 100.7);
    graph::DeterminaMaXPeack(0, 3, {50, 10, 20});
    EXPECT_DOUBLE_EQ(core::g::StatoMarkerAn.FreqRichiestaMK[0], 100) << "the first point";
    // A count of zero leaves nothing to search, even though a level is passed, and the request
    // becomes 0.
    graph::DeterminaMaXPeack(0, 0, {50});
    EXPECT_DOUBLE_EQ(core::g::StatoMarkerAn.FreqRichiestaMK[0], 0);
    EXPECT_DOUBLE_EQ(graph::DetStepSweepLoc(), 0.25);
    // A display step of -1 counts as not set; the value then expected is 1, which is what
    // traccia() gave StepHdrAn.
    graph::StepDisplayAn = -1;
    EXPECT_DOUBLE_EQ(graph::DetStepSweepLoc(), 1);
}

TEST_F(AnalyzerWindowTest, AHeldTraceReplacesAMarkerWhenItsRequestChangesOrLiesInTheLastStep) {
    traccia();
    inAnalyzer();
    mostraMarker(0);
    auto& mk = core::g::StatoMarkerAn;
    mk.MarkerPiazzato = True;
    core::g::ParComuniRec.HoldWhenDone = 1;
    graph::PuntiRicevutiAn = 4;

    // The request differs from the one last handled, so the marker is placed on point 1 and 101 is
    // recorded in FreqGestitaMK.
    mk.FreqRichiestaMK[0] = 101;
    graph::MuoviMarkerHoldWhenDone();
    EXPECT_EQ(mk.PuntoMK[0], 1);
    EXPECT_DOUBLE_EQ(mk.FreqGestitaMK[0], 101);

    // Already placed and outside the last step: left where it is.
    mk.PuntoMK[0] = 0;
    // Point 0 was written by hand while request and handled value are both 101. A needless
    // re-placement would put point 1 back.
    graph::MuoviMarkerHoldWhenDone();
    EXPECT_EQ(mk.PuntoMK[0], 0);

    // In the last step (103 to 104 MHz) it follows the trace's end every time.
    mk.FreqRichiestaMK[0] = mk.FreqGestitaMK[0] = 103;
    // Request and handled value are equal here too, so only the last-step rule can take the marker
    // from point 0 to point 3.
    graph::MuoviMarkerHoldWhenDone();
    EXPECT_EQ(mk.PuntoMK[0], 3);

    // A running trace is placed by the sweep, not here.
    core::g::ParComuniRec.HoldWhenDone = 0;
    mk.FreqRichiestaMK[0] = 101;
    // The new request differs from the handled 103, which on a held trace would move the marker to
    // point 1.
    graph::MuoviMarkerHoldWhenDone();
    EXPECT_EQ(mk.PuntoMK[0], 3);
}

TEST_F(AnalyzerWindowTest, TheReferenceLevelStepsWithinItsBoundsAndIsQueuedWithTheDynamics) {
    inAnalyzer();
    auto& par = core::g::ParComuniRec;
    const auto& tabella = rxlink::TabDinamicaRx;
    // Dinamica holds an index into the table, not a number of dB, so the entry for 100 dB is
    // searched by its value and its position is stored.
    const auto cento = std::find_if(tabella.begin(), tabella.end(),
                                    [](const rxlink::DinamicaRec& d) { return d.Valore == 100; });
    ASSERT_NE(cento, tabella.end());
    par.Dinamica = int16_t(cento - tabella.begin());
    // Already at the upper bound, so the up button must leave it at 145; the steps checked below
    // are 5 dB each.
    par.RefLevel = 145;
    // The queue is emptied before the click so that the slots found afterwards were put there by
    // it.
    settings::AzzeraCodaImpRx();
    settings::NumeraSlotAnalyzer();

    c<XPButton>("CMBRefLevelPiu")->click();
    EXPECT_EQ(par.RefLevel, 145);
    const settings::TabIDParRxRec& t = settings::TabIDParRx;
    std::vector<int16_t> voci;
    // Entries with no positive slot are skipped as empty. Just the presence of the two slots is
    // checked, not their order in the queue.
    for (const auto& v : settings::CodaImpRx.Voci)
        if (v.Slot > 0)
            voci.push_back(v.Slot);
    EXPECT_NE(std::find(voci.begin(), voci.end(), t.IDParDinamica), voci.end())
        << "the unchanged pair is still queued";
    EXPECT_NE(std::find(voci.begin(), voci.end(), t.IDParRefLevel), voci.end());
    EXPECT_EQ(settings::ConservaTracce, True);

    c<XPButton>("CMBRefLevelMeno")->click();
    EXPECT_EQ(par.RefLevel, 140);
    // The lower bound, set directly: from here the down button must change nothing.
    par.RefLevel = -50;
    c<XPButton>("CMBRefLevelMeno")->click();
    EXPECT_EQ(par.RefLevel, -50);

    // The Sweep tab redraws its frame with the new level, over the window shown (zoomed here).
    inTab(Sweep);
    settings::FreqGrafSweep = {30, 0.15f, 1000, 0.009f};
    // Set to 0 so that a non-zero value after the click can only come from the redraw having
    // prepared the scale again.
    graph::ScalaSweepPronta = 0;
    c<XPButton>("CMBRefLevelPiu")->click();
    EXPECT_EQ(par.RefLevel, -45);
    EXPECT_NE(graph::ScalaSweepPronta, 0);
    // The left edge converts back to 150000 Hz, the 0.15 MHz of the window shown; a redraw from
    // 0.009 MHz would give 9000 Hz.
    EXPECT_FLOAT_EQ(graph::DetFreqDaXLog(core::g::ScalaGrafRec.Xmin), 150000.0f);
}

TEST_F(AnalyzerWindowTest, TheRangeBoxesTurnRedWhenTypedAndApplyWithEnter) {
    inAnalyzer();
    form->show();
    auto& id = core::g::IdentitaRxRec;
    id.ModelloTQ70 = True;
    id.Ingresso = 2;
    settings::IngressoAttivo = 2;
    // The limits of every band are opened to 0.009 to 7000 MHz, so neither of the frequencies
    // typed below is cut by them.
    for (auto& r : rxlink::LimitiFreqRxTab) {
        r.FStartMin = r.FStopMin = 0.009;
        r.FStartMax = r.FStopMax = 7000;
    }
    auto* centro = c<XPText>("TextFreqCenter");
    auto* span = c<XPText>("TextFreqSpan");
    span->setText("10");
    centro->setFocus();
    centro->clear();
    // Seven decimals are typed, more than the box may keep, so that applying it has something to
    // round: 1234.5678912 becomes 1234.56789.
    QTest::keyClicks(centro, "1234.5678912");
    EXPECT_EQ(centro->backColor(), ColoreBoxModificato);
    // The centre/span apply alone, as the centre-on-marker request runs it.
    graph::VariazioneFCenterSpanParCom(2);
    EXPECT_EQ(centro->text(), "1234.56789") << "a TQ70 takes 5 decimals above 30 MHz";
    EXPECT_EQ(centro->backColor(), ColoreFinestra);
    EXPECT_TRUE(c<XPButton>("CMBManual")->text().endsWith("1234.56789 MHz"));

    // With the span box still at 10, a centre of 500 gives 500 - 5 and 500 + 5 MHz, and Enter must
    // write both the parameters and the start and stop boxes.
    centro->clear();
    QTest::keyClicks(centro, "500");
    QTest::keyClick(centro, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, 495);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStopAn, 505);
    EXPECT_EQ(c<XPText>("TextFreqStart")->text(), "495");
    EXPECT_EQ(c<XPText>("TextFreqStop")->text(), "505");
    EXPECT_EQ(settings::ImmissioneDigitata, 0) << "the entry flag is down again";
}

TEST_F(AnalyzerWindowTest, AGraphLabelsClickSelectsItsEntryBoxAndThePointerFramesIt) {
    inAnalyzer();
    form->show();
    struct Caso {
        int label;
        const char* box;
    };
    // Only the first element names its type: the list's type is deduced from it, and the bare
    // braces after it are converted to that type.
    for (const Caso& k : {Caso{0, "TextFreqStart"}, {1, "TextFreqStop"}, {2, "TextFreqCenter"}}) {
        auto* box = c<XPText>(k.box);
        // As the panel writes it: not an operator's change that leaving the box would apply.
        box->setBlocked(true);
        box->setText("123.5");
        box->setBlocked(false);
        QLabel* label = c<QLabel>("LBGraf", k.label);
        label->show();
        QTest::mouseClick(label, Qt::LeftButton);
        // The form's focusWidget() is asked instead of the box's hasFocus(), because it does not
        // depend on the window being active on the desktop.
        EXPECT_EQ(form->focusWidget(), box) << k.box;
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->selectedText(), box->text()) << "typing replaces the whole value";
    }
    QLabel* unita = c<QLabel>("LBGraf", 3);
    unita->setText("dBm");
    unita->adjustSize();
    unita->show();
    unita->raise();
    // The unit list as it stands beside the live spectrum's scale.
    auto* lista = c<QWidget>("CBXUnitaDiMisura");
    // A hidden or disabled widget cannot receive the focus, so the list and its parent are made
    // ready before the label passes the focus on.
    lista->parentWidget()->show();
    lista->show();
    lista->setEnabled(true);
    QTest::mouseClick(unita, Qt::LeftButton);
    EXPECT_EQ(form->focusWidget(), lista);

    graph::ImpBordoTutteLB(0);
    // The move is built by hand with no button pressed and sent straight to the label, so the test
    // does not depend on the real cursor. All borders were cleared just before, so a frame can
    // only come from this event.
    QMouseEvent sopra(QEvent::MouseMove, QPointF(2, 2), unita->mapToGlobal(QPointF(2, 2)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(unita, &sopra);
    EXPECT_EQ(graph::LabelBorderStyle(unita), 1) << "the pointer frames the label";
}

TEST_F(AnalyzerWindowTest, ACentreOnAVX26KeepsTheRangeOnItsSideOfTheBandEdge) {
    inAnalyzer();
    core::g::EstensioneRxRec.TipoEstensione = 1;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    rxlink::FreqMinRadRx = 28;
    auto& banda = rxlink::LimitiFreqRxTab[1];
    banda.FStartMin = banda.FStopMin = 30;
    banda.FStartMax = banda.FStopMax = 6000;
    struct Case {
        const char* centro;
        const char* span;
        const char* start;
        const char* stop;
    };
    // The half-span shrinks to the shorter side, so the range stays centred. For 1500 with span
    // 1200 the start would be 900; held at 998 it leaves a half-span of 502 and a stop at 2002.
    // For 500 the band starts at 30, which leaves 470 and a stop at 970.
    const Case cases[] = {
        {"1000", "10", "998", "1002"},
        {"1500", "1200", "998", "2002"},
        {"500", "1200", "30", "970"},
        {"999", "10", "998", "1000"},
    };
    for (const Case& k : cases) {
        // Adds the centre of the running case to any failure message from the loop.
        SCOPED_TRACE(k.centro);
        c<XPText>("TextFreqCenter")->setText(k.centro);
        c<XPText>("TextFreqSpan")->setText(k.span);
        graph::VariazioneFCenterSpanParCom(2);
        EXPECT_EQ(c<XPText>("TextFreqStart")->text(), k.start);
        EXPECT_EQ(c<XPText>("TextFreqStop")->text(), k.stop);
        EXPECT_EQ(c<XPText>("TextFreqCenter")->text(), k.centro) << "the centre never moves";
    }
}

TEST_F(AnalyzerWindowTest, TheExtensionCheckNarrowsTheBoxesToTheBandAboutTheCentre) {
    inAnalyzer();
    core::g::IdentitaRxRec.Ingresso = 2;
    auto& banda = rxlink::LimitiFreqRxTab[1];
    banda.FStartMin = banda.FStopMin = 30;
    banda.FStartMax = banda.FStopMax = 6000;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    // 5990 with span 40 asks for 5970 to 6010, beyond the band's 6000.
    c<XPText>("TextFreqCenter")->setText("5990");
    c<XPText>("TextFreqSpan")->setText("40");

    // Without a two-path receiver the check leaves the boxes alone.
    graph::ControllaFCenterSpanAnVX26();
    EXPECT_EQ(c<XPText>("TextFreqSpan")->text(), "40");

    core::g::EstensioneRxRec.TipoEstensione = 1;
    // Just 10 MHz are left above the centre, so both sides are cut to 10: the range becomes 5980
    // to 6000 and the span box 20.
    graph::ControllaFCenterSpanAnVX26();
    EXPECT_EQ(c<XPText>("TextFreqStart")->text(), "5980");
    EXPECT_EQ(c<XPText>("TextFreqStop")->text(), "6000");
    EXPECT_EQ(c<XPText>("TextFreqCenter")->text(), "5990");
    EXPECT_EQ(c<XPText>("TextFreqSpan")->text(), "20");
}

TEST_F(AnalyzerWindowTest, EnterInTheSpanBoxAppliesTheSpanAboutTheCentre) {
    inAnalyzer();
    form->show();
    // Limits far wider than the range asked for, so the result is simply the centre less and plus
    // half the span: 490 and 510 MHz.
    for (auto& r : rxlink::LimitiFreqRxTab) {
        r.FStartMin = r.FStopMin = 0.009;
        r.FStartMax = r.FStopMax = 3000;
    }
    c<XPText>("TextFreqCenter")->setText("500");
    auto* span = c<XPText>("TextFreqSpan");
    span->setFocus();
    span->clear();
    QTest::keyClicks(span, "20");
    QTest::keyClick(span, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, 490);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStopAn, 510);
    EXPECT_EQ(span->backColor(), ColoreFinestra);
}

TEST_F(AnalyzerWindowTest, FullSpanAppliesTheReceiversOwnRange) {
    inAnalyzer();
    // All bands get the same range, so the expected result does not depend on which band the
    // handler reads.
    for (auto& r : rxlink::LimitiFreqRxTab) {
        r.FStartMin = r.FStopMin = 0.009;
        r.FStartMax = r.FStopMax = 30;
    }
    // Both ends differ from the full range, so the click has to change each of them.
    core::g::ParComuniRec.FreqStartAn = 10;
    core::g::ParComuniRec.FreqStopAn = 20;
    c<XPButton>("CMBFullSpan")->click();
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, 0.009);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStopAn, 30);
}

TEST_F(AnalyzerWindowTest, TheHoldTimeBoxAppliesItsValueWithEnter) {
    inAnalyzer();
    form->show();
    // The bounds lie well to either side of the 25 typed below, in all bands, so the value is
    // taken as it stands.
    for (auto& r : rxlink::LimitiFreqRxTab) {
        r.HoldTimeAnMin = 0.1f;
        r.HoldTimeAnMax = 1000;
    }
    auto* box = c<XPText>("TBHoldTimeAn");
    box->setFocus();
    QTest::keyClicks(box, "25");
    EXPECT_EQ(box->backColor(), ColoreBoxModificato);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FLOAT_EQ(core::g::ParComuniRec.HoldTimeAn, 25);
}

TEST_F(AnalyzerWindowTest, TuneManualTakesMarkerOnesShownDigitsAndTheRadiatedInputAbove30MHz) {
    inAnalyzer();
    auto& par = core::g::ParComuniRec;
    par.MarkerAn[0] = 1;
    // One digit more than the format shows. The tuned frequency must be the displayed 123.457, not
    // the 123.4567 behind it.
    core::g::StatoMarkerAn.FreqMK1 = 123.4567;
    core::g::StatoMarkerAn.FormatoFreqMK = "0.000";
    core::g::IdentitaRxRec.ModelloLT52 = True;
    // Starts on input 1 so that the switch to 2 is visible; 123.457 MHz is above the 30 MHz limit.
    par.IngressoMa = 1;
    rxlink::ListaRBWRx.clear();

    c<XPButton>("CMBManual")->click();
    EXPECT_DOUBLE_EQ(par.FreqMa, 123.457);
    EXPECT_EQ(par.IngressoMa, 2);
    EXPECT_EQ(shell::ManualeDaSintonia, True);
    EXPECT_EQ(form->SSTabMode()->currentIndex(), Manual);
    // A global that this fixture's own hooks do not reset, so the test lowers it itself.
    shell::ManualeDaSintonia = 0;
}

TEST_F(AnalyzerWindowTest, ASizeChangeRedrawsTheGraphOfTheTabShown) {
    form->show();
    graph::AttesaRidisegnoResize = True;
    settings::RidisegnaAn = 0;
    inTab(Sweep);
    // The width really changes, since Qt sends no resize event for an equal size. The short wait
    // then runs the event loop, so that a deferred redraw can happen before the checks.
    pict()->resize(pict()->width() + 10, pict()->height());
    QTest::qWait(1);
    // On the Sweep tab the pending flag is used up, but no Analyzer redraw is asked.
    EXPECT_EQ(settings::RidisegnaAn, 0);
    EXPECT_EQ(graph::AttesaRidisegnoResize, 0);
    // Raised again because the first resize lowered it; without this the last check would pass
    // with nothing having happened.
    graph::AttesaRidisegnoResize = True;

    inAnalyzer();
    pict()->resize(pict()->width() + 10, pict()->height());
    QTest::qWait(1);
    EXPECT_EQ(settings::RidisegnaAn, True);
    // A redraw caused by the size alone must not lose the max-hold trace, so the flag that keeps
    // it goes up along with the request.
    EXPECT_EQ(graph::MantieniMaxHold, True);
    EXPECT_EQ(graph::AttesaRidisegnoResize, 0);
}

} // namespace
