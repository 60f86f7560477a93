/*
 * Holds the program's single ModeCalls table and resets the main window's shared fields. Hooks set
 * through the reference from modeCalls() are seen by later callers, and AzzeraStatoModi leaves
 * them installed.
 */
#include "shell/mode_calls.h"

namespace shell {

ModeCalls& modeCalls() {
    // Built at the first call, so static initialisers elsewhere can use it too.
    static ModeCalls calls;
    return calls;
}

void AzzeraStatoModi() {
    RichiestaUscita = 0;
    AttivazioneFatta = 0;
    TabModoAttivato = 0;
    MarkerPiccoIniziale = 0;
    FreqDaMarker = 0;
    FreqCatturataMa = 0;
    ComboInRicarica = 0;
    ArchivioInAggiornamento = 0;
    CambioDaMultiMK = 0;
    AltezzaInizialeMain = 0;
    LarghezzaInizialeMain = 0;
    LarghezzaGraficoPixel = 0;
    PrimaLetturaMa = 0;
    ForzaLetturaBatteria = 0;
    RelFWNumMa = 0;
    SweepInterrotto = 0;
    AcquisizioneAnAttiva = 0;
    HoldDaMenuAn = 0;
    RipetiCicloAnDaMenu = 0;
    BloccoMenuPreAmp = 0;
    NomeRxWaterfall.clear();
    TestoIdentRx.clear();
    WaterfallAperta = 0;
    WaterfallChiusa = 0;
    RegistrazioneWFAttiva = 0;
    TableMastAperta = 0;
    TableMastChiusa = 0;
    StatoLinkMT = 0;
    DeviceMTRidotto = 0;
    VariatoPresetMT = 0;
    RichiestaReinizMT = 0;
    ReportAperto = 0;
    TipoReportDSD = 0;
}

} // namespace shell
