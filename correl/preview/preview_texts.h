#pragma once

// The texts of the scan-table preview: the utility's own name tables and the cell texts of one
// range, as functions of the row (and of the position's ancillary selection).

#include "core/scan_tab_rec.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace correl::anteprima {

/// A text cut to the width of the cell it goes into.
using TroncaCella = std::function<QString(const QString&)>;

/// "S " for the smart detector, then each detector's letter and a blank.
QString VisCellaDetAnteprima(const core::ScanTabRangeRec& riga);
/// The frequency-table name cut to the column ("..." when empty), "AUTO", or the step and its
/// unit.
QString VisCellaStepAnteprima(const core::ScanTabRangeRec& riga, const TroncaCella& tronca);
/// The hold time as shortest text, "Lowest" for 0.
QString VisCellaHoldAnteprima(const core::ScanTabRangeRec& riga);
/// The prompt text cut to the column when the prompt is on and has a text, else "...".
QString VisCellaPromptAnteprima(const core::ScanTabRangeRec& riga, const TroncaCella& tronca);
/// By the position's ancillary selection: the polarisations (3), the positions (4), "Table -
/// Mast" (5) or the lines (any other) that the row selects, joined by ", "; "..." for none.
QString VisCellaAncillaryAnteprima(const core::ScanTabRangeRec& riga, int16_t accessorio);

/// The RBW name, the minimum attenuation and the switch texts of the row's indexes; "?" for an
/// index the table does not have.
QString TestoRBW(int16_t indice);
QString TestoMinAtt(int16_t indice);
QString TestoPreAmp(int16_t valore);
QString TestoOnOff(int16_t valore);

/// The step's number in its unit: s * 10^6 below 0.001 MHz, s * 1000 below 1, else s.
QString ScalaFreqPasso(double stepMHz);
/// "Hz" below 0.001 MHz, "KHz" below 1, else "MHz".
QString DetUnitaFreqPasso(double stepMHz);
/// The first "," replaced by ".".
QString SostituisciVirgola(const QString& testo);
/// A number as the shortest text, "." as decimal sign.
QString TestoNumero(double valore);
/// The same for a single-precision field (7 significant digits).
QString TestoSingolo(float valore);

/// The tooltip of a cell: the step source over the Step column, the margin and limit over the
/// Detector and Hold Time columns, empty elsewhere.
QString TestoToolTip(const core::ScanTabRangeRec& riga, int colonna);

} // namespace correl::anteprima
