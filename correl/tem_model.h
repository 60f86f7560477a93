#pragma once

// The GTEM-to-open-site model: the cell's field factor from its heights, and the strongest
// field three cell readings (positions X, Y, Z) give on an open site at a chosen distance over
// a scanned antenna height. No window, no file; double precision throughout.

#include <cstdint>

namespace correl {

/// The four parameters of the model, as the parameter record holds them.
struct ParametriModello {
    /// 0: antenna scanned 1-4 m; any other value 2-6 m.
    int16_t OpzioneAltezza = 0;
    /// 0: 3 m; 1: 10 m; any other value 30 m.
    int16_t OpzioneDistanza = 0;
    float AltezzaEUT = 0;   ///< m, in the cell
    float AltezzaSetto = 0; ///< m, the septum's height
};

/// The run constants, filled once per run.
struct CostantiTEMRec {
    double pi = 0;
    double kJ = 0;
    double kE = 0;
    double Zc = 0; ///< ohm
    /// The TEM series sum; the cell's field factor is kE * S.
    double S = 0;
    double twoPi = 0;
    double halfPi = 0;
    double twoHs = 0;
    double d = 0;    ///< m, correlated distance
    double hMin = 0; ///< m
    double hMax = 0; ///< m
    /// Number of 0.05 m height steps: 60 or 80.
    int16_t n = 0;
};

/// The largest geometric factors of the height scan at one frequency, one per polarisation.
struct GuadagniAltezza {
    double gH = 0;
    double gV = 0;
};

double BesselJ0(double x);
double Cosh(double x);
double Sinh(double x);
double Log10(double x);

/// The constants of a run from the parameters, the series summed once.
CostantiTEMRec CostantiDaParametri(const ParametriModello& parametri);

/// The height scan at f (MHz): it depends only on the frequency and the constants, so a run
/// does it once per point for all the detectors.
GuadagniAltezza ScansioneAltezza(const CostantiTEMRec& c, double fMHz);

/// The correlated field (dBµV/m) of three cell levels (dB) for a scan already made.
double CampoDaGuadagni(const CostantiTEMRec& c, const GuadagniAltezza& g, double fMHz, double levX,
                       double levY, double levZ);

/// The constants of the current run, written by `CalcolaFattoreTEM`.
inline CostantiTEMRec CostantiTEM;

/// Fills `CostantiTEM` from the model parameters of the parameter record; always True (-1).
int16_t CalcolaFattoreTEM();

/// The correlated field of one point and detector with the current run's constants.
double CalcolaCampoCorrelato(double fMHz, double levX, double levY, double levZ);

} // namespace correl
