#pragma once

// Files the shell's tests read back whole and write whole; a file that does not open fails the
// test.

#include "core/tests/file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace shell::testing {

inline QByteArray leggi(const QString& path) {
    return core::testing::readFile(path);
}

inline void scrivi(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace shell::testing
