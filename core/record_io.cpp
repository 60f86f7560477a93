/*
 * Turns record fields into packed bytes and back. The writer's methods append to one array; the
 * reader moves one position through its data, so fields must be read with the widths they were
 * written. Missing bytes are dealt with in take, except for the body of a variable text, which
 * varText cuts itself.
 */
#include "core/record_io.h"

#include "platform/win1252.h"

#include <QtEndian>
#include <cstring>

namespace core {

namespace {

template <typename T> void appendLe(QByteArray& out, T v) {
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    out.append(raw, sizeof(T));
}

template <typename T> T fromLe(const QByteArray& raw) {
    return qFromLittleEndian<T>(raw.constData());
}

} // namespace

void RecordWriter::i16(int16_t v) {
    appendLe(data_, v);
}
void RecordWriter::u16(uint16_t v) {
    appendLe(data_, v);
}
void RecordWriter::i32(int32_t v) {
    appendLe(data_, v);
}

void RecordWriter::f32(float v) {
    uint32_t bits;
    // The bit pattern is copied unchanged into an integer, which then gets the same byte order
    // handling as the whole numbers.
    std::memcpy(&bits, &v, sizeof bits);
    appendLe(data_, bits);
}

void RecordWriter::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    appendLe(data_, bits);
}

void RecordWriter::text(const QString& v, int n) {
    QByteArray raw = platform::ToAnsi(v.left(n));
    // With n = 4, "AB" gains two blanks; a full text gains none.
    raw.append(n - raw.size(), ' ');
    data_.append(raw.left(n));
}

void RecordWriter::varText(const QString& v) {
    // Cut to 65535 bytes, the largest size the 16-bit length can state.
    QByteArray raw = platform::ToAnsi(v).left(0xFFFF);
    u16(uint16_t(raw.size()));
    data_.append(raw);
}

void RecordWriter::bytes(const QByteArray& v) {
    data_.append(v);
}

QByteArray RecordReader::take(int n) {
    const int left = int(data_.size()) - pos_;
    QByteArray out = data_.mid(pos_, qMin(n, qMax(left, 0)));
    if (out.size() < n) {
        short_ = true;
        // With 10 data bytes, take(4) at position 8 gives data bytes 8 and 9, then bytes 10 and 11
        // of beyondEnd_, or zeros where that ends too.
        out.append(beyondEnd_.mid(pos_ + out.size(), n - out.size()));
        out.append(n - out.size(), '\0');
    }
    // Advances by the full width even when short, so that later fields stay in step with
    // beyondEnd_.
    pos_ += n;
    return out;
}

int16_t RecordReader::i16() {
    return fromLe<int16_t>(take(2));
}
uint16_t RecordReader::u16() {
    return fromLe<uint16_t>(take(2));
}
int32_t RecordReader::i32() {
    return fromLe<int32_t>(take(4));
}

float RecordReader::f32() {
    const uint32_t bits = fromLe<uint32_t>(take(4));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double RecordReader::f64() {
    const uint64_t bits = fromLe<uint64_t>(take(8));
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString RecordReader::text(int n) {
    return platform::FromAnsi(take(n));
}

QString RecordReader::varText() {
    const int length = u16();
    const int left = qMax(int(data_.size()) - pos_, 0);
    if (length > left) {
        short_ = true;
        QString rest = platform::FromAnsi(data_.mid(pos_, left));
        pos_ = int(data_.size());
        return rest;
    }
    return platform::FromAnsi(take(length));
}

QByteArray RecordReader::bytes(int n) {
    return take(n);
}

} // namespace core
