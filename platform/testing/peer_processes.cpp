/*
 * Keeps a list of process ids and tells whether any of them has work in hand, by reading the state
 * of each of their threads under /proc. One mutex guards the list in all three public functions
 * and is held through the whole scan.
 */
#include "platform/testing/peer_processes.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <mutex>
#include <string>
#include <vector>

namespace platform::testing {

namespace {

// Made on first use, so the order of static initialisation does not matter.
std::mutex& peersLock() {
    static std::mutex lock;
    return lock;
}

std::vector<long long>& peers() {
    static std::vector<long long> list;
    return list;
}

/// The state letter of a stat line: it follows the command name, which may itself hold blanks
/// and parentheses.
bool statSaysRunning(const char* path) {
    std::FILE* f = std::fopen(path, "re");
    if (f == nullptr)
        return false;
    char line[512];
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    const std::string text(line, n);
    // The last parenthesis ends the name: in "42 (a) b) R 1" the state is two characters after it.
    const size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'R';
}

bool processRuns(long long pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // A process that has ended has no task folder and counts as idle.
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return false;
    bool runs = false;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // A thread may end between the listing and this read; it then counts as not running.
        if (statSaysRunning((tasks + "/" + entry->d_name + "/stat").c_str())) {
            runs = true;
            break;
        }
    }
    closedir(dir);
    return runs;
}

} // namespace

void AddPeerProcess(long long pid) {
    const std::lock_guard guard(peersLock());
    peers().push_back(pid);
}

void RemovePeerProcess(long long pid) {
    const std::lock_guard guard(peersLock());
    // Takes out every entry of this pid, also one added twice.
    std::erase(peers(), pid);
}

bool APeerProcessRuns() {
    const std::lock_guard guard(peersLock());
    return std::any_of(peers().begin(), peers().end(), processRuns);
}

} // namespace platform::testing
