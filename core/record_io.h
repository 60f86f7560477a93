#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace core {

/// Appends the fields of a record to a byte array as the record files hold them: little-endian,
/// packed, fixed texts as Windows-1252 bytes padded with blanks, variable texts behind a 16-bit
/// length.
class RecordWriter {
public:
    void i16(int16_t v);
    void u16(uint16_t v);
    void i32(int32_t v);
    void f32(float v);
    void f64(double v);
    /// n bytes: the text cut or padded with blanks to n characters.
    void text(const QString& v, int n);
    /// A 16-bit unsigned length, then the bytes.
    void varText(const QString& v);
    void bytes(const QByteArray& v);

    const QByteArray& data() const { return data_; }
    int size() const { return int(data_.size()); }

private:
    QByteArray data_;
};

/// Reads fields back in the order they were written. Reading past the end marks the reader
/// short and yields, from where the data end, the bytes of `beyondEnd` at the same position
/// (zeros past its end too), so that a truncated file takes the rest of its record from the
/// record it stands for and the caller can tell.
class RecordReader {
public:
    explicit RecordReader(QByteArray data, QByteArray beyondEnd = {})
        : data_(std::move(data)), beyondEnd_(std::move(beyondEnd)) {}

    int16_t i16();
    uint16_t u16();
    int32_t i32();
    float f32();
    double f64();
    QString text(int n);
    /// A length larger than what is left is not trusted: the text takes what is left.
    QString varText();
    QByteArray bytes(int n);

    int position() const { return pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    /// True once a read wanted more bytes than were left.
    bool wasShort() const { return short_; }

private:
    QByteArray take(int n);

    QByteArray data_;
    QByteArray beyondEnd_;
    int pos_ = 0;
    bool short_ = false;
};

/// A record read from a file's bytes, and whether the bytes ended before the record did (the
/// fields beyond the end then hold the values of the record given for them, zeros and empty
/// texts by default).
template <typename Record> struct DecodedRecord {
    Record record;
    bool wasShort = false;
};

} // namespace core
