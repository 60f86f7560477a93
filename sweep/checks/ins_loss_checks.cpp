/*
 * Checks the shared scan table against the needs of an insertion-loss measure, and leaves the flag
 * True at once when ModoInsertionLoss is not 1. Each check walks the rows, renews the marks of the
 * cells it judges and asks one question after the walk, however many rows failed. The frequency
 * check changes no record; the hold-time check rewrites records and cells once the operator
 * accepts.
 */
#include "sweep/checks/ins_loss_checks.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;

constexpr double FinestraMinMHz = 0.15;
constexpr double FinestraMaxMHz = 1.605;
constexpr double BandaAStartMHz = 0.009;
constexpr double BandaAStopMHz = 0.15;

bool MisuraInsLoss() {
    return core::g::ParComuniRec.ModoInsertionLoss == 1;
}

/// Clears the cell's mark, then marks it when `errata`.
void Marca(FlexGrid* grid, int16_t colonna, bool errata) {
    // The row is not a parameter: the caller selects it with SetRow first, otherwise the mark
    // lands on whichever row is current.
    if (!grid)
        return;
    EvidenziaErroreScanTab(*grid, False, colonna);
    if (errata)
        EvidenziaErroreScanTab(*grid, True, colonna);
}

QString Minimo() {
    return core::StrSng(HoldTimeMinBandaAInsLoss);
}

} // namespace

FuoriFinestraInsLoss ControllaFinestraInsLoss(const core::ScanTabRangeRec& riga) {
    // A range from 0.1 to 2 MHz flags both cells, one from 0.5 to 2 only the stop. The stop needs
    // no lower test: if it lies below the window, a start not above it is flagged already.
    return {riga.FreqStartRiga < FinestraMinMHz || riga.FreqStartRiga > FinestraMaxMHz,
            riga.FreqStopRiga > FinestraMaxMHz};
}

bool RigaInBandaA(const core::ScanTabRangeRec& riga) {
    // An unused row has start 0 and fails the lower bound, so callers need no separate test for
    // it.
    return riga.FreqStartRiga >= BandaAStartMHz && riga.FreqStopRiga <= BandaAStopMHz;
}

void ControllaFreqInsLoss(int16_t& ok) {
    ok = True;
    if (!MisuraInsLoss())
        return;
    FlexGrid* grid = scantab::mw::GridScanTab();
    bool fuori = false;
    {
        // The inner block ends the guard's life before the question, so the user's own cell is
        // current again while the message is read.
        const CellaCorrenteGrid cella(grid);
        for (int16_t i = 0; i < core::ScanTabRec::Righe; ++i) {
            const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(i)];
            if (riga.FreqStartRiga == 0)
                continue;
            const FuoriFinestraInsLoss esito = ControllaFinestraInsLoss(riga);
            if (grid)
                grid->SetRow(i + 1);
            Marca(grid, ColStart, esito.Start);
            Marca(grid, ColStop, esito.Stop);
            fuori = fuori || esito.Start || esito.Stop;
        }
    }
    if (!fuori)
        return;
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("WARNING: INSERTION LOSS Function Active\r       Would you like to "
                       "proceed anyway ?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QString());
    // Any answer other than Yes stops the run.
    ok = risposta == platform::MsgResult::Yes ? True : False;
}

void ControllaFFTInsLoss(int16_t& ok) {
    ok = True;
    if (!MisuraInsLoss())
        return;
    FlexGrid* grid = scantab::mw::GridScanTab();
    // Lives to the end of the function, because the correction after the question moves the
    // current row again.
    const CellaCorrenteGrid cella(grid);
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    bool corto = false;
    for (int16_t i = 0; i < core::ScanTabRec::Righe; ++i) {
        const core::ScanTabRangeRec& riga = righe[size_t(i)];
        if (!RigaInBandaA(riga))
            continue;
        if (grid)
            grid->SetRow(i + 1);
        const bool breve = riga.HoldTimeRiga < HoldTimeMinBandaAInsLoss;
        Marca(grid, ColHoldTime, breve);
        corto = corto || breve;
    }
    if (!corto)
        return;
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Hold time for Band A cannot be shorter than ") + Minimo() +
            QStringLiteral(" ms\r                  Press OK to set it to ") + Minimo() +
            QStringLiteral(" ms"),
        platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, QString());
    if (risposta != platform::MsgResult::OK) {
        // Refusing changes no hold time and leaves the marks on the short cells.
        ok = False;
        return;
    }
    // Goes over every band A row, not just the marked ones: with rows of 20 and 100 ms the first
    // alone raises the question, yet both end at 50.
    for (int16_t i = 0; i < core::ScanTabRec::Righe; ++i) {
        core::ScanTabRangeRec& riga = righe[size_t(i)];
        if (!RigaInBandaA(riga))
            continue;
        // A longer hold time comes down to the minimum as well.
        riga.HoldTimeRiga = HoldTimeMinBandaAInsLoss;
        // The record is already corrected at this point; only the cell text and its mark depend on
        // the grid.
        if (!grid)
            continue;
        grid->SetTextMatrix(i + 1, ColHoldTime, core::NormalizzaSepDec(Minimo()));
        grid->SetRow(i + 1);
        Marca(grid, ColHoldTime, false);
    }
}

} // namespace sweep
