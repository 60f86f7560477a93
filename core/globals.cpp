#include "core/globals.h"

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
    SospendiSalvaEAM = False;
    ConservaSelCopia = False;
    CopiaObsoleta = False;
    RichiestaCaricaPannello = False;
    RichiestaSalvaPannello = False;
    FlagChiusuraForm = False;
    ScanTabRec = {};
    ScanTabPrec = {};
    UnitaHeaderSweep = 0;
    FreqTabMTRec = {};
    AbortRx = False;
    IdentitaRxRec = {};
    EstensioneRxRec = {};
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
}

} // namespace core::g
