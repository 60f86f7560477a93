/*
 * Picks point sizes and paper for reports by tests that return at the first match.
 */
#include "reports/converter/page_format.h"

namespace reports {

FormatoPDF DetDimCaratEOrientReport(bool landscape, bool mastTable) {
    if (landscape)
        return {8, 4};
    if (mastTable)
        return {8, 0};
    return {10, 0};
}

float DetDimCaratRTF(int16_t colonne) {
    if (colonne < 8)
        return 10;
    if (colonne == 8)
        return 7;
    return 4.5F;
}

FormatoPDF DetDimCaratEOrientMeasurePDF(int16_t colonne) {
    // Tested before the next one, since 9 columns would pass that too and get portrait paper.
    if (colonne > 8)
        return {8, 4};
    if (colonne > 6)
        return {8, 0};
    return {10, 0};
}

} // namespace reports
