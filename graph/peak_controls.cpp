/*
 * Decides which peak tools are available and applies the answer to the main window.
 * `LeggiStatoPicchi` gathers the scan table, settings and lock into one state,
 * `RegolaControlliPicchi` turns that state into a set of switches without touching a control, and
 * `AbilitaControlliPicchi` carries them out. The order there matters: the highest-peak check is
 * cleared before the controls that follow it are set, and the symbols are drawn after their menu.
 */
#include "graph/peak_controls.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_view_controls.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "tables/main_window_controls.h"

#include <QAction>
#include <algorithm>

namespace graph {

namespace {

bool rigaUsata(const core::ScanTabRangeRec& r) {
    return r.FreqStartRiga != 0;
}

bool modoSubRange() {
    const int16_t modo = core::g::ParComuniRec.SubRangeMisura;
    return modo == 1 || modo == 2;
}

template <typename Pred> bool qualcheRigaUsata(Pred pred) {
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    return std::any_of(righe.begin(), righe.end(),
                       [&](const core::ScanTabRangeRec& r) { return rigaUsata(r) && pred(r); });
}

/// The detectors a row selects. scantab's `ContaDetRigaScanTab` sits above the graph.
int detSelezionati(const core::ScanTabRangeRec& r) {
    return int(std::count(r.DetectorRiga.begin(), r.DetectorRiga.end(), int16_t(1)));
}

void abilita(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
}

void abilita(QAction* a, bool on) {
    if (a)
        a->setEnabled(on);
}

} // namespace

// The branches are exclusive and the first match wins, so a locked mast-table node is treated as
// locked. The switches start false, so a branch names only what it turns on; what it leaves out is
// disabled, except `picchi`, which when unset leaves its two controls alone.
AbilitazioniPicchi RegolaControlliPicchi(const StatoPicchi& s) {
    AbilitazioniPicchi a;
    if (!s.singola) {
        a.azzera = true;
        a.symbolOnPeaks = s.mastTable;
        a.picchi = false;
        a.ridisegnaSimboli = s.mastTable;
    } else if (s.tabellaOSubRange) {
        a.azzera = true;
        a.symbolOnPeaks = s.detMultipli;
        a.picchi = false;
    } else if (s.bloccato) {
        a.azzera = true;
        a.picchi = false;
    } else if (s.nodoMisuraMT) {
        a.azzera = true;
        a.symbolOnPeaks = true;
        a.picchi = false;
        a.cbxDaCheck = true;
        a.ridisegnaSimboli = s.mastTable;
    } else {
        // Given back here: no other path enables them once a lock or a second result has
        // disabled them.
        a.picchi = true;
        a.makeTabFreq = true;
        a.makeTabSubRange = !s.subRange;
        a.symbolOnPeaks = s.smartDet;
        a.frmMultiMarker = true;
        a.cbxDaCheck = true;
        a.ridisegnaSimboli = s.mastTable;
    }
    return a;
}

bool ControllaDetMultipliScanTab() {
    const bool tutte = modoSubRange();
    return qualcheRigaUsata([&](const core::ScanTabRangeRec& r) {
        // In a sub-range mode each used row counts, otherwise only rows with the smart detector or
        // the table step. Zero selected detectors also differs from one: a table-step row with
        // none ticked gives True, a plain row with two ticked gives False.
        const bool considerata = tutte || r.SmartDetRiga == 1 || r.StepDaTabella == 1;
        return considerata && detSelezionati(r) != 1;
    });
}

StatoPicchi LeggiStatoPicchi(bool singola, bool nodoMisuraMT) {
    StatoPicchi s;
    s.singola = singola;
    s.subRange = modoSubRange();
    const bool righeUsate = qualcheRigaUsata([](const core::ScanTabRangeRec&) { return true; });
    // A sub-range mode alone is not enough: with no used row it leaves this case unset.
    s.tabellaOSubRange =
        qualcheRigaUsata([](const core::ScanTabRangeRec& r) { return r.StepDaTabella == 1; }) ||
        (s.subRange && righeUsate);
    s.detMultipli = ControllaDetMultipliScanTab();
    const XPCheck* lock = settings::mw::CHKLock();
    s.bloccato = lock && lock->isChecked();
    s.nodoMisuraMT = nodoMisuraMT;
    s.mastTable = core::g::ParComuniRec.Accessorio == settings::AncillareTableMast;
    s.smartDet =
        qualcheRigaUsata([](const core::ScanTabRangeRec& r) { return r.SmartDetRiga == 1; });
    return s;
}

void AbilitaControlliPicchi(QWidget& form, bool singola, bool nodoMisuraMT) {
    const AbilitazioniPicchi a = RegolaControlliPicchi(LeggiStatoPicchi(singola, nodoMisuraMT));
    XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    // Cleared before `AbilitaCBXDetMeasSweep` reads the check below, so that a branch with both
    // `azzera` and `cbxDaCheck` ends with the detector choice and file-table button disabled.
    if (a.azzera && picchi) {
        picchi->setChecked(false);
        AggiornaLBMultiMK(0);
    }
    abilita(tables::mw::MNUMakeTabFreq(), a.makeTabFreq);
    abilita(mw::MNUMakeTabSubRange(), a.makeTabSubRange);
    abilita(settings::mw::MNUSymbolOnPeaks(), a.symbolOnPeaks);
    abilita(mw::FRMMultiMarker(), a.frmMultiMarker);
    if (a.picchi) {
        abilita(picchi, *a.picchi);
        abilita(mw::TBNumOFPeaks(), *a.picchi);
    }
    if (a.cbxDaCheck) {
        AbilitaCBXDetMeasSweep(form);
    } else {
        abilita(tables::mw::CBXDetectorMeasSweep(), false);
        abilita(mw::CMBFileTable(), false);
    }
    // Last, because the drawing reads whether `MNUSymbolOnPeaks` is enabled, which was set above;
    // drawn earlier it would follow the previous state.
    if (a.ridisegnaSimboli)
        VisualizzaSimboliPicchi();
}

void AbilitaCBXDetMeasSweep(QWidget&) {
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    // A missing check box counts as unticked.
    const bool on = picchi && picchi->isChecked();
    abilita(tables::mw::CBXDetectorMeasSweep(), on);
    abilita(mw::CMBFileTable(), on);
}

} // namespace graph
