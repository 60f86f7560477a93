#include "sweep/checks/original_hold_times.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"

namespace sweep {

namespace {

int32_t MsInteri(float ms) {
    return core::CLngOr(double(ms), 0);
}

} // namespace

void InizializzaHTOriginale() {
    for (size_t r = 0; r < HTOriginale.size(); ++r) {
        const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
        HTOriginale[r] = MsInteri(riga.HoldTimeRiga);
        HTPeakOriginale[r] = MsInteri(riga.HoldTimePeakRiga);
    }
}

void RipristinaHTOriginale() {
    for (size_t r = 0; r < HTOriginale.size(); ++r) {
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
        riga.HoldTimeRiga = float(HTOriginale[r]);
        riga.HoldTimePeakRiga = float(HTPeakOriginale[r]);
    }
}

} // namespace sweep
