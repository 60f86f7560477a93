#pragma once

// The table editor's export of a frequency table or mast-table list as text, PDF or RTF.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace tables {

class FrmTableLimFacFT;
struct ArrayExportTab;

/// Format 0 text, 1 PDF, 2 RTF; the header flag is set for text only.
void SalvaFreqTableTXTPDFRTF(FrmTableLimFacFT& editor, int16_t formato, bool header);

/// Writes the table of the arrays whole into target (text), or into its report text (and the
/// archive's picture) among the intermediate files and hands them to the report converter
/// (PDF, RTF); a failure is told once, naming target. momento is the time the title line shows.
void SaveAsTextFreqTable(FrmTableLimFacFT& editor, const QString& target,
                         const ArrayExportTab& dati, int16_t formato, bool header,
                         const QDateTime& momento);

} // namespace tables
