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

/// Number of x steps of the sweep view and of the Analyzer limit lines; 1000 from the main
/// window's load.
inline int16_t NPuntiGraf = 0;

/// What the Analyzer scale is computed from.
struct AnalyzerScaleInputs {
    double freqStartMHz = 0;
    double freqStopMHz = 0;
    int16_t dynamicsDb = 10;
    int16_t refLevelDb = 0;
    /// -2000 x the dynamics index, 1/100 dB.
    int16_t offsetRifDin = 0;
    int32_t offsetAttAn = 0;
    /// The current unit's presentation offset, 1/100 dB.
    float offsetScala = 0;
};

/// The Analyzer scale: the main window's fields, the X map, and the picture's level scale
/// (grid top and bottom and the margins above and below them), all 1/100 dB.
struct AnalyzerScale {
    ScalaAnRec an;
    double x0 = 0;
    double x1 = 0;
    double xStep = 0;
    float gridTop = 0;
    float gridBottom = 0;
    float scaleTop = 0;
    float scaleBottom = 0;
};
AnalyzerScale ComputeAnalyzerScale(const AnalyzerScaleInputs& in);

/// The presentation and sample offsets (1/100 dB) of a unit whose total offset is `offsetDb`;
/// false, both left as they are, for an offset the table does not know.
bool UnitLevelOffsets(float offsetDb, float& offsetScala, float& offsetCampioni);

/// The Analyzer scale on `MainPict`: fills `ScalaAnRec`, X0, X1, XStep and the unit offsets,
/// clears the picture and empties the traces unless a flag keeps them.
void SetScaleGraph();
/// `OffsetScala` and `OffsetCampioni` of the current unit.
void ImpOffsetAsseLiv();
/// Analyzer X (0..100 over the span widened by 5 % each side) of a frequency in MHz, and back.
/// With a zero-width span (XStep 0) both give 0: no coordinate exists.
double DetXGrafDaFreq(double freqMHz);
double DetFreqDaXGraf(double x);
/// Sweep-view coordinate of a frequency in Hz: 0 for 0 Hz, for a negative frequency and for a
/// coordinate beyond +-10000.
int16_t DetXLogFreq(float freqHz);
/// Frequency in Hz of a sweep-view coordinate; 0 while the log axis is not set.
float DetFreqDaXLog(float x);
/// Base-10 logarithm as the sweep view computes it (ln x / 2.3026).
double CalcolaLog10(double x);
/// Enables or disables the graph and the dynamics combo together.
void AbilitaGrafELivRif(bool abilita);

} // namespace graph

namespace core::g {
inline graph::ScalaGrafRec ScalaGrafRec{};
inline graph::ScalaAnRec ScalaAnRec{};
} // namespace core::g
