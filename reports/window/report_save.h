#pragma once

// The report windows' "Save as text", "Save as PDF" and "Save as RTF": the save dialog in
// Sweep/, the report text written whole through the one writer (a failed write leaves the old
// file and says so), and for PDF and RTF the report text and picture among the intermediate
// files and the converter. The window is hidden meanwhile and shown again at its place.

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace reports {

/// The report header (with `conIntestazione`) and `testo` as the whole of `percorso`: the old
/// file stays whole when the write fails; nothing is told.
platform::WriteResult ScriviTestoReport(const QString& percorso, bool conIntestazione,
                                        const QByteArray& testo);

/// `tipo` 0 text, 1 PDF, 2 RTF. `testo` gives the report text after the header and the
/// number of factor columns; `colonne` is the grid's column count.
void SalvaReportFinestra(QWidget& finestra, int16_t tipo, bool conIntestazione,
                         const std::function<QByteArray(int& fattori)>& testo, int colonne);

} // namespace reports
