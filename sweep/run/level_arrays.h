#pragma once

// The levels a sweep run keeps in memory while a range is measured, indexed by the point index
// of the range's step grid, and how they are sized and emptied at the start of a range.
// Every array is sized once per range and never grown point by point.

#include "sweep/run_calls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sweep {

/// "No value" in a level slot.
inline constexpr int16_t NessunLivello = -20000;
/// Records the arrays hold beyond the points of the step grid.
inline constexpr int32_t RecordOltreGriglia = 100;
/// Scan-table rows that own a compare trace.
inline constexpr int RigheSweepLevelArr = 10;
/// Level slots of one record, by detector index (0 Peak … 5 C-Avg).
inline constexpr int DetectorPerRecord = 6;

/// Six levels in hundredths of dB; 12 bytes, so a range's array is written record by record.
using SweepLevRec = std::array<int16_t, DetectorPerRecord>;
static_assert(sizeof(SweepLevRec) == 12);

/// Where a mast-table run found a point's maximum.
struct PosMaxMTRec {
    int16_t AltezzaCm = 0;
    int16_t AngoloGradi = 0;

    bool operator==(const PosMaxMTRec&) const = default;
};

/// Per scan-table row, the trace the compare display draws from one pass to the next; kept from
/// its sizing until the row is sized again. Reached through the two functions below.
inline std::array<std::vector<SweepLevRec>, RigheSweepLevelArr> SweepLevelArr;
/// The levels of the range being measured.
inline std::vector<SweepLevRec> LivelliRigaSweep;
/// The envelope of earlier repetitions and positions; filled by the run.
inline std::vector<SweepLevRec> InviluppoRange;
/// The position of each point's maximum in a mast-table run.
inline std::vector<PosMaxMTRec> PosMaxMT;
/// Entry j: the detector index of the j-th level of each point in the receiver's stream.
inline std::array<int16_t, DetectorPerRecord> MappaDetSweep{};

/// The upper bound n of a range's arrays: (stop - start) / step + 100, rounded half to even
/// (MHz in), never above the connected receiver's most points of a measure + 100. Empty for a
/// step not above 0, a stop below the start, or a value that is not a number.
std::optional<int32_t> DetMaxDimArray(double start, double stop, double step);

/// What the run knows at the start of a range.
struct ParInizArraySweep {
    double FreqStart = 0; ///< MHz
    double FreqStop = 0;  ///< MHz
    double Step = 0;      ///< MHz
    bool TavolaMast = false;
    /// An envelope exists already: not the first mast-table position.
    bool InviluppoPresente = false;
    /// The range's pass count.
    int16_t NumPassi = 0;
    /// 1 for the first repetition of the scan table.
    int16_t NumRipetizione = 0;
    int16_t ContaPassi = 0;
    int16_t Riga = 0;
    /// The general settings' insertion loss is on.
    bool InsLossAttivo = false;
};

/// Sizes and empties the range's arrays: `LivelliRigaSweep` always; the row's compare trace on
/// the first pass of the first repetition of a run with passes or worst-line mode and without
/// insertion loss; `PosMaxMT` at the first position of a mast-table run. False, with every
/// array left as it was, when the range gives no size or memory for it cannot be had.
bool InizArraySweep(const ParInizArraySweep& par);

/// The range the arrays were last asked to be sized for.
inline ParInizArraySweep UltimoRangeArray;

/// The acknowledgement's `InizArraySweep`: a receiver that chose another step for the range
/// being started has its arrays sized again with that step, the range and row from `par` and
/// the run's state as the start of the range gave it. The receiver's step can differ only on
/// the first acknowledgement of a row in a run, which is the first pass at the first position,
/// so that state is the one the acknowledgement's caller holds.
void InizArraySweepStepRx(ParArraySweepRec& par);

/// `array` becomes records 0 to n, every level "no value". False, with `array` unchanged, for a
/// negative n or when the memory cannot be had.
bool DimensionaLivArr(std::vector<SweepLevRec>& array, int32_t n);

/// Sizes row k's compare trace to 0..n; nothing for a row outside 0 to 9.
bool InizSweepLevelArr(int16_t k, int32_t n);

/// Level slot d of record i of row k's compare trace; 0 for a row outside 0 to 9, "no value"
/// for an i or d outside the array.
int16_t LeggiLivSweepLevelArr(int16_t k, int32_t i, int16_t d);
/// Sets that slot; nothing for a row outside 0 to 9 or an i or d outside the array.
void ScriviLivSweepLevelArr(int16_t k, int32_t i, int16_t d, int16_t valore);

/// Counts the detectors flagged 1 and writes their indexes, ascending, into the first entries
/// of `mappa`; the entries after them keep their values.
int16_t DeterminaNDetSelSweep(const std::array<int16_t, DetectorPerRecord>& flag,
                              std::array<int16_t, DetectorPerRecord>& mappa);
/// The same for a row of the program's scan table, into `MappaDetSweep`; 0, the map unchanged,
/// for a row outside 0 to 9.
int16_t DeterminaNDetSelSweep(int16_t riga);

/// The upper bound of an array, -1 when it was never sized.
template <typename T> int32_t ControllaArray(const std::vector<T>& array) {
    return static_cast<int32_t>(array.size()) - 1;
}

} // namespace sweep
