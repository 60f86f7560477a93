/*
 * Decides whether the archive selection can be reported, and opens, rebuilds or closes the
 * matching window. Both checks go through Controlla, which unloads an open window once its
 * conditions fail. RicompilaReport instead goes by the limit boxes on screen and closes or
 * rebuilds whichever window is open.
 */
#include "reports/window/report_window_calls.h"

#include "archive/selection/result_sets.h"
#include "core/globals.h"
#include "graph/sweep_markers.h"
#include "platform/xp_controls.h"
#include "reports/window/frm_report.h"
#include "reports/window/frm_report_dsd.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "shell/mode_calls.h"

namespace reports {

namespace {

bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

bool limiteSpuntato(int i) {
    const XPCheck* c = settings::mw::ChkLimit(i);
    return c && c->isChecked();
}

/// The report of the archive selection may be shown; otherwise `chiudi` closes its window.
int16_t Controlla(FinestraReportBase* finestra) {
    const auto& on = core::g::ParComuniRec.LimitOn;
    // The lock overrides the rest; otherwise a single marked measure or a chosen pair is needed,
    // plus one enabled limit: LimitOn {0, 1} is enough.
    const bool consentito =
        !lockSpuntato() &&
        (archive::ControllaSelUnicaArchivio() || graph::CoppiaMTSelezionata != 0) &&
        (on[0] == 1 || on[1] == 1);
    if (consentito)
        return core::True;
    if (finestra != nullptr)
        finestra->Scarica();
    return core::False;
}

} // namespace

int16_t ControllaFrmReport() {
    return Controlla(FrmReportAperta());
}

int16_t ControllaFrmReportDSD() {
    return Controlla(FrmReportDSDAperta());
}

void ChiudiReport() {
    if (FinestraReportBase* f = FinestraReportAperta())
        f->Scarica();
}

void RicompilaReport() {
    if (shell::ReportAperto <= 0)
        return;
    if (!limiteSpuntato(0) && !limiteSpuntato(1)) {
        ChiudiReport();
        return;
    }
    if (FrmReport* f = FrmReportAperta()) {
        f->AggiornaOpzioniDetReport();
        // Refreshing the options may have closed the window, and f would then no longer be the
        // open one.
        if (FrmReportAperta() != f)
            return;
    }
    // The two-limit window's options are not refreshed here.
    if (FinestraReportBase* f = FinestraReportAperta())
        f->Ricostruisci();
}

void MNUReportClick(int16_t indice) {
    // Index 1 gives layout 0 and index 2 gives layout 1.
    if (indice == 0)
        MostraFrmReport();
    else
        MostraFrmReportDSD(indice == 1 ? 0 : 1);
}

} // namespace reports
