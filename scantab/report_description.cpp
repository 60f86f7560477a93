/*
 * Builds the archive grid's report content in one pass over the table held in
 * `core::g::ScanTabRec`. `CompilaDescrScanTabReport` sizes and heads the grid, then gives each
 * used row its line height and passes it to `ScriviRiga`. The cell helpers work on the grid's
 * current cell: they let the shared `VisCella...` routine fill it, read the text back, extend it
 * and store it again, so row and column must be set first. The outer size is summed last, once the
 * heights are final.
 */
#include "scantab/report_description.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_fill.h"
#include "scantab/rows.h"
#include "shell/main_controls.h"

namespace scantab {

namespace {

// A line break inside a cell.
constexpr QChar ACapo(u'\r');

int Arrotonda(double twips) {
    return core::CIntOr(twips, 0);
}

/// The line height of a row: the last rule that matches wins.
int AltezzaRiga(const core::ScanTabRangeRec& riga, int16_t r, int base, int attuale) {
    // With a base of 240, a smart-detector row gets 360, one limit raises it to 480, and a double
    // smart detector with both limits gets 624. A row matching no rule keeps its current height.
    int altezza = attuale;
    if (riga.SmartDetRiga == 1)
        altezza = Arrotonda(base * 1.5);
    if (riga.StepDaTabella == 1)
        altezza = Arrotonda(base * 1.5);
    if (ControllaDSDRigaScanTab(r) && riga.LimitOnRiga == 1 && riga.Limit2OnRiga == 1)
        altezza = Arrotonda(base * 2.6);
    else if (riga.LimitOnRiga == 1 || riga.Limit2OnRiga == 1)
        altezza = base * 2;
    return altezza;
}

/// The limit name trimmed (and stored back trimmed) and cut to the current column.
QString NomeLimite(QString& campo, const FlexGrid& grid, const QWidget& form) {
    // `campo` is a field of the global table, so filling the report also changes the stored name;
    // this is why `CellaDetector` takes its row as non-const.
    campo = core::Trim(campo);
    return ACapo + TroncaLargCol(NomeFisso(campo), grid, form);
}

void CellaStep(core::ScanTabRangeRec& riga, int16_t r, FlexGrid& grid, const QWidget& form) {
    VisCellaStepScanTab(r, grid, form);
    QString testo = grid.Text();
    // The computed step is added only when the step is automatic and not taken from a frequency
    // table.
    if (riga.StepDaTabella == 0 && riga.StepAuto == 1)
        testo += QStringLiteral(" (") + Tronca10Car(FormattaValoreStep(riga.FreqStepRiga)) +
                 QLatin1Char(' ') + DetUnitaStep(riga.FreqStepRiga) + QLatin1Char(')');
    if (riga.StepDaTabella == 1)
        testo += ACapo + QStringLiteral("Step +/- ") + core::StrInt(riga.NumPassiRiga);
    grid.SetText(testo);
}

void CellaDetector(core::ScanTabRangeRec& riga, int16_t r, FlexGrid& grid, const QWidget& form) {
    VisCellaDetScanTab(r, grid);
    QString testo = grid.Text();
    if (riga.LimitOnRiga == 1)
        testo += NomeLimite(riga.NomeLimitRiga, grid, form);
    if (riga.Limit2OnRiga == 1)
        testo += NomeLimite(riga.NomeLimit2Riga, grid, form);
    if (riga.SmartDetRiga == 1)
        testo += ACapo + QStringLiteral("Margin ") + core::TestoNumeroSng(riga.MargineRiga) +
                 QStringLiteral(" dB");
    grid.SetText(testo);
}

void CellaHoldTime(const core::ScanTabRangeRec& riga, int16_t r, FlexGrid& grid) {
    VisCellaHoldTimeScanTab(r, grid);
    QString testo = grid.Text();
    // A hold time of 0 gets no unit.
    if (riga.HoldTimeRiga != 0)
        testo += QStringLiteral(" ms");
    if (riga.SmartDetRiga == 1) {
        // The detector measured after the smart detector's peak scan.
        QString rivelatore = QStringLiteral("Peak");
        // Index 0 is the peak detector, so the search starts at 1 and the first ticked flag wins:
        // {1, 1, 0, 1, 0, 0} names detector 1. With none ticked the name stays "Peak".
        for (std::size_t d = 1; d < riga.DetectorRiga.size(); ++d)
            if (riga.DetectorRiga[d] == 1) {
                rivelatore = rxlink::TabNomiDet[d].Nome;
                break;
            }
        testo = rivelatore + QLatin1Char(' ') + testo + ACapo + QStringLiteral("Peak ") +
                core::TestoNumeroSng(riga.HoldTimePeakRiga) + QStringLiteral(" ms");
    }
    grid.SetText(testo);
}

void ScriviRiga(FlexGrid& grid, int linea, int16_t r, const QWidget& form) {
    core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
    grid.SetRow(linea);
    grid.SetTextMatrix(linea, 0, core::StrInt(linea));
    grid.SetTextMatrix(linea, 1, core::TestoNumeroDbl(riga.FreqStartRiga));
    grid.SetTextMatrix(linea, 2, core::TestoNumeroDbl(riga.FreqStopRiga));
    grid.SetCol(3);
    CellaStep(riga, r, grid, form);
    grid.SetCol(4);
    CellaDetector(riga, r, grid, form);
    grid.SetCol(5);
    CellaHoldTime(riga, r, grid);
    grid.SetTextMatrix(linea, 6, EntryOrQuestionMark(rxlink::TabNomiRBW(), riga.IndiceRBWRiga));
    grid.SetTextMatrix(linea, 7, TestoMinAtt(riga.MinAttRiga));
    grid.SetTextMatrix(linea, 8, EntryOrQuestionMark(rxlink::TabPreAmpRx, riga.PreampRiga));
    grid.SetTextMatrix(linea, 9, EntryOrQuestionMark(rxlink::TabOnOff, riga.PreselRiga));
    grid.SetCol(10);
    VisCellaPromptScanTab(r, grid, form);
    grid.SetCol(11);
    VisCellaAncillaryScanTab(r, grid);
    grid.SetCol(12);
    VisCellaLinkScanTab(r, grid);
}

} // namespace

void CompilaDescrScanTabReport(FlexGrid& grid, int16_t indiceFrame, const QWidget& form) {
    grid.Clear();
    grid.SetRows(1 + ContaRigheUsate());
    VisIntestGridScanTab(grid, indiceFrame, false);
    // A table without a used row has no line 1: the picture is the heading alone.
    const int base = grid.RowHeight(1);

    int linea = 1;
    for (int16_t r = 0; r < core::ScanTabRec::Righe && linea < grid.Rows(); ++r) {
        if (!RigaUsata(r))
            continue;
        const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
        grid.SetRowHeight(linea, AltezzaRiga(riga, r, base, grid.RowHeight(linea)));
        ScriviRiga(grid, linea++, r, form);
    }

    for (int l = 1; l < grid.Rows(); ++l)
        for (int c = 1; c < grid.Cols(); ++c) {
            grid.SetRow(l);
            grid.SetCol(c);
            grid.SetCellAlignment(0);
        }
    // The alignment loop leaves the current cell at the bottom right; this moves it to the last
    // line's number, and is skipped when only the heading exists.
    if (grid.Rows() >= 2) {
        grid.SetRow(grid.Rows() - 1);
        grid.SetCol(0);
        grid.SetText(core::StrInt(grid.Rows() - 1));
    }

    // Both sums start from 110 twips on top of the cells: heights of 240, 360 and 480 give 1190.
    double larghezza = 110;
    for (int c = 0; c < grid.Cols(); ++c)
        larghezza += grid.ColWidth(c);
    double altezza = 110;
    for (int l = 0; l < grid.Rows(); ++l)
        altezza += grid.RowHeight(l);
    shell::twips::SetWidth(&grid, larghezza);
    shell::twips::SetHeight(&grid, altezza);
}

} // namespace scantab
