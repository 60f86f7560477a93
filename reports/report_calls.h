#pragma once

// What the reports call of the subsystems built apart: the sweep archive's redraw of the stored
// sweeps selected in it (on the graph or into a text file) and the sweep graph's markers. The
// reports' installer sets them once those subsystems are there; while one is unset its call is
// named in the log and skipped: the archive's pictures are made from the graph as it stands,
// its texts are not written, and the pictures carry no sweep markers.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace reports {

struct ReportCalls {
    /// `RidisegnaSweepArchivio`(report window, text file, with header, new view): redraws the
    /// selected stored sweeps on `MainPict` (in the picture colours while
    /// `settings::ColoriImmagine` is set); with a text file name they are written there.
    std::function<void(int16_t finestraReport, const QString& fileReport, int16_t conHeader,
                       int16_t nuovaVisualizzazione)>
        RidisegnaSweepArchivio;
    /// `MainForm.DisegnaMarkerSweep`: the sweep markers drawn on the stored sweep's graph.
    std::function<void()> DisegnaMarkerSweep;
};

ReportCalls& reportCalls();

/// Every member of `ReportCalls`, for the check that none is left unset by mistake.
inline constexpr std::array reportCallsMembers{
    core::member<&ReportCalls::RidisegnaSweepArchivio>("RidisegnaSweepArchivio"),
    core::member<&ReportCalls::DisegnaMarkerSweep>("DisegnaMarkerSweep"),
};
static_assert(sizeof(ReportCalls) == core::CallTableSize(reportCallsMembers.size()));

/// The calls through the table.
void RidisegnaSweepArchivio(int16_t finestraReport, const QString& fileReport, int16_t conHeader,
                            int16_t nuovaVisualizzazione);
void DisegnaMarkerSweep();

} // namespace reports
