#pragma once

// The insertion-loss state shown on the main window: the indicator of the Sweep tab with its
// tolerance, and the "dB" view of the level unit while a stored insertion-loss measure is on
// the Sweeps Archive.

#include <QString>
#include <cstdint>

namespace sweep {

/// The unit index (into `TabNomiUnita`) current before the dB view replaced it.
inline int16_t UnitaPrimaInsLoss = 0;

/// The tolerance as the set-up and the tooltips show it: at most seven significant digits,
/// no trailing zeros, "." as separator (2 gives "2", 2.5 gives "2.5").
QString TestoTolleranzaInsLoss(float toleranceDb);
/// "Insertion Loss (Tolerance: " + the tolerance + " dB)".
QString TooltipInsLoss(float toleranceDb);

/// `MisuraInsLoss` and the Sweep tab's indicator from `InsLossAttivo`.
void InizializzaInsLoss();
/// Enters, keeps or leaves the dB view of the unit combo.
void ControllaCBXUDiMInsLoss();

/// Options > Insertion Loss and the indicator's double click: the set-up window, then the
/// worst-line availability and the indicator.
void ApriSetupInsLoss();
/// Connects Options > Insertion Loss and the indicator's double click to the set-up, and
/// Tools > Test IEC 62493 to its box.
void CollegaControlliInsLoss();

} // namespace sweep
