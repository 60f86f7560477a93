#pragma once

// The three point lists the engine keeps in step while it reads a stored set: the display
// points of the graph (`PuntiSweep`, one per column), every stored point (`ElencoPuntiSweep`,
// which is `PuntiSweepVis`) with the merge of consecutive points on one column, and the table
// of highest peaks (`TabPicchiSweep`, which is `ListaPicchiSweep`), one entry per run of points
// that carry final-measurement levels. Levels are in the receiver's hundredths of dB.

#include "archive/engine/stored_files.h"
#include "graph/peak_ranking.h"
#include "graph/sweep_points.h"
#include "tables/sweep_points_vis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace archive {

using LivelliDet = std::array<int16_t, 6>;

/// How many detectors of the point have a level.
inline int16_t Presenti(const LivelliDet& liv) {
    int16_t n = 0;
#pragma GCC unroll 6
    for (int16_t l : liv)
        n += l != LivelloNessuno ? 1 : 0;
    return n;
}

/// What one stored point is, as the engine hands it on.
struct PuntoLetto {
    double f = 0; ///< MHz
    int16_t range = 0;
    float step = 0; ///< MHz
    /// A mast-table set, or a row stepped through a frequency table.
    bool fileMT = false;
    bool rigaTabella = false;
    /// The point's column of the log axis (not clamped), the display point it falls on
    /// (clamped) and the column after it (clamped).
    int16_t r = 0;
    int16_t idx = 0;
    int16_t c = 0;
    PosMTRec pos;
};

/// Which detector carries a display point's place in the stored sweep: the detector chosen
/// for the multi-markers when the point has a level for it and no lock is ticked, else Peak.
struct DetRiferimento {
    int16_t scelto = 0;
    bool lockSpuntato = false;
    /// The first detector whose box `CHKDetector` is ticked; -1 when none is.
    int16_t primoSpuntato = 0;
};

/// The display indexes the two operations remember between calls, as the program keeps them.
struct MemoriaIndici {
    int16_t accumula = -1;
    int16_t grafico = 0;
};

/// The running state of a column merge: the flag and the running maxima and minima.
struct Accumulo {
    int16_t flag = 0;
    LivelliDet massimi{};
    LivelliDet minimi{};
};

/// Writes every present level of the point, with its frequency and positions, into `voce`.
inline void ScriviVocePunto(tables::PuntoSweepVisRec* voce, const LivelliDet& liv,
                            const PuntoLetto& p) {
    if (!voce)
        return;
    bool scritta = false;
#pragma GCC unroll 6
    for (size_t d = 0; d < 6; ++d) {
        if (liv[d] != LivelloNessuno) {
            voce->Livelli[d] = liv[d];
            scritta = true;
        }
    }
    if (scritta) {
        voce->Frequenza = p.f;
        voce->AltezzaMast = p.pos.Mast;
        voce->AngoloTavola = p.pos.Table;
    }
}

/// Stored point `indice` of the list: grown with empty entries up to it while the list is
/// below `capienza`; null beyond.
class ElencoPunti {
public:
    /// Starts the list anew for a call, at most `capienza` entries.
    void Inizia(std::vector<tables::PuntoSweepVisRec>& lista, int64_t capienza);
    tables::PuntoSweepVisRec* Voce(int64_t indice) {
        // The engine asks for the entries in order: each is the next one.
        if (lista_ && indice >= 0 && indice < capienza_ && int64_t(lista_->size()) == indice)
            return &lista_->emplace_back();
        return voceOltre(indice);
    }
    /// Stored point `indice` written whole: what `ScriviVocePunto` writes into `Voce(indice)`,
    /// made in one go for the next entry; `conLivelli` says whether any level is present.
    void Scrivi(int64_t indice, const LivelliDet& liv, const PuntoLetto& p, bool conLivelli) {
        if (!lista_ || indice < 0 || indice >= capienza_ || int64_t(lista_->size()) != indice) {
            ScriviVocePunto(voceOltre(indice), liv, p);
            return;
        }
        if (conLivelli)
            lista_->push_back({p.f, liv, p.pos.Mast, p.pos.Table});
        else
            lista_->emplace_back();
    }
    /// Pads the list with empty entries to its whole capacity.
    void Completa();

private:
    tables::PuntoSweepVisRec* voceOltre(int64_t indice);

    std::vector<tables::PuntoSweepVisRec>* lista_ = nullptr;
    int64_t capienza_ = 0;
};

// The engine calls the writes of the list, the display-point check and the merge for every
// stored point, so they are inline: its loop compiles them in place. What happens once per
// display point (an update, a merge opened or closed) stays out of line.

/// Detector d of the stored point is above what its display point `p.idx` holds (most points
/// of a dense row are not).
inline bool PiuAltoDelPuntoGraf(const std::vector<graph::SweepPointRec>& punti, int d,
                                const LivelliDet& liv, const PuntoLetto& p) {
    return p.idx >= 0 && size_t(p.idx) < punti.size() &&
           punti[size_t(p.idx)].LivDet[size_t(d)] < liv[size_t(d)];
}

/// Display point `p.idx` takes detector d of the stored point when that is higher than what
/// it holds; the reference detector also moves its place in the stored sweep.
void AggiornaPuntoGrafSweep(std::vector<graph::SweepPointRec>& punti, int d, const LivelliDet& liv,
                            const PuntoLetto& p, const DetRiferimento& rif, MemoriaIndici& mem);

/// A merge opens on the second point of a column: the running maxima and minima of its
/// present detectors start at its levels.
void ApriFusione(const LivelliDet& liv, Accumulo& acc);
/// The first point of the next column closes the merge: it carries the column's maxima, and
/// `precedenti` drops to the column's minima less `offset`.
void ChiudiFusione(LivelliDet& liv, Accumulo& acc, LivelliDet& precedenti, float offset);

/// Stores the point, updates its display point and merges it into the column it shares with
/// the points before it. True when the point continues an open merge (it is not drawn); the
/// point that closes a merge carries the column's maxima, and `precedenti` (display unit)
/// drops to the column's minima less `offset`, so that the next segment spans the column.
inline bool AccumulaPuntoSweep(LivelliDet& liv, const PuntoLetto& p, Accumulo& acc,
                               LivelliDet& precedenti, float offset, tables::PuntoSweepVisRec* voce,
                               std::vector<graph::SweepPointRec>& punti, const DetRiferimento& rif,
                               MemoriaIndici& mem, bool primoPunto) {
    ScriviVocePunto(voce, liv, p);
    if (primoPunto)
        mem.accumula = -1;
#pragma GCC unroll 6
    for (int d = 0; d < 6; ++d)
        if (liv[size_t(d)] != LivelloNessuno && PiuAltoDelPuntoGraf(punti, d, liv, p))
            AggiornaPuntoGrafSweep(punti, d, liv, p, rif, mem);
    bool risultato = false;
    if (p.idx == mem.accumula) {
        if (acc.flag == 0) {
            ApriFusione(liv, acc);
        } else {
#pragma GCC unroll 6
            for (size_t d = 0; d < 6; ++d) {
                if (liv[d] == LivelloNessuno)
                    continue;
                acc.massimi[d] = std::max(acc.massimi[d], liv[d]);
                acc.minimi[d] = std::min(acc.minimi[d], liv[d]);
            }
            risultato = true;
        }
    } else if (acc.flag == 1) {
        ChiudiFusione(liv, acc, precedenti, offset);
    }
    mem.accumula = p.idx;
    return risultato;
}

/// The run of final-detector points the peak table is in.
struct StatoPicchi {
    int16_t stato = 0;
    int32_t conteggio = 0;
    int16_t massimo = LivelloNessuno;
};

/// Adds or raises the peak entry of the current run of points whose final detector `det` has a
/// level; the entry takes the point number of the display point that holds f (or f - step),
/// and every present detector of `presenti` (-1 = absent). A table that is full keeps its
/// entries and the run goes on. `colonnaDi` gives the display point a frequency falls on.
void AggiornaTabPicchiSweep(std::vector<graph::PiccoSweepRec>& tab,
                            const std::vector<graph::SweepPointRec>& punti, const LivelliDet& liv,
                            double f, double step, int16_t det, const LivelliDet& presenti,
                            StatoPicchi& s, const std::function<int(double f)>& colonnaDi);

/// Empties every used entry; the table keeps its 10,001 entries.
void AzzeraTabPicchi(std::vector<graph::PiccoSweepRec>& tab);

/// The first final detector the measure holds (from entry 1 on); 0 when none.
int16_t PrimoDetFinale(const LivelliDet& presenti);

/// The entries `ElencoPuntiSweep` is sized to: 100, plus (stop - start) / step for every row
/// whose start, stop and step are all given, rounded half to even; never below 0.
int64_t DimensioneElencoPuntiSweep();

} // namespace archive
