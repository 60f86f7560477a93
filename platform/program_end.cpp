#include "platform/program_end.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {
std::function<void()>& handler() {
    static std::function<void()> installed;
    return installed;
}
} // namespace

void EndProgram() {
    if (handler()) {
        handler()();
        // A handler that returns would let the caller go on after an ending it was promised.
        std::abort();
    }
    std::exit(0);
}

void setEndProgramHandler(std::function<void()> newHandler) {
    handler() = std::move(newHandler);
}

} // namespace platform
