#pragma once

#include "tools/rxsim/spectrum.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>

namespace rxsim {

/// The six detectors of a Manual reading, in the order of the reply's fields.
inline constexpr char kDetectorLetters[] = "PQRANC"; ///< Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg
inline constexpr int kDetectorCount = 6;

/// What a test asks of the detector replies beyond the levels themselves.
struct ManualReplyShape {
    bool overRange = false;                   ///< the reply carries "OVER" after its last field
    std::array<bool, kDetectorCount> blank{}; ///< per detector: the field holds no value
    bool decimalComma = false;                ///< "87,00" in place of "87.00"
    /// The levels sink by up to this many dB and rise again, once every `wobbleReadings`
    /// detector queries, so that a bar meter moves and its max hold builds; 0: steady.
    double wobbleDb = 0;
    int wobbleReadings = kDefaultWobbleReadings;

    static constexpr int kDefaultWobbleReadings = 20;
};

/// Where the Manual meter is tuned and with which IF filter.
struct ManualTuning {
    double frequencyHz = 0;
    double bandwidthHz = 0;
};

/// The reply line to "#?DET*" or "#?DETA*" (without CR LF): key "=", then one field per
/// detector, each followed by ";". The Peak field is the spectrum's level at the tuned
/// frequency in dBµV, less the wobble of query number `reading` (0 for the first after the
/// wobble was set); each later detector reads one dB less than the one before it, so that a
/// reader that takes the wrong field shows it.
QByteArray detectorReply(QByteArrayView key, const Spectrum& spectrum, const ManualTuning& tuning,
                         const ManualReplyShape& shape, long long reading);

/// How far the wobble has sunk the levels at query number `reading`, dB: 0 at the start of
/// each cycle, the whole wobble halfway through it, in straight steps between.
double wobbleDropDb(const ManualReplyShape& shape, long long reading);

/// The detectors named by a word of letters from kDetectorLetters ("QN"), "all" or "none";
/// nothing for any other word.
std::optional<std::array<bool, kDetectorCount>> parseDetectorLetters(QByteArrayView word);

/// The field text of a detector that has no value.
inline constexpr char kNoValueField[] = "--.--";
/// dBm to dBµV across 50 ohms.
inline constexpr double kDbuvPerDbm = 107.0;
/// The Manual frequency until the program tunes one ("#SMAF").
inline constexpr double kInitialManualFrequencyHz = 150e3;

} // namespace rxsim
