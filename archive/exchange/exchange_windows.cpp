/*
 * Opens the two exchange windows as modal dialogs over the main window and fills the shell's table
 * of calls, so that the menus can start the exchange through that table.
 */
#include "archive/exchange/exchange_windows.h"

#include "archive/exchange/import_export/frm_import_export.h"
#include "archive/exchange/remote/frm_loadswp_remote.h"
#include "archive/exchange/tq70/measure_import.h"
#include "archive/list/archive_list.h"
#include "archive/view/archive_combo.h"
#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "shell/menus/exchange_calls.h"

namespace archive {

void MostraFrmImportExport() {
    core::g::FlagChiusuraForm = core::True;
    FrmImportExport finestra(core::mainwin::Window());
    // Blocks until the window closes; the dialog lives on the stack and is destroyed on return.
    finestra.exec();
}

void MostraFrmLoadswpRemote() {
    core::g::FlagChiusuraForm = core::True;
    FrmLoadswpRemote finestra(core::mainwin::Window());
    finestra.exec();
}

void InstallExchangeCalls(shell::ExchangeCalls& calls) {
    calls.MostraFrmImportExport = MostraFrmImportExport;
    calls.MostraFrmLoadswpRemote = MostraFrmLoadswpRemote;
    calls.LoadMeasereTQ70 = LoadMeasereTQ70;
    calls.ControllaEsistenzaMeasIE = ControllaEsistenzaMeasIE;
    calls.CBXSweepsArchiveClick = CBXSweepsArchiveClick;
    // The lambda reads the flag at each call, not once at installation.
    calls.ArchivioVuoto = [] { return ArchivioVuoto; };
}

} // namespace archive
