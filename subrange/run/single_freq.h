#pragma once

// The completion of scan-table ranges that hold a single frequency of the sub-range list: a
// range measured with no tune steps needs two frequencies.

#include "core/freq_tab_rec.h"
#include "core/scan_tab_rec.h"

namespace subrange {

/// For every used row of `scan` whose [start, stop] holds exactly one used entry p of `lista`,
/// an entry p + 1 at frequency(p) + the row's step is inserted, the entries after p moving up
/// by one with every field. A full list (entry 201 used) leaves such a range alone. True when
/// some range was completed. Nothing when `passi` (the tune steps) is not 0.
bool CompletaRangeSingoli(core::FreqTabMTRec& lista, const core::ScanTabRec& scan, int16_t passi);

/// `ControllaNumFreSubRange`: the completion on `FreqTabMTRec` and the current scan table; when
/// something was added, Table/SUB_RANGE.VSF is written and the operator told.
void ControllaNumFreSubRange();

/// DirBase + "Table/SUB_RANGE.VSF".
QString FileTabellaSR();

} // namespace subrange
