#pragma once

// The positioner side of a two-step test's prescan: the set-up before the first position (a
// fresh link, the report margin, the limits, the grid) and the motion to each grid position.

#include "sweep/run/mast_table_positions.h"

namespace masttable {

/// The run's stop and pause flags cleared (a stall's Cancel in an earlier test would otherwise
/// keep every motion still), a fresh TCP connection, the report window's margin from the
/// positioner configuration, the limits read and the prescan grid into `s`, whose six
/// positions the run window takes as its typed values. False when the GPIB library is missing.
bool InizPosizioniPreScanMT(sweep::ScansioneMT& s);

/// The limits the prescan scans within: the read ones within the configured ones.
sweep::LimitiMT LimitiInUsoMT();

} // namespace masttable
