/*
 * Writes and reads numbers, text and filler at byte offsets of a record held in memory, and
 * describes how two records differ. Numbers are little-endian whatever the host's order, and the
 * readers mirror the writers. Offsets are used as given, so the caller must keep each field inside
 * the buffer.
 */
#include "program_tests/record_bytes.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace program_tests {

void RecordBytes::i16(int offset, int16_t value) {
    qToLittleEndian(value, bytes_.data() + offset);
}

void RecordBytes::i32(int offset, int32_t value) {
    qToLittleEndian(value, bytes_.data() + offset);
}

void RecordBytes::f32(int offset, float value) {
    uint32_t bits;
    // The bits are copied into an integer of the same width, as the byte order is set on integers;
    // a cast would convert the value instead.
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes_.data() + offset);
}

void RecordBytes::f64(int offset, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes_.data() + offset);
}

void RecordBytes::text(int offset, int length, const QString& value) {
    // Longer text is cut to the field; shorter text is padded with spaces, without a terminating
    // zero.
    const QByteArray latin = value.toLatin1().left(length);
    for (int i = 0; i < length; ++i)
        bytes_[offset + i] = i < latin.size() ? latin[i] : ' ';
}

void RecordBytes::pattern(int offset, int length) {
    // The value depends on the offset in the record and is never zero: offset 250 gives 251,
    // offset 251 gives 1 again. Bytes read from a shifted place therefore show up, unless the
    // shift is a multiple of 251.
    for (int i = 0; i < length; ++i)
        bytes_[offset + i] = char(1 + (offset + i) % 251);
}

int16_t RecordBytes::i16At(int offset) const {
    return qFromLittleEndian<int16_t>(bytes_.constData() + offset);
}

int32_t RecordBytes::i32At(int offset) const {
    return qFromLittleEndian<int32_t>(bytes_.constData() + offset);
}

float RecordBytes::f32At(int offset) const {
    const uint32_t bits = qFromLittleEndian<uint32_t>(bytes_.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double RecordBytes::f64At(int offset) const {
    const uint64_t bits = qFromLittleEndian<uint64_t>(bytes_.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Equal arrays give an empty text. Neighbouring differing bytes join into one range with inclusive
// ends: differences at 4, 5 and 7 give 4..5 and 7..7.
QString Differences(const QByteArray& expected, const QByteArray& actual) {
    QStringList ranges;
    if (expected.size() != actual.size())
        ranges
            << QStringLiteral("%1 bytes expected, %2 read").arg(expected.size()).arg(actual.size());
    const qsizetype common = qMin(expected.size(), actual.size());
    // The size line counts towards this limit too.
    constexpr int MostRanges = 16;
    for (qsizetype at = 0; at < common && ranges.size() < MostRanges; ++at) {
        if (expected[at] == actual[at])
            continue;
        qsizetype end = at;
        while (end + 1 < common && expected[end + 1] != actual[end + 1])
            ++end;
        // At most 8 bytes of a range are printed, though its offsets span all of it.
        const qsizetype length = qMin<qsizetype>(end - at + 1, 8);
        ranges << QStringLiteral("offset %1..%2 expected %3 read %4")
                      .arg(at)
                      .arg(end)
                      .arg(QString::fromLatin1(expected.mid(at, length).toHex(' ')))
                      .arg(QString::fromLatin1(actual.mid(at, length).toHex(' ')));
        at = end;
    }
    return ranges.join(QStringLiteral("; "));
}

::testing::AssertionResult SameBytes(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Differences(expected, actual).toStdString();
}

} // namespace program_tests
