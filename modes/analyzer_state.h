#pragma once

// Fields of the main window that only the Analyzer mode reads: the loop's flags that the
// display controls, the frame reader and the trace update raise for it. The flags several
// layers share stand where the lower layer keeps them: the resize request is
// shell::RiavvioAnDaResize, the full re-initialisation settings::RichiestaImpIniziale, the
// pass skip of the menus shell::RipetiCicloAnDaMenu, the forced trace reset
// settings::ForzaRidimTracce, the hold-time re-read count settings::ContaRiletturaHT, the first
// marker-to-peak shell::MarkerPiccoIniziale, the menu hold shell::HoldDaMenuAn, the colour
// redraw shell::RichiestaRidisegnoHold and the waterfall-open request settings::MarcaWaterfallAn;
// the over-range state, the newer receivers' time-out and the first-trace flag are the trace
// update's (modes/trace_state.h).

#include <QString>
#include <cstdint>

namespace modes {

/// "Rel. SW " + the program's version and "Rel. FW " + the receiver's firmware, set at the
/// first pass of the Analyzer loop; empty before (the text export's head lines).
inline QString RelSWAnalyzer;
inline QString RelFWAnalyzer;

/// Re-read the base receiver's configuration at the next outer pass (True = -1).
inline int16_t RiconfigRx = 0;
/// Newer receivers' Hold When Done: 0 none, 1 ticked, 2 unticked after a completed trace (the
/// loop then sets the stream up again).
inline int16_t StatoHoldTQ = 0;
/// False while the trace update runs, True after it returned.
inline int16_t TracciaAnAggiornata = 0;
/// The Hold When Done box was ticked: the held pass redraws the graph once.
inline int16_t RidisegnoHoldAn = 0;
/// "Change Settings or press here" was pressed: the wait after a cancelled no-response
/// message ends.
inline int16_t CambioSettingsPremuto = 0;

/// Everything above back to its start value (tests).
void AzzeraStatoAnalyzer();

} // namespace modes
