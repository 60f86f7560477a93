/*
 * Walks the bytes with a small state machine kept in members, so a command may be spread over
 * several calls of feed.
 */
#include "tools/rxsim/command_splitter.h"

namespace rxsim {

QList<QByteArray> CommandSplitter::feed(QByteArrayView bytes) {
    QList<QByteArray> commands;
    for (const char c : bytes) {
        if (c == '#') {
            // For "#AB#CD*" this adds 3; between commands current_ is empty and adds nothing.
            dropped_ += current_.size();
            current_ = "#";
            inCommand_ = true;
            overlong_ = false;
            continue;
        }
        if (!inCommand_) {
            ++dropped_;
            continue;
        }
        if (overlong_) {
            ++dropped_;
            if (c == '*')
                inCommand_ = false;
            continue;
        }
        current_ += c;
        if (c == '*') {
            commands.append(current_);
            current_.clear();
            inCommand_ = false;
        } else if (current_.size() >= kMaxCommandBytes) {
            dropped_ += current_.size();
            current_.clear();
            // inCommand_ stays set, so the tail is counted up to its "*".
            overlong_ = true;
        }
    }
    return commands;
}

} // namespace rxsim
