#pragma once

// The main window's attenuation, IF-bandwidth and dynamics controls: `CBXAttenuator`,
// `CBXMinAtt`, `CBXDinamica`, `CBXBWIF` and the coupling check box `ChKCoupled`. Each handler
// applies the model rules of its parameter, stores the value in `core::g::ParComuniRec`, saves
// the working panel and queues {slot, value}; the running mode sends it later. `...Change` is
// the first event (every change of value or text, also from code) and only keeps the control
// showing an entry of its list; `...Click` is the second (the operator's choice) and applies
// it. Routines that want a change applied emit the control's `Click` or call its `...Click`.

#include <cstdint>

namespace settings {

/// The TQ70 allows its low-noise preamplifier only up to 10 dB of attenuation: above that the
/// "Low Noise" menu item is disabled, and a low-noise choice gives way to low distortion with
/// a 4 s notice.
void ControllaLowNoiseAttM10();

void CBXAttenuatorChange();
/// Stores and queues the attenuation shown (index into `ListaAttRx`, 0 "AUTO" for a text it
/// cannot find); with the 18 GHz extension more than 20 dB switches the preamplifier off.
void CBXAttenuatorClick();

void CBXMinAttChange();
/// Stores and queues the minimum attenuation selected, offers only the attenuations from it up
/// and re-chooses the attenuation when the stored one no longer lies above it.
void CBXMinAttClick();

/// Fills `OffsetDinamica` (and the dispatchers' reference offsets) from the stored dynamics.
void DetOFFSETRefLev();

void CBXDinamicaChange();
/// Stores the dynamics shown; in the Analyzer and Manual tabs queues it with the reference
/// level, in the Sweeps Archive and Sweep tabs redraws the graph for it.
void CBXDinamicaClick();

/// In the Analyzer, keeps the span wide enough for the bandwidth shown and couples the
/// bandwidth when the span would need more than a million points; in Manual, notes "AUTO
/// CISPR". Nothing while `rxlink::BloccoEventiBWIF` is raised.
void CBXBWIFChange();
/// Applies the bandwidth shown (`GestOptBwIf`), unless the first event coupled it instead.
void CBXBWIFClick();

/// The first event of `ChKCoupled`: `ChKCoupledClick` with `BloccoChKCoupled` raised, so the
/// bandwidth it chooses does not uncouple it again.
void ChKCoupledChange();
/// Stores the coupling, lets `FiltroCoupled` choose the bandwidth for the span and saves; the
/// newer receivers then get their complete setting list again.
void ChKCoupledClick();

/// Connects the five controls of the registered main window to the handlers above. The shell
/// calls it once, after building and registering its controls. A change
/// of selection that a refill of a combo's list makes is not passed to its first event: it
/// is the list's, not a choice.
void CollegaControlliAttBWDin();

} // namespace settings
