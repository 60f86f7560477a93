#include "sweep/run/iec62493.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "settings/rules/model_texts.h"

#include <cmath>

namespace sweep {

namespace {

constexpr int16_t RBW200HzCispr = 3;
constexpr int16_t RBW9kHzCispr = 2;
constexpr double BandaAEntrataMHz = 0.01978;
constexpr double BandaBEntrataMHz = 0.14;
constexpr double BandaAFineMHz = 0.15;
constexpr double FineValutazioneMHz = 10;

bool Selezionato(const auto& flag) {
    for (int16_t f : flag)
        if (f == 1)
            return true;
    return false;
}

/// The ancillary rules of a used row: no line with a LISN or switch, no polarisation with the
/// antenna, no mast-table.
bool AncillareAmmesso(const core::ScanTabRangeRec& riga, int16_t codice) {
    using namespace settings;
    switch (codice) {
    case AncillareL2Zorvik:
    case AncillareL3Zorvik:
    case AncillareSWB9:
    case AncillareL2LT52:
    case AncillareLN33:
    case AncillareL2TQ:
        return !Selezionato(riga.LineeRiga);
    case AncillareAntenna:
        return !Selezionato(riga.PolarizzazioneRiga);
    case AncillareTableMast:
        return false;
    default:
        return true;
    }
}

/// d1 <= d2 as the step compares them: each rounded to 6 decimals, then made a Single. Both keep
/// the order, so a previous point that is nearer answers at once, and so does one farther by
/// more than the rounding and the Singles' spacing can take back (1e-6, and 2^-23 of the
/// distance); only the near ties are rounded, which on a row finer than the grid saves the
/// cost of two roundings on almost every point.
bool PrecedenteNonPiuLontano(double d1, double d2) {
    if (d1 <= d2)
        return true;
    if (d1 - d2 > 2e-6 + d1 * 2.4e-7)
        return false;
    return float(core::RoundDecimals(d1, 6)) <= float(core::RoundDecimals(d2, 6));
}

} // namespace

double RapportoIEC62493(int16_t livello, double freqMHz) {
    const double u = (double(livello) + 10700) / 100;
    const double v = std::pow(10.0, u / 20) * 1e-6;
    const double z = 50 / std::pow(1 + std::pow(12.56636 * freqMHz, 2), 0.5);
    const double a = std::pow(0.11, 2) * 3.14159 / 4;
    const double jCap = v / (a * z);
    const double jLim = 1e-3 * (freqMHz * 1e6 / 500);
    return jCap / jLim;
}

FormaRigaIEC FormaRigaIEC62493(const core::ScanTabRangeRec& r) {
    if (r.FreqStartRiga <= 0.02 && r.FreqStopRiga == 0.15 && r.IndiceRBWRiga == RBW200HzCispr &&
        r.FreqStepRiga <= 0.00022)
        return FormaRigaIEC::BassaFrequenza;
    if (r.FreqStartRiga == 0.15 && r.FreqStopRiga >= 10 && r.IndiceRBWRiga == RBW9kHzCispr &&
        r.FreqStepRiga <= 0.01)
        return FormaRigaIEC::Banda9kHz;
    return FormaRigaIEC::Nessuna;
}

bool ControllaScanTabIEC62493() {
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    // One row of each shape, the low-frequency row first: two rows of one shape, or the
    // 9 kHz row first, would leave band A out of F and could pass a device that fails.
    const FormaRigaIEC attese[] = {FormaRigaIEC::BassaFrequenza, FormaRigaIEC::Banda9kHz};
    int usate = 0;
    for (const core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        if (!AncillareAmmesso(riga, codice) || usate >= 2 ||
            FormaRigaIEC62493(riga) != attese[usate])
            return false;
        ++usate;
    }
    return usate == 2;
}

void CalcolaFattoreIEC62493(int16_t& livelloPeak, double& freqMHz, double& /*freqStopRigaMHz*/,
                            double& totale, bool& valutazione, double& freqPrecedenteMHz,
                            bool& finito) {
    if (!valutazione || finito)
        return;
    StatoCalcoloIECRec& s = StatoCalcoloIEC;
    const double f = freqMHz;
    if (freqPrecedenteMHz == 0) {
        s.LivelloValore = livelloPeak;
        s.FreqValoreMHz = f;
        s.InBanda = false;
        if (f >= BandaAEntrataMHz && f < BandaAFineMHz) {
            s.Obiettivo = 0.02f;
            s.Passo = 0.00022f;
            s.InBanda = true;
            freqPrecedenteMHz = f;
        } else if (f >= BandaBEntrataMHz) {
            s.Obiettivo = 0.15f;
            s.Passo = 0.01f;
            s.InBanda = true;
            freqPrecedenteMHz = f;
        }
        return;
    }
    if (PrecedenteNonPiuLontano(std::fabs(double(s.Obiettivo) - freqPrecedenteMHz),
                                std::fabs(double(s.Obiettivo) - f))) {
        if (s.InBanda)
            totale += RapportoIEC62493(s.LivelloValore, s.FreqValoreMHz);
        s.Obiettivo = s.Obiettivo + s.Passo;
    }
    s.LivelloValore = livelloPeak;
    s.FreqValoreMHz = f;
    if (f >= FineValutazioneMHz) {
        core::g::ParComuniRec.FattoreIEC62493 = float(core::RoundDecimals(totale, 3));
        finito = true;
    }
    freqPrecedenteMHz = f;
}

} // namespace sweep
