/*
 * Collects what the peak search needs (the trace, a detector column, the used rows and an optional
 * limit function), hands it to `TabellaDaBande` and publishes the result in the global
 * `FreqTabMTRec`. `modifica` then decides the rest: the editor opens on the list, or an empty list
 * stops the final run.
 */
#include "subrange/peaks/freq_table_build.h"

#include "core/globals.h"
#include "graph/multi_marker_list.h"
#include "platform/dialogs.h"
#include "subrange/peaks/peak_search.h"
#include "subrange/window/frm_grid_sr.h"
#include "tables/editor/open_editor.h"
#include "tables/lim_fac_interp.h"

namespace subrange {

bool CreaFreqTabDaSubRange(FrmGridSR& f, bool modifica) {
    auto& par = core::g::ParComuniRec;
    const int16_t colonna = graph::TrovaColonnaDetMultiMK(1);
    par.ColonnaDetMultiMK = colonna;
    std::array<bool, 10> usate{};
    for (size_t i = 0; i < usate.size(); ++i)
        usate[i] = f.griglia.stato[i].RecordPresente;
    LivelloLimite limite;
    if (par.LimitOn[0] == 1)
        limite = [](float hz) { return tables::InterpolaLivLimFac(hz, 1); };
    const std::optional<core::FreqTabMTRec> tabella =
        TabellaDaBande(core::g::PuntiSweep, colonna, core::g::SubRangeRec, usate, limite,
                       &core::g::MultiMKTab.PicchiMK);
    if (!tabella)
        return true;
    core::g::FreqTabMTRec = *tabella;
    // The first entry alone tells an empty list, because `TabellaDaBande` fills from index 0
    // without gaps. The window is still visible here, so a refusal leaves it open.
    if (!modifica && tabella->Voci[0].Frequenza == 0) {
        platform::dialogs().MsgBox(QStringLiteral("Not found Peaks"), platform::MsgButtons::OK,
                                   platform::MsgIcon::Information, core::g::TitoloProgramma);
        return false;
    }
    f.hide();
    if (modifica)
        tables::ApriEditorTabFreq();
    return true;
}

} // namespace subrange
