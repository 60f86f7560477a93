#pragma once

// The page formats the report producers choose: point sizes and paper from the kind of report
// or from the number of value columns.

#include <cstdint>

namespace reports {

struct FormatoPDF {
    float dimensione;
    int16_t carta; ///< 0 A4 portrait, 4 A4 landscape
};

/// `DetDimCaratEOrientReport` of the report windows: landscape 8 points on paper 4; a shown
/// mast-table result (`mastTable`) 8 points on paper 0; else 10 points on paper 0.
FormatoPDF DetDimCaratEOrientReport(bool landscape, bool mastTable);
/// `DetDimCaratRTF`: fewer than 8 columns 10 points, 8 columns 7, more 4.5.
float DetDimCaratRTF(int16_t colonne);
/// `DetDimCaratEOrientMeasurePDF` of a stored sweep's graph report: up to 6 value columns 10
/// points on paper 0; 7 and 8 columns 8 points on paper 0; from 9 on 8 points on paper 4.
FormatoPDF DetDimCaratEOrientMeasurePDF(int16_t colonne);

} // namespace reports
