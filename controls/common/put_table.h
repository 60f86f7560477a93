#pragma once

#include <QString>
#include <QVariant>
#include <span>
#include <type_traits>

namespace controls {

/// One property a host can set by name: the value converted to the property's type, then the
/// control's setter. False when the conversion or a checked setter fails.
template <typename Control> struct PutEntry {
    const char* name;
    bool (*put)(Control&, const QVariant&);
};

template <auto Convert, auto Setter, typename Control>
bool PutWith(Control& control, const QVariant& value) {
    const auto converted = Convert(value);
    if (!converted)
        return false;
    if constexpr (std::is_same_v<decltype((control.*Setter)(*converted)), bool>) {
        return (control.*Setter)(*converted);
    } else {
        (control.*Setter)(*converted);
        return true;
    }
}

template <typename Control>
const PutEntry<Control>* FindPut(std::span<const PutEntry<Control>> table, const QString& name) {
    for (const PutEntry<Control>& e : table) {
        if (name == QLatin1String(e.name))
            return &e;
    }
    return nullptr;
}

} // namespace controls
