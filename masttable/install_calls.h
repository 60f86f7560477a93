#pragma once

namespace masttable {

/// The positioners' calls into the tables of the subsystems below.
void InstallCalls();

} // namespace masttable
