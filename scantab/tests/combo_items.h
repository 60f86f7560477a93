#pragma once

// A combo's list as the tests compare it.

#include <QComboBox>
#include <QStringList>

namespace scantab::testing {

inline QStringList items(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

} // namespace scantab::testing
