#pragma once

// The frequency, step, hold-time and volume limits of the connected receiver that every check
// of the Analyzer, Manual and scan-table windows consults: one record for the receiver's own
// band (index 0) and one for the extension unit's band (index 1). Readers index the table with
// `EstensionePresente`. Frequencies in MHz.

#include <array>
#include <cstdint>

namespace rxlink {

struct LimFreqModelloRec {
    double FreqMin = 0;
    double FreqMax = 0;
    /// The frequency resolution.
    double StepFreqMin = 0;
    double StepFreqMax = 0;
    double FStartMin = 0;
    double FStartMax = 0;
    double FStopMin = 0;
    double FStopMax = 0;
    float HoldTimeAnMin = 0;   ///< ms
    float HoldTimeAnMax = 0;   ///< ms
    int32_t HoldTimeMaMin = 0; ///< ms
    int32_t HoldTimeMaMax = 0; ///< ms
    double VolumeMin = 0;
    double VolumeMax = 0;
    int32_t MaxHoldMaMin = 0; ///< ms
    int32_t MaxHoldMaMax = 0; ///< ms

    bool operator==(const LimFreqModelloRec&) const = default;
};

/// All zero until the first identification.
inline std::array<LimFreqModelloRec, 2> LimitiFreqRxTab{};

/// The longest hold time any receiver takes, ms.
inline constexpr int32_t HoldTimeMaxRicevitori = 120000;
/// The connected receiver's longest hold time, ms: the one bound of the scan-table rows, their
/// editors and the prescan and sub-range times. `HoldTimeMaxRicevitori` from the main window's
/// load and from each Sweep entry on, until the band set-up gives the model's own.
inline int32_t HoldTimeMaxScanTab = HoldTimeMaxRicevitori;

/// The radiated input's range as the receiver last reported it (MHz): set by the RF input read;
/// zero when it was never read.
inline double IngressoFMin = 0;
inline double IngressoFMax = 0;

/// The frequency fields of record `indice` (0 or 1; another index changes nothing) from the
/// model rules. On a TQ60 or TQ70 without "Opt.1" it also sets `Ingresso` to conducted.
void DeterminaLimitiFreqRx(int16_t indice);
/// The whole record for the receiver's own band, and `HoldTimeMaxScanTab`.
void ImpostaFreqMinBanda(int16_t indice);
/// The whole record for the extension unit's band, and `HoldTimeMaxScanTab`.
void ImpostaFreqMaxBanda(int16_t indice);

} // namespace rxlink
