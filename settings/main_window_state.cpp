/*
 * Puts the shared main-window fields back to their start values, so that one test or program run
 * does not inherit the state of another. The values repeat the initialisers in the header, and the
 * two must be changed together.
 */
#include "settings/main_window_state.h"

namespace settings {

void ResetStatoFinestra() {
    ModoAnMaPronto = 0;
    CambioDetMaPendente = 0;
    ResetMaxHoldInfMa = 0;
    RidisegnaBarMeter = 0;
    RidisegnaAn = 0;
    ContaRiletturaHT = 0;
    ValidazioneFreqAnFatta = 0;
    LineaLT52TQAttiva = 0;
    OffsetRefLevAn = 0;
    OffsetRefLevMa = 0;
    // Not zero like its neighbours: it is the "nothing applied yet" mark, paired with the empty
    // text below.
    MinAttApplicataAn = -1000;
    RFOutApplicatoAn.clear();
    ParAnTQRec = {};
    ParTQRicordati = {};
    ParTQCambiati = 0;
    ContaLettDopoImp = 0;
    FreqPendenteMa = 0;
    TentativiDetMa = 0;
    ValoreFactMa = 0;
    AltezzaBarreMa = 0;
    LoopModoAttivo = 0;
    ImpCambiataAn = 0;
    ContatoreCheckPreSel = 0;
    RiavvioTracceAn = 0;
    ForzaRidimTracce = 0;
    // Lowering a block flag makes its handler react again, so a reset must not fall between a
    // routine's raising and lowering of it.
    BloccoOptPresel = 0;
    ScritturaTGFreqInCorso = 0;
    BloccoCHKAntenna = 0;
    RispostaRFOutZF27 = 0;
    StatoStep2MT = 0;
    MarcaWaterfallAn = 0;
    PuntiStreamTQ = 0;
    FlagViste = {};
    BloccoCBXUnitaDiMisura = 0;
    AggiornaLimitiInCorso = 0;
    AggiornaFattoriInCorso = 0;
    ListaFileFattori.clear();
    ListaFattoriMisura.clear();
    FacSelTab = {};
    DinamicaCorrente = 0;
    AutoCisprMa = 0;
    TestoBWIFScelto.clear();
    ColoriImmagine = 0;
    FreqGrafSweep = {};
    FinestraGenPulAperta = 0;
    BloccoCHKLineSwitch = 0;
    BloccoCHKLink = 0;
    BatteriaStreamTQ70.clear();
    StatoBatteriaRec = {};
    OffsetDinamica = {};
    MantieniAutoCisprMa = 0;
    BloccoChKCoupled = 0;
    // Further fields follow.
}

} // namespace settings
