#pragma once

// Decoders of single receiver replies: each returns the value the reply holds, or nothing when
// the reply does not hold one, so that a caller never takes an earlier value for this reply's.

#include <QString>
#include <cstdint>
#include <optional>

namespace rxlink {

/// The range of a radiated input (MHz), as the RF input reply gives it.
struct RadiatedRange {
    double minMHz = 0;
    double maxMHz = 0;

    bool operator==(const RadiatedRange&) const = default;
};

/// The text between the first ";" and the next "," is the lowest frequency, the text from that
/// "," to the next "," (or the end) the highest, each by its leading number. Nothing when the
/// ";" or the "," after it is missing, or when the range is empty (highest not above lowest),
/// as a truncated or garbled reply gives.
std::optional<RadiatedRange> ParseRadiatedRange(const QString& reply);

/// "#?MAT*": the text after the first ";" to the end, blanks around it trimmed, as a whole
/// number of dB (halves to even). Nothing without a ";" or when the text is no number or does
/// not fit 16 bits.
std::optional<int16_t> ParseAttenuationReply(const QString& reply);

/// "#?MAA*": the text after the first "=", without blanks, by its leading number rounded to a
/// whole dB (0 when it starts with no number or does not fit 16 bits). Nothing without a "=".
std::optional<int16_t> ParseMaxAttenuationReply(const QString& reply);

} // namespace rxlink
