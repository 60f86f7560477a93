#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace rxsim {

/// A signal the emulated receivers see: a carrier at a frequency with its level.
struct Peak {
    double frequencyMHz = 0;
    double levelDbm = 0;
};

/// The frequencies of one sweep: point i lies at startHz + i * stepHz.
struct SweepGrid {
    double startHz = 0;
    double stepHz = 0;
    long long points = 0;

    double frequencyHz(long long index) const { return startHz + double(index) * stepHz; }
};

/// The spectrum at the receiver's input: a flat noise floor and a small table of peaks,
/// without any randomness, so that a test knows every level it will read.
class Spectrum {
public:
    Spectrum();

    /// The level of point `index` of the grid, in hundredths of a dBm. The point nearest a
    /// peak's frequency shows the peak's level exactly; the other points show the peak through
    /// the IF filter, 12 * (offset / bandwidth)^2 dB down (3 dB at half the bandwidth), and
    /// never below the floor. Peaks outside the grid's span do not show. Every peak stands
    /// `peakShiftDb` above its table level.
    int levelCentiDbm(const SweepGrid& grid, double bandwidthHz, long long index,
                      double peakShiftDb = 0) const;

    /// The level a receiver tuned to one frequency sees, dBm: each peak through the same IF
    /// filter skirt (its own level when tuned exactly to it), never below the floor.
    double levelAtDbm(double frequencyHz, double bandwidthHz) const;

    void setFloorDbm(double floorDbm) { floorDbm_ = floorDbm; }
    void setPeaks(const QList<Peak>& peaks) { peaks_ = peaks; }

private:
    double floorDbm_;
    QList<Peak> peaks_;
};

/// The peaks of the control instruction: words "MHz:dBm" ("10:-20 100:-35"), or the single
/// word "none"; the error text when a word is not a peak.
std::optional<QList<Peak>> parsePeaks(const QList<QByteArray>& words, QString* error);

/// The starting table: peaks in the default Analyzer ranges of every input (0.15 to 30 MHz,
/// 30 to 1000 MHz, the 6 GHz extension and the 18 GHz one).
QList<Peak> defaultPeaks();
inline constexpr double kDefaultFloorDbm = -90.0;

} // namespace rxsim
