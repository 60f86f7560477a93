#pragma once

// The passes of a range over its LISN lines or antenna polarisations: how many passes a range
// has, which line or polarisation the next pass takes, the operator's prompts, the automatic
// switching of the ancillary device, and the reset of the built-in LISN of the LT52, TQ60 and
// TQ70 when their own LISN is not the ancillary in use. Everything here runs on the sweep run's
// thread and reads the scan table and the ancillary choice where the run keeps them.

#include "link/vocabulary.h"

#include <QString>
#include <cstdint>

namespace sweep {

/// Switch output names of the SWB9, by line flag index: "W", "X", "Y", "Z".
inline constexpr const auto& TabNomiPosSWB9 = rxlink::TabNomiUsciteSWB9;
/// Polarisation codes, two characters with the trailing blank: "V ", "H ".
inline constexpr const auto& TabNomiPolar = rxlink::TabPolarizzazione;
/// Polarisation names: "Vertical", "Horizontal".
inline constexpr const auto& TabNomiPolarLunghi = rxlink::TabNomiPolarizzazione;

/// Passes of a range: with the antenna the row's selected polarisations, with the mast-table
/// none, with every other ancillary its selected lines (a flag counts when it is 1).
int16_t DeterminaNumLineTot(int16_t riga);

/// The range's start prompt, when the row asks for one: the row's prompt text, followed with the
/// SWB9 by " (" + switch output + ")" and with a LISN of four lines by " (" + line + ")" for an
/// index of 0 or more. With the SWB9 and no index there is no prompt. Shown as `FrmMSGBOXAnc`
/// shows every prompt of the run (`MostraMessaggioAncillare`).
void VisMsgboxPromptStart(int16_t riga, int16_t indice);

/// Shows `core::g::TestoMsgBoxAnc` when it is not empty and returns once the operator has closed
/// it: modeless over the main window with a TQ70, whose battery stays refreshed while the run
/// waits (`settings::ConContBatteria`); modal with every other receiver.
void MostraMessaggioAncillare();

/// The next selected line from `indice` on: the index is advanced past unselected lines, four at
/// most, and the index reached is returned (4 when no line from there on is selected).
int16_t DeterminaNumIdLineClic(int16_t riga, int16_t& indice);
/// The same for the polarisations, looking at no more indices than the pass count.
int16_t DeterminaNumIdVHClic(int16_t riga, int16_t& indice, int16_t numPassi);

/// Gets the line of a pass connected: the General ancillary asks the operator ("Connect Line "
/// + line), the others switch a selected line through the receiver (a line without a code of
/// the device is measured as it is; with a TQ60 or TQ70 the L2 LISN's code goes into
/// `CodiceLisnTQ`). Returns the pass suffix: "-" + the switch output with the SWB9, else "-" +
/// the line, blanks trimmed.
QString DeterminaEImpostaZorvikLisn(int16_t riga, int16_t linea);
/// Asks the operator to turn the antenna ("Switch antenna to " + polarisation name); returns
/// "-V" or "-H".
QString DeterminaEImpostaZorvikVH(int16_t riga, int16_t polarizzazione);

/// The head of a pass: resets the built-in LISN where the run does not use it, picks the pass's
/// line or polarisation from `indiceLinea` (advanced to it), prompts or switches, and returns the
/// pass suffix; a range without passes (`numPassi` 0) gets its start prompt and the suffix "".
QString TestaPassoLinea(int16_t riga, int16_t numPassi, int16_t& indiceLinea);

} // namespace sweep
