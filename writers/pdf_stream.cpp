#include "writers/pdf_stream.h"

#include "writers/pdf_text.h"

#include <charconv>

namespace writers {

namespace {

/// Bytes gathered before they go to the file; larger blocks are written straight through.
constexpr qsizetype FlushSize = 64 * 1024;

} // namespace

PdfStream::~PdfStream() {
    if (isOpen())
        close();
}

bool PdfStream::open(const QString& path) {
    if (isOpen())
        close();
    buffer_.clear();
    buffer_.reserve(size_t(FlushSize) + 1024);
    flushed_ = 0;
    failed_ = false;
    error_.clear();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = QStringLiteral("Cannot create %1: %2").arg(path, file_.errorString());
        return false;
    }
    return true;
}

bool PdfStream::close() {
    flush();
    if (isOpen()) {
        if (!file_.flush())
            fail(file_.errorString());
        file_.close();
    }
    return !failed_;
}

PdfStream& PdfStream::operator<<(QByteArrayView bytes) {
    if (bytes.size() >= FlushSize) {
        flush();
        if (!isOpen())
            fail(QStringLiteral("no file is open"));
        else if (!failed_ && file_.write(bytes.data(), bytes.size()) != bytes.size())
            fail(file_.errorString());
        flushed_ += bytes.size();
        return *this;
    }
    buffer_.append(bytes.data(), size_t(bytes.size()));
    if (qsizetype(buffer_.size()) >= FlushSize)
        flush();
    return *this;
}

PdfStream& PdfStream::operator<<(char c) {
    buffer_.push_back(c);
    return *this;
}

PdfStream& PdfStream::operator<<(int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    buffer_.append(text, size_t(result.ptr - text));
    return *this;
}

PdfStream& PdfStream::operator<<(Num number) {
    char text[MaxNumberTextSize];
    buffer_.append(text, size_t(WriteNumberText(number.value, 3, text)));
    return *this;
}

void PdfStream::endLine() {
    buffer_.append("\r\n", 2);
    if (qsizetype(buffer_.size()) >= FlushSize)
        flush();
}

void PdfStream::flush() {
    if (buffer_.empty())
        return;
    if (!isOpen())
        fail(QStringLiteral("no file is open"));
    else if (!failed_ &&
             file_.write(buffer_.data(), qsizetype(buffer_.size())) != qsizetype(buffer_.size()))
        fail(file_.errorString());
    flushed_ += qsizetype(buffer_.size());
    buffer_.clear();
}

void PdfStream::fail(const QString& reason) {
    if (failed_)
        return;
    failed_ = true;
    error_ = QStringLiteral("Cannot write %1: %2").arg(file_.fileName(), reason);
}

} // namespace writers
