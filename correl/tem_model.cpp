/*
 * Turns three cell levels into the strongest field on an open site. CostantiDaParametri derives
 * the constants and sums the series, ScansioneAltezza finds the largest gain per polarisation over
 * the antenna heights, and CampoDaGuadagni joins both with the summed power of the levels.
 * CalcolaFattoreTEM stores the constants in the shared CostantiTEM, so it must run before
 * CalcolaCampoCorrelato and again after a parameter changes.
 */
#include "correl/tem_model.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "correl/correl_param_rec.h"

#include <cmath>

namespace correl {

namespace {

/// The open-site EUT stands this high over the ground plane, whatever its height in the cell.
constexpr double AltezzaEUTSito = 0.8;
constexpr double PassoAltezza = 0.05;
constexpr int UltimoTermineSerie = 200;

} // namespace

// Two approximations meet at |x| = 8: a ratio of polynomials in x squared below it, a damped
// cosine and sine form from there on. The second divides by |x|, so zero must take the first.
double BesselJ0(double x) {
    const double ax = std::fabs(x);
    if (ax < 8.0) {
        const double y = x * x;
        const double n =
            57568490574.0 +
            y * (-13362590354.0 +
                 y * (651619640.7 + y * (-11214424.18 + y * (77392.33017 + y * (-184.9052456)))));
        const double d = 57568490411.0 +
                         y * (1029532985.0 +
                              y * (9494680.718 + y * (59272.64853 + y * (267.8532712 + y * 1.0))));
        return n / d;
    }
    const double z = 8.0 / ax;
    const double y = z * z;
    const double xx = ax - 0.785398164;
    const double p1 = 1.0 + y * (-0.001098628627 +
                                 y * (2.734510407e-5 + y * (-2.073370639e-6 + y * 2.093887211e-7)));
    const double q1 =
        -0.01562499995 +
        y * (1.430488765e-4 + y * (-6.911147651e-6 + y * (7.621095161e-7 - y * 9.34935152e-8)));
    return std::sqrt(0.636619772 / ax) * (std::cos(xx) * p1 - z * std::sin(xx) * q1);
}

double Cosh(double x) {
    return (std::exp(x) + std::exp(-x)) / 2;
}

double Sinh(double x) {
    return (std::exp(x) - std::exp(-x)) / 2;
}

double Log10(double x) {
    return std::log(x) / std::log(10.0);
}

CostantiTEMRec CostantiDaParametri(const ParametriModello& p) {
    CostantiTEMRec c;
    const double hs = p.AltezzaSetto;
    const double hEUT = p.AltezzaEUT;
    c.pi = 4 * std::atan(1.0);
    c.Zc = 50;
    c.kJ = 0.36 * hs;
    c.kE = 2 * std::sqrt(50.0) / hs;
    c.twoPi = 2 * c.pi;
    c.halfPi = 0.5 * c.pi;
    c.twoHs = 2 * hs;
    c.d = p.OpzioneDistanza == 0 ? 3 : p.OpzioneDistanza == 1 ? 10 : 30;
    c.hMin = p.OpzioneAltezza == 0 ? 1 : 2;
    c.hMax = p.OpzioneAltezza == 0 ? 4 : 6;
    // 0.05 has no exact binary form, so the quotient is rounded, not cut: 3 / 0.05 gives 60, 4 /
    // 0.05 gives 80.
    c.n = static_cast<int16_t>(core::RoundHalfEven((c.hMax - c.hMin) / PassoAltezza));
    // The odd modes 1 to 199 of the cell's TEM field.
    c.S = 0;
    for (int i = 2; i <= UltimoTermineSerie; i += 2) {
        const double m = i - 1;
        const double bigM = m * c.pi / c.twoHs;
        const double j = BesselJ0(c.kJ * bigM);
        // The ratio cosh / sinh shrinks with m only while hEUT is below hs; above it the terms
        // grow and the sum means nothing. A septum height of 0 would already divide by zero in
        // bigM.
        const double cosh = Cosh(hEUT * bigM);
        const double sinh = Sinh(m * c.halfPi);
        // Alternates the sign of the terms: +1 for m = 1, -1 for m = 3.
        const double s = std::sin(m * c.halfPi);
        c.S = c.S + (cosh / sinh) * s * j;
    }
    return c;
}

GuadagniAltezza ScansioneAltezza(const CostantiTEMRec& c, double fMHz) {
    GuadagniAltezza g;
    const double d2 = c.d * c.d;
    // The end is included, so 60 steps give 61 heights, from hMin to hMax.
    for (int k = 0; k <= c.n; ++k) {
        const double h = k * PassoAltezza + c.hMin;
        // The direct path and the one the ground plane reflects.
        const double r1 = std::sqrt((h - AltezzaEUTSito) * (h - AltezzaEUTSito) + d2);
        const double r2 = std::sqrt((AltezzaEUTSito + h) * (AltezzaEUTSito + h) + d2);
        // The path difference as an angle: 2 pi over the wavelength 300 / f is pi * f / 150.
        const double phi = (r1 - r2) * fMHz * c.pi / 150;
        const double cosPhi = std::cos(phi);
        const double gh =
            std::fabs(std::sqrt(1 / (r1 * r1) + 1 / (r2 * r2) - 2 * cosPhi / (r1 * r2)));
        const double gv =
            d2 * std::fabs(std::sqrt(1 / std::pow(r1, 6) + 1 / std::pow(r2, 6) +
                                     2 * cosPhi / (std::pow(r1, 3) * std::pow(r2, 3))));
        g.gH = core::MaxVar(g.gH, gh);
        g.gV = core::MaxVar(g.gV, gv);
    }
    return g;
}

double CampoDaGuadagni(const CostantiTEMRec& c, const GuadagniAltezza& g, double fMHz, double levX,
                       double levY, double levZ) {
    const double e0y = c.kE * c.S;
    // Levels add as powers, not as dB: three of 10 dB give 30, about 14.8 dB.
    const double p =
        std::pow(10.0, levX / 10) + std::pow(10.0, levY / 10) + std::pow(10.0, levZ / 10);
    const double k = 10 * Log10(p / c.Zc) + 20 * Log10(c.twoPi * fMHz / (5 * e0y));
    const double eh = 20 * Log10(g.gH) + k;
    const double ev = 20 * Log10(g.gV) + k;
    return core::MaxVar(eh, ev);
}

int16_t CalcolaFattoreTEM() {
    CostantiTEM = CostantiDaParametri(ParametriDaRecord(g::CorrelParamRec));
    return -1;
}

double CalcolaCampoCorrelato(double fMHz, double levX, double levY, double levZ) {
    return CampoDaGuadagni(CostantiTEM, ScansioneAltezza(CostantiTEM, fMHz), fMHz, levX, levY,
                           levZ);
}

} // namespace correl
