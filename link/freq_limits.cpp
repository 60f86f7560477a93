#include "link/freq_limits.h"

#include "core/globals.h"
#include "link/vocabulary.h"

namespace rxlink {

namespace {

constexpr double RisoluzioneFine = 1e-6;
/// The TQ60's radiated input tunes in 100 Hz steps.
constexpr double RisoluzioneRadTQ60 = 1e-4;
/// The lowest frequency of the radiated input before the receiver reports it.
constexpr double FreqMinRadiata = 28;
constexpr double FreqMaxCondotta = 30.1;
/// Index of the firmware threshold for the TQ receivers' long hold times.
constexpr int SogliaHoldTimeLunghi = 10;

bool indiceValido(int16_t indice) {
    return indice >= 0 && indice < static_cast<int16_t>(LimitiFreqRxTab.size());
}

bool vero(int16_t flag) {
    return flag != core::False;
}

bool modelloTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return vero(id.ModelloTQ60) || vero(id.ModelloTQ70);
}

/// Not the 30P family, no OEM type, not a TQ receiver: its limits come from the extension type.
bool famigliaBase() {
    const auto& id = core::g::IdentitaRxRec;
    return !vero(id.Famiglia30P) && id.TipoOEM == 0 && !modelloTQ();
}

void impostaMinimi(LimFreqModelloRec& r, double minimo, double risoluzione) {
    r.FreqMin = minimo;
    r.FStartMin = minimo;
    r.FStopMin = minimo;
    r.StepFreqMin = risoluzione;
}

void impostaMassimi(LimFreqModelloRec& r, double massimo) {
    r.FreqMax = massimo;
    r.StepFreqMax = massimo;
    r.FStartMax = massimo;
    r.FStopMax = massimo;
}

void impostaMinimiFissi(LimFreqModelloRec& r) {
    r.HoldTimeAnMin = 0.1f;
    r.HoldTimeMaMin = 1;
    r.VolumeMin = 0;
    r.MaxHoldMaMin = 1;
}

/// The hold-time maxima, the volume maximum and the scan-table hold-time limit: the TQ
/// receivers hold up to 120 s from the threshold firmware on.
void impostaMassimiFissi(LimFreqModelloRec& r) {
    const bool lunghi = modelloTQ() && NumRelFWRx() >= core::g::SoglieFWTab[SogliaHoldTimeLunghi];
    if (lunghi) {
        r.HoldTimeMaMax = 120000;
        r.MaxHoldMaMax = 120000;
        r.HoldTimeAnMax = 120000;
        HoldTimeMaxScanTab = 120000;
    } else {
        r.HoldTimeMaMax = 20000;
        r.MaxHoldMaMax = 20000;
        r.HoldTimeAnMax = 1000;
        HoldTimeMaxScanTab = 30000;
    }
    r.VolumeMax = 100;
}

void limitiNonLT52(LimFreqModelloRec& r, int16_t ingresso) {
    const auto& id = core::g::IdentitaRxRec;
    const bool linkFW = vero(id.ComandiLinkFW);
    if (ingresso == 1 && modelloTQ())
        impostaMinimi(r, static_cast<double>(core::g::FreqMinModelloTQ), RisoluzioneFine);
    else if (ingresso == 1)
        impostaMinimi(r, 1e-5, RisoluzioneFine);
    else if (id.TipoOEM >= 2 || linkFW)
        impostaMinimi(r, IngressoFMin, RisoluzioneFine);
    else if (vero(id.ModelloTQ60))
        impostaMinimi(r, FreqMinRadiata, RisoluzioneRadTQ60);
    else
        impostaMinimi(r, FreqMinRadiata, RisoluzioneFine);

    if (ingresso == 1)
        impostaMassimi(r, FreqMaxCondotta);
    else if (vero(id.Opzione03P))
        impostaMassimi(r, 300);
    else if (!vero(id.Opzione60P) && !vero(id.OEM60) && id.TipoOEM == 0 && !linkFW)
        impostaMassimi(r, 3000);
    else if ((id.TipoOEM == 0 || id.TipoOEM == 1) && !linkFW)
        impostaMassimi(r, 6000);
    else
        impostaMassimi(r, IngressoFMax);
}

void limitiLT52(LimFreqModelloRec& r, int16_t ingresso) {
    const auto& id = core::g::IdentitaRxRec;
    const bool varianti = vero(id.LT52Var01) || vero(id.LT52Var02) || vero(id.LT52Var03);
    if (ingresso != 1)
        impostaMinimi(r, FreqMinRadiata, RisoluzioneFine);
    else if (varianti)
        impostaMinimi(r, 0.009, RisoluzioneFine);
    else
        impostaMinimi(r, 0.15, RisoluzioneFine);

    if (ingresso == 1)
        impostaMassimi(r, FreqMaxCondotta);
    else if (vero(id.LT52Var03))
        impostaMassimi(r, 3000);
    else
        impostaMassimi(r, 1000);
}

} // namespace

void DeterminaLimitiFreqRx(int16_t indice) {
    if (!indiceValido(indice))
        return;
    auto& id = core::g::IdentitaRxRec;
    // Without "Opt.1" the TQ receivers have no radiated input.
    if (modelloTQ() && core::g::Opt1TQ != 1)
        id.Ingresso = 1;
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    if (vero(id.ModelloLT52))
        limitiLT52(r, id.Ingresso);
    else
        limitiNonLT52(r, id.Ingresso);
}

void ImpostaFreqMinBanda(int16_t indice) {
    if (!indiceValido(indice))
        return;
    const bool base = famigliaBase();
    if (base)
        impostaMinimi(LimitiFreqRxTab[indice], core::g::IdentitaRxRec.FrontEnd > 0 ? 0.009 : 1e-5,
                      RisoluzioneFine);
    else
        DeterminaLimitiFreqRx(indice);
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    impostaMinimiFissi(r);
    if (base)
        impostaMassimi(r, FreqMaxCondotta);
    else
        DeterminaLimitiFreqRx(indice);
    impostaMassimiFissi(r);
}

void ImpostaFreqMaxBanda(int16_t indice) {
    if (!indiceValido(indice))
        return;
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    const bool base = famigliaBase();
    const int16_t tipo = core::g::EstensioneRxRec.TipoEstensione;
    if (!base) {
        DeterminaLimitiFreqRx(indice);
    } else if (tipo == 0 || tipo == 1) {
        impostaMinimi(r, FreqMinRadiata, RisoluzioneFine);
    } else if (tipo == 2) {
        // The 18 GHz unit: a span starts just above its 6 GHz lower edge.
        impostaMinimi(r, 6000.001, RisoluzioneFine);
        r.FreqMin = 6000;
    }
    impostaMinimiFissi(r);
    if (!base)
        DeterminaLimitiFreqRx(indice);
    else if (tipo == 0)
        impostaMassimi(r, 3000);
    else if (tipo == 1)
        impostaMassimi(r, 6020);
    else if (tipo == 2)
        impostaMassimi(r, 18020);
    impostaMassimiFissi(r);
}

} // namespace rxlink
