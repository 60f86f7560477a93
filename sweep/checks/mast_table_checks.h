#pragma once

// The rules of the mast-table ancillary for a sweep: it measures one row, with the detectors
// of its own list and without the smart detector; without it every used row measures Peak.

#include <cstdint>

namespace sweep {

/// Without the mast-table ancillary, every used row gets its Peak detector on.
void ControllaSelDetPQPsenzaMT();
/// `ok` False, after telling the operator, when the mast-table ancillary meets a table of more
/// than one used row.
void ControllaImpostazioniMT(int16_t& ok);
/// `ok` False, with the row's Detector cell marked, when the mast-table ancillary meets a used
/// row with the smart detector on.
void ControllaSmartDetectorMT(int16_t& ok);

} // namespace sweep
