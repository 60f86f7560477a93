#include "core/level_text.h"

#include "core/number_text.h"

namespace core {

namespace {

/// dBm to dBµV, in hundredths of dB.
constexpr double DbmToDbuV = 10700;
/// -70 dBµV, in hundredths of dB: the lowest level shown as a number.
constexpr float Floor = -7000;

} // namespace

QString FormattaLivRaw(int16_t level, float offset, bool noThreshold) {
    if (!noThreshold && CSng(static_cast<double>(level) + offset + DbmToDbuV) <= Floor)
        return QStringLiteral("---");
    return Format(level / 100.0, QStringLiteral("0.00"));
}

} // namespace core
