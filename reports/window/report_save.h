#pragma once

// The report windows' "Save as text", "Save as PDF" and "Save as RTF": the save dialog in
// Sweep/, the report text written into a temporary file beside the target and renamed over it
// (a failed write leaves the old file and says so), and for PDF and RTF the report picture and
// the converter. The window is hidden meanwhile and shown again at its place.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace reports {

/// The report header (with `conIntestazione`) and `testo` into `percorso` through a temporary
/// renamed over it: the old file stays whole when the write fails, which `owner` is told.
bool ScriviTestoReport(const QString& percorso, bool conIntestazione, const QByteArray& testo,
                       QWidget* owner);

/// `tipo` 0 text, 1 PDF, 2 RTF. `testo` gives the report text after the header and the
/// number of factor columns; `colonne` is the grid's column count.
void SalvaReportFinestra(QWidget& finestra, int16_t tipo, bool conIntestazione,
                         const std::function<QByteArray(int& fattori)>& testo, int colonne);

} // namespace reports
