/*
 * Judges the frequency steps of the scan table against span, RBW and point count, and lowers steps
 * above 400 kHz on some receivers. The judgement of one row is a pure calculation; the grid check
 * feeds it row by row, marks cells and turns its result into a message or a yes/no question. A
 * fault ends that loop at once, while RBW warnings are gathered over the rows and asked about
 * once. The 400 kHz check is separate: it changes the table itself, then saves it.
 */
#include "sweep/checks/step_checks.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/scan_tab_rec.h"
#include "link/measure_points.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "settings/rules/model_checks.h"
#include "sweep/checks/check_messages.h"
#include "sweep/checks/error_marks.h"
#include "sweep/checks/grid_cell_guard.h"
#include "sweep/checks/sweep_rbw.h"

namespace sweep {

namespace {

using core::False;
using core::True;

using namespace scantab::colonne;
/// kHz; the widest step of the receivers `ControlloStepScanTab30P60P` serves.
constexpr float StepMassimoKHz = 400;

QString MessaggioStep(int16_t tipo) {
    const QString cr(QChar(13));
    switch (tipo) {
    case 1:
        return QStringLiteral("   *** Step Error ***") + cr +
               QStringLiteral("        Too small step");
    case 2:
        return QStringLiteral("   *** Step Error ***") + cr +
               QStringLiteral("        Too big step");
    default:
        return QStringLiteral("   *** Start/Stop Frequency Error ***") + cr +
               QStringLiteral("            Too small Span");
    }
}

// Tests against False, so any nonzero flag counts as set, not only True (-1).
bool Vero(int16_t flag) {
    return flag != False;
}

bool RicevitoreStep400() {
    const auto& id = core::g::IdentitaRxRec;
    return Vero(id.Famiglia30P) || Vero(id.Opzione03P) || Vero(id.Opzione60P) || Vero(id.OEM60) ||
           id.TipoOEM >= 1 || Vero(id.ModelloLT52);
}

} // namespace

EsitoStep GiudicaStepRiga(const core::ScanTabRangeRec& riga, double stepAutoMHz, float rbwMHz,
                          bool tq, int32_t maxPunti) {
    const float step = float(riga.FreqStepRiga);
    const float span = float(riga.FreqStopRiga - riga.FreqStartRiga);
    // An automatic step of 0.05 MHz gives a least step of 0.0005 MHz.
    const float stepMinimo = float(stepAutoMHz) / 100;
    EsitoStep esito;
    // At or below the least step also catches a zero or negative step before any division.
    if (step <= stepMinimo) {
        esito.tipo = 1;
        return esito;
    }
    // A span of 10 MHz allows steps up to 0.25 MHz with `tq` and 5 MHz without.
    const float stepMassimo = tq ? span / 40 : span / 2;
    if (step > stepMassimo) {
        // Kind 3 means the span cannot hold even two least steps: with a least step of 0.0005 MHz,
        // a span under 0.001 MHz gives 3 and a wider one gives 2.
        esito.tipo = 2 * stepMinimo > span ? 3 : 2;
        return esito;
    }
    // An RBW of 0.12 MHz puts the limit near 0.1 MHz, so a step of 0.15 MHz sets the warning. It
    // does not end the judgement: the point count below can still refuse the same row.
    const float limiteRBW = float(core::RoundDecimals(double(rbwMHz * 5 / 6), 8));
    esito.avvisoRBW = step > limiteRBW;
    if (double(span) / double(step) > double(maxPunti))
        esito.tipo = 1;
    return esito;
}

void ControlloStepScanTab(int16_t& result, FlexGrid& grid) {
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColStart);
    result = True;
    const bool tq = settings::RicevitoreTQ();
    const int32_t maxPunti = rxlink::DetNumMaxPuntiMeasure();
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    int16_t tipo = 0;
    bool avvisoRBW = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe && tipo == 0; ++r) {
        core::ScanTabRangeRec& riga = righe[size_t(r)];
        // Runs before the used-row test, so unused AUTO rows get their step as well, up to the row
        // where the loop ends.
        if (riga.StepAuto == 1)
            riga.FreqStepRiga = scantab::DetStepAutoRBW(riga.IndiceRBWRiga, r);
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        EvidenziaErroreScanTab(grid, False, ColStep);
        // A manual row needs the automatic step only as a yardstick; it is not stored there.
        const double stepAuto =
            riga.StepAuto == 1 ? riga.FreqStepRiga : scantab::DetStepAutoRBW(riga.IndiceRBWRiga, r);
        const EsitoStep esito =
            GiudicaStepRiga(riga, stepAuto, DetValRBWSweep(riga.IndiceRBWRiga), tq, maxPunti);
        if (esito.avvisoRBW) {
            EvidenziaErroreScanTab(grid, True, ColStep);
            EvidenziaErroreScanTab(grid, True, ColRBW);
            avvisoRBW = true;
        }
        // A nonzero kind ends the loop after this row's marks, so later rows are neither judged
        // nor given their automatic step.
        tipo = esito.tipo;
        if (tipo == 3) {
            EvidenziaErroreScanTab(grid, True, ColStart);
            EvidenziaErroreScanTab(grid, True, ColStop);
        } else if (tipo != 0) {
            EvidenziaErroreScanTab(grid, True, ColStep);
        }
    }

    // A fault outranks warnings: the question is skipped even if earlier rows were marked for
    // their RBW.
    if (tipo != 0) {
        AvvisoControllo(MessaggioStep(tipo));
        result = False;
    } else if (avvisoRBW) {
        const QString cr(QChar(13));
        const platform::MsgResult risposta = platform::dialogs().MsgBox(
            QStringLiteral("   *** Step Error ***") + cr +
                QStringLiteral("        Too big step with this RBW") + cr +
                QStringLiteral("        Proceed anyway?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QString());
        // Accepting clears the marks; declining leaves them on the grid, where they still show the
        // rows concerned.
        if (risposta == platform::MsgResult::Yes) {
            for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
                if (!scantab::RigaUsata(righe[size_t(r)]))
                    continue;
                grid.SetRow(r + 1);
                EvidenziaErroreScanTab(grid, False, ColStep);
                EvidenziaErroreScanTab(grid, False, ColRBW);
            }
        } else {
            result = False;
        }
    }
}

void ControlloStepScanTab(int16_t& result) {
    result = False;
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        ControlloStepScanTab(result, *grid);
}

void ControlloStepScanTab30P60P(FlexGrid& grid, const QWidget& form) {
    if (!RicevitoreStep400())
        return;
    const CellaCorrenteGrid cella(grid);
    grid.SetCol(ColStart);
    const float tetto = StepMassimoKHz / 1000;
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    bool troppoAlto = false;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        const core::ScanTabRangeRec& riga = righe[size_t(r)];
        if (!scantab::RigaUsata(riga))
            continue;
        grid.SetRow(r + 1);
        const bool marcata = tetto < float(riga.FreqStepRiga);
        EvidenziaErroreScanTab(grid, False, ColStep);
        if (marcata)
            EvidenziaErroreScanTab(grid, True, ColStep);
        troppoAlto = troppoAlto || marcata;
    }
    // Marks come first and changes second, so the too-high cells are still marked while the notice
    // is shown.
    if (troppoAlto) {
        const QString kHz = core::NormalizzaSepDec(core::StrSng(StepMassimoKHz));
        MessaggioControllo(
            QStringLiteral("Too high Step (Highest ") + kHz + QStringLiteral(" kHz)") + QChar(13) +
                QStringLiteral("      Step will be set to ") + kHz + QStringLiteral(" kHz"),
            platform::MsgIcon::Information);
        for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
            core::ScanTabRangeRec& riga = righe[size_t(r)];
            // A row at exactly 400 kHz was not marked but passes here too, and is rewritten with
            // the same value.
            if (!scantab::RigaUsata(riga) || float(riga.FreqStepRiga) < tetto)
                continue;
            grid.SetRow(r + 1);
            EvidenziaErroreScanTab(grid, False, ColStep);
            // Divided in double: the single-precision ceiling would store about 0.400000006 MHz
            // instead of 0.4.
            riga.FreqStepRiga = double(StepMassimoKHz) / 1000;
            grid.SetCol(ColStep);
            scantab::VisCellaStepScanTab(r, grid, form);
        }
        // Saved once, after the last row is changed, so that table and header carry the lowered
        // steps.
        scantab::SalvaScanTabCorrente();
        const QString cartella = core::DetDirMeasSweep();
        const QString titolo =
            core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
        core::SalvaHeaderSweep(core::g::DirBase + "Sweep/" + cartella + titolo + "." + "ZEH");
    }
}

void ControlloStepScanTab30P60P() {
    FlexGrid* grid = scantab::mw::GridScanTab();
    const QWidget* form = core::mainwin::Window();
    if (grid && form)
        ControlloStepScanTab30P60P(*grid, *form);
}

} // namespace sweep
