#include "sweep/checks/mast_table_detectors.h"

#include "core/globals.h"
#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"
#include "scantab/grid_columns.h"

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

} // namespace sweep
