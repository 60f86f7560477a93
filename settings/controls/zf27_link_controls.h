#pragma once

// The two checks of the ZF27 front end (`CHKAntennaZF27`: the HiZ receiver input instead of
// the rod antenna; `CHKFiltroZF27`: the HP 150 kHz filter), the check a sweep makes of them
// before it starts, and the RF-link checks `CHKLink` of receivers with two RF inputs (items 0
// and 1 the Analyzer's link 1 and 2, items 2 and 3 the Manual's).

#include <cstdint>

namespace settings {

/// First event: the second runs outside the Sweeps Archive tab.
void CHKAntennaZF27Change();
/// Second event: stores, saves and queues the input; the HiZ input clears and disables the
/// filter, and in the Analyzer and Manual tabs the bandwidth and attenuation lists are rebuilt
/// for it (an attenuation the new lists lack is brought down to their last entry).
void CHKAntennaZF27Click();

/// First event: the second runs outside the Sweeps Archive tab.
void CHKFiltroZF27Change();
/// Second event: stores, saves and queues the filter outside the Sweeps Archive tab.
void CHKFiltroZF27Click();

/// Before a sweep: with a front end, the filter, the input and the tracking mode are sent at
/// once; without one, a stored filter or HiZ choice is reported and cleared.
void ControllaFiltroAntennaZF27();

/// First event: the second runs.
void CHKLinkChange(int16_t indice);
/// Second event, in the Analyzer and Manual tabs: one link of the tab's pair is always checked
/// (clearing it shows the stored link again); checking the other switches the stored link and
/// asks the running mode to apply it. Nothing is queued.
void CHKLinkClick(int16_t indice);

} // namespace settings
