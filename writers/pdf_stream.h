#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <cstdint>
#include <string>

namespace writers {

/// A number written as the PDF writer's number text (three decimals).
struct Num {
    double value;
};

/// The PDF writer's output file: one buffered stream whose position counts every byte written,
/// so that the cross-reference offsets and stream lengths are those of the final file. A failed
/// write is remembered; later writes are dropped and `close` reports the failure.
class PdfStream {
public:
    PdfStream() = default;
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;
    /// Flushes and closes an open file, complete or not.
    ~PdfStream();

    /// Creates or truncates the file; false (and the reason in errorText) when it cannot.
    bool open(const QString& path);
    /// Flushes and closes; false when any write since open failed.
    bool close();
    bool isOpen() const { return file_.isOpen(); }
    /// Bytes written since open, the buffered ones included.
    int64_t pos() const { return flushed_ + int64_t(buffer_.size()); }
    QString errorText() const { return error_; }

    PdfStream& operator<<(QByteArrayView bytes);
    PdfStream& operator<<(const QByteArray& bytes) { return *this << QByteArrayView(bytes); }
    PdfStream& operator<<(const char* text) { return *this << QByteArrayView(text); }
    PdfStream& operator<<(char c);
    /// A decimal integer.
    PdfStream& operator<<(int64_t value);
    PdfStream& operator<<(int32_t value) { return *this << int64_t(value); }
    PdfStream& operator<<(Num number);
    /// Ends the line with CR LF.
    void endLine();

private:
    void flush();
    void fail(const QString& reason);

    QFile file_;
    std::string buffer_; // keeps its capacity between flushes
    int64_t flushed_ = 0;
    bool failed_ = false;
    QString error_;
};

} // namespace writers
