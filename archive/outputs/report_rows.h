#pragma once

// The rows the report windows show, built while the engine draws a stored measure: one row of
// the single-detector report per frequency that comes within the report margin of an enabled
// limit line (`ArrFreqLevLimRep`), and one row of the two-limit report per frequency with the
// levels of all six detectors (`ArrFreqLevLimRepDSD`). Each row carries the limit levels, the
// point's mast and table positions and, for every factor selected for the report, its value
// read from the copy stored with the measure. Levels in dB of the display unit.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace archive {

/// A factor's value at a row's frequency.
struct FattoreRigaRec {
    float Valore = 0; ///< dB; meaningful with status 1
    /// 1 valid, 255 the frequency outside the table, 2 the file missing from the measure's
    /// Factors folder, 0 the factor not selected.
    uint8_t Stato = 0;
    bool operator==(const FattoreRigaRec&) const = default;
};
inline constexpr uint8_t FattoreValido = 1;
inline constexpr uint8_t FattoreFuoriTabella = 255;
inline constexpr uint8_t FattoreMancante = 2;

struct RigaReportRec {
    double Frequenza = 0; ///< MHz
    float Livello = 0;
    /// Limit line j at index j; only 0 and 1 are written.
    std::array<float, 10> Limite{};
    int16_t Mast = 0;  ///< cm
    int16_t Table = 0; ///< degrees
    std::array<FattoreRigaRec, 7> Fattore{};
    bool operator==(const RigaReportRec&) const = default;
};

struct RigaReportDSDRec {
    double Frequenza = 0;
    std::array<float, 6> Livello{};
    std::array<float, 10> Limite{};
    /// d + 1 once detector d is stored into the row, 0 before.
    std::array<int16_t, 6> Detector{};
    int16_t Mast = 0;
    int16_t Table = 0;
    std::array<FattoreRigaRec, 7> Fattore{};
    bool operator==(const RigaReportDSDRec&) const = default;
};

/// One run of the engine's report rows: the counters, the first-row flags and the factor
/// copies read once for the run.
class RigheReport {
public:
    /// The set-up of a run: both arrays emptied, `DataOraReport` empty, the first-row flags set.
    RigheReport();
    /// Before each reading of the set: the measure's limit lines loaded, the counters at 0.
    void IniziaLettura();

    void AggiornaRigheReportSweep(double f, float livello, int16_t mast, int16_t table,
                                  const QString& dataOra);
    void AggiornaRigheReportDSD(double f, float livello, int16_t d, int16_t mast, int16_t table,
                                const QString& dataOra);

private:
    /// The enabled limit levels at f (an entry per limit up to the last enabled, 0 for a
    /// disabled one before it).
    std::vector<float> livelliLimite(double f) const;
    void fattori(double f, std::array<FattoreRigaRec, 7>& voci);
    /// What both rows hold of f: its limits, factors and positions; the report's time too.
    template <typename Riga>
    void riempi(Riga& riga, double f, const std::vector<float>& limiti, int16_t mast, int16_t table,
                const QString& dataOra);

    int32_t contatore_ = 0;
    int32_t contatoreDSD_ = 0;
    bool primaRiga_ = true;
    bool primaRigaDSD_ = true;
    /// Per factor slot: read yet, found, its span.
    struct Copia {
        bool letta = false;
        bool trovata = false;
        float primo = 0;
        float ultimo = 0;
    };
    std::array<Copia, 7> copie_{};
};

} // namespace archive

namespace core::g {

inline std::vector<archive::RigaReportRec> ArrFreqLevLimRep;
inline std::vector<archive::RigaReportDSDRec> ArrFreqLevLimRepDSD;
/// The date and time of the measure whose report rows were built last.
inline QString DataOraReport;

} // namespace core::g
