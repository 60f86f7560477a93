#pragma once

namespace waterfall {

/// Sets the waterfall's members of the call tables below it: the Analyzer loop's waterfall
/// step, the pending-settings start, the menu command, the mode entry's cancel and the tab
/// change's close of the window.
void InstallCalls();

} // namespace waterfall
