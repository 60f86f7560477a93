#pragma once

#include <functional>

namespace platform {

/// Ends the program at once, with no further saving: what Cancel on a failed record load or save
/// does. Tests install a handler that throws, so that the ending can be observed.
[[noreturn]] void EndProgram();

/// The handler must not return (it exits or throws); an empty handler restores the default exit.
void setEndProgramHandler(std::function<void()> handler);

} // namespace platform
