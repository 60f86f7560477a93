#pragma once

#include <exception>

namespace platform::testing {

/// Thrown by the test run's EndProgram handler, so that a test can see the program end.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "EndProgram"; }
};

} // namespace platform::testing
