/*
 * Checks the scan table and the general settings against the connected receiver and the chosen
 * ancillary before a sweep. A check that reports through ok first sets it True and returns at once
 * when its model or ancillary is not in play; otherwise it either refuses by setting ok False, or
 * corrects the shared records and lets the sweep go on. Rows are read and changed in place in the
 * global table through Riga, while the grid only mirrors them: a missing grid drops the marks, not
 * the verdict. ControllaVR41F runs the F-variant checks as one group in a fixed order.
 */
#include "sweep/checks/model_checks.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/menu_icons.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form_window.h"
#include "settings/upper_calls.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/sweep_rbw.h"
#include "sweep/main_window_controls.h"

#include <QAction>
#include <algorithm>

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;
constexpr int16_t AncGeneral = 0;
constexpr int16_t AncMastTable = 5;
constexpr int16_t AncL2LT52 = 6;
constexpr int16_t AncL2TQ = 8;
// In MHz. Each use compares a row's stop with <=, so a row ending at exactly 30 belongs to the
// lower side.
constexpr double LimiteCondotto = 30;

// Gives a reference, so callers change the table itself; r must lie in 0 to ScanTabRec::Righe - 1.
core::ScanTabRangeRec& Riga(int16_t r) {
    return core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

const core::IdentitaRxRec& Id() {
    return core::g::IdentitaRxRec;
}

bool VarianteF() {
    return Id().VarianteF == True;
}

/// Marks (or clears) the cell of row r in `colonna`, the row's line made current.
void Marca(FlexGrid* grid, int16_t r, bool errore, int16_t colonna) {
    if (!grid)
        return;
    // Table row r sits on grid line r + 1. The marking call below is given no row, so the line has
    // to be made current first.
    grid->SetRow(r + 1);
    EvidenziaErroreScanTab(*grid, errore ? True : False, colonna);
}

/// The warning about the ancillary shown while its combo is light red.
void AvvisoCBXLisn(const QString& testo) {
    XPCombo* combo = scantab::mw::CBXLisn();
    if (combo)
        scantab::ImpostaColoreSfondo(*combo, scantab::ColoreRossoChiaro);
    // The combo stays red only until this call returns; without a combo the warning is still
    // shown.
    AvvisoControllo(testo);
    if (combo)
        scantab::ImpostaColoreSfondo(*combo, scantab::ColoreSfondoFinestra);
}

/// The first used row stepping by a frequency table that `fuoriLimite` takes, or -1.
template <class Condizione> int16_t PrimaRigaTabFreq(Condizione fuoriLimite) {
    // RigaUsata is asked first, so leftover values in an unused row cannot match. The search stops
    // at the first hit: with rows 1 and 3 both stepping by table, only row 1 is returned and
    // marked.
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r)
        if (scantab::RigaUsata(r) && Riga(r).StepDaTabella == 1 && fuoriLimite(Riga(r)))
            return r;
    return -1;
}

// The mark is set before the warning appears and is left on; CancellaSegniGrid removes it when the
// next round of checks starts.
void RifiutaTabFreq(int16_t& ok, int16_t r) {
    FlexGrid* grid = scantab::mw::GridScanTab();
    const CellaCorrenteGrid cella(grid);
    Marca(grid, r, true, ColStep);
    AvvisoControllo(QStringLiteral("Cannot scan through frequency table"));
    ok = False;
}

void SpegniOpzione(const core::mainwin::Control<XPOption>& opzione) {
    if (XPOption* o = opzione())
        o->setChecked(false);
}

/// Every used row without LISN lines, the table saved and the grid refilled.
void AzzeraLinee() {
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r)
        if (scantab::RigaUsata(r))
            Riga(r).LineeRiga = {};
    // Done before the refill and also when there is no grid, so the cleared lines are saved even
    // if nothing can be redrawn.
    scantab::SalvaScanTabCorrente();
    FlexGrid* grid = scantab::mw::GridScanTab();
    QWidget* form = core::mainwin::Window();
    if (grid && form)
        scantab::CompilaGridScanTab(*grid, scantab::FrameSweep, *form, scantab::ColoreSelRiga());
}

QString NonDisponibileL2(int16_t codice) {
    // Any code but 6 gives the TQ text, so callers pass only 6 or 8.
    return codice == AncL2LT52 ? QStringLiteral("L2 LT52 Available only with ZorvikLT52 connected")
                               : QStringLiteral("L2 TQ Available only with Zorvik TQ60 connected");
}

} // namespace

void ControllaFreqTableMT(int16_t& ok) {
    ok = True;
    if (core::g::ParComuniRec.Accessorio != AncMastTable)
        return;
    const int16_t r = PrimaRigaTabFreq([](const core::ScanTabRangeRec&) { return true; });
    if (r >= 0)
        RifiutaTabFreq(ok, r);
}

void ControllaRFOutTrackingLT52Sweep() {
    if (Id().ModelloLT52 != True)
        return;
    // Settings and option buttons are cleared together; changing only one side would leave the
    // window and the record disagreeing.
    core::g::ParComuniRec.UscitaRF = 0;
    core::g::ParComuniRec.Tracking = 0;
    SpegniOpzione(scantab::mw::OptRFOut);
    SpegniOpzione(scantab::mw::OptTracking);
}

void ControllaAncyllaryZF27Sweep(int16_t& ok) {
    ok = True;
    if (Id().FrontEnd < 1)
        return;
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    // Ancillary 6, for example, is refused here and the lines are cleared as well. With 0 or 5 the
    // code goes on to the rows, and from there the sweep is not refused, only stripped of its
    // lines.
    if (codice != AncGeneral && codice != AncMastTable) {
        XPCombo* combo = scantab::mw::CBXLisn();
        AvvisoCBXLisn((combo ? combo->currentText() : QString()) +
                      QStringLiteral(" not available with this setup"));
        AzzeraLinee();
        ok = False;
        return;
    }
    bool conLinee = false;
    {
        // The inner block ends the life of the cell guard before the warning is shown and before
        // AzzeraLinee refills the grid.
        FlexGrid* grid = scantab::mw::GridScanTab();
        const CellaCorrenteGrid cella(grid);
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            if (!scantab::RigaUsata(r))
                continue;
            const auto& linee = Riga(r).LineeRiga;
            // A single line flag equal to 1 is enough to mark the row, whichever line it is.
            if (std::find(linee.begin(), linee.end(), int16_t(1)) == linee.end())
                continue;
            Marca(grid, r, true, ColAncillary);
            conLinee = true;
        }
    }
    if (!conLinee)
        return;
    AvvisoControllo(QStringLiteral("    ZF27 connected\rAncillary is not available"));
    AzzeraLinee();
}

void ControllaL2LT52L2TQSweep(int16_t& ok) {
    ok = True;
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    const bool lt52 = Id().ModelloLT52 == True;
    const bool tq60 = Id().ModelloTQ60 == True;
    // With neither model there are no row limits to test: only an L2 ancillary, 6 or 8, refuses.
    if (!lt52 && !tq60) {
        if (codice == AncL2LT52 || codice == AncL2TQ) {
            AvvisoCBXLisn(NonDisponibileL2(codice));
            ok = False;
        }
        return;
    }
    {
        FlexGrid* grid = scantab::mw::GridScanTab();
        const CellaCorrenteGrid cella(grid);
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            const core::ScanTabRangeRec& riga = Riga(r);
            // Only the stop counts: a row from 0.15 to 100 MHz with L1 on is caught although it
            // starts below 30, while one ending at 30 is skipped.
            if (!scantab::RigaUsata(r) || riga.FreqStopRiga <= LimiteCondotto)
                continue;
            if (riga.LineeRiga[1] == 1 || riga.LineeRiga[2] == 1) {
                Marca(grid, r, true, ColAncillary);
                ok = False;
            }
        }
    }
    // The wrong L2 ancillary takes precedence over the row failures, so at most one message
    // appears: code 8 on an LT52 gives the TQ text even when rows are marked.
    if ((codice == AncL2LT52 && tq60) || (codice == AncL2TQ && lt52)) {
        AvvisoControllo(NonDisponibileL2(codice));
        ok = False;
    } else if (ok == False) {
        AvvisoControllo((lt52 ? QStringLiteral("L2 LT52") : QStringLiteral("L2 TQ")) +
                        QStringLiteral(" not available with this setup"));
    }
}

void ControllaTGVR41F(int16_t& ok) {
    ok = True;
    if (!VarianteF() || core::g::ParComuniRec.Tracking != 1)
        return;
    MessaggioControllo(QStringLiteral("Tracking not available"), platform::MsgIcon::Information);
    // Corrected rather than refused: ok stays True and the sweep goes on without tracking.
    core::g::ParComuniRec.Tracking = 0;
    SpegniOpzione(scantab::mw::OptTracking);
}

void ControllaStepVR41F(int16_t& ok) {
    ok = True;
    if (!VarianteF() || Id().ModelloTQ60 == True || Id().ModelloTQ70 == True)
        return;
    FlexGrid* grid = scantab::mw::GridScanTab();
    const CellaCorrenteGrid cella(grid);
    bool fallita = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        // Catches rows with a step typed by hand: neither automatic nor taken from a frequency
        // table. They are only marked in this pass, so that the marks are visible while the
        // message is up.
        if (scantab::RigaUsata(r) && Riga(r).StepAuto == 0 && Riga(r).StepDaTabella != 1) {
            Marca(grid, r, true, ColStep);
            fallita = true;
        }
    }
    if (!fallita)
        return;
    MessaggioControllo(QStringLiteral("Step will be set to AUTO"), platform::MsgIcon::Information);
    // Goes over every used row, not just the marked ones.
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        core::ScanTabRangeRec& riga = Riga(r);
        riga.StepAuto = 1;
        // The stored step is worked out again from the row's bandwidth index; setting the flag
        // alone would leave the old manual value beside an AUTO cell.
        riga.FreqStepRiga = scantab::DetStepAutoRBW(riga.IndiceRBWRiga, r);
        if (grid) {
            Marca(grid, r, false, ColStep);
            grid->SetTextMatrix(r + 1, ColStep, QStringLiteral("AUTO"));
        }
    }
}

void ControllaFreqTableVR41F(int16_t& ok) {
    ok = True;
    if (!VarianteF())
        return;
    // Unlike the mast-table check, this one refuses only rows on the lower side: a table row from
    // 0.15 to 30 MHz is refused, one from 30 to 1000 is accepted.
    const int16_t r = PrimaRigaTabFreq(
        [](const core::ScanTabRangeRec& riga) { return riga.FreqStopRiga <= LimiteCondotto; });
    if (r >= 0)
        RifiutaTabFreq(ok, r);
}

void ControllaSmartDetectorVR41F(int16_t& ok) {
    ok = True;
    if (!VarianteF())
        return;
    enum class Verdetto { Nessuno, Inutile, Tabella };
    Verdetto verdetto = Verdetto::Nessuno;
    FlexGrid* grid = scantab::mw::GridScanTab();
    const CellaCorrenteGrid cella(grid);
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = Riga(r);
        if (!scantab::RigaUsata(r) || riga.SmartDetRiga != 1)
            continue;
        if (riga.FreqStopRiga <= LimiteCondotto) {
            Marca(grid, r, true, ColDetector);
            verdetto = Verdetto::Inutile;
        } else if (riga.StepDaTabella == 1) {
            verdetto = Verdetto::Tabella;
        }
    }
    if (verdetto == Verdetto::Nessuno)
        return;
    if (verdetto == Verdetto::Inutile)
        MessaggioControllo(
            QStringLiteral("Smart detector unnecessary.\r   Detector ON all time long"),
            platform::MsgIcon::Information);
    // One unsuitable row is enough to switch the smart detector off in every used row, and ok
    // stays True.
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        Riga(r).SmartDetRiga = 0;
        if (grid) {
            Marca(grid, r, false, ColDetector);
            // Marca has left the row's line current, so with this column the detector cell is the
            // current one when it is redrawn.
            grid->SetCol(ColDetector);
            scantab::VisCellaDetScanTab(r, *grid);
        }
    }
}

void ControllaInsLossVR41F(int16_t& ok) {
    ok = True;
    if (!VarianteF() || core::g::ParComuniRec.InsertionLoss != 1)
        return;
    MessaggioControllo(QStringLiteral("Insertion Loss not available"),
                       platform::MsgIcon::Information);
    core::g::ParComuniRec.InsertionLoss = 0;
    // The callback is optional. It and the menu icon come after the setting is 0, so both see the
    // new state.
    if (settings::upperCalls().InizializzaInsLoss)
        settings::upperCalls().InizializzaInsLoss();
    if (QAction* menu = mw::MNUInsertionLoss())
        core::SettaIconaMNUInsLoss(*menu);
}

void ControllaVR41F(int16_t& ok) {
    ControllaTGVR41F(ok);
    // The step correction is skipped when this firmware test returns true.
    if (!ControllaFWVR41FPerAutoStep())
        ControllaStepVR41F(ok);
    ControllaFreqTableVR41F(ok);
    // Each member starts by setting ok True, so a refusal must be tested before the next one
    // overwrites it. The frequency-table check is the only member that can refuse, hence the
    // single test here.
    if (ok == False)
        return;
    ControllaSmartDetectorVR41F(ok);
    ControllaInsLossVR41F(ok);
}

} // namespace sweep
