#include "reports/converter/main_form_resize.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/analyzer_state.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "shell/mode_calls.h"

#include <QWidget>
#include <chrono>
#include <cmath>

namespace reports {

namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr double QuotaReport = 0.975;
/// Bound of the wait for the graph's redraw at the new size.
constexpr std::chrono::milliseconds AttesaRidisegno{2000};
/// Bound of the wait for the window system to size the maximised window again.
constexpr std::chrono::milliseconds AttesaMassimizzata{500};

int16_t StatoDi(const QWidget& w) {
    if (w.isMaximized())
        return 2;
    if (w.isMinimized())
        return 1;
    return 0;
}

} // namespace

void RidimensionaMainFormReport() {
    QWidget* finestra = core::mainwin::Window();
    StatoMainFormReport& s = StatoMainFormRep;
    if (!finestra)
        return;
    graph::AttesaRidisegnoResize = core::True;
    // A state saved and not yet given back is the window's own: a second resize keeps it.
    if (!s.salvato) {
        s.statoFinestra = StatoDi(*finestra);
        // Also when maximised: where no window manager sizes a maximised window (the start-up
        // sizes it itself), the state alone would leave it at its report size.
        s.larghezza = finestra->width();
        s.altezza = finestra->height();
        s.left = finestra->x();
        s.top = finestra->y();
    }
    s.salvato = true;
    const int larghezza =
        int(std::lround(QuotaReport * shell::LarghezzaInizialeMain / TwipsPerPixel));
    const int altezza = int(std::lround(QuotaReport * shell::AltezzaInizialeMain / TwipsPerPixel));
    const QSize prima = finestra->size();
    finestra->showNormal();
    finestra->resize(larghezza, altezza);
    finestra->move(0, 0);
    // A normal window whose size stays gets no resize event, so no redraw to wait for.
    if (s.statoFinestra == 0 && finestra->size() == prima) {
        graph::AttesaRidisegnoResize = core::False;
        return;
    }
    const platform::Deadline limite(AttesaRidisegno);
    while (graph::AttesaRidisegnoResize != core::False && !limite.expired()) {
        platform::DoEvents();
        platform::PollPause();
    }
    graph::AttesaRidisegnoResize = core::False;
}

void RipristinaMainFormReport() {
    StatoMainFormReport& s = StatoMainFormRep;
    if (!s.salvato)
        return;
    if (QWidget* finestra = core::mainwin::Window()) {
        if (s.statoFinestra == 2) {
            const QSize report = finestra->size();
            finestra->showMaximized();
            // The window system sizes a maximised window in its own time; where none does (an
            // X server with no window manager), the window gets the size and place it had, as
            // the start-up gives them. Meanwhile the window takes no act of the operator's: the
            // report's file is already whole, and a pick or a picture would be made at the
            // report's size.
            const bool abilitata = finestra->isEnabled();
            finestra->setEnabled(false);
            const platform::Deadline limite(AttesaMassimizzata);
            while (finestra->size() == report && !limite.expired()) {
                platform::DoEvents();
                platform::PollPause();
            }
            finestra->setEnabled(abilitata);
            if (finestra->size() == report) {
                // A size given takes the state away: it comes back after it.
                finestra->resize(s.larghezza, s.altezza);
                finestra->move(s.left, s.top);
                finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
            }
        } else {
            if (s.statoFinestra == 1)
                finestra->showMinimized();
            else
                finestra->showNormal();
            finestra->resize(s.larghezza, s.altezza);
            finestra->move(s.left, s.top);
        }
    }
    s.salvato = false;
}

} // namespace reports
