#pragma once

// What the sub-range window and its final measurement call of the sweep archive, which lives
// above the sweep: each call is unset until the archive installs it, and a caller checks it
// first.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <functional>

namespace sweep {

struct SubRangeCalls {
    /// The displayed stored measure written as a scan table of its own under a free name with
    /// `suffisso` (cut to the zoom window) and the Sweep tab selected; false when nothing was
    /// written.
    std::function<bool(const QString& suffisso)> RedoDaMeasureAScanTab;
    /// A clean copy of the graph image for the band shading, taken when the window opens.
    std::function<void()> CopiaImmagineGrafico;
    /// The graph restored from that copy with the gaps between the sub-ranges shaded.
    std::function<void()> VisualizzaBandeSR;
    /// The measure's header rewritten with the final detectors in every used row.
    std::function<void()> SalvaHeaderSweepSR;
};

SubRangeCalls& subRangeCalls();

/// Every member of `SubRangeCalls`, for the check that none is left unset by mistake.
inline constexpr std::array subRangeCallsMembers{
    core::member<&SubRangeCalls::RedoDaMeasureAScanTab>("RedoDaMeasureAScanTab"),
    core::member<&SubRangeCalls::CopiaImmagineGrafico>("CopiaImmagineGrafico"),
    core::member<&SubRangeCalls::VisualizzaBandeSR>("VisualizzaBandeSR"),
    core::member<&SubRangeCalls::SalvaHeaderSweepSR>("SalvaHeaderSweepSR"),
};
static_assert(sizeof(SubRangeCalls) == core::CallTableSize(subRangeCallsMembers.size()));

} // namespace sweep
