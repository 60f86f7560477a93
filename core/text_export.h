#pragma once

// Number and header texts shared by every text export and report text: the column separator,
// frequencies whose decimal points line up, and the report header copied at the top.

#include <QString>
#include <cstdint>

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

/// The plain text of a fixed-length field: trimmed of blanks, then cut before its first
/// character of code 0 (blanks before that character stay).
QString TagliaAlChr0(const QString& testo);

/// The 7-character column text of a level in dB: "0.00", "00.00" or "000.00" by its size, led
/// by the blanks that line the points up (-123.45, " -12.34", "  -1.23", "   1.23",
/// "  12.34", " 123.45"). "---" when the level plus the unit's offset to dBm (hundredths of dB)
/// lies at or below -70 dBµV, unless the offset is exactly -1000 (limit values) or
/// `noThreshold` (the "/NOLIMTRAT" switch) is set.
QString AllineaLivTXT(float livello, float offset, bool noThreshold);

/// A mast height (cm) or turntable angle (degrees) as a column text: three blanks and at least
/// three digits ("   045", "   1200").
QString FormattaPosMTTXT(int16_t posizione);

/// Appends the lines of `DirBase` + "Header.TXT" (the name matched ignoring case) to out,
/// each ended by CR LF; a line ends at CR or CR LF, a lone LF stays in its line. A last line
/// that is not empty is followed by a line holding a single CR, which sets the header apart.
/// A missing or unreadable header writes nothing.
void CopiaHeaderTXT(QIODevice& out);

} // namespace core
