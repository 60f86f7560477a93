/*
 * Applies the scan-table rules that depend on whether the mast-table ancillary is selected, a test
 * each function makes first on the shared program settings. One function changes rows; the other
 * two judge them and report through their flag. None calls another.
 */
#include "sweep/checks/mast_table_checks.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"

namespace sweep {

namespace {

using core::False;
using core::True;

constexpr int16_t AncMastTable = 5;
using namespace scantab::colonne;

bool ConMastTable() {
    return core::g::ParComuniRec.Accessorio == AncMastTable;
}

} // namespace

void ControllaSelDetPQPsenzaMT() {
    if (ConMastTable())
        return;
    // Just the first detector is forced on; the others stay as chosen.
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r)
        if (scantab::RigaUsata(r))
            core::g::ScanTabRec.RigheScanTab[size_t(r)].DetectorRiga[0] = 1;
}

void ControllaImpostazioniMT(int16_t& ok) {
    ok = True;
    if (!ConMastTable())
        return;
    int usate = 0;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r)
        usate += scantab::RigaUsata(r) ? 1 : 0;
    // An empty table passes as well as a single row.
    if (usate <= 1)
        return;
    AvvisoControllo(QStringLiteral("Mast-Table permits a single line scan-table"));
    ok = False;
}

void ControllaSmartDetectorMT(int16_t& ok) {
    ok = True;
    if (!ConMastTable())
        return;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r) || core::g::ScanTabRec.RigheScanTab[size_t(r)].SmartDetRiga != 1)
            continue;
        // Without a grid the mark is skipped but the refusal stands. The guard's scope ends before
        // the message, so the current cell is already restored by then.
        if (FlexGrid* grid = scantab::mw::GridScanTab()) {
            const CellaCorrenteGrid cella(grid);
            grid->SetRow(r + 1);
            EvidenziaErroreScanTab(*grid, True, ColDetector);
        }
        AvvisoControllo(QStringLiteral("Smart Detector not available with Mast-Table"));
        ok = False;
        return;
    }
}

} // namespace sweep
