#pragma once

// The windows of the archive exchange shown modally over the main window, and the calls the
// shell's File and Tools menus make of them.

namespace shell {
struct ExchangeCalls;
}

namespace archive {

/// `FrmImportExport` in the mode of `ModoImportExport`.
void MostraFrmImportExport();
/// `FrmLoadswpRemote` ("Remote Load").
void MostraFrmLoadswpRemote();

void InstallExchangeCalls(shell::ExchangeCalls& calls);

} // namespace archive
