#pragma once

// The calls of the subsystems up to the shell, installed as the program installs them, for the
// tests that build the real main window without the subsystems above it.

#include "link/install_calls.h"
#include "settings/install_calls.h"
#include "shell/install_calls.h"

namespace shell::testing {

inline void InstallCallsUpToShell() {
    rxlink::InstallCalls();
    settings::InstallCalls();
    shell::InstallCalls();
}

} // namespace shell::testing
