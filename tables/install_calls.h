#pragma once

namespace tables {

/// Sets what the tables offer the core, the settings and the shell: the receiver area of the
/// file-list dialog for limit and factor saves, the limit and factor file load, and the switch
/// of the receiver's conversion factor off at each Analyzer and Manual entry. Called once at
/// start-up, before any window shows.
void InstallCalls();

} // namespace tables
