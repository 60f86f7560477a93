#pragma once

// A file's bytes, read whole; a file that does not open fails the test.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace core::testing {

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace core::testing
