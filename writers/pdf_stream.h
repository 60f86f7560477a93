#pragma once

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace writers {

/// A number written as the PDF writer's number text (three decimals).
struct Num {
    double value;
};

/// The PDF writer's output file: one buffered stream whose position counts every byte written,
/// so that the cross-reference offsets and stream lengths are those of the final file. It goes
/// through the program's one writer: the file takes its place whole at `close`, and a document
/// never closed leaves the old file as it was. A failed write is remembered; later writes are
/// dropped and `close` reports the failure.
class PdfStream {
public:
    PdfStream() = default;
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;
    /// A document not closed is dropped.
    ~PdfStream() = default;

    /// Starts the document that will replace the file; false (and the reason in errorText) when
    /// it cannot.
    bool open(const QString& path);
    /// Flushes and puts the document in place; false when any write since open failed.
    bool close();
    bool isOpen() const { return file_ && file_->isOpen(); }
    /// Bytes written since open, the buffered ones included.
    int64_t pos() const { return flushed_ + int64_t(buffer_.size()); }
    QString errorText() const { return error_; }
    /// What the last open or close came to.
    platform::WriteResult result() const {
        return file_ ? file_->result() : platform::WriteResult{};
    }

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

    std::unique_ptr<platform::WholeFile> file_;
    std::string buffer_; // keeps its capacity between flushes
    int64_t flushed_ = 0;
    bool failed_ = false;
    QString error_;
};

} // namespace writers
