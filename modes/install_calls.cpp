#include "modes/install_calls.h"

#include "modes/analyzer_loop.h"
#include "modes/manual_loop.h"
#include "shell/mode_calls.h"

namespace modes {

void InstallCalls() {
    shell::ModeCalls& calls = shell::modeCalls();
    calls.EseguiAnalyzer = EseguiAnalyzer;
    calls.TimerLoopReadTimer = TimerLoopReadTimer;
}

} // namespace modes
