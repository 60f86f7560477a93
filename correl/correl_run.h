#pragma once

// The correlation run: for every used row of X's scan table, the points of X, Y and Z read in
// step and OUT's result file written with the correlated field of each detector; then X's
// header copied as OUT's. The run does not yield: only the progress bar redraws during it.

#include "core/scan_tab_rec.h"

#include <QString>
#include <array>
#include <cstdint>

namespace correl {

/// The run's progress bar (`BarPnl`), set through its properties.
class BarraAvanzamento {
public:
    virtual ~BarraAvanzamento() = default;
    virtual void Visible(bool visibile) = 0;
    virtual void ValueMin(float valore) = 0;
    virtual void ValueMax(float valore) = 0;
    virtual void Value(float valore) = 0;
};

/// The result file of row n of measure `nome` under `base`; empty when the name is no single
/// folder name.
QString PercorsoRisultati(const QString& base, const QString& nome, int n);

/// A correlated field as a stored level: 100 times it, rounded half to even and held inside
/// -19999 .. 32767, so that no value reads as "no value"; a field that is no number (a damaged
/// header's frequency) is stored as no value.
int16_t LivelloCorrelato(double campo);

/// `EseguiCorrelazione`: `base` is the Sweep folder ending in "/"; the names are trimmed; the
/// rows are X's. The caller has checked the names, the headers and the heights, emptied OUT's
/// files and filled the model parameters. A row stops at the end of the shortest of the X, Y
/// and Z files; Y and Z are only read, a missing file counts as empty.
void EseguiCorrelazione(const QString& base, const QString& x, const QString& y, const QString& z,
                        const QString& out,
                        const std::array<core::ScanTabRangeRec, core::ScanTabRec::Righe>& righe,
                        BarraAvanzamento& barra);

} // namespace correl
