/*
 * Finds the separators in a reply and reads the number next to them, giving nothing when a
 * separator is missing, and keeps no state between calls.
 */
#include "link/status_replies.h"

#include "core/number_text.h"

namespace rxlink {

std::optional<RadiatedRange> ParseRadiatedRange(const QString& r) {
    const qsizetype semicolon = r.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return std::nullopt;
    const qsizetype comma = r.indexOf(QLatin1Char(','), semicolon + 1);
    if (comma < 0)
        return std::nullopt;
    // "X;800,6000,1" gives 800 and 6000; without the third part the highest frequency is read up
    // to the end.
    const qsizetype end = r.indexOf(QLatin1Char(','), comma + 1);
    RadiatedRange range;
    range.minMHz = core::Val(r.mid(semicolon + 1, comma - semicolon - 1));
    range.maxMHz = core::Val(end < 0 ? r.mid(comma + 1) : r.mid(comma + 1, end - comma - 1));
    if (!(range.maxMHz > range.minMHz))
        return std::nullopt;
    return range;
}

std::optional<int16_t> ParseAttenuationReply(const QString& r) {
    const qsizetype semicolon = r.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return std::nullopt;
    bool ok = false;
    // The whole text must be a number: "10 dB" is refused here, while the maximum attenuation
    // parser reads it as 10.
    const double number = r.mid(semicolon + 1).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return core::CInt(number);
}

std::optional<int16_t> ParseMaxAttenuationReply(const QString& r) {
    const qsizetype equals = r.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    const QString value = r.mid(equals + 1).remove(QLatin1Char(' '));
    return core::CIntOr(core::Val(value), 0);
}

} // namespace rxlink
