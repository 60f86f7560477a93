#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdio>

namespace possim {

/// Bytes as one log line: printable ASCII as it is, "\\" doubled, every other byte "\xHH".
QByteArray escapeBytes(QByteArrayView bytes);
/// The bytes back from escapeBytes' text.
QByteArray unescapeBytes(QByteArrayView text);

/// The emulator's log, flushed line by line so that a test can read it at any time:
/// "> CHANNEL BYTES" a received command, "< CHANNEL BYTES" a reply sent, "! CHANNEL TEXT" a
/// note. CHANNEL is "tcp:table", "tcp:mast" or "gpib:ADDRESS".
class WireLog {
public:
    /// Logs to the file (truncated), or to stderr for an empty path.
    bool open(const QString& path, QString* error);
    ~WireLog();

    void received(const QByteArray& channel, QByteArrayView bytes) { line(">", channel, bytes); }
    void sent(const QByteArray& channel, QByteArrayView bytes) { line("<", channel, bytes); }
    void note(const QByteArray& channel, QByteArrayView text);
    void clear();

private:
    void line(const char* tag, const QByteArray& channel, QByteArrayView bytes);

    std::FILE* file_ = stderr;
    bool ownsFile_ = false;
    QString path_;
};

} // namespace possim
