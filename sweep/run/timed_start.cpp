/*
 * Holds a sweep back until its start condition is met. ControllaTTSweep reads the general
 * settings, places the countdown bar and the trigger frame over the graph, then runs one of two
 * polling loops, or neither when no wait is asked. Both loops hand control to the event loop on
 * each unfinished pass, so a click can reach the program, and both hide their widget before they
 * return true to go on or false to give up. The widgets only show progress: each is tested for
 * null, and the waits work without them.
 */
#include "sweep/run/timed_start.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "link/status_queries.h"
#include "modes/main_window_controls.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "shell/main_controls.h"
#include "sweep/checks/pre_sweep_checks.h"

#include <QPalette>
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>

namespace sweep {

namespace {

using namespace std::chrono_literals;

constexpr int16_t SecondiUltimaFase = 10;
constexpr int16_t StileBarraTrigger = 2;
/// The trigger bar keeps this much room from each side of its frame.
constexpr int MargineBarraTriggerTwips = 50;
/// The trigger bar moves by this much of its range per query, so that the wait shows.
constexpr float PassoBarraTrigger = 5.0f;
constexpr float FondoBarraTrigger = 100.0f;

void abilitaEsegui(bool abilita) {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(abilita);
}

// The bar's properties count from 1, so element 0 goes to Color1 and element 4 to Color5.
void coloraBarra(QWidget& barra, const std::array<int32_t, 5>& colori) {
    for (size_t i = 0; i < colori.size(); ++i)
        barra.setProperty(QByteArray("Color" + QByteArray::number(int(i + 1))).constData(),
                          colori[i]);
}

/// Places `controllo` (a child of the picture or of a container above it) centred over the
/// graph: Width = 0.5 Xmax - 1.5 Xmin, Left = (Xmax - Xmin - Width) / 2 and
/// Top = (Ymax + Ymin - Height) / 2, the height measured in the scale's own direction, so the
/// control stays centred whichever way the level axis runs. Keeps its height.
void posizionaSuGrafico(QWidget* controllo) {
    platform::PictureBox* pict = graph::mw::MainPict();
    if (controllo == nullptr || pict == nullptr)
        return;
    // Scale units per pixel, used below both to turn the control's height into scale units and to
    // turn the width into pixels. A zero would make that division meaningless, so the control then
    // stays where it is.
    const double unitaX = pict->UserWidth(1);
    const double unitaY = pict->UserHeight(1);
    if (unitaX == 0 || unitaY == 0)
        return;
    const graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
    // With Xmin 0 and Xmax 1000 the width is 500 and the left edge 250, which leaves 250 on each
    // side.
    const double larghezza = 0.5 * s.Xmax - 1.5 * s.Xmin;
    const double left = (s.Xmax - s.Xmin - larghezza) / 2;
    // On an upward axis the unit is negative: with Ymin 0, Ymax 100, a height of 20 px and -0.5
    // per pixel, the top is (100 + 10) / 2 = 55 and the bottom 45, centred on 50.
    const double top = (s.Ymax + s.Ymin - controllo->height() * unitaY) / 2;
    const QPointF angolo = pict->ToPixels(left, top);
    QPoint punto(int(std::lround(angolo.x())), int(std::lround(angolo.y())));
    // setGeometry takes coordinates of the parent, while the point is still in those of the
    // picture. mapTo needs the target to be an ancestor of the picture, so any other parent goes
    // through global coordinates.
    QWidget* genitore = controllo->parentWidget();
    if (genitore != nullptr && genitore != pict)
        punto = genitore->isAncestorOf(pict) ? pict->mapTo(genitore, punto)
                                             : genitore->mapFromGlobal(pict->mapToGlobal(punto));
    // A scale with Xmax below 3 Xmin gives a negative width, which is held at 0.
    const long larghezzaPx = std::lround(larghezza / unitaX);
    controllo->setGeometry(punto.x(), punto.y(), int(std::max(larghezzaPx, 0L)),
                           controllo->height());
}

// Polls until the deadline passes. The end comes from the deadline and not from the seconds shown,
// so a late refresh of the bar doesn't lengthen the count. The body runs at least once, even with
// a delay of 0.
bool attesaCountdown(QWidget* barra) {
    const int16_t ritardo = core::g::ParComuniRec.TempoTimerSweep;
    if (barra) {
        coloraBarra(*barra, ColoriCountdown);
        barra->setProperty("ValueMin", 0.0f);
        barra->setProperty("ValueMax", float(ritardo));
        barra->setProperty("Value", float(ritardo));
        barra->show();
        barra->raise();
    }
    const platform::Deadline fine{std::chrono::seconds{ritardo}};
    // Empty until the first pass, which therefore refreshes the bar at once instead of after a
    // second.
    std::optional<std::chrono::nanoseconds> prossimoAggiornamento;
    int16_t rimanenti = ritardo;
    bool coloriFinali = false;
    do {
        const std::chrono::nanoseconds adesso = platform::clock().now();
        if (!prossimoAggiornamento || adesso >= *prossimoAggiornamento) {
            // Counted from now and not from the time that was due, so a slow pass isn't followed
            // by a burst of refreshes.
            prossimoAggiornamento = adesso + 1s;
            rimanenti = SecondiRimanenti(fine.remaining());
            if (barra) {
                barra->setProperty("Value", float(rimanenti));
                barra->setProperty("Caption", TestoCountdown(rimanenti));
            }
        }
        // The flag makes the colour change happen once; without it the five properties would be
        // set again on every pass of the last seconds.
        if (!coloriFinali && UltimiSecondi(ritardo, rimanenti)) {
            coloriFinali = true;
            if (barra)
                coloraBarra(*barra, ColoriUltimiSecondi);
        }
        if (SweepDaFermare()) {
            if (barra)
                barra->hide();
            return false;
        }
        platform::DoEvents();
        platform::PollPause();
    } while (!fine.expired());
    if (barra)
        barra->hide();
    return true;
}

// Queries the user port until its level matches the mode. There is no time limit: only the
// trigger, a stop or an aborted link ends the loop.
bool attesaTrigger(QWidget* frame, QWidget* barra) {
    const int16_t modo = core::g::ParComuniRec.TriggerSweep;
    if (barra) {
        barra->setProperty("Style", StileBarraTrigger);
        barra->setProperty("ValueMin", 0.0f);
        barra->setProperty("ValueMax", FondoBarraTrigger);
        barra->setProperty("Value", 0.0f);
    }
    if (frame) {
        if (const platform::PictureBox* pict = graph::mw::MainPict()) {
            QPalette p = frame->palette();
            p.setColor(QPalette::Window, platform::OleColorToQColor(pict->BackColor()));
            frame->setPalette(p);
            // A child widget doesn't paint its own background by default, so without this the
            // palette colour set above would not show.
            frame->setAutoFillBackground(true);
        }
        frame->setEnabled(true);
        frame->show();
        frame->raise();
    }
    float avanzamento = 0;
    for (;;) {
        // A failed query gives nothing only once the link has given up or Stop was pressed,
        // which the test below then ends on.
        const std::optional<int16_t> porta = rxlink::LeggiUserPortRx(core::mainwin::Window());
        // Tested before the port value, so a stop wins even when the same query reports the
        // trigger level.
        if (core::g::AbortRx != core::False || SweepDaFermare()) {
            if (frame)
                frame->hide();
            return false;
        }
        if (porta && TriggerRaggiunto(modo, *porta))
            break;
        if (barra) {
            // The bar runs 0, 5, up to 95 and then wraps, since 95 + 5 leaves 0; one cycle takes
            // twenty queries.
            avanzamento = std::fmod(avanzamento + PassoBarraTrigger, FondoBarraTrigger);
            barra->setProperty("Value", avanzamento);
        }
        platform::DoEvents();
    }
    if (frame)
        frame->hide();
    return true;
}

} // namespace

// 2500 ms gives 2 and 3500 ms gives 4. At 500 ms or less the result is 0, so the caption can read
// 0 s shortly before the wait ends.
int16_t SecondiRimanenti(std::chrono::milliseconds rimanente) {
    return core::CIntOr(core::RoundHalfEven(double(rimanente.count()) / 1000.0), 0);
}

QString TestoCountdown(int16_t secondi) {
    return core::StrInt(secondi) + QStringLiteral(" s to start Sweep");
}

// A delay of 15 s turns true at 10 s left and not at 11. A delay of exactly 10 s stays false
// throughout and keeps its first colours.
bool UltimiSecondi(int16_t ritardoS, int16_t rimanentiS) {
    return ritardoS > SecondiUltimaFase && rimanentiS <= SecondiUltimaFase;
}

// Only bit 0 counts: a port value of 4 satisfies mode 1 and a value of 5 satisfies mode 2. Any
// other mode is never satisfied.
bool TriggerRaggiunto(int16_t modo, int16_t portaUtente) {
    const bool alto = (portaUtente & 1) != 0;
    return (modo == 1 && !alto) || (modo == 2 && alto);
}

// The countdown is tested first, so with TimerSweep at 1 the trigger setting is ignored.
bool ControllaTTSweep() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    if (par.TimerSweep == 1) {
        abilitaEsegui(true);
        PosizionaPBTimerSweep();
        PosizionaPBTriggerSweep();
        if (!attesaCountdown(modes::mw::PBTimerSweep(0)))
            return false;
    } else if (par.TriggerSweep != 0) {
        abilitaEsegui(true);
        PosizionaPBTimerSweep();
        PosizionaPBTriggerSweep();
        if (!attesaTrigger(graph::mw::FrmPBTriggerSweep(), modes::mw::PBTriggerSweep()))
            return false;
    }
    // Also reached when no wait was asked, so Execute is disabled on every path that returns true.
    abilitaEsegui(false);
    return true;
}

void PosizionaPBTimerSweep() {
    posizionaSuGrafico(modes::mw::PBTimerSweep(0));
}

void PosizionaPBTriggerSweep() {
    QFrame* frame = graph::mw::FrmPBTriggerSweep();
    if (frame == nullptr)
        return;
    // The frame goes first because the bar's width is taken from it: a frame 3000 twips wide gives
    // a bar of 2900.
    posizionaSuGrafico(frame);
    if (QWidget* barra = modes::mw::PBTriggerSweep()) {
        shell::twips::SetLeft(barra, MargineBarraTriggerTwips);
        shell::twips::SetWidth(barra, shell::twips::Width(frame) - 2 * MargineBarraTriggerTwips);
    }
}

} // namespace sweep
