#pragma once

#include "tools/rxsim/protocol_tables.h"
#include "tools/rxsim/spectrum.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rxsim {

/// The IF bandwidth a receiver sweeps with and the step it chooses for it.
struct SweepFilter {
    double bandwidthHz = 0;
    double stepHz = 0;
};

/// The Analyzer settings of the newer receivers, as one "#SAFD" block sets them.
struct NewerAnalyzerBlock {
    double startHz = 150e3;
    double stopHz = 30e6;
    char detector = 'P'; ///< "P" peak, "A" average, "R" rms
    double holdTimeS = 0.01;
    int bandwidthCode = 10; ///< index of the receiver's own list ("10 kHz")
    int attenuationDb = -1; ///< -1: AUTO
    QByteArray preamplifier = "OFF";
    QByteArray preselector = "OFF";
    QByteArray pulseLimiter = "OFF";
};

/// Reads "start;stop;detector;hold;bandwidth;attenuation;preamplifier;preselector;limiter"
/// (start and stop in Hz, or with "e3" / "e6" for kHz / MHz; the hold time in seconds) and
/// checks it against the model. Nothing, with the receiver's error number in `error`, when the
/// block is refused: 1 malformed, 2 a frequency outside the band or start not below stop,
/// 3 a hold time outside 0.1 ms .. 120 s, 4 more points than the receiver sweeps (the
/// bandwidth does not fit the span), 5 a detector, bandwidth, attenuation or switch it has not.
std::optional<NewerAnalyzerBlock> parseNewerAnalyzerBlock(const ModelEntry& model,
                                                          QByteArrayView block, int* error);

/// "#SAFF" + start + "e3," + stop + "e3": the base family's Analyzer range, in Hz.
std::optional<std::pair<double, double>> parseAnalyzerRange(QByteArrayView value);

/// A frequency field: a number in Hz, or in kHz with "e3", or in MHz with "e6" after it
/// ("150000", "150e3", "0.15e6", "1E-05e6").
std::optional<double> frequencyFieldHz(QByteArrayView text);

/// The base family's filter for an IF-bandwidth code of "#SRBW"; nothing for a code it has
/// not.
std::optional<SweepFilter> baseFamilyFilter(int code);

/// The newer receivers' filter for an index of their own list: the step is a quarter of the
/// bandwidth. Nothing for an index outside the list.
std::optional<SweepFilter> newerReceiverFilter(int code);

/// The points a receiver sweeps from start to stop: one every step from the start, the last
/// at or below the stop; at least three (a span shorter than two steps is swept with half
/// the span as its step).
SweepGrid sweepGrid(double startHz, double stopHz, double stepHz);

/// The detector code the newer receivers report for a detector letter (1 peak, 2 average,
/// 4 rms).
int newerDetectorCode(char detector);

/// More points than this in one sweep are refused ("AFD=ERR 4").
inline constexpr long long kMaxNewerPoints = 1'000'000;
inline constexpr double kMinHoldTimeS = 0.0001;
inline constexpr double kMaxNewerHoldTimeS = 120.0;

} // namespace rxsim
