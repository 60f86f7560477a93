#include "sweep/checks/original_hold_times.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"

#include <optional>

namespace sweep {

namespace {

int32_t MsInteri(float ms) {
    return core::CLngOr(double(ms), 0);
}

/// The table without its rows' hold times: all a run's read-back leaves as it found.
core::ScanTabRec SenzaHoldTime(core::ScanTabRec tab) {
    for (core::ScanTabRangeRec& riga : tab.RigheScanTab) {
        riga.HoldTimeRiga = 0;
        riga.HoldTimePeakRiga = 0;
    }
    return tab;
}

/// The undo copy of the table whose hold times were saved, without them; none before a run.
std::optional<core::ScanTabRec> TabellaSalvata;

} // namespace

void InizializzaHTOriginale() {
    for (size_t r = 0; r < HTOriginale.size(); ++r) {
        const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
        HTOriginale[r] = MsInteri(riga.HoldTimeRiga);
        HTPeakOriginale[r] = MsInteri(riga.HoldTimePeakRiga);
    }
    TabellaSalvata = SenzaHoldTime(core::g::ScanTabPrec);
}

void RipristinaHTOriginale() {
    for (size_t r = 0; r < HTOriginale.size(); ++r) {
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
        riga.HoldTimeRiga = float(HTOriginale[r]);
        riga.HoldTimePeakRiga = float(HTPeakOriginale[r]);
    }
}

void RipristinaHTOriginaleDelRun() {
    if (TabellaSalvata && *TabellaSalvata == SenzaHoldTime(core::g::ScanTabPrec))
        RipristinaHTOriginale();
}

} // namespace sweep
