#pragma once

// The Analyzer marker state `StatoMarkerAn` (index 0 is marker 1): the frequency asked for,
// where the marker is drawn, the trace point under it, and the requests the trace update
// serves between samples.

#include <QString>
#include <array>
#include <cstdint>

namespace graph {

struct StatoMarkerAnRec {
    /// Highest marker index; 1 from the Analyzer entry on.
    int16_t UltimoMK = 1;
    /// MHz.
    std::array<double, 2> FreqRichiestaMK{};
    std::array<double, 2> FreqMK{};
    std::array<int32_t, 2> PuntoMK{};
    std::array<double, 2> FreqGestitaMK{};
    /// Copy of FreqMK[0], MHz.
    double FreqMK1 = 0;
    /// Number format of marker frequencies ("0.000" …).
    QString FormatoFreqMK;
    int16_t MarkerPiazzato = 0;
    int16_t RichiestaPiccoMK = 0;
    int16_t RichiestaCentroMK = 0;
};

} // namespace graph

namespace core::g {
inline graph::StatoMarkerAnRec StatoMarkerAn{};
} // namespace core::g
