#pragma once

// The sweep view's zoom on the Sweeps Archive tab: its state and the two zoom lines of mode
// B. The shown window and the whole span are `settings::FreqGrafSweep` (MinMHz/MaxMHz and
// SpanMinMHz/SpanMaxMHz); the mode (`ModoZoomB`) is `ParComuniRec.ModoZoom`.

#include <QString>
#include <cstdint>

namespace graph {

struct StatoZoomSweepRec {
    /// Mode A: 1, 2, 4 ...; the window is the whole span divided by it; 0 before use, read as 1.
    float FattoreZoom = 0;
    /// Mode B: pairs applied since the last reset.
    int16_t NumZoomB = 0;
    int16_t MisuraZoomata = 0;
    /// True: the middle-button drag moves the start line; False the end line.
    int16_t MuoviLineaIniz = 0;
    /// MHz: the lower and upper frequency of the two lines, whichever line is left.
    float FreqZoomMin = 0;
    float FreqZoomMax = 0;
    /// Sweep-view x of the start and end line, for the size-change handler.
    float XLineaZoomIniz = 0;
    float XLineaZoomFin = 0;
    /// Hz under the pointer on the archive graph: the centre of the wheel zoom.
    float FreqPuntatore = 0;
};

/// What the stored-sweep engine leaves of its last redraw for the zoom to read.
struct SweepDisegnatoRec {
    /// MHz: lowest start and highest stop of the ranges drawn, and their smallest step.
    double FreqMinSweep = 0;
    double FreqMaxSweep = 0;
    double PassoMinSweep = 0;
    /// Points drawn in the current window.
    int32_t NPuntiDisegnati = 0;
};

/// Closes the report window open over the graph (the report redraws it); false when none is.
bool ChiudiReportSeAperto();
/// The redraw of the stored sweep for the current window, through the archive's hook.
void RidisegnaSweepZoom();
/// The multi-marker labels rebuilt with the value of `CHKShowHighestPeaks`.
void AggiornaMultiMarkerZoom();

/// Mode A: zoomed while the factor is neither 0 nor 1; mode B while a pair was applied. Shows
/// the zoom cursor or the arrow to match.
void DeterminaSeMisuraZoomata();
/// Mode B: a middle-button press at x grabs the nearer line of a pair shown, else starts one.
void ZoomFStartFstopMD(float x);
/// Mode B: a drag step with the middle button held moves the grabbed line to x.
void ZoomFStartFstopMM(float x);
/// Applies the pair shown: its two frequencies become the window.
void OKZoomMK();
/// Drops a pair shown; with none shown and a mode-B zoom, back to the whole span.
void CancelZoomMK();
/// Hides both lines and both labels.
void NascondiLineZoomMK();
/// After a zoom-mode change: zoom state reset and, when the view was zoomed, the whole span.
void ZoomModeAB();

void PosXLineLBINIZ(float x);
void PosXLineLBFIN(float x);
/// Each line from the plot's bottom (`Ymin`) up to its label's Top.
void DimLineLBZoomIniz();
void DimLineLBZoomFin();
/// The row of the start (end) label after it moved.
void PosYLineLBINIZ();
void PosYLineLBFIN();

} // namespace graph

namespace core::g {
inline graph::StatoZoomSweepRec StatoZoomSweep{};
inline graph::SweepDisegnatoRec SweepDisegnato{};
} // namespace core::g
