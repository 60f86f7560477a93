#pragma once

// What the sweep view's frame draws, computed from values: the vertical frequency lines with
// their pens and the decade labels of the log axis, and the horizontal level lines with the
// ones that carry a number. x positions come from the current log axis (`DetXLogFreq`).

#include <QString>
#include <cstdint>
#include <vector>

namespace graph {

struct LineaFreqSweep {
    float freqHz = 0;
    int16_t x = 0;
    /// The decade's last line or a power of ten inside the first decade.
    bool principale = false;
};

/// A frequency label `LBFr`(indice) placed at left x - 10.
struct EtichettaFreqSweep {
    int16_t indice = 0;
    int16_t x = 0;
    QString caption;
    /// Shown only when it lies more than 55 points from the left edge.
    bool visibile = false;
    /// Printed onto the picture (the decade label of the stop line is not).
    bool stampata = false;
};

struct PianoFreqSweep {
    std::vector<LineaFreqSweep> linee;
    std::vector<EtichettaFreqSweep> etichette;
    /// The index the stop label takes: the last one the grid reached.
    int16_t indiceStop = 0;
};

/// The frequency grid of a span in Hz (0 < start < stop), over the current log axis.
PianoFreqSweep PianoGrigliaFreqSweep(float fStartHz, float fStopHz);

struct LineaLivSweep {
    int32_t y = 0;
    bool etichettata = false;
    bool operator==(const LineaLivSweep&) const = default;
};

/// The level lines from the top yT down to the bottom yB (1/100 dB): every 5 dB with numbers
/// every 20 dB from 40 dB dynamics up, else every 0.5 dB with numbers every 1 dB (at 20 dB
/// only the numbered ones); the top and the bottom line always carry a number.
std::vector<LineaLivSweep> PianoGrigliaLivSweep(int32_t yT, int32_t yB, int16_t dinamicaDb);

} // namespace graph
