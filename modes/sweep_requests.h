#pragma once

// What the trace update serves between samples: the centre-on-marker and marker-to-peak
// requests, the marker readouts following the trace, and the label of the frequency being
// swept during slow sweeps.

#include <QString>
#include <cstdint>

namespace modes {

/// The requests' state of one call of the trace update.
struct RichiesteSweepAn {
    /// Clock seconds after which the throttled marker refresh and the label may run again.
    double TickMarker = 0;
    double TickEtichetta = 0;
    /// The label text printed into the picture last.
    QString UltimoTesto;
    /// The frequency of the latest sample of index 1 or more, MHz.
    double FreqCorrente = 0;
};

/// The state at the set-up of a sweep.
void AzzeraRichieste(RichiesteSweepAn& stato, double adesso);

/// At a sample of index 1 or more: the centre request, then the peak request, each served once.
void ServiRichiesteCentroPicco(int32_t numPunti);

/// After a display point was drawn between fPrev and fCur (MHz): the markers' readouts.
void AggiornaMarkerDopoPunto(RichiesteSweepAn& stato, int32_t numPunti, double fPrev, double fCur);

/// While no sample is waiting: a marker the operator moved is placed within 0.1 s.
void AggiornaMarkerInAttesa(RichiesteSweepAn& stato, int32_t numPunti);

/// At the housekeeping: the frequency label of a base-family sweep of more than a second,
/// hidden otherwise.
void AggiornaEtichettaFreq(RichiesteSweepAn& stato, int32_t numPunti);

} // namespace modes
