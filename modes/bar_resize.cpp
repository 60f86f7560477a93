/*
 * Waits for the meter panel to keep one size between two ticks, then clears the measured bar
 * height so that the next layout measures it afresh, and queues that layout.
 */
#include "modes/bar_resize.h"

#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"

#include <QTimer>

namespace modes {

void TimerResizeMaTimer() {
    const platform::PictureBox* pannello = mw::ScalePict();
    QTimer* timer = mw::TimerResizeMa();
    if (pannello == nullptr) {
        if (timer != nullptr)
            timer->stop();
        return;
    }
    const std::array<int32_t, 2> dimensione{pannello->width(), pannello->height()};
    if (dimensione != DimScalePictMa) {
        DimScalePictMa = dimensione;
        return;
    }
    if (timer != nullptr)
        timer->stop();
    TopLbValMa();
    settings::AltezzaBarreMa = 0;
    // The layout itself waits for the next reading, which may be waiting for the receiver
    // beneath this tick.
    settings::CodaImpRxRec& coda = settings::CodaImpRx;
    const int16_t slot = settings::TabIDParRx.IDParBarreMa;
    const int16_t prima = coda.Conteggio;
    settings::AccodaImpRx(slot, int16_t{0});
    // The entry is appended first and taken back when the one before it has the same slot: a queue
    // of 3 ending in this slot grows to 4 and returns to 3.
    if (coda.Conteggio >= 2 && coda.Voci[size_t(coda.Conteggio) - 2].Slot == slot) {
        coda.Conteggio = prima;
        coda.Voci.resize(size_t(prima));
    }
}

} // namespace modes
