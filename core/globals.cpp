/*
 * Puts the program-wide values back to a known start state, so that one test does not see what
 * another left behind. Records are replaced by a fresh `{}`, so their own member defaults apply
 * again. Nothing is registered automatically: a global added elsewhere needs its own line here.
 */
#include "core/globals.h"

#include "core/frm_msgbox_anc.h"
#include "core/load_save_rec.h"
#include "core/startup_loads.h"
#include "core/sweep_archive_list.h"
#include "core/ultimi_percorsi.h"

namespace core::g {

void Reset() {
    TitoloProgramma.clear();
    VersioneProgramma.clear();
    CarLF.clear();
    TabNomiUnita = {};
    DirBase.clear();
    ColoriFissiUI = {};
    NomeFileEPN.clear();
    ReleaseSetup.clear();
    ParStandRec = {};
    ColoriDefault = {};
    ParComuniRec = {};
    ParComuniCopia = {};
    HeaderInVisione = false;
    PannelloOperatore = {};
    SospendiSalvaEAM = False;
    ConservaSelCopia = False;
    CopiaOperatorePresa = false;
    CopiaObsoleta = False;
    RichiestaCaricaPannello = False;
    RichiestaSalvaPannello = False;
    FlagChiusuraForm = False;
    ScanTabRec = {};
    ScanTabPrec = {};
    UnitaHeaderSweep = 0;
    // Starts true because no load is pending then; false would mean that the archive is still
    // loading a measure.
    CaricamentoFinito = true;
    FreqTabMTRec = {};
    AbortRx = False;
    IdentitaRxRec = {};
    EstensioneRxRec = {};
    // Zeroes, not `SoglieFWDefault`: the thresholds stay at 0 until `ImpostaSoglieFWDefault` or
    // other code fills them.
    SoglieFWTab = {};
    ReleaseFWRx.clear();
    RispostaIDNRx.clear();
    IDNExtraTQ.clear();
    IdentitaLetta = False;
    RileggiConfigRx = False;
    StatoFrontEnd = 0;
    Opt1TQ = 0;
    FreqMinModelloTQ = 0;
    AttMaxTQ = 0;
    AttMaxTQ10 = 0;
    // The records that live beside the windows and dialogs that own them.
    LoadSaveRec = {};
    TipoTabellaEditor = -1;
    ModoArchivioLS = False;
    StatoScambioLS = 0;
    ElencoSweepArchivio.clear();
    NomeMisuraArchivio.clear();
    UltimiPercorsiRec = {};
    TestoMsgBoxAnc.clear();
    AwaitingLoad = {};
    UnsavedRecords = {};
}

} // namespace core::g
