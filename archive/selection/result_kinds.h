#pragma once

// The texts of a stored measure's result sets, read from their titles: the caption shown
// above the trace, the kind texts of reference, measure, difference and envelope results, and
// the picture of a set in the archive tree. Titles are those the sweep and mast-table runs
// write: "W_" + worst number (+ a kind code, + "-" + line), "PSM"/"PST" or "MEM"/"MET" position
// pairs, "MEASMT" and "ENVMEASMT".

#include <QString>
#include <cstdint>

namespace archive {

/// Styles of the kind texts.
inline constexpr int16_t StileLungo = 0;
inline constexpr int16_t StileBreve = 1;
inline constexpr int16_t StileCodice = 2;

/// The text of kind 0..3 in a style: long, short or the two-character file code; any other
/// style or kind gives "".
QString DetTestoTipoRisultato(int16_t tipo, int16_t stile);

/// The caption of a kind-coded title: the first kind code it holds ("^R", "^M", "^D", "^E"
/// in this order) as a text of the style, then a blank and the line name (N, L1, L2, L3) the
/// title ends with.
QString DetCaptionTipoRisultato(const QString& titolo, int16_t stile);

/// A tree node's text back into a title fragment: the first short kind name it holds as a text
/// of the style, then "-" and the line name it ends with (style 2 of "Meas. L1" gives "^M-L1").
QString ConvertiTipoRisultato(const QString& testo, int16_t stile);

/// The tree picture of a set: 8 for a difference, 3 for a reference, measure or difference
/// code, 1 for an envelope or no code.
int16_t DetIconaTipoRisultato(const QString& titolo);

/// The caption above the graph for a result set of Sub_Measure; `modoWorst` is the scan
/// table's worst-line mode and `prioritaMT` the positioner's priority (0 mast first).
QString DetCaptionFileRisultato(const QString& titolo, int16_t modoWorst, int16_t prioritaMT);
/// The same with the loaded scan table's and positioner's values.
QString DetCaptionFileRisultato(const QString& titolo);

} // namespace archive
