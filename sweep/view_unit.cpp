/*
 * Validates the unit picked in the list and applies it according to the current tab. The check may
 * itself correct the list and the stored unit, so it has to run before UnitaCambiata reads the
 * index. The apply paths share one order: store the unit, save the working panel, then update what
 * is on screen or queue the receiver setting. A nonzero block counter stops both the choice and
 * the apply step.
 */
#include "sweep/view_unit.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/sweep_archive_list.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/hold_time_rules.h"
#include "sweep/view_selection_common.h"
#include "tables/main_window_controls.h"

#include <QComboBox>

namespace sweep {

namespace {

namespace mw = settings::mw;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// Tested both on the stored measure's unit and on the choice, so a change between 4 and 5 is
// accepted.
bool UnitaDiCampo(int16_t unita) {
    return unita == 4 || unita == 5;
}

// The upper bound is the size of the name table, so an accepted code can index it directly.
bool IndiceUnita(int unita) {
    return unita >= 0 && unita < int(core::g::TabNomiUnita.size());
}

/// The list shows `unita` again, as code: no change notification.
void MostraUnita(XPCombo* combo, int16_t unita) {
    combo->setBlocked(true);
    // An invalid stored unit becomes -1, which clears the selection.
    combo->setCurrentIndex(IndiceUnita(unita) ? unita : -1);
    // An edited text stays over an unchanged index.
    if (combo->isEditable())
        combo->setEditText(combo->itemText(combo->currentIndex()));
    combo->setBlocked(false);
}

void ApplicaAllArchivio(int16_t unita) {
    const QComboBox* archivio = core::CBXSweepsArchive();
    // Leaves before the record is written, so with a disabled list the stored unit and the saved
    // panel stay as they were.
    if (archivio && !archivio->isEnabled())
        return;
    core::g::ParComuniRec.UnitaMisura = unita;
    // Runs before the save, so the panel is saved with this restore already done.
    core::RipristinaParVisDaCopia();
    settings::SalvaPannelloLavoro();
    rxlink::ImpostaUnitaCorrente(unita);
    // With a report window open the redraw is asked to rebuild the report too.
    RidisegnaArchivio(ReportApertoSopra());
    if (const auto& etichette = shell::modeCalls().AggiornaLBMultiMK)
        etichette(settings::CheckValue(tables::mw::CHKShowHighestPeaks()));
    ControlladBpTFC();
}

void ApplicaAlloSweep(int16_t unita) {
    core::g::ParComuniRec.UnitaMisura = unita;
    settings::SalvaPannelloLavoro();
    rxlink::ImpostaUnitaCorrente(unita);
    shell::DetFreqMinMaxScanTab();
    // The bounds are in MHz and the frame callback gets Hz, so 1000 MHz is passed as 1e9.
    const auto& f = settings::FreqGrafSweep;
    if (const auto& cornice = settings::upperCalls().DisegnaScalaGrafSweep)
        cornice(f.MinMHz * 1e6f, f.MaxMHz * 1e6f);
}

void ApplicaLive(int16_t tab, int16_t unita) {
    core::g::ParComuniRec.UnitaMisura = unita;
    settings::SalvaPannelloLavoro();
    settings::AccodaImpRx(settings::TabIDParRx.IDParUnit, unita);
    // Both live tabs queue the unit for the receiver; the caption and the level axis below belong
    // to the manual tab.
    if (tab != TabManual)
        return;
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
    // Both sides are trimmed, so padding in the name table does not make a valid name fail.
    if (!core::ControllaTextInElenco(core::Trim(combo->currentText()), nomi)) {
        MostraUnita(combo, par.UnitaMisura);
        return false;
    }
    const int scelta = combo->currentIndex();
    // Off the archive, or for a measure not in a field unit, a known name is enough. Index -1 can
    // pass here too; UnitaCambiata then ignores it.
    if (core::mainwin::CurrentTab() != TabSweepsArchive || !UnitaDiCampo(UnitaSweepArchivio) ||
        UnitaDiCampo(static_cast<int16_t>(scelta)))
        return true;
    // A valid name without a selected entry falls back to the stored measure's unit instead of
    // raising the message.
    if (scelta == -1) {
        par.UnitaMisura = UnitaSweepArchivio;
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
        // Returns instead of breaking, because ApplicaAllArchivio makes the closing
        // ControlladBpTFC call itself, and skips it when the list is disabled.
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
    ControlladBpTFC();
}

void SceltaUnita() {
    if (settings::BloccoCBXUnitaDiMisura != 0)
        return;
    if (ControllaSceltaUnita())
        UnitaCambiata();
}

} // namespace sweep
