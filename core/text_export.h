#pragma once

// Number and header texts shared by every text export and report text: the column separator,
// frequencies whose decimal points line up, and the report header copied at the top.

#include <QString>

class QIODevice;

namespace core {

/// The column separator of text exports chosen in the export settings: TAB (option 0), ","
/// (1) or ";" (2). Any other stored value gives TAB.
QString DetSeparatoreTXT();

/// The frequency (MHz) rounded to 8 decimals in its shortest decimal form with "." as decimal
/// sign, preceded by blanks so that its integer part is as wide as the reference's (1 to 7
/// digits; a reference of 10,000,000 or more gives width 0). An integer part wider than that
/// is written without blanks.
QString AllineaFreqTXT(float riferimento, double frequenza);

/// Appends the lines of `DirBase` + "Header.TXT" (the name matched ignoring case) to out,
/// each ended by CR LF; a line ends at CR or CR LF, a lone LF stays in its line. A last line
/// that is not empty is followed by a line holding a single CR, which sets the header apart.
/// A missing or unreadable header writes nothing.
void CopiaHeaderTXT(QIODevice& out);

} // namespace core
