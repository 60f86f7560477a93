#pragma once

// The Analyzer tab's own controls: the range boxes, the hold time, the detector options, the
// marker and display checks, the marker, reference-level and tuning buttons, the marker
// readouts, and over the graph the two marker symbols and the settings-change button. The
// shell creates them; the graph and the modes above it connect their handlers once the window
// has registered itself, through `analyzerTabHooks()`.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

namespace shell {

/// True (-1) when the Manual tab is entered by a tuning action ("Tune Manual @"): the mode-tab
/// handler then keeps the preselector as it is, and clears this at the next mode entry.
inline int16_t ManualeDaSintonia = 0;

class MainForm;

/// Creates the controls in the Analyzer tab's frame `FrmPosition`(2) and on `MainPict`.
void CreateAnalyzerTabControls(MainForm& form);

struct AnalyzerTabHooks {
    /// Connects the graph's handlers to the Analyzer tab's controls and to `MainPict`; run once
    /// by the window after it has registered itself.
    std::function<void()> CollegaControlliGrafico;
    /// The markers as the Analyzer entry leaves them: not placed, no request pending, marker 2
    /// the highest.
    std::function<void()> AzzeraMarkerAn;
};

AnalyzerTabHooks& analyzerTabHooks();

/// Every member of `AnalyzerTabHooks`, for the check that none is left unset by mistake.
inline constexpr std::array analyzerTabHooksMembers{
    core::member<&AnalyzerTabHooks::CollegaControlliGrafico>("CollegaControlliGrafico"),
    core::member<&AnalyzerTabHooks::AzzeraMarkerAn>("AzzeraMarkerAn"),
};
static_assert(sizeof(AnalyzerTabHooks) == core::CallTableSize(analyzerTabHooksMembers.size()));

} // namespace shell
