#pragma once

// The File menu's "Auto Report" items: a group of three of which at most one is ticked.

#include <array>
#include <cstdint>

namespace shell {

using SpunteAutoReport = std::array<bool, 3>;

/// The ticks after item `scelta` is chosen: nothing ticked ticks it, the ticked item unticks
/// itself, any other choice leaves only the chosen one ticked.
SpunteAutoReport ScegliAutoReport(const SpunteAutoReport& spunte, int scelta);

/// `AutoReport`: 0 when nothing is ticked, else 1 + the index of the first ticked item.
int16_t AutoReportDaSpunte(const SpunteAutoReport& spunte);

class MainForm;

/// Connects the three items: the tick, `AutoReport` and the panel's working copy saved.
void CollegaMenuAutoReport(MainForm& form);

} // namespace shell
