/*
 * Turns an action on the archive combo into a change of the current measure. A pick or a confirmed
 * typed name, and the deletion of a listed measure, end the same way:
 * core::g::ParStandRec.NomeMisura gets the new name, VisualizzaDatiSweepata loads and draws it,
 * RicompilaReport runs if set, and the options file is saved. BloccaEventiCBXArchivio keeps the
 * program's own writes of the combo from being taken for a pick. The state of the compare lock
 * decides whether the zoom and ModoLock survive a pick.
 */
#include "archive/view/archive_combo.h"

#include "archive/engine/engine.h"
#include "archive/list/archive_list.h"
#include "archive/main_window_controls.h"
#include "archive/view/archive_state.h"
#include "archive/view/compare_lock.h"
#include "archive/view/entry_menus.h"
#include "archive/view/graph_span.h"
#include "archive/view/load_measure.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_controls.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"

#include <QScrollBar>

namespace archive {

namespace {

constexpr int16_t TastoCanc = 46;
const QString NomeSenzaMisura = QStringLiteral("Untitled.EST");

bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

void salvaOpzioni() {
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

void chiama(const std::function<void()>& call) {
    if (call)
        call();
}

/// With `CHKLock` off the new measure is shown at full span.
void annullaZoom() {
    // With the lock ticked the zoom is kept, and a nonzero NumZoomB leaves the scroll bar as it
    // is. The zoom state is worked out last, from the values after the reset; the pick reads
    // MisuraZoomata after this.
    graph::StatoZoomSweepRec& z = core::g::StatoZoomSweep;
    QScrollBar* barra = graph::mw::SBZoomSweep();
    if (!lockSpuntato()) {
        z.FattoreZoom = 1;
        z.NumZoomB = 0;
    }
    if (barra && z.NumZoomB == 0)
        barra->setVisible(false);
    graph::DeterminaSeMisuraZoomata();
}

/// The measure folder the combo text names: a listed one, or a folder of Sweep/ of exactly
/// that name typed in.
bool misuraTrovata(const QString& testo) {
    if (core::ControllaTextInElenco(testo, core::g::ElencoSweepArchivio))
        return true;
    // The name is matched literally, and the exact contains then refuses a folder that differs
    // from the typed text only in letter case.
    const QStringList cartelle = platform::ListFolders(core::g::DirBase + QStringLiteral("Sweep/"),
                                                       platform::NamePattern::literal(testo));
    return cartelle.contains(testo);
}

QString titoloCorrente() {
    return core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
}

} // namespace

void CBXSweepsArchiveClick() {
    if (shell::AttivazioneFatta == 0 || BloccaEventiCBXArchivio != 0)
        return;
    XPCombo* combo = mw::CBXSweepsArchive();
    if (!combo)
        return;
    chiama(shell::modeCalls().ChiudiTabelleEGridSR);
    graph::ResettaSimboliPicchi();
    ReportTracciaCorrente = core::True;
    CBXArchivioOccupato = core::True;
    combo->setEnabled(false);
    graph::RefLevInsLossForzato = core::False;
    graph::NascondiLineZoomMK();
    VisTTTCBXCompareSweepArchivio();

    // Runs 0, 1, 2, 1, 2 and so on; CondizioneLock tests for the 1, the first click of a pair. It
    // advances even when the name turns out to be unknown.
    ContaSelArchivio = ContaSelArchivio >= 2 ? 1 : int16_t(ContaSelArchivio + 1);
    if (!lockSpuntato())
        ModoLock = 0;
    RichiestaCorrRefLev = core::True;
    graph::NascondiTTTMK();
    IndiceFileSel = 0;
    annullaZoom();

    const QString testo = core::Trim(combo->currentText());
    if (misuraTrovata(testo)) {
        core::g::ParStandRec.NomeMisura = testo + QStringLiteral(".EST");
        shell::RicaricaHeaderLock = core::True;
        shell::RicaricaHeaderArchivio = core::True;
        settings::AggiornaFattoriInCorso = core::True;
        VisualizzaDatiSweepata(core::g::StatoZoomSweep.MisuraZoomata, core::False,
                               shell::ReportAperto);
        settings::AggiornaFattoriInCorso = core::False;
        chiama(shell::modeCalls().RicompilaReport);
        // The load may have ended on another name (the first of the list, or the reference of a
        // refused comparison), so the combo and the saved options take the current title, not the
        // text picked.
        core::ImpostaTestoCBXSweepsArchive(titoloCorrente());
        salvaOpzioni();
    } else {
        // An unknown name changes no measure: the combo goes back to the title still current.
        BloccaEventiCBXArchivio = core::True;
        core::ImpostaTestoCBXSweepsArchive(titoloCorrente());
        BloccaEventiCBXArchivio = core::False;
    }
    graph::InizColorLBMultiMK();
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
    AbilitaMenuReport();
    combo->setEnabled(true);
    CBXArchivioOccupato = core::False;
}

bool CBXSweepsArchiveKeyDown(int16_t codice, int16_t /*shift*/) {
    XPCombo* combo = mw::CBXSweepsArchive();
    if (codice != TastoCanc || !combo)
        return false;
    const QString nome = combo->currentText();
    // With text that is no listed name, the false return lets Delete go on and edit the text.
    if (!core::g::ElencoSweepArchivio.contains(nome))
        return false;
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Are you sure you want to delete ") + nome + QStringLiteral(" ?"),
        platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    // A refused deletion still uses up the key, or Delete would go on and edit the combo's text.
    if (risposta != platform::MsgResult::OK)
        return true;
    // Read before the deletion, while the name is still in the list.
    const int16_t posizione = core::DetIndiceArchivioPrec(nome);
    core::AvvisaSeSoloCollegamento(core::CancellaCartellaMisura(nome), core::g::TitoloProgramma);

    CompilaCBXSweepsArchive();
    core::ParStandRec& stand = core::g::ParStandRec;
    if (combo->count() > 0) {
        BloccaEventiCBXArchivio = core::True;
        // The index is held within the shortened list: position 4 with 3 measures left selects
        // index 2.
        combo->setCurrentIndex(std::min<int>(posizione, combo->count() - 1));
        BloccaEventiCBXArchivio = core::False;
        stand.NomeMisura = combo->currentText() + QStringLiteral(".EST");
        if (!core::ControllaEsistenzaSweepCorrente())
            stand.NomeMisura = NomeSenzaMisura;
    } else {
        stand.NomeMisura = NomeSenzaMisura;
    }
    VisualizzaDatiSweepata(core::False, core::False, shell::ReportAperto);
    chiama(shell::modeCalls().RicompilaReport);
    salvaOpzioni();
    return true;
}

} // namespace archive
