#pragma once

// What the reports call of a subsystem built apart: the sweep graph's markers. Its installer
// sets it once that subsystem is there; while it is unset the call is named in the log and
// skipped, and the archive's pictures carry no sweep markers.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

namespace reports {

struct ReportCalls {
    /// `MainForm.DisegnaMarkerSweep`: the sweep markers drawn on the stored sweep's graph.
    std::function<void()> DisegnaMarkerSweep;
};

ReportCalls& reportCalls();

/// Every member of `ReportCalls`, for the check that none is left unset by mistake.
inline constexpr std::array reportCallsMembers{
    core::member<&ReportCalls::DisegnaMarkerSweep>("DisegnaMarkerSweep"),
};
static_assert(sizeof(ReportCalls) == core::CallTableSize(reportCallsMembers.size()));

/// The call through the table.
void DisegnaMarkerSweep();

} // namespace reports
