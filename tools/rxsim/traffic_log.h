#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdio>

namespace rxsim {

/// The emulator's line log, flushed line by line so that a test can read it at any time:
/// "> " + a received command, "< " + the bytes queued as its reply, "! " + a note; bytes
/// escaped as escapeBytes does.
class TrafficLog {
public:
    /// Logs to the file (truncated), or to stderr for an empty path.
    bool open(const QString& path, QString* error);
    ~TrafficLog();

    void command(QByteArrayView bytes) { line("> ", bytes); }
    void reply(QByteArrayView bytes) { line("< ", bytes); }
    void note(QByteArrayView text) { line("! ", text); }

    /// Empties the log file (nothing for stderr).
    void clear();

private:
    void line(const char* tag, QByteArrayView bytes);

    std::FILE* file_ = stderr;
    bool ownsFile_ = false;
};

} // namespace rxsim
