#include "scantab/band_rows.h"

#include "core/globals.h"
#include "core/scan_tab_bands.h"
#include "scantab/rows.h"

#include <algorithm>
#include <array>
#include <optional>

namespace scantab {

namespace {

/// What a band code sets in a row beyond its defaults. The hold times are Singles, so 1.9,
/// 0.2, 0.9 and 0.1 are their nearest f32 values, as the row stores them.
struct ValoriRiga {
    double startMHz;
    double stopMHz;
    int16_t rbw;
    /// Empty: the automatic step of the bandwidth, computed once the row holds the band.
    std::optional<double> stepMHz;
    /// Empty: the default (automatic step on).
    std::optional<int16_t> autoStep;
    float holdTimeMs;
    /// Bands A and E hold their time in the peak scan; `HoldTime` stays at "Lowest".
    float holdTimeSDMs;
    std::optional<int16_t> minAtt;
};

constexpr ValoriRiga BandaA{0.009, 0.15, 3, {}, {}, 0, 62, {}};
constexpr ValoriRiga BandaB{0.15, 30, 2, {}, {}, 1.9f, 0, {}};
constexpr ValoriRiga BandaC{30, 300, 1, {}, {}, 0.2f, 0, {}};
constexpr ValoriRiga BandaD{300, 1000, 1, {}, {}, 0.2f, 0, {}};
constexpr ValoriRiga BandaE{1000, 6000, 0, {}, {}, 0, 0.1f, {}};
constexpr ValoriRiga BandaCD{30, 1000, 1, {}, {}, 0.2f, 0, {}};
constexpr ValoriRiga Mil30Hz1kHz{0.00003, 0.001, 15, {}, 0, 323, 0, {}};
constexpr ValoriRiga Mil1kHz10kHz{0.001, 0.01, 14, {}, 0, 29, 0, {}};
constexpr ValoriRiga Mil10kHz150kHz{0.01, 0.15, 13, {}, 0, 4.5f, 0, {}};
constexpr ValoriRiga Mil150kHz30MHz{0.15, 30, 12, {}, 0, 0.9f, 0, {}};
constexpr ValoriRiga Mil30MHz1GHz{30, 1000, 6, {}, 0, 0.1f, 0, {}};
constexpr ValoriRiga Mil1GHz3GHz{1000, 3000, 0, {}, 0, 0.1f, 0, {}};
constexpr ValoriRiga Mil1GHz6GHz{1000, 6000, 0, {}, 0, 0.1f, 0, {}};
constexpr ValoriRiga Mil6GHz18GHz{6000, 18000, 0, {}, 0, 0.1f, 0, {}};
constexpr ValoriRiga Iec62493Basso{0.02, 0.15, 3, 0.00022, 0, 100, 0, 0};
constexpr ValoriRiga Iec62493Alto{0.15, 10, 2, 0.01, 0, 20, 0, 0};

/// By band code; the separators (9, 23) set nothing.
constexpr std::array<std::optional<ValoriRiga>, UltimoCodiceBanda + 1> ValoriPerCodice{{
    BandaA,        BandaB,       BandaA,         BandaC,         BandaD,         BandaE,
    BandaCD,       BandaD,       BandaCD,        std::nullopt,   Mil30Hz1kHz,    Mil30Hz1kHz,
    Mil1kHz10kHz,  Mil1kHz10kHz, Mil10kHz150kHz, Mil10kHz150kHz, Mil150kHz30MHz, Mil30MHz1GHz,
    Mil30MHz1GHz,  Mil30MHz1GHz, Mil1GHz3GHz,    Mil1GHz6GHz,    Mil6GHz18GHz,   std::nullopt,
    Iec62493Basso, Iec62493Alto,
}};

// The rows of each band, top to bottom. The codes of one row are interchangeable, so the
// first row is always the band's own index, for Set and Insert alike.
constexpr std::array<int16_t, 2> RigheAB{2, 1};
constexpr std::array<int16_t, 2> RigheDE{7, 5};
constexpr std::array<int16_t, 2> RigheCDE{8, 5};
constexpr std::array<int16_t, 4> Righe30Hz30MHz{11, 12, 14, 16};
constexpr std::array<int16_t, 3> Righe1kHz30MHz{13, 14, 16};
constexpr std::array<int16_t, 2> Righe10kHz30MHz{15, 16};
constexpr std::array<int16_t, 2> Righe30MHz3GHz{18, 20};
constexpr std::array<int16_t, 2> Righe30MHz6GHz{19, 21};
constexpr std::array<int16_t, 2> RigheIec62493{24, 25};

/// The one row of each single-row band: its own index.
constexpr std::array<int16_t, core::ScanTabBandTab.size()> CodiciPropri{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

} // namespace

bool SeparatoreBanda(int16_t indiceBanda) {
    return std::ranges::find(core::ScanTabBandSeparators, indiceBanda) !=
           core::ScanTabBandSeparators.end();
}

std::span<const int16_t> CodiciRigheBanda(int16_t indiceBanda) {
    switch (indiceBanda) {
    case 2:
        return RigheAB;
    case 7:
        return RigheDE;
    case 8:
        return RigheCDE;
    case 11:
        return Righe30Hz30MHz;
    case 13:
        return Righe1kHz30MHz;
    case 15:
        return Righe10kHz30MHz;
    case 18:
        return Righe30MHz3GHz;
    case 19:
        return Righe30MHz6GHz;
    case 24:
        return RigheIec62493;
    default:
        break;
    }
    if (indiceBanda < 0 || indiceBanda >= int16_t(CodiciPropri.size()) ||
        SeparatoreBanda(indiceBanda))
        return {};
    return std::span<const int16_t>(&CodiciPropri[size_t(indiceBanda)], 1);
}

bool BandaMultiRiga(int16_t indiceBanda) {
    return CodiciRigheBanda(indiceBanda).size() > 1;
}

void ImpostaValDefault(int16_t riga, int16_t codice) {
    if (riga < 0 || riga >= core::ScanTabRec::Righe)
        return;
    DefaultRigaScanTab(riga);
    if (codice < 0 || codice > UltimoCodiceBanda || !ValoriPerCodice[size_t(codice)])
        return;
    const ValoriRiga& v = *ValoriPerCodice[size_t(codice)];
    core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
    r.FreqStartRiga = v.startMHz;
    r.FreqStopRiga = v.stopMHz;
    r.IndiceRBWRiga = v.rbw;
    r.HoldTimeRiga = v.holdTimeMs;
    r.HoldTimePeakRiga = v.holdTimeSDMs;
    if (v.autoStep)
        r.StepAuto = *v.autoStep;
    if (v.minAtt)
        r.MinAttRiga = *v.minAtt;
    // The automatic step depends on the whole row (the FFT test reads its span and detectors),
    // so it is taken once the row holds the band.
    r.FreqStepRiga = v.stepMHz ? *v.stepMHz : DetStepAutoRBW(v.rbw, riga);
}

} // namespace scantab
