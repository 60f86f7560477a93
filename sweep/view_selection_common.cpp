/*
 * Supplies the time of day in seconds, replaceable through a hook, and forwards archive redraws to
 * a registered callback, doing nothing when none is set.
 */
#include "sweep/view_selection_common.h"

#include "core/globals.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"

#include <QString>
#include <QTime>

namespace sweep {

float OraCorrente() {
    if (SecondiDelGiorno)
        return SecondiDelGiorno();
    // Counts from midnight, so a later reading can be smaller: 86399.5 is followed by values near
    // 0.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void RidisegnaArchivio(bool r) {
    if (const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(r ? core::True : core::False, QString(), core::False, core::True);
}

bool ReportApertoSopra() {
    return shell::ReportAperto > 0;
}

} // namespace sweep
