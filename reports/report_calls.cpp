#include "reports/report_calls.h"

namespace reports {

ReportCalls& reportCalls() {
    static ReportCalls calls;
    return calls;
}

void DisegnaMarkerSweep() {
    core::CallInstalled("DisegnaMarkerSweep", reportCalls().DisegnaMarkerSweep);
}

} // namespace reports
