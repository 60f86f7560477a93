#pragma once

// The Analyzer span entry: the centre, span, start and stop boxes, the range kept inside what
// the connected receiver and its extension unit or RF paths can sweep, and the full-span
// button. The accepted pair goes through the settings' start/stop validation.

#include <QString>
#include <array>
#include <cstdint>

namespace graph {

/// 1: the span was entered, 2: the centre; writes all four boxes.
void VariazioneFCenterSpanParCom(int16_t tipo);
/// Narrows the span about the fixed centre to the start range of the current band record and,
/// on the receivers with two RF paths, to the centre's side of the 1 GHz edge (MHz, in/out).
void CoontrolloCSFreq(double& start, double& stop, double centro, double& span);
/// The extension-unit check of the four boxes; nothing is applied.
void ControllaFCenterSpanAnVX26();
/// The full-span button: the range of the receiver alone or with its extension unit.
void CMBFullSpanClick();
/// The span factor of an IF-bandwidth name: 20 for "200 Hz-C", else 200.
int16_t DeterminaKMoltStepSpan(const QString& nomeRBW);

/// The span narrowing about `centro` to lo..hi: the smaller narrowed span holds when both ends
/// lie outside.
void RestringiSpan(double& start, double& stop, double centro, double& span, double lo, double hi);
/// lo and hi of the narrowing: the band's start range, and on the two-path receivers (above
/// the link switchover frequency) the centre's side of the 1 GHz edge with 2 MHz of overlap.
std::array<double, 2> LimitiCentroSpan(double centro, double lo, double hi, bool duePercorsi,
                                       float freqSwitchover);

/// The range the full-span button writes for the receiver alone (index 0) and with its
/// extension unit (index 1), MHz; {0, 0} where the model has none.
struct RangeFullSpanRec {
    std::array<std::array<double, 2>, 2> range{};
};
RangeFullSpanRec RangeFullSpan();

/// A Single as the boxes read it back: the number of its decimal text, so that 998.1 stays
/// 998.1 and not the Single's nearest double.
double FromValCD(float valore);

/// Connects the events of the four boxes and of the full-span button.
void CollegaBoxFrequenza();

} // namespace graph
