/*
 * Moves over-range levels back into the normal range and drives the label that reports them. A
 * normal level only checks whether the label's time has run out; an over-range one may look for
 * the announcement in the ring, show the label and renew its time. StatoOverRangeAn and
 * ScadenzaOverRange carry the state from one level to the next.
 */
#include "modes/over_range.h"

#include "core/command_line.h"
#include "graph/analyzer_state.h"
#include "link/ring_buffer.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"
#include "modes/tq_frames.h"
#include "modes/trace_state.h"
#include "settings/rules/model_checks.h"

#include <QWidget>

namespace modes {

namespace {

constexpr int32_t kMassimoNormale = 16383;
constexpr int32_t kMinimoNormale = -16384;
constexpr int kLBOverRange = 2;
/// Positions from the read index searched for the announcement.
constexpr int kPosizioniAnnuncio = 11;
constexpr double kDurataEtichettaS = 1.0;

bool AnnuncioAttenuazione() {
    const rxlink::RingBufferRxRec& ring = rxlink::RingBufferRx;
    for (int k = 0; k < kPosizioniAnnuncio; ++k) {
        // With k up to 10, bytes as far as 12 past the read index are looked at.
        const int64_t p = int64_t{ring.IndiceLetturaRx} + k;
        if (ByteRing(ring.bytes, p) == 'A' && ByteRing(ring.bytes, p + 1) == 'N' &&
            ByteRing(ring.bytes, p + 2) == 'H')
            return true;
    }
    return false;
}

} // namespace

void ControllaOweRangeAnSw(int32_t& livello) {
    if (!settings::RicevitoreTQ())
        return;
    if (livello >= kMinimoNormale && livello <= kMassimoNormale) {
        // The label is looked up only when it is due to go: this runs for every level.
        if (ScadenzaOverRange > 0 && ClockSeconds() > ScadenzaOverRange) {
            ScadenzaOverRange = 0;
            if (QWidget* etichetta = mw::LBDelayCR(kLBOverRange))
                etichetta->hide();
        }
        return;
    }
    if (core::SwitchPresente(QStringLiteral("/NOORTQ")))
        return;
    // State 2 keeps the following levels from searching again and from showing the label.
    if (StatoOverRangeAn == 0 && AnnuncioAttenuazione()) {
        graph::AttMostrataAn = -1;
        StatoOverRangeAn = 2;
    }
    if (StatoOverRangeAn == 0)
        if (QWidget* etichetta = mw::LBDelayCR(kLBOverRange))
            etichetta->show();
    ScadenzaOverRange = ClockSeconds() + kDurataEtichettaS;
    // 20000 becomes 3617 and -20000 becomes -3617.
    livello += livello > kMassimoNormale ? -kMassimoNormale : kMassimoNormale;
}

} // namespace modes
