#pragma once

// A file another program holds, as an office program or a viewer holds the file it has open:
// a child process takes a lock on it and keeps it until this goes.

#include <QString>
#include <sys/types.h>

namespace platform::testing {

class HeldFile {
public:
    /// A lock on the whole file (flock), or a record lock (fcntl).
    enum Kind { WholeFileLock, RecordLock };
    HeldFile(const QString& path, Kind kind);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    /// The child holds its lock.
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

} // namespace platform::testing
