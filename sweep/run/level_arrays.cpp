/*
 * Sizes, empties and gives access to the level arrays a range is measured into. A range start goes
 * through InizArraySweep, which turns start, stop and step into an upper bound, allocates what
 * this pass needs and only then replaces the shared arrays. It also records the request, from
 * which InizArraySweepStepRx sizes the arrays again when the receiver picks another step. Reads
 * and writes of the compare trace check row, record and slot first.
 */
#include "sweep/run/level_arrays.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/measure_points.h"

#include <QtGlobal>
#include <cmath>
#include <new>

namespace sweep {

namespace {

// Spelled out because a zeroed record would read as six real levels of 0.
constexpr SweepLevRec RecordVuoto{NessunLivello, NessunLivello, NessunLivello,
                                  NessunLivello, NessunLivello, NessunLivello};

bool RigaValida(int16_t k) {
    return k >= 0 && k < RigheSweepLevelArr;
}

/// Records 0 to n, or nothing when the memory cannot be had.
template <typename T> std::optional<std::vector<T>> Dimensionato(int32_t n, const T& valore) {
    // Tested before the cast to size_t, which would turn -5 into an enormous count.
    if (n < 0)
        return std::nullopt;
    try {
        return std::vector<T>(static_cast<size_t>(n) + 1, valore);
    } catch (const std::bad_alloc&) {
        qWarning("Level arrays: no memory for %d records", int(n) + 1);
        return std::nullopt;
    }
}

/// The record slot (k, i, d), null outside the arrays: a run that would read or write there has
/// lost its place, and the level is dropped rather than the program ended.
int16_t* Livello(int16_t k, int32_t i, int16_t d) {
    // k is not checked here: both callers test it with RigaValida first, since indexing outside
    // the array is undefined.
    const auto& riga = SweepLevelArr[size_t(k)];
    if (d < 0 || d >= DetectorPerRecord || i < 0 || size_t(i) >= riga.size()) {
        qWarning("Level arrays: no slot %d of point %d in row %d", int(d), int(i), int(k));
        return nullptr;
    }
    return &SweepLevelArr[size_t(k)][size_t(i)][size_t(d)];
}

} // namespace

std::optional<int32_t> DetMaxDimArray(double start, double stop, double step) {
    const double punti = (stop - start) / step;
    // The negated comparisons also refuse NaN, for which every ordered comparison is false.
    if (!(step > 0) || !(stop >= start) || !std::isfinite(punti))
        return std::nullopt;
    // However fine the step, no measure holds more points than the receiver can send; beyond
    // that the arrays would only take memory the run never writes.
    const int32_t massimo = rxlink::DetNumMaxPuntiMeasure() + RecordOltreGriglia;
    // Compared as a double before CLng, so a huge quotient is capped and not overflowed. From 150
    // to 1000 MHz with step 0.05 MHz, 17000 + 100 gives records 0 to 17100, if the receiver's
    // limit allows it.
    const double n = punti + RecordOltreGriglia;
    if (n >= massimo)
        return massimo;
    return core::CLng(n);
}

bool DimensionaLivArr(std::vector<SweepLevRec>& array, int32_t n) {
    auto nuovo = Dimensionato(n, RecordVuoto);
    if (!nuovo)
        return false;
    array = std::move(*nuovo);
    return true;
}

bool InizSweepLevelArr(int16_t k, int32_t n) {
    if (!RigaValida(k))
        return false;
    return DimensionaLivArr(SweepLevelArr[size_t(k)], n);
}

bool InizArraySweep(const ParInizArraySweep& par) {
    // Stored before any check, so it holds the last request even when the sizing fails.
    UltimoRangeArray = par;
    const auto n = DetMaxDimArray(par.FreqStart, par.FreqStop, par.Step);
    if (!n) {
        qWarning("InizArraySweep: range %.9g to %.9g MHz with step %.9g MHz gives no size",
                 par.FreqStart, par.FreqStop, par.Step);
        return false;
    }
    // Sizing also empties the trace, so later passes and repetitions must skip it or lose the
    // levels they are compared with.
    const bool traccia = !par.InsLossAttivo &&
                         (par.NumPassi >= 1 || core::g::ScanTabRec.ModoWorstLine >= 1) &&
                         par.NumRipetizione == 1 && par.ContaPassi == 0 && RigaValida(par.Riga);
    // Left alone once an envelope exists, because the positions found so far belong to its maxima.
    const bool posizioni = par.TavolaMast && !par.InviluppoPresente;

    // All the memory first, so that a failure leaves the previous range's arrays whole.
    auto livelli = Dimensionato(*n, RecordVuoto);
    std::optional<std::vector<SweepLevRec>> riga;
    if (livelli && traccia)
        riga = Dimensionato(*n, RecordVuoto);
    std::optional<std::vector<PosMaxMTRec>> massimi;
    if (livelli && posizioni)
        massimi = Dimensionato(*n, PosMaxMTRec{});
    if (!livelli || (traccia && !riga) || (posizioni && !massimi))
        return false;

    // From here on nothing can fail: moving a vector allocates nothing, so the arrays change
    // together.
    LivelliRigaSweep = std::move(*livelli);
    if (traccia)
        SweepLevelArr[size_t(par.Riga)] = std::move(*riga);
    if (posizioni)
        PosMaxMT = std::move(*massimi);
    return true;
}

void InizArraySweepStepRx(ParArraySweepRec& par) {
    // Pass, repetition and mast-table state come from the stored request, so the same choice of
    // arrays is made again; only range, step and row are replaced.
    ParInizArraySweep range = UltimoRangeArray;
    range.FreqStart = par.FreqStart;
    range.FreqStop = par.FreqStop;
    range.Step = par.Step;
    range.Riga = par.IndiceRiga;
    InizArraySweep(range);
}

int16_t LeggiLivSweepLevelArr(int16_t k, int32_t i, int16_t d) {
    if (!RigaValida(k))
        return 0;
    const int16_t* livello = Livello(k, i, d);
    return livello ? *livello : NessunLivello;
}

void ScriviLivSweepLevelArr(int16_t k, int32_t i, int16_t d, int16_t valore) {
    if (!RigaValida(k))
        return;
    if (int16_t* livello = Livello(k, i, d))
        *livello = valore;
}

int16_t DeterminaNDetSelSweep(const std::array<int16_t, DetectorPerRecord>& flag,
                              std::array<int16_t, DetectorPerRecord>& mappa) {
    int16_t conta = 0;
    for (int16_t k = 0; k < DetectorPerRecord; ++k) {
        // With flags 1,0,0,1,0,0 the map starts 0, 3 and the count is 2.
        if (flag[size_t(k)] == 1)
            mappa[size_t(conta++)] = k;
    }
    return conta;
}

int16_t DeterminaNDetSelSweep(int16_t riga) {
    if (riga < 0 || riga >= core::ScanTabRec::Righe)
        return 0;
    return DeterminaNDetSelSweep(core::g::ScanTabRec.RigheScanTab[size_t(riga)].DetectorRiga,
                                 MappaDetSweep);
}

} // namespace sweep
