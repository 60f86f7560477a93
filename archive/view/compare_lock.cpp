/*
 * Starts and ends a comparison when the operator clicks CHKLock. The click first refreshes the
 * tool tips, the selections and the peak controls, then goes to blocca or sblocca by the new state
 * of the box. blocca stores the title of the current measure in shell::NomeMisuraLock as the
 * reference and advances ModoLock; sblocca turns a ModoLock of 1 into 2, clears the name and
 * returns the display to the reference. The load in VisualizzaDatiSweepata reads the box, ModoLock
 * and that name, so the three have to change together.
 */
#include "archive/view/compare_lock.h"

#include "archive/engine/engine.h"
#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/tree_build.h"
#include "archive/tree/tree_clicks.h"
#include "archive/view/archive_combo.h"
#include "archive/view/archive_state.h"
#include "archive/view/entry_menus.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "graph/marker_readout.h"
#include "graph/peak_controls.h"
#include "graph/sweep_markers.h"
#include "modes/main_window_controls.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "sweep/view/view_detector_lists.h"

namespace archive {

namespace {

constexpr int16_t AncillareMastTable = 5;

bool mastTable() {
    return core::g::ParComuniRec.Accessorio == AncillareMastTable;
}

QString titoloCorrente() {
    return core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
}

/// The save, export, import and correlation items, which a comparison disables.
void abilitaMenuFile(bool abilita) {
    for (int i = 0; i < 3; ++i) {
        if (QAction* voce = modes::mw::MNUSaveAs(i))
            voce->setEnabled(abilita);
        if (QAction* voce = mw::MNUImportExport(i))
            voce->setEnabled(abilita);
    }
    if (QAction* voce = mw::MNUCorrel())
        voce->setEnabled(abilita);
}

/// The box set by the program: no click of its own.
void scriviLock(XPCheck& lock, bool spuntato) {
    lock.setBlocked(true);
    lock.setChecked(spuntato);
    lock.setBlocked(false);
}

void sblocca() {
    // In a load that finds 2, caricaHeader copies the common parameters before the header read and
    // restores them after it.
    if (ModoLock == 1)
        ModoLock = 2;
    // A copy, because the shared name is cleared below and the tests further down still need it.
    const QString riferimento = shell::NomeMisuraLock;
    const QString corrente = titoloCorrente();
    bool riferimentoInCombo = false;
    if (!shell::NomeMisuraLock.isEmpty()) {
        const XPCombo* combo = mw::CBXSweepsArchive();
        // Compared before the next call writes the reference into the combo; afterwards the old
        // text would be lost.
        if (mastTable())
            riferimentoInCombo = combo && combo->currentText() == shell::NomeMisuraLock;
        core::ImpostaTestoCBXSweepsArchive(shell::NomeMisuraLock);
        shell::NomeMisuraLock.clear();
        graph::NomeMisuraVis.clear();
    }
    shell::SweepLockDisegnato = core::False;
    core::g::ConfrontoAttivo = core::False;
    if (!riferimento.isEmpty() && riferimento != corrente) {
        // The combo names the reference again: it becomes the measure shown, and so the one
        // every report, picture and text is of, not the compared one left current.
        CaricaMisuraScelta(riferimento);
        graph::PosizionaTTTMK(graph::XMarkerSweep, true);
        graph::VisualizzaTTTMK(graph::XMarkerSweep, true, true, 0);
        AbilitaMenuReport();
        abilitaMenuFile(true);
        return;
    }
    // The reference is itself the current measure, so a redraw without the comparison is enough
    // and nothing is loaded.
    if (riferimento == corrente && !mastTable()) {
        RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
        settings::DetVisSweep = settings::DetMisuraSweep;
    }
    graph::PosizionaTTTMK(graph::XMarkerSweep, true);
    graph::VisualizzaTTTMK(graph::XMarkerSweep, true, true, 0);
    if (!mastTable()) {
        CompilaTreeViewFileSweep();
        RipristinaColoriNodiTV();
    }
    MarcaNodoTV(IndiceNodoSelTV);
    DeSelTV();
    AbilitaMenuReport();
    abilitaMenuFile(true);
    // For a mast table the two-node display is built again, and only if the combo already named
    // the reference.
    if (mastTable() && riferimentoInCombo) {
        InizSelMisureArchivio();
        settings::SelTuttiDetSweep(false);
        settings::AllineaDetMisura(false);
        sweep::CompilaCHKDetector();
        graph::InizVarDimensioniTTTMK();
        DoppioNodoMT();
        graph::NascondiTTTMK();
        VisualizzaTreeViewFileSweep(true);
    }
}

void blocca(XPCheck& lock) {
    // The box reads as unticked while the tree click runs, so code that tests it there acts as
    // without a lock; scriviLock keeps both writes from coming back here as clicks.
    if (mastTable()) {
        scriviLock(lock, false);
        ClickTreeViewFileSweep(true, true);
        scriviLock(lock, true);
        VisualizzaTreeViewFileSweep(false);
    }
    shell::NomeMisuraLock = titoloCorrente();
    graph::NomeMisuraVis = shell::NomeMisuraLock;
    // From 0 or 2 this gives 1; sblocca has left 2 after an earlier lock, so ticking again returns
    // to 1.
    ModoLock = ModoLock >= 2 ? 1 : int16_t(ModoLock + 1);
    AbilitaMenuReport();
    abilitaMenuFile(false);
    MarkerSweepVisibile = core::False;
}

} // namespace

void CHKLockClick() {
    XPCheck* lock = scantab::mw::CHKLock();
    QWidget* finestra = core::mainwin::Window();
    if (!lock || !finestra)
        return;
    VisTTTCBXCompareSweepArchivio();
    InizSelMisureArchivio();
    graph::AbilitaControlliPicchi(*finestra, graph::ControllaNoSelMultiplaArchivio(), false);
    if (lock->isChecked())
        blocca(*lock);
    else
        sblocca();
    // Read from the box again, after blocca, which may have rewritten it.
    StatoCHKLock = lock->isChecked() ? 1 : 0;
}

void VisTTTCBXCompareSweepArchivio() {
    XPCheck* lock = scantab::mw::CHKLock();
    XPCombo* combo = mw::CBXSweepsArchive();
    if (lock && lock->isChecked()) {
        lock->setToolTip(shell::NomeMisuraLock);
        if (combo)
            combo->setToolTip(shell::NomeMisuraLock);
        return;
    }
    if (combo)
        combo->setToolTip(QString());
    if (lock) {
        lock->setToolTip(QString());
        lock->setText(QStringLiteral("Compared"));
    }
}

} // namespace archive
