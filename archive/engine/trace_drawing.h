#pragma once

// What the engine draws of each stored point that lies in the plot: one trace per detector in
// its colour, joined point to point on normal rows (a run of missing values bridged by one
// segment), and one peak-shaped group of 2n + 1 points per table frequency on rows stepped
// through a frequency table and on mast-table sets. Levels are drawn in the display unit
// (stored level less the unit's sample offset), x in columns of the log axis.

#include "archive/engine/point_stores.h"

#include <array>
#include <cstdint>

namespace archive {

/// Where the engine puts its segments; the graph's goes through the one segment plotter on
/// `MainPict`.
class TracciatoreArchivio {
public:
    virtual ~TracciatoreArchivio() = default;
    virtual void Segmento(double x1, int16_t livello1, double x2, int16_t livello2,
                          int32_t colore) = 0;
};
TracciatoreArchivio& TracciatoreGraficoArchivio();
/// The graph's, or `tracciatore` while it is set (null gives the graph's back).
TracciatoreArchivio& TracciatoreArchivioInUso();
void ImpostaTracciatoreArchivio(TracciatoreArchivio* tracciatore);

/// The group a detector draws on a table row or a mast-table set.
struct GruppoDet {
    bool aperto = false;
    int16_t conteggio = 0;
    int16_t colonna = 0;
    double livello = LivelloNessuno;
};

/// What the drawing keeps for the whole call.
struct StatoTracce {
    std::array<int32_t, 6> colore{};
    /// 1 = the detector is drawn.
    LivelliDet disegna{};
    /// Display unit; -20000 none. Carried across rows; a row's first point joins nothing.
    LivelliDet precedenti{};
    std::array<GruppoDet, 6> gruppi{};
};

/// The row a point belongs to, as the drawing needs it.
struct RigaTraccia {
    /// Stepped through a frequency table, or a mast-table set: drawn as groups.
    bool gruppi = false;
    /// Steps on each side of a table frequency.
    int16_t n = 0;
    /// The point's index in the row (0 joins nothing).
    int64_t k = 0;
    /// The column of the point before it.
    int16_t xPrev = 0;
    /// The last index of the display points.
    int16_t ultimaColonna = 0;
};

/// Level in the display unit: stored level less the sample offset, rounded half to even.
int16_t LivelloDisplay(int16_t livello, float offset);

/// Draws a point the column merge did not swallow, detector by detector, and stores it in the
/// point lists: every present level into `voce`, and into the display points where the merge
/// did not (groups, or the merge switched off).
void DisegnaPuntoTraccia(const LivelliDet& liv, const PuntoLetto& p, const RigaTraccia& riga,
                         bool aggiornaDisplay, float offset, StatoTracce& t,
                         tables::PuntoSweepVisRec* voce, std::vector<graph::SweepPointRec>& punti,
                         const DetRiferimento& rif, MemoriaIndici& mem);

/// The previous levels after a point: those of the drawn detectors with a level.
void AggiornaPrecedenti(const LivelliDet& liv, float offset, StatoTracce& t);

/// A row that ends at its stop joins its last point to the stop's column `xStop`: for each
/// detector with a level there and a previous level, unless the row is stepped by a table with
/// no steps on each side.
void SegmentoFinale(const LivelliDet& liv, int16_t xPrev, int16_t xStop, bool passiDaTabella,
                    int16_t passiPerFreq, float offset, const StatoTracce& t);

/// The group counts start at 0 on every row.
void AzzeraConteggiGruppi(StatoTracce& t);

} // namespace archive
