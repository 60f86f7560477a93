/*
 * Gives the level at a frequency as the highest of the noise floor and the peaks seen through the
 * filter skirt; levels are not summed, so close peaks do not raise each other. Sweep points snap a
 * peak to its nearest grid point, while a single tuned frequency uses the true offset.
 * parsePeaks() turns control words into a table.
 */
#include "tools/rxsim/spectrum.h"

#include "tools/rxsim/wire_text.h"

#include <algorithm>
#include <cmath>

namespace rxsim {

namespace {

/// Attenuation of the IF filter at this offset from its centre, dB: a Gaussian-like skirt.
double filterLossDb(double offsetHz, double bandwidthHz) {
    // One full bandwidth away the loss is 12 dB, two away 48 dB; the bandwidth must not be zero.
    const double ratio = offsetHz / bandwidthHz;
    return 12.0 * ratio * ratio;
}

} // namespace

Spectrum::Spectrum() : floorDbm_(kDefaultFloorDbm), peaks_(defaultPeaks()) {}

int Spectrum::levelCentiDbm(const SweepGrid& grid, double bandwidthHz, long long index,
                            double peakShiftDb) const {
    double level = floorDbm_;
    const double pointHz = grid.frequencyHz(index);
    for (const Peak& peak : peaks_) {
        const double peakHz = peak.frequencyMHz * 1e6;
        const double position = (peakHz - grid.startHz) / grid.stepHz;
        // With a 30 MHz start and 0.05 MHz steps, a peak at 100.02 MHz has position 1400.4, so
        // point 1400 shows its full level.
        const long long nearest = std::llround(position);
        // Skips the skirt too, not just the top of the peak.
        if (nearest < 0 || nearest >= grid.points)
            continue;
        const double peakDbm = peak.levelDbm + peakShiftDb;
        const double shown =
            nearest == index ? peakDbm : peakDbm - filterLossDb(pointHz - peakHz, bandwidthHz);
        level = std::max(level, shown);
    }
    return static_cast<int>(std::lround(level * 100.0));
}

double Spectrum::levelAtDbm(double frequencyHz, double bandwidthHz) const {
    double level = floorDbm_;
    for (const Peak& peak : peaks_)
        level = std::max(level, peak.levelDbm - filterLossDb(frequencyHz - peak.frequencyMHz * 1e6,
                                                             bandwidthHz));
    return level;
}

QList<Peak> defaultPeaks() {
    return {
        {1.0, -45.0},   {10.0, -20.0},   {27.12, -40.0},  {100.0, -35.0},   {433.92, -30.0},
        {900.0, -50.0}, {2450.0, -40.0}, {6500.0, -45.0}, {12000.0, -55.0},
    };
}

// "none" gives an empty table, which differs from the empty optional of an error; one bad word
// rejects the whole list.
std::optional<QList<Peak>> parsePeaks(const QList<QByteArray>& words, QString* error) {
    if (words.size() == 1 && words[0] == "none")
        return QList<Peak>{};
    if (words.isEmpty()) {
        *error = QStringLiteral("peaks needs MHz:dBm words or none");
        return std::nullopt;
    }
    QList<Peak> peaks;
    for (const QByteArray& word : words) {
        const qsizetype colon = word.indexOf(':');
        const auto frequency = colon > 0 ? numberValue(word.first(colon)) : std::nullopt;
        const auto level = colon > 0 ? numberValue(word.sliced(colon + 1)) : std::nullopt;
        if (!frequency || !level || *frequency <= 0 || std::abs(*level) > 150) {
            *error = QStringLiteral("bad peak ") + QString::fromLatin1(word);
            return std::nullopt;
        }
        peaks.append({*frequency, *level});
    }
    return peaks;
}

} // namespace rxsim
