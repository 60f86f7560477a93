#pragma once

namespace reports {

/// Sets what the lower subsystems call of the reports: the report converter and the report
/// picture of the table editor, the Manual picture of the settings, the File menu's export
/// commands.
void InstallCalls();

} // namespace reports
