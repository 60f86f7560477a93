/*
 * Turns the highest peaks of a measure into the frequency list that the table editor works on. The
 * list lives in the globals of core::g: it is filled in the order the peaks were compiled, sorted,
 * then offered to an editor that is already open. Only if that does not settle it does the code
 * either save the list to disk for a mast-table test or open the editor.
 */
#include "graph/peak_table.h"

#include "core/freq_list.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/measure_files.h"
#include "core/safe_files.h"
#include "graph/highest_peaks.h"
#include "graph/multi_marker_list.h"
#include "graph/sweep_points.h"
#include "platform/xp_check.h"
#include "tables/editor/open_editor.h"
#include "tables/main_window_controls.h"
#include "tables/mast_test_state.h"

#include <algorithm>

namespace graph {

namespace {

/// The table kind of a mast-table test's list.
constexpr int16_t TabellaMastTable = 3;

} // namespace

void CreaFileFTMDaPicchi(int16_t numero, int16_t tipo, bool mostra) {
    core::g::TipoTabellaEditor = tipo;
    core::FreqTabMTRec& lista = core::g::FreqTabMTRec;
    lista = {};
    // The count is capped before the sort, so when there are more peaks than Voci can hold, the
    // ones kept are the first in compiled order, not the lowest frequencies.
    const int trovati = std::min<int>(CompilaMultiMKDaPicchi(numero), core::FreqTabMTRec::NumVoci);
    const auto& picchi = core::g::MultiMKTab.PicchiMK;
    for (int k = 0; k < trovati; ++k) {
        const PeakMKRec& p = picchi[size_t(k)];
        lista.Voci[size_t(k)] = {p.Freq, p.Liv, p.PosMast, p.PosTable};
    }
    core::OrdinaFreqTabMT(lista);
    core::g::FlagChiusuraForm = core::True;
    // The open editor is asked first, whatever `mostra` says, because the call also does the
    // refresh; swapping the two operands would skip it when `mostra` is false.
    if (tables::RicompilaEditorAperto() || !mostra)
        return;
    // A mast-table test whose list is not to be revised takes it without the editor.
    if (tipo == TabellaMastTable && core::g::ParComuniRec.TavolaInversa == 0) {
        core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Mast-Table/"));
        const QString nome = QStringLiteral("Table.FTM");
        core::SalvaFileFTM(core::g::DirBase + QStringLiteral("Mast-Table/") + nome);
        // Both globals take the bare file name, while the file itself is written under the
        // Mast-Table directory.
        core::g::NomeTabFreqMT = nome;
        core::g::NomeFileFTMCorrente = nome;
        return;
    }
    tables::ApriEditorAccanto();
}

void CMBFileTable_Click() {
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    if (picchi != nullptr && picchi->isChecked())
        ShowHighestPeaks();
    CreaFileFTMDaPicchi(core::g::ParComuniRec.NumeroPicchi, TabellaFrequenze, true);
}

} // namespace graph
