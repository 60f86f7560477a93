#pragma once

// The Analyzer graph as a picture: redrawn in the picture colours on `MainPict`, made taller for
// the settings legend under it, saved, and given back its size, screen colours and markers.

#include "platform/atomic_file.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace reports {

/// The graph in the picture colours with the legend under it, `extraTwips` taller; the graph
/// back as it was after (with its markers when `marker`).
QImage ComponiImmagineAnalyzer(int extraTwips, bool marker);

/// `SalvaImageAnalyzerBMP`: the picture into `percorso` as a BMP file; `rapporto` its height /
/// width. Report kind 2 (RTF) first brings the main window to its report size, unless
/// "/NORIDIMGRTF". Nothing is told: the caller names the file the operator chose.
platform::WriteResult SalvaImageAnalyzerBMP(const QString& percorso, float& rapporto,
                                            int16_t tipoReport);
/// `SalvaImageAnalyzerJPG`: the picture into cartella + nome + ".JPG", 2500 twips taller with a
/// mast-table set-up.
bool SalvaImageAnalyzerJPG(const QString& cartella, const QString& nome);

} // namespace reports
