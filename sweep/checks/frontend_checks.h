#pragma once

// The front-end settings of each scan-table row against the connected receiver: the minimum
// attenuation the model or its extension unit can set, no preamplifier or preselector in the
// radiated ranges of combined units, and the 18 GHz unit's and the upper band's preselector.
// Each takes the check flag by reference, sets it True on entry and False when a row fails.

#include <QString>
#include <cstdint>
#include <optional>

class FlexGrid;

namespace core {
struct IdentitaRxRec;
struct EstensioneRxRec;
struct ScanTabRec;
} // namespace core

namespace sweep {

/// The largest minimum attenuation (dB) of a row; nothing when the receiver sets no limit.
/// `usaEstensione`: the row is measured by the extension unit; `ingressoHiZ`: the ZF27 input is
/// the HiZ receiver; `attMaxTQ`: a TQ60/TQ70's maximum, rounded down to 10 dB.
std::optional<int16_t> AttMinMassimaRiga(const core::IdentitaRxRec& id,
                                         const core::EstensioneRxRec& est, bool usaEstensione,
                                         bool ingressoHiZ, int16_t attMaxTQ);

/// A row whose minimum attenuation is above the model's limit gets "Min Att" marked. An index
/// outside the attenuation table is marked too.
void ControllaMinAttMax(int16_t& notMixed, int16_t& ok, const core::ScanTabRec& tab,
                        FlexGrid& grid);

/// The maximum attenuation the refusal of `ControllaMinAttMax` names, whole dB; may be empty.
QString DetStAttMaxSweep();

/// Combined units: preamplifier or preselector on in a radiated range is refused with its
/// message.
void ControlloPreSelPreAmp30P(int16_t& ok, const core::ScanTabRec& tab, FlexGrid& grid);

/// The 18 GHz unit: preamplifier on with 30 dB or more of minimum attenuation is refused.
void ControlloPreAmpVX28(int16_t& notMixed, int16_t& ok, const core::ScanTabRec& tab,
                         FlexGrid& grid);

/// The 18 GHz unit: a preselector off is reported once and turned on in the row and its cell;
/// the flag stays False after the correction.
void ControlloPreSelPerFreqVX28(int16_t& notMixed, int16_t& ok, core::ScanTabRec& tab,
                                FlexGrid& grid);

/// A row reaching above `threshold` MHz with the preselector off is refused.
void ControlloPreSelPerFreq(float& threshold, int16_t& ok, const core::ScanTabRec& tab,
                            FlexGrid& grid);

/// The same on the program's records and the main window's `GridScanTab`; without the grid
/// the flag is left False.
void ControllaMinAttMax(int16_t& notMixed, int16_t& ok);
void ControlloPreSelPreAmp30P(int16_t& ok);
void ControlloPreAmpVX28(int16_t& notMixed, int16_t& ok);
void ControlloPreSelPerFreqVX28(int16_t& notMixed, int16_t& ok);
void ControlloPreSelPerFreq(float& threshold, int16_t& ok);

} // namespace sweep
