/*
 * Turns the identified model, held in `IdentitaRxRec`, into the limits kept in `LimitiFreqRxTab`.
 * The two band set-ups write a whole record, while `DeterminaLimitiFreqRx` rewrites just the
 * frequency fields and so can be repeated when the input or its reported range changes.
 * Base-family figures stand in the set-ups themselves; other models go through the model rules,
 * which branch on LT52 and on `Ingresso` (1 is conducted). The model flags, the input and, for OEM
 * or link models, `IngressoFMin` and `IngressoFMax` must therefore be filled beforehand.
 */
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

bool isValidIndex(int16_t indice) {
    return indice >= 0 && indice < static_cast<int16_t>(LimitiFreqRxTab.size());
}

bool isTrue(int16_t flag) {
    return flag != core::False;
}

bool isTQModel() {
    const auto& id = core::g::IdentitaRxRec;
    return isTrue(id.ModelloTQ60) || isTrue(id.ModelloTQ70);
}

/// Not the 30P family, no OEM type, not a TQ receiver: its limits come from the extension type.
bool isBaseFamily() {
    const auto& id = core::g::IdentitaRxRec;
    return !isTrue(id.Famiglia30P) && id.TipoOEM == 0 && !isTQModel();
}

// Start and stop may sit on the lower edge itself; a caller that needs a gap corrects `FreqMin`
// afterwards.
void setMinima(LimFreqModelloRec& r, double minimo, double risoluzione) {
    r.FreqMin = minimo;
    r.FStartMin = minimo;
    r.FStopMin = minimo;
    r.StepFreqMin = risoluzione;
}

void setMaxima(LimFreqModelloRec& r, double massimo) {
    r.FreqMax = massimo;
    r.StepFreqMax = massimo;
    r.FStartMax = massimo;
    r.FStopMax = massimo;
}

void setFixedMinima(LimFreqModelloRec& r) {
    r.HoldTimeAnMin = 0.1f;
    r.HoldTimeMaMin = 1;
    r.VolumeMin = 0;
    r.MaxHoldMaMin = 1;
}

/// The hold-time maxima, the volume maximum and the scan-table hold-time limit: the TQ
/// receivers hold up to 120 s from the threshold firmware on.
void setFixedMaxima(LimFreqModelloRec& r) {
    // The threshold release itself already gets the long times.
    const bool lunghi = isTQModel() && NumRelFWRx() >= core::g::SoglieFWTab[SogliaHoldTimeLunghi];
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

void limitsNonLT52(LimFreqModelloRec& r, int16_t ingresso) {
    const auto& id = core::g::IdentitaRxRec;
    const bool linkFW = isTrue(id.ComandiLinkFW);
    // An input other than 1 counts as radiated, including the 0 that the configuration read starts
    // from.
    if (ingresso == 1 && isTQModel())
        setMinima(r, static_cast<double>(core::g::FreqMinModelloTQ), RisoluzioneFine);
    else if (ingresso == 1)
        setMinima(r, 1e-5, RisoluzioneFine);
    else if (id.TipoOEM >= 2 || linkFW)
        setMinima(r, IngressoFMin, RisoluzioneFine);
    else if (isTrue(id.ModelloTQ60))
        setMinima(r, FreqMinRadiata, RisoluzioneRadTQ60);
    else
        setMinima(r, FreqMinRadiata, RisoluzioneFine);

    // The first match wins: the 03P option stops at 300 MHz even with link commands, a model
    // without any 6 GHz mark gets 3000, a 60P or `TipoOEM` 1 gets 6000, and the rest take the
    // upper end the receiver reported.
    if (ingresso == 1)
        setMaxima(r, FreqMaxCondotta);
    else if (isTrue(id.Opzione03P))
        setMaxima(r, 300);
    else if (!isTrue(id.Opzione60P) && !isTrue(id.OEM60) && id.TipoOEM == 0 && !linkFW)
        setMaxima(r, 3000);
    else if ((id.TipoOEM == 0 || id.TipoOEM == 1) && !linkFW)
        setMaxima(r, 6000);
    else
        setMaxima(r, IngressoFMax);
}

void limitsLT52(LimFreqModelloRec& r, int16_t ingresso) {
    const auto& id = core::g::IdentitaRxRec;
    const bool varianti = isTrue(id.LT52Var01) || isTrue(id.LT52Var02) || isTrue(id.LT52Var03);
    if (ingresso != 1)
        setMinima(r, FreqMinRadiata, RisoluzioneFine);
    else if (varianti)
        setMinima(r, 0.009, RisoluzioneFine);
    else
        setMinima(r, 0.15, RisoluzioneFine);

    if (ingresso == 1)
        setMaxima(r, FreqMaxCondotta);
    else if (isTrue(id.LT52Var03))
        setMaxima(r, 3000);
    else
        setMaxima(r, 1000);
}

} // namespace

void DeterminaLimitiFreqRx(int16_t indice) {
    if (!isValidIndex(indice))
        return;
    auto& id = core::g::IdentitaRxRec;
    // Without "Opt.1" the TQ receivers have no radiated input.
    if (isTQModel() && core::g::Opt1TQ != 1)
        id.Ingresso = 1;
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    // Has to follow the input correction above, since both rule sets branch on `Ingresso`.
    if (isTrue(id.ModelloLT52))
        limitsLT52(r, id.Ingresso);
    else
        limitsNonLT52(r, id.Ingresso);
}

void ImpostaFreqMinBanda(int16_t indice) {
    if (!isValidIndex(indice))
        return;
    const bool base = isBaseFamily();
    // 1e-5 MHz is 10 Hz; a receiver with a front end starts at 9 kHz instead.
    if (base)
        setMinima(LimitiFreqRxTab[indice], core::g::IdentitaRxRec.FrontEnd > 0 ? 0.009 : 1e-5,
                  RisoluzioneFine);
    else
        DeterminaLimitiFreqRx(indice);
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    setFixedMinima(r);
    if (base)
        setMaxima(r, FreqMaxCondotta);
    else
        DeterminaLimitiFreqRx(indice);
    setFixedMaxima(r);
}

void ImpostaFreqMaxBanda(int16_t indice) {
    if (!isValidIndex(indice))
        return;
    LimFreqModelloRec& r = LimitiFreqRxTab[indice];
    const bool base = isBaseFamily();
    // For the base family a type other than 0, 1 or 2 matches no branch below and leaves the
    // frequency fields as they were.
    const int16_t tipo = core::g::EstensioneRxRec.TipoEstensione;
    if (!base) {
        DeterminaLimitiFreqRx(indice);
    } else if (tipo == 0 || tipo == 1) {
        setMinima(r, FreqMinRadiata, RisoluzioneFine);
    } else if (tipo == 2) {
        // The 18 GHz unit: a span starts just above its 6 GHz lower edge.
        setMinima(r, 6000.001, RisoluzioneFine);
        // Must follow `setMinima`, which put 6000.001 into all three minima: the band keeps its
        // edge at 6000 while start and stop stay 1 kHz above it.
        r.FreqMin = 6000;
    }
    setFixedMinima(r);
    if (!base)
        DeterminaLimitiFreqRx(indice);
    else if (tipo == 0)
        setMaxima(r, 3000);
    else if (tipo == 1)
        setMaxima(r, 6020);
    else if (tipo == 2)
        setMaxima(r, 18020);
    // The shared `HoldTimeMaxScanTab` is written here too; it depends on model and release, not on
    // the band, so the order of the two set-ups does not matter.
    setFixedMaxima(r);
}

} // namespace rxlink
