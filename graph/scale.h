#pragma once

// The graph's scale: the one global `ScalaGrafRec` both views share (the Analyzer's linear
// 0..100 frequency axis, the sweep view's log axis over point numbers, the level bounds and
// the per-unit level offsets) and the main window's Analyzer scale `ScalaAnRec`, with the
// coordinate conversions of both views. Levels are hundredths of a dB of the chosen unit.

#include <cstdint>

namespace graph {

struct ScalaGrafRec {
    /// The sweep view's log axis x = LogA * ln(f in Hz) - LogB.
    double LogA = 0;
    double LogB = 0;
    /// Level-axis presentation offset and sample offset of the current unit, 1/100 dB.
    float OffsetScala = 0;
    float OffsetCampioni = 0;
    /// Level bounds of drawn traces, 1/100 dB.
    float Ymax = 0;
    float Ymin = 0;
    /// Analyzer start frequency as last gridded, MHz.
    float FStart = 0;
    /// Sweep-view coordinates of the lower and upper frequency.
    float Xmin = 0;
    float Xmax = 0;
    /// Analyzer stop frequency as last gridded, MHz.
    float FStop = 0;
    /// The sweep view's upper frequency, MHz.
    double FMax = 0;
    /// Frequencies at Analyzer X 0 and 100, MHz, and MHz per X unit.
    double X0 = 0;
    double X1 = 0;
    double XStep = 0;
};

struct ScalaAnRec {
    double FreqStopGraf = 0;
    double FreqStartGraf = 0;
    /// Dynamics x 100 - 1000, 1/100 dB.
    float DinamicaRid = 0;
    /// Level base of the axis, 1/100 dB.
    float LivBase = 0;
    /// Int((attenuation + 2) / 5) x 500 for the attenuation the receiver reports, 1/100 dB.
    int32_t OffsetAttAn = 0;
    double FreqCentroGraf = 0;
    float SpanGraf = 0;
    // The reference-level offset of the dynamics (-2000 x the dynamics index) is the
    // settings' `OffsetDinamica`[3], which `DetOFFSETRefLev` sets.
};

/// The Analyzer scale on `MainPict`: fills `ScalaAnRec`, X0, X1, XStep and the unit offsets,
/// clears the picture and empties the traces unless a flag keeps them.
void SetScaleGraph();
/// Analyzer X (0..100 over the span widened by 5 % each side) of a frequency in MHz, and back.
double DetXGrafDaFreq(double freqMHz);
double DetFreqDaXGraf(double x);

} // namespace graph

namespace core::g {
inline graph::ScalaGrafRec ScalaGrafRec{};
inline graph::ScalaAnRec ScalaAnRec{};
} // namespace core::g
