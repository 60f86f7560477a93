#pragma once

// The report text of a stored sweep's report window: the head block naming the measure, its
// releases, receiver and the margin, three column-title rows and one line per report row, each
// cell left-aligned in 11 characters after the chosen separator, CR LF line ends, cp1252. The
// one-detector window writes every row; the two-limit window the rows within the margin of an
// enabled limit line, by the rule its grid applies.

#include "archive/outputs/report_rows.h"
#include "reports/window/report_cells.h"
#include "reports/window/report_columns.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace reports {

struct TestaReport {
    QString titolo; ///< the shown measure's file title
    QString nodo;   ///< the mast-table node's caption, or empty
    QString dataOra;
    QString relSW;
    QString relFW;
    QString modello;
    QString serie;
    float margine = 0;
};

/// The head of the shown measure.
TestaReport TestaReportCorrente();

/// The text after the report header: head block, title rows, an empty line and the rows.
/// `fattori` receives the number of factor columns.
QByteArray TestoReport(const TestaReport& testa, const ImpostazioniColonne& colonne,
                       const ImpostazioniCelle& celle, const QString& sep,
                       const std::vector<archive::RigaReportRec>& righe, int& fattori);
QByteArray TestoReportDSD(const TestaReport& testa, const ImpostazioniColonne& colonne,
                          const ImpostazioniCelle& celle, const QString& sep,
                          const std::vector<archive::RigaReportDSDRec>& righe, int& fattori);

} // namespace reports
