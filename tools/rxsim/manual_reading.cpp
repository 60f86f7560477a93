// The Manual meter's detector replies: the spectrum's level at the tuned frequency.
#include "tools/rxsim/manual_reading.h"

#include "tools/rxsim/wire_text.h"

#include <cmath>

namespace rxsim {

namespace {

/// Fixed two-decimal text of hundredths ("87.00", "-5.07", "0.50"), the same in every locale.
QByteArray centiText(long long centi, char decimalMark) {
    const long long magnitude = centi < 0 ? -centi : centi;
    // The sign is set apart first so that values between -1 and 0 keep it: -5 gives "-0.05". For
    // -507 the remainder 7 is padded to "07", giving "-5.07".
    QByteArray fraction = decimalText(magnitude % 100);
    if (fraction.size() < 2)
        fraction.prepend('0');
    return (centi < 0 ? "-" : "") + decimalText(magnitude / 100) + decimalMark + fraction;
}

} // namespace

double wobbleDropDb(const ManualReplyShape& shape, long long reading) {
    // The period is a divisor here, so wobbleReadings must not be 0.
    const long long period = shape.wobbleReadings;
    const double half = double(period) / 2.0;
    const double phase = double(reading % period);
    // A triangle wave: with a period of 20 and a wobble of 6 dB, readings 5 and 15 both drop 3 dB,
    // reading 10 drops 6 and reading 20 is back at 0.
    const double depth = phase <= half ? phase / half : (double(period) - phase) / half;
    return shape.wobbleDb * depth;
}

QByteArray detectorReply(QByteArrayView key, const Spectrum& spectrum, const ManualTuning& tuning,
                         const ManualReplyShape& shape, long long reading) {
    const double peakDbuv = spectrum.levelAtDbm(tuning.frequencyHz, tuning.bandwidthHz) +
                            kDbuvPerDbm - wobbleDropDb(shape, reading);
    // Rounding once, before the detectors are told apart, keeps their steps at exactly 100
    // hundredths: a peak of 87.00 is followed by 86.00, then 85.00. A blank field still takes its
    // step, so the later values do not shift.
    const long long peakCenti = std::llround(peakDbuv * 100.0);
    QByteArray line = key.toByteArray() + "=";
    for (int detector = 0; detector < kDetectorCount; ++detector) {
        if (shape.blank[static_cast<size_t>(detector)])
            line += kNoValueField;
        else
            line += centiText(peakCenti - 100LL * detector, shape.decimalComma ? ',' : '.');
        line += ';';
    }
    if (shape.overRange)
        line += "OVER";
    return line;
}

std::optional<std::array<bool, kDetectorCount>> parseDetectorLetters(QByteArrayView word) {
    std::array<bool, kDetectorCount> chosen{};
    if (word == "none")
        return chosen;
    if (word == "all") {
        chosen.fill(true);
        return chosen;
    }
    if (word.isEmpty())
        return std::nullopt;
    const QByteArrayView letters(kDetectorLetters);
    for (const char c : word) {
        const qsizetype index = letters.indexOf(c);
        if (index < 0)
            return std::nullopt;
        // The index is also the field's place in the reply: "QN" sets 1 and 4. A repeated letter
        // changes nothing, and one unknown letter refuses the whole word.
        chosen[static_cast<size_t>(index)] = true;
    }
    return chosen;
}

} // namespace rxsim
