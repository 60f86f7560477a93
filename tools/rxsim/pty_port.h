#pragma once

#include <QByteArray>
#include <QString>

namespace rxsim {

/// The master side of a pseudo-terminal whose slave the program opens as its serial port.
/// A slave descriptor stays open for the emulator's life, so the terminal keeps its raw
/// settings and does not hang up when the program closes the port between opens.
class PtyPort {
public:
    PtyPort() = default;
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    /// Opens master and slave, raw 8N1 at 115200 baud, the master non-blocking.
    bool open(QString* error);

    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

} // namespace rxsim
