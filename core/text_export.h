#pragma once

// Number and header texts shared by every text export and report text: the column separator,
// frequencies and levels whose decimal points line up, the plain text of a fixed-length field,
// and the report header copied at the top.

#include "core/decimal_digits.h"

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

/// The level (dB) with two decimals and the leading blanks of its magnitude, 7 characters for
/// levels between -999.99 and 999.99 (" -12.34", "   1.23", " 123.45"); "---" when the level in
/// dBµV (level + offset / 100 + 107, the offset in hundredths of dB as `OffsetUnitaRx` gives it)
/// is at or below -70 dBµV, unless the offset is -1000 (values that are no levels, such as
/// factors) or `noThreshold` (the "/NOLIMTRAT" switch) is set.
QString AllineaLivTXT(float livello, float offset, bool noThreshold);

/// AllineaFreqTXT and AllineaLivTXT appended to out as bytes, with no text in between: the
/// cells of exports that write a line per point of a million-point trace.
void AggiungiFreqTXT(NumberBytes& out, float riferimento, double frequenza);
void AggiungiLivTXT(NumberBytes& out, float livello, float offset, bool noThreshold);
/// A mast or table position with at least three digits ("045", "1200"), appended to out.
void AggiungiPosizioneTXT(NumberBytes& out, int16_t posizione);

/// The plain text of a fixed-length field: blanks trimmed at both ends, then cut before the first
/// NUL character; blanks before that NUL stay. A field of NULs only gives "".
QString TagliaAlChr0(const QString& testo);

/// A mast height (cm) or turntable angle (degrees) as a column text: three blanks and at least
/// three digits ("   045", "   1200").
QString FormattaPosMTTXT(int16_t posizione);

/// Appends the lines of `DirBase` + "Header.TXT" (the name matched ignoring case) to out,
/// each ended by CR LF; a line ends at CR or CR LF, a lone LF stays in its line. A last line
/// that is not empty is followed by a line holding a single CR, which sets the header apart.
/// A missing or unreadable header writes nothing.
void CopiaHeaderTXT(QIODevice& out);
/// What `CopiaHeaderTXT` writes, as bytes.
QByteArray TestoHeaderTXT();

} // namespace core
