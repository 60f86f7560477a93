#pragma once

// The scan table's rows as the tests fill them, in the program's record.

#include "core/globals.h"
#include "scantab/rows.h"

#include <cstddef>
#include <cstdint>

namespace scantab::testing {

inline core::ScanTabRangeRec& row(int r) {
    return core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

/// A row as the band builder leaves it: the defaults over a start and a stop.
inline void useRow(int r, double start, double stop) {
    row(r).FreqStartRiga = start;
    row(r).FreqStopRiga = stop;
    DefaultRigaScanTab(static_cast<int16_t>(r));
    row(r).IndiceRBWRiga = DetCodiceBandaFreq(start, stop);
    row(r).FreqStepRiga = DetStepAutoRBW(row(r).IndiceRBWRiga, static_cast<int16_t>(r));
}

} // namespace scantab::testing
