#pragma once

// What the File menu's Import, Export and "Import Measure TQ70" and the Tools menu's Retrieve
// call of the archive, which sits above the shell, and the names the windows hand back. The
// archive sets the calls at start-up; an unset call is skipped with a warning.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace shell {

struct ExchangeCalls {
    /// `FrmImportExport`, modal, in the mode of `ModoImportExport`.
    std::function<void()> MostraFrmImportExport;
    /// `FrmLoadswpRemote` ("Remote Load"), modal.
    std::function<void()> MostraFrmLoadswpRemote;
    /// `LoadMeasereTQ70`: a TQ70 measure file chosen, converted and shown.
    std::function<void()> LoadMeasereTQ70;
    /// The first measure folder made current when the current one has gone.
    std::function<void()> ControllaEsistenzaMeasIE;
    /// The archive's selection handler, which shows the measure its combo names.
    std::function<void()> CBXSweepsArchiveClick;
    /// True when the Sweeps Archive tab was last entered with no measure stored.
    std::function<int16_t()> ArchivioVuoto;
};

ExchangeCalls& exchangeCalls();

/// Every member of `ExchangeCalls`, for the check that none is left unset by mistake.
inline constexpr std::array exchangeCallsMembers{
    core::member<&ExchangeCalls::MostraFrmImportExport>("MostraFrmImportExport"),
    core::member<&ExchangeCalls::MostraFrmLoadswpRemote>("MostraFrmLoadswpRemote"),
    core::member<&ExchangeCalls::LoadMeasereTQ70>("LoadMeasereTQ70"),
    core::member<&ExchangeCalls::ControllaEsistenzaMeasIE>("ControllaEsistenzaMeasIE"),
    core::member<&ExchangeCalls::CBXSweepsArchiveClick>("CBXSweepsArchiveClick"),
    core::member<&ExchangeCalls::ArchivioVuoto>("ArchivioVuoto"),
};
static_assert(sizeof(ExchangeCalls) == core::CallTableSize(exchangeCallsMembers.size()));

/// 0 import, 1 export: the mode `FrmImportExport` opens in.
inline int16_t ModoImportExport = 0;
/// The name of the last measure the Remote Load window created from a VR41UT sweep, and from
/// a TQ70 sweep ("" none); Retrieve clears the first before the window opens and the second
/// after use.
inline QString NomeMisuraRemota;
inline QString NomeMisuraTQ70Remota;

} // namespace shell
