#pragma once

// The levels (and, for a mast-table list, the mast heights and table angles) that frequency
// tables and mast-table lists take from the stored sweep on display while the grid is filled.

#include "core/freq_tab_rec.h"
#include "tables/editor/sweep_level_index.h"
#include "tables/sweep_points_vis.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tables {

/// The entry level that stands for no level, shown as "---".
int16_t LivelloVuotoTab();
/// The same for a sample offset `offset` (hundredths of dB): CInt(-20000 - offset).
int16_t LivelloVuotoTab(float offset);
/// CInt of `x`, held to -32768..32767 where CInt would overflow.
int16_t LivelloIntero(double x);

/// What the lookup reads of the stored sweep on display.
struct ContestoLivelliSweep {
    const std::vector<PuntoSweepVisRec>& punti;
    const IndiceLivelliSweep& indice;
    /// The detector column of the multi-marker readout.
    int16_t colonna = 0;
    /// The sample offset of the level axis: a sample s shows as s - offset.
    float offset = 0;
};

/// `core::g::PuntiSweepVis` with its index, the multi-marker column and the graph's offset.
ContestoLivelliSweep ContestoLivelliSweepVis();

/// True when an entry other than `k` with a non-zero frequency has exactly `frequenza`.
bool ControllaFreqPresenteTabMT(double frequenza, int16_t k);
/// Removes entry `k` (0..201): the later entries move up, entry 201 becomes empty. Any other
/// index changes nothing.
void CancellaRecordFreqTabMT(int16_t k);
/// Entry `i` takes point `k`'s frequency and level (and for kind 3 its mast and table).
void SpostaVoceSuPunto(const ContestoLivelliSweep& sweep, int16_t i, int k, int16_t tipo);
/// 1 when entry `i` lies at or above point `j`; else 2 when the nearer of points j-1 and j
/// (a tie to j) is already listed, or 0 after the entry was moved onto it.
int16_t AgganciaFreqPuntoVicino(const ContestoLivelliSweep& sweep, int j, int16_t i, int16_t tipo);
/// 2 when entry `i` lies above the last point with a level and that frequency is already
/// listed; else 1, after moving the entry onto that point when it lay above it (`spostata`
/// is then set).
int16_t ControllaFreqOltreUltimoPunto(const ContestoLivelliSweep& sweep, int16_t i, int16_t tipo,
                                      bool& spostata);

/// Frequency table: entry `i`'s level from the sweep; true when its frequency was found.
bool CercaLivelloTabFreq(const ContestoLivelliSweep& sweep, int16_t i);

enum class EsitoLivelloMT {
    /// The entry has its level (or none), and may have been moved onto a point.
    Fatto,
    /// The entry was removed: the fill starts again from entry 0.
    Rimossa,
    /// The fill's loop over the entries ends at this entry.
    FineElenco,
};
struct RisultatoLivelloMT {
    EsitoLivelloMT esito = EsitoLivelloMT::Fatto;
    /// The entry's frequency was moved onto a sweep point.
    bool spostata = false;
};
/// Mast-table list: entry `i`'s level, mast height and table angle from the sweep.
RisultatoLivelloMT CercaLivelloTabMT(const ContestoLivelliSweep& sweep, int16_t i);

/// The Level cell of a frequency table; `archivio` is the Sweeps Archive tab on display.
QString TestoLivelloTabFreq(int16_t livello, bool trovato, float offset, bool archivio);
/// The Level, Mast and Table cells of a mast-table list entry.
std::array<QString, 3> TestiLivelloTabMT(const core::FreqTabMTEntry& voce, float offset,
                                         bool archivio);

} // namespace tables
