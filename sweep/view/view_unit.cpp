/*
 * Checks a newly chosen level unit and carries it through to the tab in front. SceltaUnita runs
 * the check and goes on to UnitaCambiata when it returns true; both work from the list's current
 * index, which doubles as the unit code. The apply paths store the unit in the common record and
 * save the panel before they touch the graph's current unit. The archive path then goes further,
 * to the redraw, the report, the marker labels, the readout and an open table editor.
 */
#include "sweep/view/view_unit.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/sweep_archive_list.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/scale.h"
#include "graph/sweep_markers.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/checks/hold_time_rules.h"
#include "sweep/checks/par_sweep.h"
#include "sweep/view/view_selection_common.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/main_window_controls.h"

#include <QComboBox>

namespace sweep {

namespace {

namespace mw = settings::mw;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// Codes 4 and 5 are the two field units. Either may replace the other, so a measure stored in 4
// can be shown in 5.
bool UnitaDiCampo(int16_t unita) {
    return unita == 4 || unita == 5;
}

// Also refuses -1, the index of a list with nothing selected, before it can be used to index the
// name table.
bool IndiceUnita(int unita) {
    return unita >= 0 && unita < int(core::g::TabNomiUnita.size());
}

/// The list shows `unita` again, as code: no change notification.
void MostraUnita(XPCombo* combo, int16_t unita) {
    combo->setBlocked(true);
    // A stored unit outside the name table leaves the list with no selection.
    combo->setCurrentIndex(IndiceUnita(unita) ? unita : -1);
    // An edited text stays over an unchanged index.
    if (combo->isEditable())
        combo->setEditText(combo->itemText(combo->currentIndex()));
    combo->setBlocked(false);
}

/// The shown measure's header again, once after another archive entry was chosen.
void RicaricaHeaderMisura() {
    const QString& nome = core::g::NomeMisuraArchivio;
    if (nome.isEmpty() || shell::RicaricaHeaderArchivio != core::True)
        return;
    // Cleared before the load, so later unit changes on the same entry skip the file until the
    // flag is set again.
    shell::RicaricaHeaderArchivio = core::False;
    // A measure named M1 is read from Sweep/M1/M1.ZEH under the base folder.
    core::CaricaHeaderSweep(core::g::DirBase + QStringLiteral("Sweep/") + nome +
                            QStringLiteral("/") + nome + QStringLiteral(".ZEH"));
    ControllaParSweep();
}

/// The readout box rewritten in the new unit, when one measure (or a mast-table pair) shows it.
void RiscriviReadout() {
    const platform::PictureBox* box = graph::mw::PictToolTipText();
    if (box == nullptr || box->isHidden() || !graph::MarkerConsentito())
        return;
    graph::RefreshReadoutAt(graph::XMarkerSweep, -1);
}

/// The open table editor shows its points in the new unit.
void AggiornaEditor() {
    tables::FrmTableLimFacFT* editor = tables::EditorAperto();
    if (!core::g::FlagEditorTabAperto || editor == nullptr || editor->TabFreqTable == nullptr)
        return;
    // The grid is refilled before the box is placed, because PosizionaTBCella copies the current
    // cell's text into the box and must find the new figures there.
    tables::CompilaGrigliaTabFreq(*editor);
    FlexGrid& grid = *editor->TabFreqTable;
    // Cell 1,1 is the first data cell, past the caption row and the number column; a grid without
    // one keeps its selection.
    if (grid.Rows() > 1 && grid.Cols() > 1) {
        grid.SetRow(1);
        grid.SetCol(1);
    }
    tables::PosizionaTBCella(*editor);
}

void ApplicaAllArchivio(int16_t unita) {
    // A missing list does not stop the change; one that exists but is disabled does.
    const QComboBox* archivio = core::CBXSweepsArchive();
    if (archivio && !archivio->isEnabled())
        return;
    RicaricaHeaderMisura();
    core::g::ParComuniRec.UnitaMisura = unita;
    core::RipristinaParVisDaCopia();
    settings::SalvaPannelloLavoro();
    rxlink::ImpostaUnitaCorrente(unita);
    RidisegnaArchivio(ReportApertoSopra());
    RicompilaReport();
    if (const auto& etichette = shell::modeCalls().AggiornaLBMultiMK)
        etichette(settings::CheckValue(tables::mw::CHKShowHighestPeaks()));
    RiscriviReadout();
    AggiornaEditor();
    // Called here because UnitaCambiata returns straight after this path; a disabled list
    // therefore skips this step as well.
    ControlladBpTFC();
}

void ApplicaAlloSweep(int16_t unita) {
    core::g::ParComuniRec.UnitaMisura = unita;
    settings::SalvaPannelloLavoro();
    rxlink::ImpostaUnitaCorrente(unita);
    shell::DetFreqMinMaxScanTab();
    // The range is kept in MHz and handed over in Hz: 30 MHz goes out as 3e7.
    const auto& f = settings::FreqGrafSweep;
    if (const auto& cornice = settings::upperCalls().DisegnaScalaGrafSweep)
        cornice(f.MinMHz * 1e6f, f.MaxMHz * 1e6f);
}

void ApplicaLive(int16_t tab, int16_t unita) {
    core::g::ParComuniRec.UnitaMisura = unita;
    settings::SalvaPannelloLavoro();
    settings::AccodaImpRx(settings::TabIDParRx.IDParUnit, unita);
    // The analyzer tab is done once the unit is queued; the manual tab also gets its caption,
    // current unit and level axis changed at once.
    if (tab != TabManual)
        return;
    // The index is not checked here: UnitaCambiata has already refused values outside the table.
    settings::panel::ShowCaption(mw::LBUMManual(),
                                 core::Trim(core::g::TabNomiUnita[size_t(unita)]));
    rxlink::ImpostaUnitaCorrente(unita);
    graph::ImpOffsetAsseLiv();
}

} // namespace

bool ControllaSceltaUnita() {
    XPCombo* combo = mw::CBXUnitaDiMisura();
    if (!combo)
        return false;
    auto& par = core::g::ParComuniRec;
    QStringList nomi;
    for (const QString& nome : core::g::TabNomiUnita)
        nomi << core::Trim(nome);
    // The text is compared rather than the index, since an editable list can hold typed text that
    // matches no entry.
    if (!core::ControllaTextInElenco(core::Trim(combo->currentText()), nomi)) {
        MostraUnita(combo, par.UnitaMisura);
        return false;
    }
    const int scelta = combo->currentIndex();
    // The restriction needs the archive tab and a field unit in the header. With header unit 4,
    // choice 5 passes and choice 0 goes on to the message.
    if (core::mainwin::CurrentTab() != TabSweepsArchive ||
        !UnitaDiCampo(core::g::UnitaHeaderSweep) || UnitaDiCampo(static_cast<int16_t>(scelta)))
        return true;
    // The text names a unit but no entry is selected. The measure's own unit is taken instead, and
    // showing it gives UnitaCambiata an index it can apply.
    if (scelta == -1) {
        par.UnitaMisura = core::g::UnitaHeaderSweep;
        MostraUnita(combo, par.UnitaMisura);
        return true;
    }
    platform::dialogs().MsgBox(QStringLiteral("Unit not suitable"), platform::MsgButtons::OK,
                               platform::MsgIcon::Information, QString());
    MostraUnita(combo, par.UnitaMisura);
    return false;
}

void UnitaCambiata() {
    if (settings::BloccoCBXUnitaDiMisura != 0)
        return;
    const XPCombo* combo = mw::CBXUnitaDiMisura();
    if (!combo || !IndiceUnita(combo->currentIndex()))
        return;
    const auto unita = static_cast<int16_t>(combo->currentIndex());
    switch (const int16_t tab = core::mainwin::CurrentTab()) {
    case TabSweepsArchive:
        // A disabled archive list changes nothing, not even the colour.
        ApplicaAllArchivio(unita);
        return;
    case TabSweep:
        ApplicaAlloSweep(unita);
        break;
    case TabAnalyzer:
    case TabManual:
        ApplicaLive(tab, unita);
        break;
    default:
        break;
    }
    // Reached from the sweep and live tabs, and also from tabs that have no unit action of their
    // own.
    ControlladBpTFC();
}

void SceltaUnita() {
    if (settings::BloccoCBXUnitaDiMisura != 0)
        return;
    if (ControllaSceltaUnita())
        UnitaCambiata();
}

} // namespace sweep
