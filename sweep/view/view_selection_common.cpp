/*
 * Gives the selection rows a clock and passes their redraw and report requests to callbacks held
 * by the shell; a request whose callback is unset does nothing.
 */
#include "sweep/view/view_selection_common.h"

#include "core/globals.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_controls.h"

#include <QString>
#include <QTime>

namespace sweep {

float OraCorrente() {
    if (SecondiDelGiorno)
        return SecondiDelGiorno();
    // Falls back to 0 at midnight; 01:00:00.500 reads 3600.5.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void RidisegnaArchivio(bool r) {
    if (const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(r ? core::True : core::False, QString(), core::False, core::True);
}

bool ReportApertoSopra() {
    return shell::ReportAperto > 0;
}

void AggiornaMenuReport() {
    const shell::ModeCalls& calls = shell::modeCalls();
    const bool singolo = calls.ControllaFrmReport && calls.ControllaFrmReport() != 0;
    const bool doppio = calls.ControllaFrmReportDSD && calls.ControllaFrmReportDSD() != 0;
    // Item 0 follows the first check and the later items the second. An unset check counts as
    // false, which disables its items.
    for (int i = 0; i < mw::MNUReport.count(); ++i)
        if (QAction* voce = mw::MNUReport(i))
            voce->setEnabled(i == 0 ? singolo : doppio);
}

void RicompilaReport() {
    if (const auto& ricompila = shell::modeCalls().RicompilaReport)
        ricompila();
}

} // namespace sweep
