/*
 * Turns what happens on a limit row into a stored name and state, and then into an archive redraw
 * or an entry in the receiver queue; it also fills the lists and sets the rows from the shown
 * measure. State changes enter through LimiteStatoCambiato and choices through LimiteScelto, and
 * both split into an archive path and a live path for Analyzer and Manual. While lists are
 * refilled both return at once. FlagImpostaChkLimit marks a box set by code, so that no redraw
 * follows, and the redraw times of each row drop the second notification of one action.
 */
#include "sweep/view/view_limit_factor.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/panel_files.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_selection_common.h"
#include "tables/limit_list.h"
#include "tables/scan_tab_limits.h"

#include <vector>

namespace sweep {

namespace {

namespace mw = settings::mw;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweepsArchive;

const QString Nessuno = QStringLiteral("NONE");
// Limits the row beside the number of controls, because it indexes NomeLimit and LimitOn in the
// record.
constexpr int16_t RigheLimiteRecord = 10;
// The value of Accessorio for which VisualizzaLimits takes the limit from NomeLimitMT instead of
// the scan table.
constexpr int16_t AccessorioMastTable = 5;

/// Start and duration (seconds of the day) of the last archive redraw each limit row started.
struct TempiRidisegno {
    std::vector<float> Inizio;
    std::vector<float> Durata;
};
// Empty until LimiteStatoCambiato sizes both vectors to the number of rows. The functions that
// read them index without a check, so they may run only after that step.
TempiRidisegno TempiRidisegnoLimite;

/// `FlagCompilaLimiti`: the lists are refilled, or the panel writes the rows.
bool CompilazioneInCorso() {
    return shell::ComboInRicarica != 0 || settings::AggiornaLimitiInCorso != 0;
}

bool RigaValida(int16_t i) {
    return i >= 0 && i < mw::ComboLimit.count() && i < RigheLimiteRecord;
}

// Does not trim: a padded "NONE " would count as a name, so the state procedures are handed a
// trimmed one.
bool NomeVuoto(const QString& nome) {
    return nome.isEmpty() || nome == Nessuno;
}

void AggiornaFrmGridSR(int16_t i) {
    if (const auto& aggiorna = settings::upperCalls().AggiornaFrmGridSR)
        aggiorna(i);
}

/// Sets row i's box as code, not the operator.
void ImpostaRiga(int16_t i, int16_t stato) {
    // Must be up before the box changes: a notification that arrives during ShowCheck then finds
    // it set, and StatoArchivio starts no redraw.
    FlagImpostaChkLimit = core::True;
    settings::panel::ShowCheck(mw::ChkLimit(i), stato);
    AggiornaFrmGridSR(i);
    FlagImpostaChkLimit = 0;
}

void AccodaLimite() {
    settings::AccodaImpRx(settings::TabIDParRx.IDParLimit, int16_t{0});
}

void SalvaERipristina() {
    // The restore comes before the save, so the saved panel holds the restored values.
    core::RipristinaParVisDaCopia();
    settings::SalvaPannelloLavoro();
}

void AggiornaTooltip(int16_t i) {
    if (XPCombo* combo = mw::ComboLimit(i))
        combo->setToolTip(combo->currentText());
}

void ImpostaTestoLista(int16_t i, const QString& testo) {
    XPCombo* combo = mw::ComboLimit(i);
    if (!combo)
        return;
    combo->setBlocked(true);
    settings::panel::ShowComboText(combo, testo);
    combo->setBlocked(false);
}

/// A list text that names no limit file: the row back to its stored name and state.
void RipristinaRiga(int16_t i) {
    // Text and box both come from the record, so a rejected text leaves no trace in it. The flag
    // covers both writes.
    const auto& par = core::g::ParComuniRec;
    FlagImpostaChkLimit = core::True;
    ImpostaTestoLista(i, core::Trim(par.NomeLimit[size_t(i)]));
    settings::panel::ShowCheck(mw::ChkLimit(i), par.LimitOn[size_t(i)]);
    AggiornaFrmGridSR(i);
    FlagImpostaChkLimit = 0;
}

/// Inside the window of the last archive redraw of row i; a time before its start means the
/// day changed since, and the window has ended.
bool DentroFinestraRidisegno(int16_t i, float t) {
    // With a start of 36000 s and a duration of 2 s the window ends at 36002.2: a change at 36001
    // falls inside, one at 36003 does not. A duration of 0 gives an empty window, so a row that
    // has not yet timed a redraw drops nothing.
    const float inizio = TempiRidisegnoLimite.Inizio[size_t(i)];
    return inizio + 1.1f * TempiRidisegnoLimite.Durata[size_t(i)] > t && t >= inizio;
}

void RidisegnaArchivioTemporizzato(int16_t i) {
    float& inizio = TempiRidisegnoLimite.Inizio[size_t(i)];
    inizio = OraCorrente();
    RidisegnaArchivio(ReportApertoSopra());
    const float fine = OraCorrente();
    // If the clock did not move, or midnight passed during the redraw, the difference is no usable
    // duration. From 86399 to 3, for instance, the start becomes 3 and the previous duration
    // stays.
    if (fine > inizio)
        TempiRidisegnoLimite.Durata[size_t(i)] = fine - inizio;
    else
        inizio = fine;
}

void StatoArchivio(int16_t i, const QString& nome) {
    auto& par = core::g::ParComuniRec;
    // A row without a limit cannot be on: the tick is taken back as code, and the archive is not
    // redrawn.
    if (NomeVuoto(nome)) {
        par.LimitOn[size_t(i)] = 0;
        ImpostaRiga(i, 0);
        AggiornaMenuReport();
        SalvaERipristina();
        return;
    }
    // The state goes into the record before the redraw, so the redraw already finds it there.
    par.LimitOn[size_t(i)] = settings::CheckValue(mw::ChkLimit(i));
    if (FlagImpostaChkLimit == 0)
        RidisegnaArchivioTemporizzato(i);
    AggiornaMenuReport();
    SalvaERipristina();
    AggiornaFrmGridSR(i);
}

void StatoLive(int16_t i, const QString& nome) {
    auto& par = core::g::ParComuniRec;
    // The live tabs store the name along with the state and then queue the limits, for a row
    // switched off as well. There is no redraw here.
    par.NomeLimit[size_t(i)] = nome;
    if (NomeVuoto(nome)) {
        par.LimitOn[size_t(i)] = 0;
        ImpostaRiga(i, 0);
    } else {
        par.LimitOn[size_t(i)] = settings::CheckValue(mw::ChkLimit(i));
    }
    settings::SalvaPannelloLavoro();
    AccodaLimite();
}

/// "NONE" chosen: the row off and saved.
void SceltoNessuno(int16_t i) {
    auto& par = core::g::ParComuniRec;
    settings::panel::ShowCheck(mw::ChkLimit(i), 0);
    AggiornaFrmGridSR(i);
    par.NomeLimit[size_t(i)] = Nessuno;
    par.LimitOn[size_t(i)] = 0;
    SalvaERipristina();
}

void SceltaLive(int16_t i, const QString& testo) {
    auto& par = core::g::ParComuniRec;
    if (testo == Nessuno) {
        SceltoNessuno(i);
        return;
    }
    // A text written by code is no choice. "NONE" is handled before this check and so goes through
    // even then.
    if (FlagImpostaChkLimit != 0)
        return;
    const QString nome = core::Trim(testo);
    if (!core::ControllaTextInElenco(nome, core::g::ElencoLimiti)) {
        RipristinaRiga(i);
    } else {
        par.NomeLimit[size_t(i)] = nome;
        // The first test compares the untrimmed text, so " NONE " gets past it; trimmed to "NONE"
        // here, it still gives state 0 and not 1.
        par.LimitOn[size_t(i)] = nome == Nessuno ? int16_t{0} : int16_t{1};
        settings::panel::ShowCheck(mw::ChkLimit(i), par.LimitOn[size_t(i)]);
        AggiornaFrmGridSR(i);
        settings::SalvaPannelloLavoro();
        AccodaLimite();
    }
    AggiornaTooltip(i);
}

void SceltaArchivio(int16_t i, const QString& testo) {
    auto& par = core::g::ParComuniRec;
    const bool r = ReportApertoSopra();
    // Only the first two limits make the report.
    const bool riportato = i < 2;
    if (testo == Nessuno) {
        SceltoNessuno(i);
        AggiornaMenuReport();
        // Before the activation the row is just switched off and saved; redraw and report wait
        // until there is a view to update.
        if (shell::AttivazioneFatta == core::True) {
            RidisegnaArchivio(r);
            if (riportato)
                RicompilaReport();
        }
        AggiornaFrmGridSR(i);
        return;
    }
    if (FlagImpostaChkLimit != 0)
        return;
    const QString nome = core::Trim(testo);
    // A text that names no limit puts the row back, and the archive is redrawn with the limits as
    // stored.
    if (!core::ControllaTextInElenco(nome, core::g::ElencoLimiti)) {
        RipristinaRiga(i);
        AggiornaMenuReport();
        RidisegnaArchivio(r);
        if (riportato)
            RicompilaReport();
    } else if (shell::AttivazioneFatta == core::True) {
        // These procedures belong to an upper layer and may not be installed, so each is tested
        // before the call. They run before the new limit enters the record.
        const auto& su = settings::upperCalls();
        if (su.CorreggiRefLev)
            su.CorreggiRefLev();
        if (su.LimitaRefLevel)
            su.LimitaRefLevel();
        par.NomeLimit[size_t(i)] = nome;
        par.LimitOn[size_t(i)] = 1;
        ImpostaRiga(i, 1);
        AggiornaMenuReport();
        SalvaERipristina();
        // With FlagLimiteDaSubRange set the redraw is left out, but the report is still rebuilt
        // for the first two rows.
        if (FlagLimiteDaSubRange == 0)
            RidisegnaArchivio(r);
        if (riportato)
            RicompilaReport();
    }
    AggiornaFrmGridSR(i);
    AggiornaTooltip(i);
}

} // namespace

// Emptied vectors come back as zeros at the next state change, so an old redraw time cannot make
// that change look like a repeat.
void AzzeraTempiRidisegnoLimite() {
    TempiRidisegnoLimite = {};
}

void CompilaCBXlimits() {
    tables::CompilaElencoLimiti();
    core::OrdinaElencoFile(core::g::ElencoLimiti, core::g::DirBase + QStringLiteral("Limits/"),
                           QStringLiteral("VSL"), 1, false);
    QStringList voci;
    // The lists show trimmed names while ElencoLimiti keeps its entries as they are.
    for (const QString& nome : core::g::ElencoLimiti)
        voci << core::Trim(nome);
    // Up for the whole loop and not per list, so a notification from one row while another is
    // refilled is ignored too.
    shell::ComboInRicarica = core::True;
    for (int16_t k = 0; k < mw::ComboLimit.count(); ++k) {
        XPCombo* combo = mw::ComboLimit(k);
        if (!combo)
            continue;
        // Refilling changes neither the shown text nor the stored choice.
        const QString testo = combo->currentText();
        combo->setBlocked(true);
        combo->clear();
        combo->addItems(voci);
        settings::panel::ShowComboText(combo, testo);
        combo->setBlocked(false);
    }
    shell::ComboInRicarica = 0;
}

void LimiteStatoCambiato(int16_t i) {
    if (!RigaValida(i) || CompilazioneInCorso())
        return;
    const size_t righe = size_t(mw::ComboLimit.count());
    // resize() keeps the times already noted and gives new rows 0. It has to come before the
    // window test below, which indexes both vectors.
    TempiRidisegnoLimite.Inizio.resize(righe, 0.0f);
    TempiRidisegnoLimite.Durata.resize(righe, 0.0f);

    const int16_t tab = core::mainwin::CurrentTab();
    // The second notification of one action: the redraw has just run.
    if (DentroFinestraRidisegno(i, OraCorrente())) {
        // The repeat starts no second redraw and stores nothing, but on the archive the report is
        // still rebuilt if the operator caused the change.
        if (tab == TabSweepsArchive && FlagImpostaChkLimit == 0)
            RicompilaReport();
        return;
    }
    const QString nome = core::Trim(settings::panel::ComboText(mw::ComboLimit(i)));
    if (tab == TabSweepsArchive)
        StatoArchivio(i, nome);
    else if (tab == TabAnalyzer || tab == TabManual)
        StatoLive(i, nome);
}

void LimiteClick(int16_t i) {
    // Whichever row was clicked, the boxes of the first two are greyed until its change is done,
    // so neither can be clicked during a redraw. Both are enabled afterwards, whatever their state
    // was before.
    settings::SetEnabled(mw::ChkLimit(0), false);
    settings::SetEnabled(mw::ChkLimit(1), false);
    LimiteStatoCambiato(i);
    settings::SetEnabled(mw::ChkLimit(0), true);
    settings::SetEnabled(mw::ChkLimit(1), true);
}

void LimiteScelto(int16_t i) {
    if (!RigaValida(i) || CompilazioneInCorso())
        return;
    const QString testo = settings::panel::ComboText(mw::ComboLimit(i));
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == TabAnalyzer || tab == TabManual)
        SceltaLive(i, testo);
    else if (tab == TabSweepsArchive)
        SceltaArchivio(i, testo);
    else
        AggiornaTooltip(i);
}

// Sets the rows from the limits of the shown measure in three passes: every row to "NONE", then
// each name that has a limit file into its row, then the state off wherever "NONE" remained.
void VisualizzaLimits() {
    auto& par = core::g::ParComuniRec;
    QStringList nomi;
    // With this accessory there is at most one limit, and it counts only when NumFreqLimMT is 1;
    // otherwise "NONE" stands in and matches no file.
    if (par.Accessorio == AccessorioMastTable)
        nomi << (par.NumFreqLimMT == 1 ? core::Trim(par.NomeLimitMT) : Nessuno);
    else
        tables::CompilaElencoLimitiScanTab(nomi);
    // Without limit files there is nothing to match, so the rows keep what they show.
    if (core::g::ElencoLimiti.isEmpty())
        return;

    const int16_t righe =
        static_cast<int16_t>(std::min<int>(mw::ComboLimit.count(), RigheLimiteRecord));
    for (int16_t k = 0; k < righe; ++k) {
        par.NomeLimit[size_t(k)] = Nessuno;
        if (nomi.isEmpty())
            par.LimitOn[size_t(k)] = 0;
        FlagImpostaChkLimit = core::True;
        ImpostaTestoLista(k, Nessuno);
        settings::panel::ShowCheck(mw::ChkLimit(k), 0);
        AggiornaFrmGridSR(k);
        FlagImpostaChkLimit = 0;
    }
    int16_t j = 0;
    for (const QString& n : nomi) {
        if (j >= righe)
            break;
        // Case is ignored, and the spelling of the file list is the one stored: "lima" in the
        // measure with "LimA" in the list gives "LimA".
        for (const QString& e : core::g::ElencoLimiti) {
            if (NomeVuoto(n) || n.compare(e, Qt::CaseInsensitive) != 0)
                continue;
            par.NomeLimit[size_t(j)] = e;
            par.LimitOn[size_t(j)] = 1;
            FlagImpostaChkLimit = core::True;
            ImpostaTestoLista(j, core::Trim(e));
            settings::panel::ShowCheck(mw::ChkLimit(j), 1);
            AggiornaFrmGridSR(j);
            FlagImpostaChkLimit = 0;
        }
        // Advances without a match too, so each limit keeps its place: if the first of two names
        // has no file, row 0 stays at "NONE" and the second still goes to row 1.
        ++j;
    }
    // Covers the whole record and not just the rows with a control, so no entry named "NONE" is
    // left on.
    for (size_t k = 0; k < par.NomeLimit.size(); ++k)
        if (core::Trim(par.NomeLimit[k]) == Nessuno)
            par.LimitOn[k] = 0;
    for (int16_t k = 0; k < mw::ComboLimit.count(); ++k)
        AggiornaTooltip(k);
}

} // namespace sweep
