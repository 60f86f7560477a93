/*
 * Forwards the two sweep drawing calls through one shared table, looked up at each call, so a slot
 * set later takes effect from the next call.
 */
#include "reports/report_calls.h"

namespace reports {

ReportCalls& reportCalls() {
    // Built on first use, so even code running during static initialisation gets a constructed
    // table, its slots empty.
    static ReportCalls calls;
    return calls;
}

void RidisegnaSweepArchivio(int16_t finestraReport, const QString& fileReport, int16_t conHeader,
                            int16_t nuovaVisualizzazione) {
    core::CallInstalled("RidisegnaSweepArchivio", reportCalls().RidisegnaSweepArchivio,
                        finestraReport, fileReport, conHeader, nuovaVisualizzazione);
}

void DisegnaMarkerSweep() {
    core::CallInstalled("DisegnaMarkerSweep", reportCalls().DisegnaMarkerSweep);
}

} // namespace reports
