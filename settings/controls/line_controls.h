#pragma once

// The LISN line checks `CHKLineSwitch` (N, L1, L2, L3) and the antenna polarisation checks
// `CHKAntenna` (V, H). One line and one polarisation at most are chosen; clearing the last one
// returns the ancillary to "General". They act in the Analyzer and Manual tabs only.

#include <cstdint>

namespace settings {

/// First event: unless `BloccoCHKLineSwitch` is raised, the second event runs and the line
/// captions are refreshed by the deferred-action timer entry 0.
void CHKLineSwitchChange(int16_t indice);
/// Second event: stores line `indice` (the others cleared), saves and queues
/// {`IDParLineSwitch`, indice}, also when the box was cleared.
void CHKLineSwitchClick(int16_t indice);

/// First event: the second runs unless `BloccoCHKAntenna` is raised.
void CHKAntennaChange(int16_t indice);
/// Second event: stores polarisation `indice` (the other cleared), saves and queues
/// {`IDParVHSwitch`, indice}.
void CHKAntennaClick(int16_t indice);

/// Clears every line but `indice`, in the record and in the checks (their handlers kept out).
void SelSingolaLineParaComuni(int16_t indice);
/// Clears the polarisation other than `indice`, in the record and in its check.
void SelSingolaVHParaComuni(int16_t indice);
/// With no line chosen the ancillary returns to "General".
void SelLisnParaComuni();
/// With no polarisation chosen the ancillary returns to "General".
void SelVHParaComuni();

} // namespace settings
