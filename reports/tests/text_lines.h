#pragma once

// Report texts as the tests compose and compare them.

#include <QString>
#include <QStringList>

namespace reports::testing {

/// `n` lines, the prefix followed by 1 .. n.
inline QStringList Righe(const QString& prefisso, int n) {
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << prefisso + QString::number(i);
    return r;
}

/// The text without its blanks.
inline QString SenzaBlank(QString t) {
    return t.remove(QLatin1Char(' '));
}

} // namespace reports::testing
