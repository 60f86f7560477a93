#pragma once

// The Analyzer trace drawn while it arrives: the new trace goes over the old one segment by
// segment, a few old segments just ahead of it are erased in the background colour, and a
// sweep of more than 1000 points of a newer receiver is drawn as about 1000 display points
// (the lowest and highest level of each cell, so no peak disappears).

#include "graph/analyzer_traces.h"
#include "modes/tq_frames.h"

#include <cstdint>
#include <functional>

namespace modes {

/// Where the live drawing puts its segments: frequencies in MHz, levels in 1/100 dB, an OLE
/// colour.
class TracciatoreAn {
public:
    virtual ~TracciatoreAn() = default;
    virtual void Segmento(double freq1, int16_t livello1, double freq2, int16_t livello2,
                          int32_t colore) = 0;
    /// A sweep's drawing begins: a plotter that draws on a control looks it up here, not for
    /// every segment.
    virtual void IniziaSweep() {}
};
/// The graph's: each segment at its X through the one segment plotter on `MainPict`; a
/// segment with an end without value is not drawn.
TracciatoreAn& TracciatoreGrafico();
/// The plotter the trace update draws with: the graph's, or `tracciatore` while it is set
/// (a null pointer restores the graph's).
TracciatoreAn& TracciatoreInUso();
void ImpostaTracciatoreAn(TracciatoreAn* tracciatore);

/// The drawing state of one call of the trace update.
struct DisegnoLiveAn {
    int32_t ColoreSfondo = 0;
    int32_t ColoreTraccia = 0;
    int32_t ColoreMaxHold = 0;
    /// Erase-ahead distance in samples.
    int32_t E = 1;
    /// The next display point to build and to erase; the last one drawn.
    int32_t j = 0;
    int32_t n = 0;
    int32_t UltimoDisegnato = -1;
    /// The highest sample of the display interval being built.
    int16_t LivPicco = graph::NoLevel;
    double FreqPicco = 0;
    int16_t FinePrecedente = 0;
    int16_t FineCancellata = 0;
    int16_t FineCancellataMH = 0;
    CellaTQ CellaCancella;
    CellaTQ CellaDisegno;
};

/// The samples covering about 20 twips of a picture `larghezzaTwips` wide, 1 to 1000.
int32_t DistanzaCancellazione(int32_t numPunti, double larghezzaTwips);

/// The state at the set-up of a sweep, with the colours in use.
void AzzeraDisegnoLive(DisegnoLiveAn& stato, int32_t numPunti, double larghezzaTwips,
                       int32_t coloreSfondo, int32_t coloreTraccia, int32_t coloreMaxHold);

/// Before sample 0: the first E + 1 old segments erased; `leggi` runs at each step (the older
/// receivers keep fetching meanwhile), may be empty.
void CancellaInizioSweep(DisegnoLiveAn& stato, graph::TracceAnalyzerRec& tracce,
                         TracciatoreAn& tracciatore, const std::function<void()>& leggi);
/// Before sample i >= 1: the old segment E samples ahead erased.
void CancellaAvanti(DisegnoLiveAn& stato, graph::TracceAnalyzerRec& tracce,
                    TracciatoreAn& tracciatore, int32_t i, int32_t numPunti);
/// After sample i >= 1 was stored: builds its display point and, when one is due, draws its
/// trace segment, runs `marker`(fPrev, fCur) and draws the max-hold segment.
void DisegnaPuntoDisplay(DisegnoLiveAn& stato, graph::TracceAnalyzerRec& tracce,
                         TracciatoreAn& tracciatore, int32_t i, int32_t numPunti,
                         const std::function<void(double, double)>& marker);

/// After a complete sweep: the grid again over the trace, ANDed with the snapshot of the new
/// trace (skipped every third time after the first three), then the limit lines.
void RidisegnoFineSweep();

} // namespace modes
