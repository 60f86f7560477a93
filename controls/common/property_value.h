#pragma once

#include <QFont>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <optional>

// How a value handed to a control's property becomes the property's type, as the dispatch
// interface coerces it: numbers and numeric texts convert, reals round half to even, and a value
// outside the type's range is an overflow (no value), so the setter stores nothing.
namespace controls {

std::optional<int16_t> ToInteger(const QVariant& value);
std::optional<int32_t> ToLong(const QVariant& value);
/// A 32-bit OLE colour, given signed (as the run time's Long) or unsigned (0x8000000F).
std::optional<int32_t> ToOleColor(const QVariant& value);
std::optional<float> ToSingle(const QVariant& value);
std::optional<QString> ToText(const QVariant& value);
std::optional<QFont> ToFont(const QVariant& value);

/// Writes a property into a saved set only when it differs from its default.
template <typename T>
void WriteProperty(QVariantMap& bag, const QString& name, const T& value, const T& defaultValue) {
    if (!(value == defaultValue))
        bag.insert(name, QVariant::fromValue(value));
}

/// A saved property converted to its type, or the default when it is missing. A stored value
/// that cannot be the property's type is reported and read as the default.
template <typename T, typename Convert>
T ReadProperty(const QVariantMap& bag, const QString& name, const T& defaultValue,
               Convert convert) {
    const auto it = bag.constFind(name);
    if (it == bag.constEnd())
        return defaultValue;
    if (const std::optional<T> value = convert(*it))
        return *value;
    qWarning("Saved property %s has an unusable value; its default is used", qPrintable(name));
    return defaultValue;
}

} // namespace controls
