#pragma once

// The record files as bytes, written by the tests themselves from the published layouts
// (little-endian, packed, fixed texts blank-padded, one byte a character), never through the
// program's own record code, so that a fault there cannot hide in the files a test gives it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>

namespace program_tests {

/// A record of a fixed size, zero at first, with its fields set and read at their offsets.
class RecordBytes {
public:
    explicit RecordBytes(int size) : bytes_(size, '\0') {}
    explicit RecordBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}

    void i16(int offset, int16_t value);
    void i32(int offset, int32_t value);
    void f32(int offset, float value);
    void f64(int offset, double value);
    /// A fixed text of `length` characters, padded with blanks.
    void text(int offset, int length, const QString& value);
    /// Bytes that differ from their neighbours and from zero, for the areas no field names:
    /// a file that comes back with them unchanged was carried whole.
    void pattern(int offset, int length);

    int16_t i16At(int offset) const;
    int32_t i32At(int offset) const;
    float f32At(int offset) const;
    double f64At(int offset) const;
    QByteArray textAt(int offset, int length) const { return bytes_.mid(offset, length); }

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

/// An OLE colour: r + 256 g + 65536 b.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

/// Where two records differ (offset ranges with their first bytes), for a failure message;
/// empty when they are equal.
QString Differences(const QByteArray& expected, const QByteArray& actual);

/// Equal bytes, or a failure that says where they differ.
::testing::AssertionResult SameBytes(const QByteArray& expected, const QByteArray& actual);

} // namespace program_tests
