// The start choice of the Sweep tab and the waits before a run, on the real main window: the
// exclusive check boxes and the delay box as the operator uses them, the countdown bar on the
// test clock, the placement over the graph, and the trigger wait polling the receiver
// emulator's user port.

#include "core/globals.h"
#include "core/keypad.h"
#include "core/par_comuni_rec.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "modes/main_window_controls.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_controls.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "shell/tests/main_window_fixture.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/run/start_mode_controls.h"
#include "sweep/run/timed_start.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QFile>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace sweep {
namespace {

using core::False;
using core::True;
namespace mw = settings::mw;

// Colours in the order the bar's Color1 property holds them, blue in the high byte and red in the
// low one, the reverse of Qt's RGB values.
constexpr int32_t Blu = 0xFF0000;
constexpr int32_t Rosso = 0xFF;

// Fixture on the real main window. ControllaTTSweep() blocks until the wait ends, so a test
// prepares its timers first with quando() or aOgniTurno(); they fire from the event loop that runs
// during the wait and act or sample there.
class StartModeTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        rxlink::testing::PreparaLinkReale(dir.path());
        // salvato() and SuppressedClicksDoNothing spell out Panels/Untitled.EAM, so the base name
        // here must stay in step with theirs.
        core::g::NomeFileEPN = "Untitled.EPN";
    }
    void SetUp() override {
        MainFormTest::SetUp();
        CollegaControlliAvvioSweep();
        // Without the blocker the change of index would emit the tab widget's signals and run
        // whatever is connected to them.
        const QSignalBlocker quiet(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweep);
        // The tests use these pointers unchecked. A fatal failure in SetUp makes gtest skip the
        // test body, while TearDown still runs.
        ASSERT_NE(timer(), nullptr);
        ASSERT_NE(bar(), nullptr);
        ASSERT_NE(frame(), nullptr);
        ASSERT_NE(modes::mw::PBTriggerSweep(), nullptr);
        ASSERT_NE(esegui(), nullptr);
        // As the run leaves it before the wait: Execute disabled with the rest of the window.
        esegui()->setEnabled(false);
    }
    // The flags, the keypad and the port are global and outlive the window, so a test that ended
    // by Stop or abort would otherwise end the next test's wait. The port is closed before the
    // emulator behind it stops, and the window goes last.
    void TearDown() override {
        StopSweepRichiesto = False;
        core::g::AbortRx = False;
        // The installed keypad is a local of the test body, which has already returned; the global
        // must not keep pointing at it.
        core::setKeypad(nullptr);
        rxlink::ChiudiPortaRx();
        sim.stop();
        MainFormTest::TearDown();
    }

    // The emulator has to run before COM1 is linked to it, and the link has to exist before the
    // port opens. A failed ASSERT returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void collegaRicevitore() {
        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
    }

    static XPCheck* timer() { return mw::ChkTimerSweep(); }
    // Index 0 is the low level and index 1 the high one; the record stores them as 1 and 2, with 0
    // for no trigger.
    static XPCheck* trigger(int i) { return mw::ChkTriggerSweep(i); }
    static XPText* box() { return mw::TBTimerSweep(); }
    static QWidget* bar() { return modes::mw::PBTimerSweep(0); }
    static QFrame* frame() { return graph::mw::FrmPBTriggerSweep(); }
    static XPButton* esegui() { return scantab::mw::CMBExecuteSweep(); }

    /// The general settings as the working panel holds them on disk.
    core::ParComuniRec salvato() const {
        QFile f(dir.path() + "/Panels/Untitled.EAM");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return core::ParComuniFromBytes(f.readAll());
    }

    /// Runs `azione` at every turn of whatever loop runs the events.
    void aOgniTurno(std::function<void()> azione) {
        // Owned by the form, so the timer keeps firing after this call returns and is deleted with
        // the window.
        auto* t = new QTimer(form.get());
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, t, azione);
        t->start();
    }
    /// Runs `azione` once, as soon as `condizione` holds.
    void quando(std::function<bool()> condizione, std::function<void()> azione) {
        auto* t = new QTimer(form.get());
        t->setInterval(0);
        // The lambda copies both functions because the timer outlives this call.
        QObject::connect(t, &QTimer::timeout, t, [t, condizione, azione] {
            if (!condizione())
                return;
            // Stopped before the action, so that an action which itself runs events cannot be
            // started a second time.
            t->stop();
            azione();
        });
        t->start();
    }
    // A running total for the emulator, not a count per wait: a test that waits more than once
    // takes the value beforehand and compares with it.
    qsizetype queryPorta() const { return sim.receivedCommands().count("#?UPP*"); }
    /// A hang guard for the trigger waits: the link gives up after `query` queries.
    void arrendatiDopo(qsizetype query) {
        // The abort makes ControllaTTSweep() return false, so a trigger that is never recognised
        // fails the caller's EXPECT_TRUE instead of blocking the test run.
        quando([this, query] { return queryPorta() >= query; }, [] { core::g::AbortRx = True; });
    }

    rxsim::testing::RxSimProcess sim;
};

// ---- The check boxes -----------------------------------------------------------------------

TEST_F(StartModeTest, TimerAndTriggerLevelsExcludeEachOther) {
    enum Azione { Timer, Low, High };
    // The rows form one sequence, each starting from the state the previous one left, so their
    // order matters. Row 2 checks High and stores 2; row 3 clicks the same box again, which
    // unchecks it and stores 0.
    const struct {
        Azione click;
        bool timer, low, high;
        int16_t timerSweep, triggerSweep;
    } passi[] = {
        {Low, false, true, false, 0, 1},    // start when low
        {High, false, false, true, 0, 2},   // "Low" goes off
        {High, false, false, false, 0, 0},  // no trigger
        {Low, false, true, false, 0, 1},    // low again
        {Timer, true, false, false, 1, 0},  // both levels go off
        {High, false, false, true, 0, 2},   // the timer goes off
        {Timer, true, false, false, 1, 0},  // timed again
        {Timer, false, false, false, 0, 0}, // at once
    };
    int n = 0;
    for (const auto& p : passi) {
        SCOPED_TRACE(++n);
        (p.click == Timer ? timer() : trigger(p.click == Low ? 0 : 1))->click();
        EXPECT_EQ(timer()->isChecked(), p.timer);
        EXPECT_EQ(trigger(0)->isChecked(), p.low);
        EXPECT_EQ(trigger(1)->isChecked(), p.high);
        // Read back after every click, so a click that changes the record in memory without saving
        // it fails at its own row.
        const core::ParComuniRec disco = salvato();
        // as_const gives both pointers the same type; without it the braced list would mix const
        // and non-const pointers and not compile.
        for (const core::ParComuniRec* r : {&std::as_const(core::g::ParComuniRec), &disco}) {
            EXPECT_EQ(r->TimerSweep, p.timerSweep);
            EXPECT_EQ(r->TriggerSweep, p.triggerSweep);
        }
    }
}

TEST_F(StartModeTest, ModesLeftInTheRecordAloneAreClearedToo) {
    // The record says "high" while no box is checked, so the timer click has to clear the mode in
    // the record itself and not just uncheck boxes.
    core::g::ParComuniRec.TriggerSweep = 2;
    timer()->click();
    EXPECT_EQ(core::g::ParComuniRec.TriggerSweep, 0);
    EXPECT_EQ(core::g::ParComuniRec.TimerSweep, 1);

    // The box goes off by program, not by a click, so that the timed start of 1 set above is left
    // for the trigger click to clear.
    timer()->setChecked(false);
    trigger(0)->click();
    EXPECT_EQ(core::g::ParComuniRec.TimerSweep, 0) << "the record's timed start goes off";
    EXPECT_EQ(core::g::ParComuniRec.TriggerSweep, 1);
}

TEST_F(StartModeTest, UncheckingOneOfTwoCheckedLevelsKeepsTheOther) {
    // A panel shown over an earlier one can leave both levels checked.
    trigger(0)->setChecked(true);
    // setChecked() brings about the state that clicking would prevent. The click below then
    // unchecks Low, and the stored mode has to come from the box that remains, giving 2 and not 0.
    trigger(1)->setChecked(true);
    trigger(0)->click();
    EXPECT_FALSE(trigger(0)->isChecked());
    EXPECT_TRUE(trigger(1)->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.TriggerSweep, 2) << "the level still checked is in force";
}

TEST_F(StartModeTest, SuppressedClicksDoNothing) {
    // Removed first, so that a file found at the end can only have been written after this point.
    QFile::remove(dir.path() + "/Panels/Untitled.EAM");
    // Each flag is raised around a single click and lowered at once; the fixture's TearDown does
    // not reset them, so one left raised would silence clicks in later tests.
    SopprimiClickTimer = True;
    timer()->click();
    SopprimiClickTimer = False;
    SopprimiClickTrigger = True;
    trigger(1)->click();
    SopprimiClickTrigger = False;
    EXPECT_EQ(core::g::ParComuniRec.TimerSweep, 0);
    EXPECT_EQ(core::g::ParComuniRec.TriggerSweep, 0);
    EXPECT_FALSE(QFile::exists(dir.path() + "/Panels/Untitled.EAM")) << "nothing saved";
}

// ---- The delay box ---------------------------------------------------------------------------

TEST(StartDelayText, IsRoundedHalfToEvenAndClampedToHalfAnHour) {
    // Comma and point both serve as decimal mark, and text after the number is ignored. Halves go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 0.5 gives 0 and is then raised to
    // 1. The clamp has to come before the narrowing to 16 bits: 40000 would wrap to -25536 and end
    // as 1 instead of 1800. 1e400 is beyond a double's range and still has to give the limit on
    // its own side.
    const struct {
        const char* testo;
        int16_t secondi;
    } casi[] = {
        {"2,5", 2},      {"3.5", 4},      {"1,5", 2},      {"0,5", 1},
        {"12", 12},      {"12 s", 12},    {"1800", 1800},  {"1800,6", 1800},
        {"40000", 1800}, {"1e300", 1800}, {"1e400", 1800}, {"0", 1},
        {"-5", 1},       {"-1e400", 1},   {"abc", 1},      {"", 1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RitardoDaTesto(QString::fromLatin1(c.testo)), c.secondi) << c.testo;
}

TEST_F(StartModeTest, DelayBoxAppliesOnEnterAndOnLeavingAMarkedBox) {
    XPText* b = box();
    b->setFocus();
    QTest::keyClicks(b, "2,5");
    EXPECT_EQ(b->backColor(), settings::ColoreBoxModificato) << "an edit marks the box";
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(b->text(), "2");
    EXPECT_EQ(b->backColor(), settings::ColoreFinestraBox);
    EXPECT_EQ(core::g::ParComuniRec.TempoTimerSweep, 2);
    EXPECT_EQ(salvato().TempoTimerSweep, 2);

    b->clear();
    QTest::keyClicks(b, "40000");
    // Sent straight to the box, so the result does not depend on the test window being active or
    // on another widget taking the focus.
    QFocusEvent via(QEvent::FocusOut);
    QCoreApplication::sendEvent(b, &via);
    EXPECT_EQ(b->text(), "1800");
    // After typing 40000 the caret stood at 5, one past the end of the four characters that
    // replace it.
    EXPECT_EQ(b->cursorPosition(), 4) << "the caret kept within the shorter text";
    EXPECT_EQ(b->backColor(), settings::ColoreFinestraBox);
    EXPECT_EQ(salvato().TempoTimerSweep, 1800);

    // Leaving a box whose value was applied leaves it as it is.
    b->setBlocked(true);
    // Put in with the box blocked, so it is not marked as edited. If leaving the box applied it
    // regardless, the stored delay would change from 1800 to 7.
    b->setText("7");
    b->setBlocked(false);
    QCoreApplication::sendEvent(b, &via);
    EXPECT_EQ(b->text(), "7");
    EXPECT_EQ(core::g::ParComuniRec.TempoTimerSweep, 1800);

    b->clear();
    QTest::keyClicks(b, "soon");
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(b->text(), "1") << "no number gives 1 s";
    EXPECT_EQ(salvato().TempoTimerSweep, 1);
}

TEST_F(StartModeTest, DoubleClickTakesTheDelayFromThePlainKeypad) {
    // Stands in for the keypad window and answers at once. The 12.5 it returns goes through the
    // same half-to-even rounding as typed text and ends as 12.
    struct Tastierino : core::Keypad {
        core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
            layout = layoutCode;
            return {false, 12.5f};
        }
        // Starts at a value the test does not expect, so a 4 afterwards shows that Show() was
        // called.
        int16_t layout = -1;
    } tastierino;
    core::setKeypad(&tastierino);
    QTest::mouseDClick(box(), Qt::LeftButton);
    EXPECT_EQ(tastierino.layout, 4);
    EXPECT_EQ(box()->text(), "12");
    EXPECT_EQ(box()->backColor(), settings::ColoreFinestraBox);
    EXPECT_EQ(salvato().TempoTimerSweep, 12);
}

// ---- The countdown ---------------------------------------------------------------------------

struct Quadro {
    QString caption;
    int32_t color1;
    float value;
    // Exact comparison of the float is sound here because the values are small whole numbers,
    // which a float holds exactly.
    bool operator==(const Quadro&) const = default;
};

TEST_F(StartModeTest, CountdownShowsTheSecondsLeftAndTurnsRedOnlyForALongDelay) {
    // The 5 s delay stays blue to the end, although it passes through seconds that are red for the
    // 12 s delay: there 12 and 11 are blue and 10 down to 1 are red.
    const struct {
        int16_t ritardo;
        int16_t rossoDa; // the first second shown in red, 0 for never
    } casi[] = {{5, 0}, {12, 10}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ritardo);
        core::g::ParComuniRec.TimerSweep = 1;
        core::g::ParComuniRec.TempoTimerSweep = c.ritardo;
        std::vector<Quadro> visti;
        // Both flags can only fall, so a single bad sample during the wait is remembered. They
        // would also stay true if nothing were sampled, but then visti would be empty and differ
        // from attesi.
        bool barraSempreVisibile = true;
        bool eseguiAbilitato = true;
        auto* campione = new QTimer(form.get());
        QObject::connect(campione, &QTimer::timeout, campione, [&] {
            const Quadro q{bar()->property("Caption").toString(), bar()->property("Color1").toInt(),
                           bar()->property("Value").toFloat()};
            // Only changes are stored, so visti is the sequence of distinct states; a bar that
            // jumped back or flickered would add entries and break the comparison.
            if (visti.empty() || !(visti.back() == q))
                visti.push_back(q);
            barraSempreVisibile = barraSempreVisibile && !bar()->isHidden();
            eseguiAbilitato = eseguiAbilitato && esegui()->isEnabled();
        });
        campione->start(0);
        const platform::testing::ClockWatch orologio;

        EXPECT_TRUE(ControllaTTSweep());
        // The sampler refers to locals of this loop pass, so it has to go before they do, and
        // before the bar's hidden state after the wait could be sampled.
        delete campione;

        EXPECT_GE(orologio.elapsedMs(), c.ritardo * 1000);
        EXPECT_LT(orologio.elapsedMs(), c.ritardo * 1000 + 500);
        std::vector<Quadro> attesi;
        // One entry per second from the full delay down to 1; zero is never shown. A delay of 12
        // gives twelve entries, from "12 s to start Sweep" to "1 s to start Sweep".
        for (int16_t s = c.ritardo; s >= 1; --s)
            attesi.push_back({QString::number(s) + " s to start Sweep",
                              c.rossoDa != 0 && s <= c.rossoDa ? Rosso : Blu, float(s)});
        EXPECT_EQ(visti, attesi);
        EXPECT_EQ(bar()->property("ValueMax").toFloat(), float(c.ritardo));
        EXPECT_EQ(bar()->property("ValueMin").toFloat(), 0.0f);
        EXPECT_TRUE(barraSempreVisibile);
        EXPECT_TRUE(eseguiAbilitato) << "Stop can be clicked while it counts";
        EXPECT_TRUE(bar()->isHidden());
        // A wait that runs out hands Execute back disabled, as SetUp left it, which also restores
        // the starting state for the next case.
        EXPECT_FALSE(esegui()->isEnabled());
    }
}

TEST_F(StartModeTest, StopDuringTheCountdownEndsItAndKeepsExecuteUsable) {
    core::g::ParComuniRec.TimerSweep = 1;
    core::g::ParComuniRec.TempoTimerSweep = 5;
    // With 5 s chosen, the caption reads 3 once two seconds have passed, so a prompt stop ends
    // below the 3000 ms checked further down.
    quando([] { return bar()->property("Caption").toString() == "3 s to start Sweep"; },
           [] { StopSweepRichiesto = True; });
    const platform::testing::ClockWatch orologio;
    EXPECT_FALSE(ControllaTTSweep());
    EXPECT_LT(orologio.elapsedMs(), 3000);
    EXPECT_TRUE(bar()->isHidden());
    // The opposite of a countdown that runs out: no run follows, so Execute stays enabled.
    EXPECT_TRUE(esegui()->isEnabled());
}

TEST_F(StartModeTest, CountdownBarAndTriggerFrameLieCentredOverTheGraph) {
    platform::PictureBox* pict = graph::mw::MainPict();
    ASSERT_NE(pict, nullptr);
    pict->resize(900, 450);
    // The scale is wider than the graph's own limits, so placing by the picture's edges would give
    // another result. Without a border, 1100 units cover 900 pixels: 250 falls near 245 and 750
    // near 655, a width of about 409. The middle level, 7000, falls at 225.
    pict->Scale(-50, 10500, 1050, 3500);
    graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
    s.Xmin = 0;
    s.Xmax = 1000;
    s.Ymax = 10000;
    s.Ymin = 4000;
    PosizionaPBTimerSweep();
    PosizionaPBTriggerSweep();

    const QPointF sinistra = pict->ToPixels(250, 7000);
    const QPointF destra = pict->ToPixels(750, 7000);
    for (QWidget* w : {bar(), static_cast<QWidget*>(frame())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Taken through global coordinates, so that the check holds whichever parent each widget
        // has.
        const QPoint inPict = pict->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
        EXPECT_NEAR(inPict.x(), sinistra.x(), 1);
        EXPECT_NEAR(w->width(), destra.x() - sinistra.x(), 1) << "half the graph's width";
        EXPECT_NEAR(inPict.y() + w->height() / 2.0, sinistra.y(), 1) << "centred on the levels";
    }
    QWidget* interna = modes::mw::PBTriggerSweep();
    EXPECT_EQ(interna->x(), 3) << "50 twips from the frame's left";
    // At 96 dpi a pixel is 15 twips: 50 twips are 3.3 pixels and become 3, but both margins
    // together are 100 twips, or 6.7 pixels, and become 7, not 6.
    EXPECT_EQ(interna->width(), frame()->width() - 7) << "and from its right";
}

// ---- The trigger -----------------------------------------------------------------------------

TEST_F(StartModeTest, NoStartChosenGoesOnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(collegaRicevitore());
    // Enabled beforehand, against what SetUp does, so that the disabled state checked below must
    // come from the call.
    esegui()->setEnabled(true);
    EXPECT_TRUE(ControllaTTSweep());
    EXPECT_FALSE(esegui()->isEnabled());
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_TRUE(frame()->isHidden());
    // The receiver is connected, so a query would have been counted had one been sent.
    EXPECT_EQ(queryPorta(), 0);
}

TEST_F(StartModeTest, LowTriggerAlreadyLowStartsAfterTheFirstQuery) {
    ASSERT_NO_FATAL_FAILURE(collegaRicevitore());
    // Bit 0 is the trigger; the other bits play no part.
    EXPECT_EQ(sim.send("userport 2"), "ok userport 2");
    // 1 waits for low, and port value 2 is binary 10 with bit 0 clear, so the first answer already
    // meets the condition.
    core::g::ParComuniRec.TriggerSweep = 1;
    arrendatiDopo(20);
    EXPECT_TRUE(ControllaTTSweep());
    EXPECT_EQ(queryPorta(), 1);
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_FALSE(esegui()->isEnabled());
}

TEST_F(StartModeTest, HighTriggerWaitsUntilTheInputGoesHigh) {
    ASSERT_NO_FATAL_FAILURE(collegaRicevitore());
    platform::PictureBox* pict = graph::mw::MainPict();
    pict->SetBackColor(0x404000);
    core::g::ParComuniRec.TriggerSweep = 2;
    // Disabled beforehand, so the wait itself has to enable the frame for frameVisibile to stay
    // true.
    frame()->setEnabled(false);
    bool frameVisibile = true;
    bool eseguiAbilitato = true;
    QColor sfondo;
    aOgniTurno([&] {
        // Its own flag: the graph around it may be disabled while the run holds the window.
        frameVisibile =
            frameVisibile && !frame()->isHidden() && frame()->isEnabledTo(frame()->parentWidget());
        eseguiAbilitato = eseguiAbilitato && esegui()->isEnabled();
        sfondo = frame()->palette().color(QPalette::Window);
    });
    // The port changes in two stages: 2 raises only bit 1, which must not end the wait, and 3
    // raises bit 0 as well. The 3 is sent once six queries are counted, so a seventh at the
    // earliest can see it.
    quando([this] { return queryPorta() >= 3; }, [this] { sim.send("userport 2"); });
    quando([this] { return queryPorta() >= 6; }, [this] { sim.send("userport 3"); });
    arrendatiDopo(40);

    EXPECT_TRUE(ControllaTTSweep());
    EXPECT_GE(queryPorta(), 7) << "an even value is still low";
    EXPECT_TRUE(frameVisibile);
    EXPECT_TRUE(eseguiAbilitato);
    EXPECT_EQ(sfondo, platform::OleColorToQColor(0x404000)) << "the graph's background";
    EXPECT_EQ(modes::mw::PBTriggerSweep()->property("Style").toInt(), 2);
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_FALSE(esegui()->isEnabled());
}

TEST_F(StartModeTest, StopOrAbortDuringTheTriggerWaitEndsIt) {
    ASSERT_NO_FATAL_FAILURE(collegaRicevitore());
    // Both flags are 16-bit globals, so one loop covers the operator's Stop and the link's abort
    // through a pointer.
    for (int16_t* flag : {&StopSweepRichiesto, &core::g::AbortRx}) {
        *flag = False;
        core::g::ParComuniRec.TriggerSweep = 2;
        const qsizetype prima = queryPorta();
        // Two more queries than before this pass show that the wait was really polling when the
        // flag was raised.
        quando([this, prima] { return queryPorta() >= prima + 2; }, [flag] { *flag = True; });
        EXPECT_FALSE(ControllaTTSweep());
        EXPECT_TRUE(frame()->isHidden());
        EXPECT_TRUE(esegui()->isEnabled());
        *flag = False;
        // An ended wait leaves Execute enabled; it is disabled again so that the next pass proves
        // the enabling anew.
        esegui()->setEnabled(false);
    }
}

} // namespace
} // namespace sweep
