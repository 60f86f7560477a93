#pragma once

// The Click tab's text, PDF and RTF exports: the visible grids written as the text report, as a
// file of its own or as the text the report converter turns into a PDF or RTF file.

#include "core/temporary_folder.h"

#include <QDateTime>
#include <QString>
#include <functional>

class FlexGrid;

namespace click {

struct GrigliaTXT;

/// The date and time the report's title shows; unset, now. Tests set their own.
inline std::function<QDateTime()> OrologioReport;

/// What the text export reads of a grid.
GrigliaTXT LeggiGrigliaTXT(const FlexGrid& grid, int tabella);

/// Asks for the file (kind "TXT", "PDF" or "RTF") in Click/ and writes the visible grids' text
/// whole, with the report header above the first table when `conHeader`: to the chosen file
/// for "TXT", to the chosen name with the extension TPT among `intermedi` for "PDF" and "RTF".
/// Returns the chosen path (for "PDF" and "RTF" with the extension of the kind), or an empty
/// text when nothing was written: cancelled, another extension typed, or the file could not be
/// written (the box naming the chosen file; an old file stays as it was).
QString SalvaClickTXT(const QString& tipo, bool conHeader,
                      const core::FileIntermedi& intermedi = core::FileIntermedi());

/// The PDF or RTF export: the text without header among the intermediate files, then the
/// report converter.
void SalvaClickPDFRTF(const QString& tipo);

/// The three buttons of the save frame: 0 TXT with header, 1 PDF, 2 RTF.
void CMBSaveClickAsClick(int indice);

} // namespace click
