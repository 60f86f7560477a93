/*
 * Puts the mode's shared flags back to their start values and combines three of them into the lock
 * condition that the load tests.
 */
#include "archive/view/archive_state.h"

#include "archive/engine/engine.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/tree_state.h"

namespace archive {

void AzzeraStatoArchivio() {
    ModoLock = 0;
    ConfrontoCaricato = 0;
    ContaSelArchivio = 0;
    BloccaEventiCBXArchivio = 0;
    CBXArchivioOccupato = 0;
    RichiestaCorrRefLev = 0;
    StatoCHKLock = 0;
    ArchivioVuoto = 0;
    FaseDoppioNodoMT = 0;
    IndiceNodoSelTV = 0;
    IndiceFileSel = 0;
    CaptionNodoSel.clear();
    FileNodoSel.clear();
    NodoMeasureMT = 0;
    SweepPointSalvati.clear();
    MarkerSweepVisibile = 0;
    ReportTracciaCorrente = 0;
    core::g::SelArchivioLockTab.clear();
    core::g::SelArchivioPrecTab.clear();
}

bool CondizioneLock() {
    // While ModoLock is 1, a set ConfrontoCaricato is enough; before that, only odd combo clicks
    // qualify: clicks 1 and 3 count 1, click 2 counts 2.
    return ModoLock == 1 && (ConfrontoCaricato != 0 || ContaSelArchivio == 1);
}

} // namespace archive
