/*
 * Keeps the factor rows, the names and states in ParComuniRec and the loaded factor tables in
 * step. Each kind of operator action has its own entry procedure, which looks at the tab in front
 * and decides from it what to store, redraw or queue. A new name is stored first, and ApplicaRiga
 * then sets the box and loads the table from the stored name. Two guards keep the program's own
 * writes from acting as the operator's: blocked controls, and AggiornaFattoriInCorso, which holds
 * back archive redraws.
 */
#include "sweep/view/view_factor_selection.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "modes/manual_factor.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "shell/mode_calls.h"
#include "sweep/checks/hold_time_rules.h"
#include "sweep/view/view_selection_common.h"
#include "tables/lim_fac_rec.h"

namespace sweep {

namespace {

namespace mw = settings::mw;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// Stands for "no factor" and is the first entry of the list. It is compared with trimmed text, so
// padding around it does not matter.
const QString Nessuno = QStringLiteral("NONE");
/// The factor lists in use; rows 4 and 5 are never filled.
constexpr int16_t ListeFattori = 4;
// Bounds the row together with the number of controls, because a valid row goes on to index
// NomeFattore and FattoreOn.
constexpr int16_t RigheFattori = 7;

bool FattoriDaSweep() {
    return core::SwitchPresente(QStringLiteral("/SETFCSWEEP"));
}

/// `FlagCompilaFattori`: the program fills the lists or sets the factor controls itself.
bool CompilazioneInCorso() {
    return settings::AggiornaFattoriInCorso != 0;
}

bool RigaValida(int16_t i) {
    return i >= 0 && i < mw::ChkFact.count() && i < RigheFattori;
}

/// The check box follows the list: usable and at `v` for a file, cleared and greyed for
/// "NONE"; a file's table is reloaded into its slot.
void ApplicaRiga(int16_t i, int16_t v) {
    XPCheck* chk = mw::ChkFact(i);
    auto& par = core::g::ParComuniRec;
    if (core::Trim(settings::panel::ComboText(mw::ComboFact(i))) != Nessuno) {
        settings::SetEnabled(chk, true);
        settings::panel::ShowCheck(chk, v);
        // The table is loaded by the name in the record, not by the text of the list, so the
        // caller must have stored the new name before it gets here.
        tables::CaricaFileFac(par.NomeFattore[size_t(i)], i);
    } else {
        settings::SetEnabled(chk, false);
        settings::panel::ShowCheck(chk, 0);
    }
}

// The state change and the choice pass the row on the Analyzer tab and 0 on the Manual tab; the
// text change passes the row.
void AccodaFattore(int16_t valore) {
    settings::AccodaImpRx(settings::TabIDParRx.IDParCF, valore);
}

// Ticks the sum box if it is not ticked yet. The box is blocked while it is set, so the procedure
// for its change is called by hand, once; that call also saves the panel and, on the Manual tab,
// queues the factor.
void SpuntaSomma() {
    XPCheck* somma = mw::ChkSommaFact();
    if (!somma || somma->isChecked())
        return;
    somma->setBlocked(true);
    somma->setChecked(true);
    somma->setBlocked(false);
    SommaFattoriCambiata();
}

void AggiornaTooltip(XPCombo* combo) {
    if (combo)
        combo->setToolTip(combo->currentText());
}

} // namespace

void CompilaCBXFactor() {
    auto& elenco = settings::ListaFileFattori;
    // The list starts over with "NONE" alone, so a folder without VSC files still leaves one valid
    // entry to choose.
    elenco = QStringList{Nessuno};
    const QString cartella = core::g::DirBase + QStringLiteral("Factors/");
    core::CreaDirSenzaErrori(cartella);
    for (const QString& nome :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.VSC"))))
        elenco << core::DetNomeFileSenzaExt(core::Trim(nome));
    core::OrdinaElencoFile(elenco, cartella, QStringLiteral("VSC"), 1, false);

    for (int16_t k = 0; k < ListeFattori; ++k) {
        XPCombo* combo = mw::ComboFact(k);
        if (!combo)
            continue;
        // Together with the block this covers the whole refill: clear() and addItems() change the
        // current entry for a moment, and without the guards that would pass for a choice by the
        // operator.
        settings::AggiornaFattoriInCorso = core::True;
        // Refilling changes neither the shown text nor the stored choice.
        const QString testo = combo->currentText();
        combo->setBlocked(true);
        combo->clear();
        combo->addItems(elenco);
        settings::panel::ShowComboText(combo, testo);
        combo->setBlocked(false);
        settings::AggiornaFattoriInCorso = 0;
    }
}

void FattoreStatoCambiato(int16_t i) {
    if (!RigaValida(i))
        return;
    XPCheck* chk = mw::ChkFact(i);
    auto& par = core::g::ParComuniRec;
    switch (core::mainwin::CurrentTab()) {
    case TabSweepsArchive:
        // The archive redraws only with the switch, after the activation is done and while no list
        // is being filled. The box is greyed until the redraw ends, so it cannot be clicked again
        // in the meantime.
        if (FattoriDaSweep() && shell::AttivazioneFatta == core::True && !CompilazioneInCorso()) {
            settings::SetEnabled(chk, false);
            RidisegnaArchivio(false);
            settings::SetEnabled(chk, true);
        }
        break;
    case TabSweep:
    case TabAnalyzer:
        // The Sweep and Analyzer tabs share this branch: state stored, panel saved, table loaded
        // into the row's slot. Only the Analyzer goes on to queue the row.
        par.FattoreOn[size_t(i)] = settings::CheckValue(chk);
        settings::SalvaPannelloLavoro();
        tables::CaricaFileFac(par.NomeFattore[size_t(i)], i);
        if (core::mainwin::CurrentTab() == TabAnalyzer)
            AccodaFattore(i);
        break;
    case TabManual:
        par.FattoreOn[size_t(i)] = settings::CheckValue(chk);
        settings::SalvaPannelloLavoro();
        // Ticking a factor on the Manual tab also turns the sum on; clearing one leaves the sum as
        // it is.
        if (settings::IsChecked(chk))
            SpuntaSomma();
        // Rows from NumFattoriMa on have no value display in Manual, so they are stored and queued
        // without one.
        if (i < modes::NumFattoriMa)
            modes::VisualizzaValoreFact(i);
        AccodaFattore(0);
        break;
    default:
        break;
    }
    ControlladBpTFC();
}

void FattoreClick(int16_t i) {
    if (core::mainwin::CurrentTab() == TabSweepsArchive && FattoriDaSweep())
        return;
    FattoreStatoCambiato(i);
}

void SommaFattoriCambiata() {
    // The archive leaves the stored sum flag alone. The other tabs store it and save the panel,
    // but only Manual recomputes the sum and queues it.
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == TabSweepsArchive)
        return;
    core::g::ParComuniRec.SommaFattori = settings::CheckValue(mw::ChkSommaFact());
    settings::SalvaPannelloLavoro();
    if (tab == TabManual) {
        modes::SommaValoreFact();
        AccodaFattore(0);
    }
}

void FattoreScelto(int16_t i) {
    if (!RigaValida(i))
        return;
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == TabSweepsArchive && !FattoriDaSweep())
        return;
    XPCombo* combo = mw::ComboFact(i);
    XPCheck* chk = mw::ChkFact(i);
    auto& par = core::g::ParComuniRec;
    // A redraw from a choice needs the activation done, no filling in progress, some text in the
    // list and a ticked row. The list is greyed meanwhile, so no second choice can come in during
    // the redraw.
    if (tab == TabSweepsArchive && shell::AttivazioneFatta == core::True &&
        !CompilazioneInCorso() && combo && !combo->currentText().isEmpty() &&
        settings::IsChecked(chk)) {
        settings::SetEnabled(combo, false);
        RidisegnaArchivio(false);
        settings::SetEnabled(combo, true);
    }

    const QString testo = core::Trim(settings::panel::ComboText(combo));
    // A text that is not in the list is replaced by the stored name. With "ANT1" stored, a typed
    // "ANTX" turns back into "ANT1"; if the stored name is empty or starts with a null character,
    // "NONE" is shown. The name stored below is read back from the list, so it is the corrected
    // one.
    if (!core::ControllaTextInElenco(testo, settings::ListaFileFattori)) {
        const QString salvato = core::Trim(par.NomeFattore[size_t(i)]);
        const bool impostato = !salvato.isEmpty() && salvato.front() != QChar(0);
        if (combo) {
            combo->setBlocked(true);
            settings::panel::ShowComboText(combo, impostato ? salvato : Nessuno);
            combo->setBlocked(false);
        }
    }
    // After the activation a choice ticks its row. Before it the stored state is kept, so a row
    // saved as off (0) stays off while the panel is being set up.
    const int16_t v = shell::AttivazioneFatta == core::True ? int16_t{1} : par.FattoreOn[size_t(i)];
    par.NomeFattore[size_t(i)] = settings::panel::ComboText(combo);
    settings::SalvaPannelloLavoro();

    // Read again after the correction above, so a rejected text that fell back to a stored file
    // counts as a file.
    const bool file = core::Trim(settings::panel::ComboText(combo)) != Nessuno;
    switch (tab) {
    case TabSweep:
        ApplicaRiga(i, v);
        break;
    case TabAnalyzer:
        ApplicaRiga(i, v);
        AccodaFattore(i);
        break;
    case TabManual:
        ApplicaRiga(i, v);
        if (file) {
            if (i < modes::NumFattoriMa)
                modes::VisualizzaValoreFact(i);
            // A file makes the sum box usable; choosing "NONE" does not grey it here, since other
            // rows may still hold a file.
            settings::SetEnabled(mw::ChkSommaFact(), true);
        }
        AccodaFattore(0);
        break;
    default:
        break;
    }
    ControlladBpTFC();
    AggiornaTooltip(combo);
}

void FattoreTestoCambiato(int16_t i) {
    if (!RigaValida(i) || core::mainwin::CurrentTab() == TabSweepsArchive)
        return;
    auto& par = core::g::ParComuniRec;
    XPCombo* combo = mw::ComboFact(i);
    // A typed name that is no factor file is judged by the choice, which puts the stored
    // name back; storing it here first would lose that name.
    if (!core::ControllaTextInElenco(core::Trim(settings::panel::ComboText(combo)),
                                     settings::ListaFileFattori))
        return;
    // While a mode is being entered the stored state holds: an entry writes every name.
    const int16_t v =
        settings::ModoAnMaPronto == core::True ? int16_t{1} : par.FattoreOn[size_t(i)];
    par.NomeFattore[size_t(i)] = settings::panel::ComboText(combo);
    settings::SalvaPannelloLavoro();
    ApplicaRiga(i, v);
    // Must follow ApplicaRiga, because it stores the state it reads from the box. With the mode
    // ready, a file name gives a box at 1 and FattoreOn 1, while "NONE" gives a cleared box and
    // FattoreOn 0.
    FattoreStatoCambiato(i);
    AccodaFattore(i);
    AggiornaTooltip(combo);
}

} // namespace sweep
