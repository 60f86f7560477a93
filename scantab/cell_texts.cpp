/*
 * Turns a row of `ScanTabRec` into the texts of its grid line. Each formatter rejects a row
 * outside the table, then writes the grid's current cell, so the caller has to select line and
 * column first. `VisRigaGridScanTab` walks the line and hands the compound columns to
 * `VisCellaFinestraScanTab`, which picks the formatter from the current column; the simple columns
 * it fills itself. Displaying is not read-only: filling a line can store defaults, an RBW index, a
 * step and a trimmed table name in the row.
 */
#include "scantab/cell_texts.h"

#include "core/column_text.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "scantab/grid_columns.h"
#include "scantab/rows.h"
#include "settings/rules/model_texts.h"

#include <QFontMetricsF>
#include <QWidget>

namespace scantab {

namespace {

// At 96 pixels per inch a pixel is 1440 / 96 = 15 twips, the unit the grid's column widths are
// compared in.
constexpr int TwipsPerPixel = 15;
constexpr int LunghezzaPrompt = 200;
constexpr int AncillaryAntenna = 3;
constexpr int AncillarySWB9 = 4;

bool RigaValida(int16_t r) {
    return r >= 0 && r < core::ScanTabRec::Righe;
}

// Does no range check: call `RigaValida` first. The reference points into the shared table, so a
// write through it changes the row itself.
core::ScanTabRangeRec& Riga(int16_t r) {
    return core::g::ScanTabRec.RigheScanTab[r];
}

/// The names of the flags set to 1, each followed by ", ".
template <class Flags, class Names> QString ElencoScelti(const Flags& flags, const Names& names) {
    // Stops at the shorter of the two lists. The separator after the last name is left in place
    // for the caller to cut.
    QString elenco;
    for (std::size_t i = 0; i < flags.size() && i < names.size(); ++i)
        if (flags[i] == 1)
            elenco += core::Trim(QString(names[i])) + QStringLiteral(", ");
    return elenco;
}

} // namespace

QString TextBeforeNul(const QString& testo) {
    const qsizetype nul = testo.indexOf(QChar(0));
    return nul < 0 ? testo : testo.left(nul);
}

// The cut comes before the trim, so blanks standing just before the NUL become the end of the text
// and go too: "AB", two blanks and NULs give "AB".
QString NomeFisso(const QString& testo) {
    return core::Trim(TextBeforeNul(testo));
}

double LarghezzaTesto(const QWidget& form, const QString& testo) {
    return QFontMetricsF(form.font()).horizontalAdvance(testo) * TwipsPerPixel;
}

// Measures against the column the grid stands on, so select the target column before calling.
QString TroncaLargCol(const QString& testo, const FlexGrid& grid, const QWidget& form) {
    return core::TroncaAColonna(testo, grid.ColWidth(grid.Col()), form.font());
}

QString Tronca10Car(const QString& testo) {
    return testo.left(10);
}

QString TestoMinAtt(int16_t indice) {
    if (indice < 0 || indice >= int16_t(rxlink::TabMinAttRx.size()))
        return QStringLiteral("?");
    return core::StrInt(rxlink::TabMinAttRx[indice]);
}

// The limits belong to the larger unit: exactly 0.001 is kHz and exactly 1 is MHz. The same two
// limits are repeated in the three step functions below; change them together, or number, unit and
// factor stop matching.
QString DetUnitaStep(double stepMHz) {
    if (stepMHz < 0.001)
        return QStringLiteral("Hz");
    if (stepMHz < 1)
        return QStringLiteral("kHz");
    return QStringLiteral("MHz");
}

int32_t DetMoltUnitaStep(double stepMHz) {
    if (stepMHz < 0.001)
        return 1;
    if (stepMHz < 1)
        return 1000;
    return 1000000;
}

void DetFattoreUnitaStep(double stepMHz) {
    if (stepMHz < 0.001)
        FattoreUnitaStep = 0.000001;
    else if (stepMHz < 1)
        FattoreUnitaStep = 0.001;
    else
        FattoreUnitaStep = 1;
}

// 0.0125 MHz lies between the limits, is multiplied by 1000 and gives "12.5", which `DetUnitaStep`
// completes with "kHz".
QString FormattaValoreStep(double stepMHz) {
    double valore = stepMHz;
    if (stepMHz < 0.001)
        valore = stepMHz * 1000000;
    else if (stepMHz < 1)
        valore = stepMHz * 1000;
    return core::NormalizzaSepDec(core::CStrDbl(valore));
}

// A frequency table wins over AUTO, and AUTO over the numeric step, so `FreqStepRiga` is shown
// only when neither is set.
void VisCellaStepScanTab(int16_t r, FlexGrid& grid, const QWidget& form) {
    if (!RigaValida(r))
        return;
    core::ScanTabRangeRec& riga = Riga(r);
    if (riga.StepDaTabella != 0) {
        // Stores the trimmed name back in the row, so a mere redraw can alter the table in memory.
        riga.NomeTabFreqRiga = core::Trim(riga.NomeTabFreqRiga);
        const QString nome = NomeFisso(riga.NomeTabFreqRiga);
        grid.SetText(nome.isEmpty() ? QStringLiteral("...") : TroncaLargCol(nome, grid, form));
    } else if (riga.StepAuto == 1) {
        grid.SetText(QStringLiteral("AUTO"));
    } else {
        // Only the number is cut to ten characters; the unit is added afterwards and stays whole.
        grid.SetText(Tronca10Car(FormattaValoreStep(riga.FreqStepRiga)) + QLatin1Char(' ') +
                     DetUnitaStep(riga.FreqStepRiga));
    }
}

void VisCellaDetScanTab(int16_t r, FlexGrid& grid) {
    if (!RigaValida(r))
        return;
    const core::ScanTabRangeRec& riga = Riga(r);
    QString testo = riga.SmartDetRiga == 1 ? QStringLiteral("S ") : QString();
    for (std::size_t d = 0; d < riga.DetectorRiga.size(); ++d)
        if (riga.DetectorRiga[d] == 1)
            testo += rxlink::TabNomiDet[d].Lettera;
    grid.SetText(testo);
}

void VisCellaHoldTimeScanTab(int16_t r, FlexGrid& grid) {
    if (!RigaValida(r))
        return;
    const float holdTime = Riga(r).HoldTimeRiga;
    grid.SetText(holdTime == 0 ? QStringLiteral("Lowest")
                               : core::NormalizzaSepDec(core::CStrSng(holdTime)));
}

// The prompt shows only when its flag is 1 and some text precedes the first NUL; a prompt that is
// switched off keeps its text in the row but reads "..." here.
void VisCellaPromptScanTab(int16_t r, FlexGrid& grid, const QWidget& form) {
    if (!RigaValida(r))
        return;
    const core::ScanTabRangeRec& riga = Riga(r);
    const QString testo = TextBeforeNul(riga.TestoPromptRiga);
    if (riga.PromptOnRiga == 1 && !core::Trim(testo).isEmpty()) {
        // The whole fixed-length field is measured, its blank padding included.
        const QString campo = testo.left(LunghezzaPrompt).leftJustified(LunghezzaPrompt, ' ');
        grid.SetText(TroncaLargCol(campo, grid, form));
    } else {
        grid.SetText(QStringLiteral("..."));
    }
}

void VisCellaAncillaryScanTab(int16_t r, FlexGrid& grid) {
    if (!RigaValida(r))
        return;
    const core::ScanTabRangeRec& riga = Riga(r);
    QString testo;
    switch (core::g::ParComuniRec.Accessorio) {
    case AncillaryAntenna:
        testo = ElencoScelti(riga.PolarizzazioneRiga, rxlink::TabPolarizzazione);
        break;
    case AncillarySWB9:
        testo = ElencoScelti(riga.LineeRiga, rxlink::TabNomiUsciteSWB9);
        break;
    case settings::AncillareTableMast:
        // Leaves at once because this is a fixed title: the cut of two characters below would
        // damage it.
        grid.SetText(rxlink::TitoloTavolaMast);
        return;
    default:
        testo = ElencoScelti(riga.LineeRiga, rxlink::TabNomiLinee);
        break;
    }
    // Drops the final separator, so "A, B, " becomes "A, B". With nothing selected the text is
    // already empty and stays so.
    testo.chop(2);
    grid.SetText(testo.isEmpty() ? QStringLiteral("...") : testo);
}

void VisCellaLinkScanTab(int16_t r, FlexGrid& grid) {
    if (!RigaValida(r))
        return;
    grid.SetText(core::TestoLinkRiga(Riga(r).LinkRiga));
}

// For Detector and Hold Time the grid is left on the partner column, not the one it came in with.
// A caller that needs its column must save it and set it again.
bool VisCellaFinestraScanTab(int16_t r, FlexGrid& grid, const QWidget& form) {
    switch (grid.Col()) {
    case colonne::ColStep:
        VisCellaStepScanTab(r, grid, form);
        return true;
    case colonne::ColDetector:
        VisCellaDetScanTab(r, grid);
        if (grid.SetCol(colonne::ColHoldTime))
            VisCellaHoldTimeScanTab(r, grid);
        return true;
    case colonne::ColHoldTime:
        VisCellaHoldTimeScanTab(r, grid);
        if (grid.SetCol(colonne::ColDetector))
            VisCellaDetScanTab(r, grid);
        return true;
    case colonne::ColPrompt:
        VisCellaPromptScanTab(r, grid, form);
        return true;
    case colonne::ColAncillary:
        VisCellaAncillaryScanTab(r, grid);
        return true;
    case colonne::ColLink:
        VisCellaLinkScanTab(r, grid);
        return true;
    default:
        return false;
    }
}

// Works by moving the grid's current cell, so column and line are saved first and restored at the
// end, with the focus rectangle off meanwhile. A row whose Start or Stop is 0 gets no filling,
// only the count.
int16_t VisRigaGridScanTab(FlexGrid& grid, const QWidget& form) {
    const int col = grid.Col();
    const int row = grid.Row();
    grid.SetFocusRect(0);
    const int16_t r = static_cast<int16_t>(row - 1);
    if (RigaValida(r) && Riga(r).FreqStartRiga != 0 && Riga(r).FreqStopRiga != 0) {
        bool incompleta = false;
        for (int c = 1; c < grid.Cols(); ++c)
            incompleta = incompleta || core::Trim(grid.TextMatrix(row, c)).isEmpty();
        // The defaults go into the row before any cell is written, since the formatters below read
        // their values from it.
        if (incompleta)
            DefaultRigaScanTab(r);
        core::ScanTabRangeRec& riga = Riga(r);
        for (int c = 1; c < grid.Cols(); ++c) {
            grid.SetCol(c);
            // Columns 1 and 2 are never filled here, and a cell that already holds text is kept.
            if (c <= 2 || !core::Trim(grid.Text()).isEmpty())
                continue;
            if (VisCellaFinestraScanTab(r, grid, form))
                continue;
            switch (c) {
            case 6:
                // An empty RBW cell is derived from Start and Stop. The step is then computed from
                // the new RBW index, so the index must be stored first.
                riga.IndiceRBWRiga = DetCodiceBandaFreq(riga.FreqStartRiga, riga.FreqStopRiga);
                grid.SetText(EntryOrQuestionMark(rxlink::TabNomiRBW(), riga.IndiceRBWRiga));
                riga.FreqStepRiga = DetStepAutoRBW(riga.IndiceRBWRiga, r);
                break;
            case 7:
                grid.SetText(TestoMinAtt(riga.MinAttRiga));
                break;
            case 8:
                grid.SetText(EntryOrQuestionMark(rxlink::TabOnOff, riga.PreampRiga));
                break;
            case 9:
                grid.SetText(EntryOrQuestionMark(rxlink::TabOnOff, riga.PreselRiga));
                break;
            default:
                grid.SetText(QStringLiteral("..."));
                break;
            }
        }
    }
    // Counted after the filling, so a line completed just now already counts as complete.
    int16_t piene = 0;
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(row, c).isEmpty())
            ++piene;
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetFocusRect(1);
    return piene;
}

} // namespace scantab
