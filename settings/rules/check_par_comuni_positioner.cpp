// The positioner, sub-range and network-endpoint stages of the settings check, run in every
// tab.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "link/freq_limits.h"
#include "settings/rules/check_par_comuni.h"
#include "settings/rules/check_par_comuni_rules.h"

namespace settings {

namespace check {

namespace {

constexpr int16_t IndirizzoGPIBMax = 1024;
/// The addresses two controllers get when they were stored equal: table, mast.
constexpr int16_t IndirizzoTavolaDefault = 0;
constexpr int16_t IndirizzoMastDefault = 10;

/// The largest prescan or sub-range hold time, ms.
float holdTimeMax() {
    // Read at each call and converted to float, the type of the hold-time fields that it bounds.
    return float(rxlink::HoldTimeMaxScanTab);
}

/// Peak is always measured; the other detectors are on or off.
void ControllaDetector(std::array<int16_t, 6>& detector) {
    // Forced on rather than checked, so a stored 0 cannot leave a measurement without its first
    // detector.
    detector[0] = 1;
    for (size_t k = 1; k < detector.size(); ++k)
        Flag01(detector[k]);
}

void ControllaSwing() {
    // Indices 0 and 1 belong to the table, 2 and 3 to the mast; in each pair the first is the
    // largest swing and the second the step. Each value is clamped, corrected and stored before
    // its pair is read back, so the pair check sees the repaired value. The pass on the step
    // repeats that check once both values have been clamped.
    for (int16_t indice = 0; indice <= 3; ++indice) {
        int16_t valore = core::LeggiSwingMT(indice);
        Limita(valore, 0, indice <= 1 ? core::LimiteMaxTavola : core::LimiteMaxMast);
        core::CorreggiPassoMT(valore);
        core::ImpSwingMT(indice, valore);
        const int16_t primo = indice <= 1 ? 0 : 2;
        int16_t maxSwing = core::LeggiSwingMT(primo);
        int16_t passo = core::LeggiSwingMT(primo + 1);
        core::ControllaSwingMT(indice, maxSwing, passo);
    }
}

} // namespace

void ControllaParPosizionatore() {
    auto& par = core::g::ParComuniRec;
    core::ConvertiIndiceDeviceMT(par.ModelloMT);
    // Both ends are brought into range before the travel correction receives them as a pair. The
    // mast limits below are treated the same way.
    Limita(par.LimiteTavola1, 0, core::LimiteMaxTavola);
    Limita(par.LimiteTavola2, 0, core::LimiteMaxTavola);
    core::CorreggiCorsaMT(par.LimiteTavola1, par.LimiteTavola2, core::LimiteMaxTavola);
    Limita(par.LimiteMast1, 0, core::LimiteMaxMast);
    Limita(par.LimiteMast2, 0, core::LimiteMaxMast);
    core::CorreggiCorsaMT(par.LimiteMast1, par.LimiteMast2, core::LimiteMaxMast);
    for (int16_t& indirizzo : par.IndirizzoGPIB)
        Limita(indirizzo, 0, IndirizzoGPIBMax);
    // Compared after the clamp, because the clamp itself can make two addresses equal: 2000 and
    // 1500 both become 1024 and are then replaced by 0 and 10.
    if (par.IndirizzoGPIB[0] == par.IndirizzoGPIB[1]) {
        par.IndirizzoGPIB[0] = IndirizzoTavolaDefault;
        par.IndirizzoGPIB[1] = IndirizzoMastDefault;
    }
    Limita(par.IndirizzoSingolo, 0, IndirizzoGPIBMax);
    Flag01(par.MastAbilitato);
    Flag01(par.Polarizzazione);
    Flag01(par.PrioritaMT);
    Limita(par.HoldTimeMT, 0.0f, holdTimeMax());
    ControllaDetector(par.DetectorPrescan);
    Flag01(par.AutoScanMT);
    Flag01(par.NumFreqLimMT);
    Limita(par.NumFrequenzeMT, 1, 100);
    Limita(par.OpzioneMT, 0, 49);
    par.NomeLimitMT = core::ControllaNomeLimitMT(par.NomeLimitMT);
    Limita(par.MargineMT, -999.0f, 999.0f);
    Flag01(par.TavolaInversa);
    // Clamped first, so that the step correction starts from a value within the travel.
    Limita(par.PassoTavola, 0, core::LimiteMaxTavola);
    core::CorreggiPassoMT(par.PassoTavola);
    Limita(par.PassoMast, 0, 1000);
    core::CorreggiPassoMT(par.PassoMast);
    ControllaSwing();
    ControllaDetector(par.DetectorSR);
    Limita(par.HoldTimeSR, 0.0f, holdTimeMax());
    // A negative count is read as its magnitude: -5 becomes 5, -60 becomes 60 and is then cut to
    // 49, and -32768 becomes 0.
    Assoluto(par.NumPassiFTSR, int16_t(0));
    Limita(par.NumPassiFTSR, 0, 49);
    Limita(par.AutoSalvaReport, 0, 3);
}

} // namespace check

void ControllaParComETH() {
    auto& par = core::g::ParComuniRec;
    // Port and address go in together with the device's own fallback address, so table and mast
    // are repaired independently of each other.
    core::ControllaEndpointETH(par.PortaETHTavola, par.IPTavola, core::IPTavolaDefault);
    core::ControllaEndpointETH(par.PortaETHMast, par.IPMast, core::IPMastDefault);
}

} // namespace settings
