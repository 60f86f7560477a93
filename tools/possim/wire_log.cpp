/*
 * Writes one line of text for each event, made of a tag, a channel and the escaped bytes with a
 * space between them, and turns escaped text back into bytes. Escaping leaves no raw line feed in
 * the bytes, so a reader can split the log at line feeds. ownsFile_ records whether the stream is
 * a file opened here, which is what clear() and the destructor may touch.
 */
#include "tools/possim/wire_log.h"

namespace possim {

QByteArray escapeBytes(QByteArrayView bytes) {
    QByteArray out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\')
            out += "\\\\";
        else if (b >= 0x20 && b < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
    return out;
}

QByteArray unescapeBytes(QByteArrayView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end starts no escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
            // For "\x0a" the two digits at i + 2 and i + 3 give 10. Adding 3 here and 1 in the
            // loop steps over all four characters.
            out += char(QByteArray(text.sliced(i + 2, 2).data(), 2).toInt(nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool WireLog::open(const QString& path, QString* error) {
    path_ = path;
    if (path.isEmpty())
        return true;
    file_ = std::fopen(path.toLocal8Bit().constData(), "w");
    if (file_ == nullptr) {
        *error = "cannot write the log " + path;
        // Later lines still have somewhere to go, and without ownership stderr is not closed.
        file_ = stderr;
        return false;
    }
    ownsFile_ = true;
    return true;
}

WireLog::~WireLog() {
    if (ownsFile_)
        std::fclose(file_);
}

void WireLog::note(const QByteArray& channel, QByteArrayView text) {
    line("!", channel, text);
}

void WireLog::line(const char* tag, const QByteArray& channel, QByteArrayView bytes) {
    const QByteArray text = QByteArray(tag) + ' ' + channel + ' ' + escapeBytes(bytes) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), file_);
    // Another process reads the log while this one runs, so a line must not wait in the buffer.
    std::fflush(file_);
}

void WireLog::clear() {
    if (!ownsFile_)
        return;
    // Reopening for writing empties the file. If that fails the old stream is already closed, so
    // ownership is given up to keep the destructor from closing stderr.
    file_ = std::freopen(path_.toLocal8Bit().constData(), "w", file_);
    if (file_ == nullptr) {
        file_ = stderr;
        ownsFile_ = false;
    }
}

} // namespace possim
