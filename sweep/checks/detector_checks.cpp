/*
 * Walks the used rows of `core::g::ScanTabRec` and judges their detectors and hold times against
 * what the receiver can do. The Rms-Avg and firmware checks only mark cells and refuse, while the
 * FFT and hold-time checks write corrected values back into the rows. A grid line has to be
 * selected before a cell is marked, because the marking works on the grid's current line. Without
 * a grid the rows are judged just the same and nothing is marked.
 */
#include "sweep/checks/detector_checks.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/number_text.h"
#include "core/scan_tab_rec.h"
#include "link/status_queries.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/mast_table_detectors.h"

#include <algorithm>

namespace sweep {

namespace {

using core::False;
using core::True;
using namespace scantab::colonne;
// Positions in `DetectorRiga`, where the value 1 means that the detector is selected.
constexpr size_t DetQPeak = 1;
constexpr size_t DetRmsAvg = 4;
constexpr size_t DetCAvg = 5;
constexpr size_t SogliaDSD = 4;
// In milliseconds: on FFT a double smart detector row needs at least this much, any other smart
// detector row less.
constexpr float HoldPeakFFTDSD = 50;

core::ScanTabRangeRec& Riga(int16_t r) {
    return core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

void SelezionaRiga(FlexGrid* grid, int16_t r) {
    if (grid)
        grid->SetRow(r + 1);
}

void Marca(FlexGrid* grid, bool errore, int16_t colonna) {
    if (grid)
        EvidenziaErroreScanTab(*grid, errore ? True : False, colonna);
}

bool Domanda(const QString& testo) {
    return platform::dialogs().MsgBox(testo, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation,
                                      QString()) == platform::MsgResult::Yes;
}

QString TestoNumero(float x) {
    return core::NormalizzaSepDec(core::CStrSng(x));
}

/// One pass over the rows: Rms-Avg marked in `colonna` where the receiver lacks it.
bool RmsAvgDisponibileRighe(FlexGrid* grid, int16_t colonna) {
    bool esito = true;
    const CellaCorrenteGrid cella(grid);
    if (grid)
        grid->SetCol(ColDetector);
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        SelezionaRiga(grid, r);
        // Clearing before judging removes the mark of an earlier run from a corrected row. The
        // loop goes on after an error, so all offending rows end up marked.
        Marca(grid, false, colonna);
        if (rxlink::DisponibileRmsAvg == False && Riga(r).DetectorRiga[DetRmsAvg] == 1) {
            Marca(grid, true, colonna);
            esito = false;
        }
    }
    return esito;
}

void RiscriviHoldTime(FlexGrid* grid, int16_t r) {
    if (!grid)
        return;
    grid->SetCol(ColHoldTime);
    scantab::VisCellaHoldTimeScanTab(r, *grid);
}

} // namespace

// Judges the rows' own detectors first. When `DeterminaIDColDetMT` then names the Ancillary
// column, `DeterminaDetPreScanMT` sets up the prescan detectors and the same pass runs again with
// its marks in that column. A failed pass ends the loop, so the prescan set is judged only once
// the rows are in order.
bool ControllaDetRMSAVGScanTab(FlexGrid* grid) {
    // The prescan detectors are judged in row 0's place; the row keeps its own afterwards, or
    // the two-step test would take the prescan set for the row's own detectors.
    const core::ScanTabRangeRec riga0 = Riga(0);
    int16_t colonna = ColDetector;
    bool esito = true;
    for (;;) {
        if (!RmsAvgDisponibileRighe(grid, colonna)) {
            esito = false;
            break;
        }
        int16_t prossima = 0;
        DeterminaIDColDetMT(colonna, prossima);
        if (prossima != ColAncillary)
            break;
        DeterminaDetPreScanMT();
        colonna = ColAncillary;
    }
    // Both ways out of the loop lead here, so row 0 is restored after a failed pass too, and
    // before the notice appears.
    Riga(0).DetectorRiga = riga0.DetectorRiga;
    Riga(0).HoldTimeRiga = riga0.HoldTimeRiga;
    if (!esito)
        AvvisoControllo(QStringLiteral("Rms-Avg Detector not available"));
    return esito;
}

bool ControllaDetRMSAVGScanTab() {
    return ControllaDetRMSAVGScanTab(scantab::mw::GridScanTab());
}

// A release equal to the threshold passes, and the grid is then left untouched, earlier marks
// included. Below it all used rows are examined first, so one notice covers every marked row.
void ControllaFWPerDSD(float& releaseFW, int16_t& ok, FlexGrid* grid) {
    ok = True;
    const float soglia = core::g::SoglieFWTab[SogliaDSD];
    if (releaseFW >= soglia)
        return;
    {
        // The enclosing block ends this guard's life before the notice is shown.
        const CellaCorrenteGrid cella(grid);
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            if (!scantab::RigaUsata(r))
                continue;
            SelezionaRiga(grid, r);
            if (grid)
                grid->SetCol(ColDetector);
            Marca(grid, false, ColDetector);
            if (scantab::ControllaDSDRigaScanTab(r)) {
                Marca(grid, true, ColDetector);
                ok = False;
            }
        }
    }
    if (ok == False)
        AvvisoControllo(QStringLiteral("Double Smart Detector only available for FW >= ") +
                        TestoNumero(soglia));
}

void ControllaFWPerDSD(float& releaseFW, int16_t& ok) {
    ControllaFWPerDSD(releaseFW, ok, scantab::mw::GridScanTab());
}

// The first row whose peak hold time conflicts with its detector decides the outcome: after its
// question the method returns, whatever the answer. A double smart detector row at 20 ms is raised
// to 50 on Yes; another smart detector row at 50 ms is already too long and goes to 0.
void ControllaFFTSD(int16_t& ok) {
    ok = True;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        core::ScanTabRangeRec& riga = Riga(r);
        if (!scantab::RigaUsata(r) || riga.SmartDetRiga != 1 ||
            !scantab::ControllaRigaFFT(riga.IndiceRBWRiga, r))
            continue;
        if (scantab::ControllaDSDRigaScanTab(r)) {
            if (riga.HoldTimePeakRiga >= HoldPeakFFTDSD)
                continue;
            if (!Domanda(QStringLiteral("Double Smart Detector cannot be done by FFT\r"
                                        "                   Will be set to 50 [ms]\r"
                                        "                   Press yes to continue"))) {
                // Only this refusal stops the sweep; answering No to the other question leaves the
                // hold time as it is and `ok` True.
                ok = False;
                return;
            }
            riga.HoldTimePeakRiga = HoldPeakFFTDSD;
        } else {
            if (riga.HoldTimePeakRiga < HoldPeakFFTDSD)
                continue;
            if (!Domanda(QStringLiteral("For FFT Scan Hold time must be < 50 [ms]\r"
                                        "         Press yes if you want to set it")))
                return;
            riga.HoldTimePeakRiga = 0;
        }
        return;
    }
}

// Row 0 decides for the whole table. Its smart detector is tested first, so on an LT52 with it on,
// QPeak needs 1000 ms and not 500.
std::optional<MinimiHoldTime> DetMinimiHoldTime(const core::ScanTabRangeRec& riga0,
                                                const core::IdentitaRxRec& id) {
    if (riga0.SmartDetRiga == 1)
        return MinimiHoldTime{1000, 1000, 1000};
    if (id.ModelloLT52 == True || id.VarianteF == True)
        return MinimiHoldTime{500, 1000, 1000};
    return std::nullopt;
}

// With a hold time of 200, minima of 500, 1000 and 1000, and QPeak and C-Avg selected, QPeak lifts
// the value to 500 and C-Avg then to 1000, which is returned. A hold time equal to its minimum is
// long enough.
std::optional<float> HoldTimeRialzato(const core::ScanTabRangeRec& riga,
                                      const MinimiHoldTime& minimi) {
    float hold = riga.HoldTimeRiga;
    float nuovo = 0;
    const std::pair<size_t, float> lenti[] = {
        {DetQPeak, minimi.qpeak}, {DetRmsAvg, minimi.rmsAvg}, {DetCAvg, minimi.cAvg}};
    for (const auto& [det, minimo] : lenti) {
        if (riga.DetectorRiga[det] == 1 && minimo > hold) {
            nuovo = std::max(nuovo, minimo);
            // Later detectors are compared with the raised value, so a smaller minimum cannot
            // lower it again.
            hold = nuovo;
        }
    }
    if (nuovo == 0)
        return std::nullopt;
    return nuovo;
}

void ControllaHoldTime(int16_t& ok, FlexGrid* grid) {
    ok = True;
    const std::optional<MinimiHoldTime> minimi = DetMinimiHoldTime(Riga(0), core::g::IdentitaRxRec);
    if (!minimi)
        return;
    const CellaCorrenteGrid cella(grid);
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!scantab::RigaUsata(r))
            continue;
        SelezionaRiga(grid, r);
        const std::optional<float> nuovo = HoldTimeRialzato(Riga(r), *minimi);
        if (!nuovo)
            continue;
        // The table gets the new value before the notice. The cell is marked only around the
        // notice and its text rewritten afterwards, so no mark stays behind on a row that has been
        // corrected.
        Riga(r).HoldTimeRiga = *nuovo;
        Marca(grid, true, ColHoldTime);
        // The notice names the hold time the row is set to: that is what the detectors need.
        MessaggioControllo(QStringLiteral("Too short Hold Time (Required ") + TestoNumero(*nuovo) +
                               QStringLiteral(" ms)\r       Hold Time will be set to ") +
                               TestoNumero(*nuovo) + QStringLiteral(" ms"),
                           platform::MsgIcon::Information);
        Marca(grid, false, ColHoldTime);
        RiscriviHoldTime(grid, r);
    }
}

void ControllaHoldTime(int16_t& ok) {
    ControllaHoldTime(ok, scantab::mw::GridScanTab());
}

} // namespace sweep
