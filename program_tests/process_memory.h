#pragma once

// The memory of the program a test started, read from /proc: found as the spectrane whose
// working folder is the test's program folder, its peak resident size, and an address-space
// limit the program inherits from the test when it starts.

#include <QString>
#include <cstdint>
#include <optional>
#include <sys/resource.h>

namespace program_tests {

/// The process id of the spectrane running in `folder`, when there is one.
std::optional<int> ProgramPid(const QString& folder);

/// The peak resident size of process `pid` so far (VmHWM), bytes; nothing when unknown.
std::optional<int64_t> PeakResidentBytes(int pid);

/// While it lives, a process this one starts inherits an address space of at most `bytes`
/// (the soft limit; this process keeps its own once it is gone). Under the address sanitizer,
/// which reserves terabytes of address space for its shadow, it sets nothing: `Applied` says
/// which.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(int64_t bytes);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool Applied() const { return applied_; }

private:
    rlimit before_{};
    bool applied_ = false;
};

} // namespace program_tests
