/*
 * Stores two functions of this namespace in the shell's shared call record, through which they can
 * then be called.
 */
#include "modes/mode_calls_install.h"

#include "modes/analyzer_loop.h"
#include "modes/manual_loop.h"
#include "shell/mode_calls.h"

namespace modes {

void InstallaChiamateModi() {
    shell::ModeCalls& calls = shell::modeCalls();
    calls.EseguiAnalyzer = EseguiAnalyzer;
    calls.TimerLoopReadTimer = TimerLoopReadTimer;
}

} // namespace modes
