#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace rxsim {

/// Cuts the byte stream from the program into commands "#" ... "*", whatever the chunking.
/// Bytes outside a command are dropped; a "#" inside a command starts a new one (the receiver
/// never sees "#" in an argument); a command longer than kMaxCommandBytes is dropped whole.
class CommandSplitter {
public:
    static constexpr qsizetype kMaxCommandBytes = 65536;

    /// The commands completed by these bytes, each with its "#" and "*".
    QList<QByteArray> feed(QByteArrayView bytes);

    /// Bytes dropped so far: junk between commands, cut-off and over-long commands.
    qint64 droppedBytes() const { return dropped_; }

    void resetCounts() { dropped_ = 0; }

private:
    QByteArray current_;
    bool inCommand_ = false;
    bool overlong_ = false;
    qint64 dropped_ = 0;
};

} // namespace rxsim
