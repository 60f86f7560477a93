/*
 * Turns a QVariant into the number, colour, text or font a property holds, or into no value when
 * it does not fit. The numeric conversions share two steps: ToReal reads the accepted types as a
 * finite double, and ToWhole rounds that and checks it against the limits its caller passes.
 * ToSingle needs only the first step, and text and fonts use neither.
 */
#include "controls/common/property_value.h"

#include "controls/common/var_rules.h"

#include <QMetaType>
#include <cfloat>
#include <cmath>
#include <limits>

namespace controls {

namespace {

std::optional<double> ToReal(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0; // True is -1 in the run time
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return static_cast<double>(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return static_cast<double>(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // The whole trimmed text must be a number: " 12 " gives 12, "12a" gives no value. Texts
        // that parse as infinity or NaN are turned away by the finite test.
        const double d = value.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return d;
    }
    // An invalid (empty) QVariant also ends here.
    default:
        return std::nullopt;
    }
}

std::optional<int64_t> ToWhole(const QVariant& value, int64_t low, int64_t high) {
    const std::optional<double> real = ToReal(value);
    if (!real)
        return std::nullopt;
    const double rounded = RoundHalfEven(*real);
    // The limits are tested after rounding, so 32767.5 becomes 32768 and is refused as a 16-bit
    // value, and before the cast, because converting a double outside the integer's range is
    // undefined.
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        return std::nullopt;
    return static_cast<int64_t>(rounded);
}

} // namespace

std::optional<int16_t> ToInteger(const QVariant& value) {
    if (const auto v = ToWhole(value, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max()))
        return static_cast<int16_t>(*v);
    return std::nullopt;
}

std::optional<int32_t> ToLong(const QVariant& value) {
    if (const auto v = ToWhole(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(*v);
    return std::nullopt;
}

std::optional<int32_t> ToOleColor(const QVariant& value) {
    // The range joins the signed and unsigned 32-bit ranges. 2147483663 and -2147483633 both end
    // as the bits 0x8000000F, since the cast to uint32_t wraps modulo 2^32.
    if (const auto v = ToWhole(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<uint32_t>::max()))
        return static_cast<int32_t>(static_cast<uint32_t>(*v));
    return std::nullopt;
}

std::optional<float> ToSingle(const QVariant& value) {
    const std::optional<double> real = ToReal(value);
    // Tested before the cast, as narrowing a double beyond the float range is undefined.
    if (!real || std::fabs(*real) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(*real);
}

std::optional<QString> ToText(const QVariant& value) {
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<QFont> ToFont(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QFont)
        return value.value<QFont>();
    // A text is read in the form QFont::fromString parses; one it refuses falls through to no
    // value.
    if (value.metaType().id() == QMetaType::QString) {
        QFont font;
        if (font.fromString(value.toString()))
            return font;
    }
    return std::nullopt;
}

} // namespace controls
