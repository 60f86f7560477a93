#pragma once

// The limit checks of the smart detector before a sweep: every smart-detector row names limit
// files that exist (both for the double smart detector), none of them interpolated linearly in
// frequency. The limit names of those rows are stored back trimmed.

#include <QString>
#include <cstdint>

class FlexGrid;

namespace sweep {

/// The limit file of `nome` in DirBase + "Limits/", letter case ignored; empty when the name is
/// empty, is no plain file name, or has no file.
QString PercorsoLimiteSD(const QString& nome);

/// Loads the limit file `PercorsoLimiteSD` finds for `nome` into slot 1 of `LimFacTab`; without
/// a file the slot is left empty, as the load of a missing file leaves it.
void CaricaLimiteSD(const QString& nome);

/// Refuses when a smart-detector row lacks a limit file; the Detector cells of the failing
/// rows are marked on `grid` when there is one.
void ControllaLimitiConSDeDSD(int16_t& ok, FlexGrid* grid);
void ControllaLimitiConSDeDSD(int16_t& ok);

/// Refuses at the first smart-detector row with a linear limit; slot 1 of `LimFacTab` keeps the
/// last limit loaded.
void ControllaLimLinSD(int16_t& ok);

} // namespace sweep
