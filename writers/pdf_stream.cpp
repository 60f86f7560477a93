/*
 * Gathers the text of a document in memory and passes it to the file in large blocks. The
 * operators append to one buffer, which is flushed once it reaches the block size and again on
 * closing. The first failure is kept and stops further writing, while the position goes on
 * counting, so callers need to check only when they close.
 */
#include "writers/pdf_stream.h"

#include "writers/pdf_text.h"

#include <charconv>

namespace writers {

namespace {

/// Bytes gathered before they go to the file; larger blocks are written straight through.
constexpr qsizetype FlushSize = 64 * 1024;

} // namespace

bool PdfStream::open(const QString& path) {
    buffer_.clear();
    buffer_.reserve(size_t(FlushSize) + 1024);
    flushed_ = 0;
    failed_ = false;
    error_.clear();
    file_ = std::make_unique<platform::WholeFile>(path);
    if (!file_->open()) {
        error_ = QStringLiteral("Cannot create %1: %2").arg(path, file_->result().cause());
        return false;
    }
    return true;
}

bool PdfStream::close() {
    flush();
    // The commit is skipped after a failed write, so an incomplete document does not replace the
    // old file.
    if (isOpen() && !failed_ && !file_->commit())
        fail(file_->result().cause());
    if (file_)
        file_->discard();
    return !failed_;
}

PdfStream& PdfStream::operator<<(QByteArrayView bytes) {
    // The buffered bytes must go out first, or the large block would overtake text written before
    // it.
    if (bytes.size() >= FlushSize) {
        flush();
        if (!isOpen())
            fail(QStringLiteral("no file is open"));
        else if (!failed_ && !file_->write(bytes))
            fail(file_->result().cause());
        flushed_ += bytes.size();
        return *this;
    }
    buffer_.append(bytes.data(), size_t(bytes.size()));
    if (qsizetype(buffer_.size()) >= FlushSize)
        flush();
    return *this;
}

PdfStream& PdfStream::operator<<(char c) {
    // Single characters and numbers do not test the buffer size; the next line end or byte block
    // does.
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
    else if (!failed_ && !file_->write(QByteArrayView(buffer_.data(), qsizetype(buffer_.size()))))
        fail(file_->result().cause());
    // Bytes count even when the write failed, which keeps pos() in step with what callers have
    // written.
    flushed_ += qsizetype(buffer_.size());
    buffer_.clear();
}

void PdfStream::fail(const QString& reason) {
    if (failed_)
        return;
    failed_ = true;
    error_ = QStringLiteral("Cannot write %1: %2").arg(file_ ? file_->target() : QString(), reason);
}

} // namespace writers
