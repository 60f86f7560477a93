#pragma once

// The cell texts of a report row, the same for the grid and the report text: frequency, level,
// limit and the distance to it, positions and factors, with the no-limit mark and the two-limit
// window's margin test. Worked out from the row and the display settings of the shown sweep.

#include "archive/outputs/report_rows.h"
#include "reports/window/report_columns.h"

#include <QString>
#include <QStringList>
#include <array>

namespace reports {

/// The number settings of the shown sweep the cells read.
struct ImpostazioniCelle {
    /// The highest stop frequency of the scan table, MHz: the frequencies line up to it.
    float riferimentoFreq = 0;
    /// The unit's sample offset, hundredths of dB (the "---" floor of levels).
    float offsetLivello = 0;
    /// 16383 / 100 + the unit's total offset: a limit at or above it is no limit.
    float sogliaNoLimite = 163.83f;
    /// The "/NOLIMTRAT" switch: no floor for levels.
    bool senzaSoglia = false;
    float margine = 0;
    /// The difference result of an insertion-loss measure is shown: the margin test reversed.
    bool differenzaInsLoss = false;
};

/// The settings now in force.
ImpostazioniCelle ImpostazioniCelleCorrenti();

/// The level texts: a level by the floor rule; a delta or a factor, which are no levels, never
/// by it.
QString TestoLivello(const ImpostazioniCelle& s, float livello);
QString TestoNonLivello(const ImpostazioniCelle& s, float valore);
QString TestoFrequenza(const ImpostazioniCelle& s, double frequenza);

/// The limit and delta of limit line i, and whether the row comes within the margin.
struct CelleLimite {
    QString limite; ///< empty: no value
    QString delta;  ///< empty: no value
    bool inMargine = false;
};
/// The single-detector report: no limit gives no value for both cells.
CelleLimite CelleLimiteReport(const ImpostazioniCelle& s, float livello, float limite);
/// The two-limit report: also a missing level (-20000) gives no values and no margin.
CelleLimite CelleLimiteDSD(const ImpostazioniCelle& s, float livello, float limite);

/// A factor cell: its value (status 1), "UNKNOWN" (2), else empty (no value).
QString TestoFattore(const ImpostazioniCelle& s, const archive::FattoreRigaRec& f);

/// The texts of a row by the columns, column 0 excluded; an empty text is "no value".
/// `RigaCelleDSD` judges line i with detector `detDSD`(i) and leaves `inMargine` false when no
/// enabled line qualifies.
QStringList RigaCelle(const std::vector<ColonnaReport>& colonne, const ImpostazioniCelle& s,
                      const archive::RigaReportRec& r);
QStringList RigaCelleDSD(const std::vector<ColonnaReport>& colonne, const ImpostazioniCelle& s,
                         const std::array<int16_t, 2>& detDSD, const archive::RigaReportDSDRec& r,
                         bool& inMargine);

} // namespace reports
