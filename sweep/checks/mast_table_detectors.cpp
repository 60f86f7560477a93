/*
 * Exchanges the detectors and hold time of the first scan-table row for the pre-scan ones and
 * back, when the mast-table ancillary is selected. DeterminaDetOriginaliMT must save the row
 * before DeterminaDetPreScanMT overwrites it, or RipristinaDetOriginaliMT would put back the wrong
 * values. The saved values live in shared variables that hold one set, so a second save replaces
 * the first.
 */
#include "sweep/checks/mast_table_detectors.h"

#include "core/globals.h"
#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"
#include "modes/manual_reading_state.h"
#include "scantab/grid_columns.h"

#include <algorithm>

namespace sweep {

namespace {

using core::False;
using core::True;
constexpr int16_t AncillaryMastTable = 5;
using namespace scantab::colonne;

} // namespace

void DetTableMastAttivo(int16_t& attivo) {
    attivo = core::g::ParComuniRec.Accessorio == AncillaryMastTable ? True : False;
}

void DeterminaIDColDetMT(int16_t colonna, int16_t& prossima) {
    int16_t attivo = False;
    DetTableMastAttivo(attivo);
    // Without the ancillary the answer is the Detector column whatever `colonna` is; with it,
    // Detector leads to Ancillary and other columns give 0.
    if (attivo != True)
        prossima = ColDetector;
    else
        prossima = colonna == ColDetector ? ColAncillary : 0;
}

void DeterminaDetPreScanMT() {
    int16_t attivo = False;
    DetTableMastAttivo(attivo);
    if (attivo != True)
        return;
    core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    riga.DetectorRiga = core::g::ParComuniRec.DetectorPrescan;
    riga.HoldTimeRiga = core::g::ParComuniRec.HoldTimeMT;
}

namespace {

bool Attivo() {
    int16_t attivo = False;
    DetTableMastAttivo(attivo);
    return attivo == True;
}

} // namespace

void DeterminaDetOriginaliMT() {
    if (!Attivo())
        return;
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    // DetSelMT must be at least as long as the row's detector list.
    std::copy(riga.DetectorRiga.begin(), riga.DetectorRiga.end(), modes::DetSelMT.begin());
    HoldOriginaleMT = riga.HoldTimeRiga;
}

void RipristinaDetOriginaliMT() {
    if (!Attivo())
        return;
    core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    std::copy(modes::DetSelMT.begin(), modes::DetSelMT.end(), riga.DetectorRiga.begin());
    riga.HoldTimeRiga = HoldOriginaleMT;
}

void UnisciDetPreScanMeasureMT() {
    if (!Attivo())
        return;
    core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
    const auto& prescan = core::g::ParComuniRec.DetectorPrescan;
    // Adds without removing: {1,0} with pre-scan {0,1} becomes {1,1}. The hold time is untouched.
    for (size_t k = 0; k < riga.DetectorRiga.size() && k < prescan.size(); ++k)
        if (prescan[k] == 1)
            riga.DetectorRiga[k] = 1;
}

} // namespace sweep
