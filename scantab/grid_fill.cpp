#include "scantab/grid_fill.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "platform/ole_color.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "shell/main_controls.h"
#include "tables/grid_engine.h"

#include <array>

namespace scantab {

namespace {

using colonne::ColPreAmp;

constexpr int NumColonne = 13;
constexpr int AltezzaIntestazione = 500;

constexpr std::array<int, NumColonne> LarghezzeStrette = {250, 700, 700, 700, 800,  900, 1100,
                                                          700, 750, 650, 850, 1100, 300};
constexpr std::array<int, NumColonne> LarghezzeLarghe = {300, 700, 700, 2000, 1500, 1500, 1100,
                                                         700, 750, 650, 850,  1100, 500};

/// Line 0; a CR breaks a heading onto its second line.
constexpr std::array<const char*, NumColonne> Intestazioni = {
    "",        "Start\r[MHz]", "Stop\r[MHz]", "Step",         "Detector",  "Hold Time", "RBW",
    "Min Att", "Pre Amp",      "Pre Sel",     "Prompt start", "Ancillary", "L"};

QString TestoFrequenza(double freqMHz) {
    return core::NormalizzaSepDec(core::CStrDbl(freqMHz));
}

/// The Pre Amp cell of a row as the tab shown names it: the archive shows low noise too.
QString TestoPreAmp(int16_t preAmp) {
    switch (core::mainwin::CurrentTab()) {
    case core::mainwin::TabSweepsArchive:
        return EntryOrQuestionMark(rxlink::TabPreAmpRx, preAmp);
    case core::mainwin::TabSweep:
        return EntryOrQuestionMark(rxlink::TabOnOff, preAmp);
    default:
        return QString();
    }
}

void ScriviRiga(FlexGrid& grid, int linea, int16_t r, const QWidget& form) {
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[r];
    grid.SetRow(linea);
    grid.SetTextMatrix(linea, 0, core::StrInt(linea));
    grid.SetTextMatrix(linea, 1, TestoFrequenza(riga.FreqStartRiga));
    grid.SetTextMatrix(linea, 2, TestoFrequenza(riga.FreqStopRiga));
    // The formatters write the current cell and cut their texts to its column.
    grid.SetCol(3);
    VisCellaStepScanTab(r, grid, form);
    grid.SetCol(4);
    VisCellaDetScanTab(r, grid);
    grid.SetCol(5);
    VisCellaHoldTimeScanTab(r, grid);
    grid.SetTextMatrix(linea, 6, EntryOrQuestionMark(rxlink::TabNomiRBW(), riga.IndiceRBWRiga));
    grid.SetTextMatrix(linea, 7, TestoMinAtt(riga.MinAttRiga));
    grid.SetTextMatrix(linea, 8, TestoPreAmp(riga.PreampRiga));
    grid.SetTextMatrix(linea, 9, EntryOrQuestionMark(rxlink::TabOnOff, riga.PreselRiga));
    grid.SetCol(10);
    VisCellaPromptScanTab(r, grid, form);
    grid.SetCol(11);
    VisCellaAncillaryScanTab(r, grid);
    grid.SetCol(12);
    VisCellaLinkScanTab(r, grid);
}

/// The combo has no back colour of its own: the palette carries it.
void ColoraCombo(QWidget* combo, int32_t colore) {
    if (!combo)
        return;
    QPalette colori = combo->palette();
    colori.setColor(QPalette::Base, platform::OleColorToQColor(colore));
    colori.setColor(QPalette::Button, platform::OleColorToQColor(colore));
    combo->setPalette(colori);
}

/// Headings, line numbers, widths and alignments, the grid left at its size.
void ScriviIntestazioni(FlexGrid& grid, bool stretta) {
    grid.SetCols(NumColonne);
    for (int c = 1; c < NumColonne; ++c)
        grid.SetTextMatrix(0, c, QString::fromLatin1(Intestazioni[c]));
    VisIntestPreAmpGrid(grid, true);
    for (int i = 1; i < grid.Rows(); ++i)
        grid.SetTextMatrix(i, 0, core::StrInt(i));
    if (grid.Rows() >= 2) {
        grid.SetRow(grid.Rows() - 1);
        grid.SetCol(0);
    }
    ImpostaLargColGridScanTab(grid, stretta);
    grid.SetColAlignment(0, 7);
    for (int c = 1; c < grid.Cols(); ++c)
        grid.SetColAlignment(c, 1);
}

} // namespace

int32_t ColoreSelRiga() {
    return core::g::ColoriFissiUI[4];
}

int32_t ColoreSelRigaArchivio() {
    return core::g::ColoriFissiUI[5];
}

void CompilaGridScanTab(FlexGrid& grid, int16_t indiceFrame, const QWidget& form,
                        int32_t coloreRiga) {
    // Line k edits row k - 1: the used rows must stand together from row 0 on.
    CompattaRigheUsate();
    grid.Clear();
    grid.SetRows(2);
    const int usate = ContaRigheUsate();
    if (indiceFrame == FrameSweep)
        grid.SetRows(usate + 2);
    else if (core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive)
        grid.SetRows(usate + 1);
    // Sized once, below, when the lines are written.
    ScriviIntestazioni(grid, true);

    // A grid kept at 2 lines (another frame on another tab) shows the rows it has room for.
    int linea = 1;
    for (int16_t r = 0; r < core::ScanTabRec::Righe && linea < grid.Rows(); ++r)
        if (RigaUsata(r))
            ScriviRiga(grid, linea++, r, form);

    if (grid.Rows() == 12)
        grid.SetRows(11);
    else if (grid.Rows() >= 2)
        grid.SetTextMatrix(grid.Rows() - 1, 0, core::StrInt(grid.Rows() - 1));
    ImpostaDimGridScanTab(grid, indiceFrame);
    EvidenziaRigaCorrenteGrid(grid, coloreRiga);
    AbilitaCMBExecuteSweep(indiceFrame);
}

void VisIntestGridScanTab(FlexGrid& grid, int16_t indiceFrame, bool stretta) {
    ScriviIntestazioni(grid, stretta);
    ImpostaDimGridScanTab(grid, indiceFrame);
}

void ImpostaLargColGridScanTab(FlexGrid& grid, bool stretta) {
    const auto& larghezze = stretta ? LarghezzeStrette : LarghezzeLarghe;
    for (int c = 0; c < NumColonne && c < grid.Cols(); ++c)
        grid.SetColWidth(c, larghezze[c]);
}

void VisIntestPreAmpGrid(FlexGrid& grid, bool conCaption) {
    if (grid.Cols() <= ColPreAmp)
        return;
    // Written in place: the menu and the sweep run call this while a data cell is current,
    // which must stay current.
    QString testo = QStringLiteral("Pre Amp");
    if (conCaption && core::mainwin::CurrentTab() == core::mainwin::TabSweep) {
        const QString caption = rxlink::DetCaptionLowNoise(1, 1);
        if (!caption.isEmpty())
            testo += QLatin1Char('\r') + caption;
    }
    grid.SetTextMatrix(0, ColPreAmp, testo);
}

void ImpostaDimGridScanTab(FlexGrid& grid, int16_t indiceFrame) {
    grid.SetRowHeight(0, AltezzaIntestazione);
    // The cell combo covers a line exactly; without it the lines keep their heights.
    const int altezzaCombo = shell::twips::Height(mw::CBXCella());
    if (altezzaCombo > 0)
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetRowHeight(r, altezzaCombo);

    const int necessaria =
        grid.Rows() >= 2 ? grid.RowHeight(1) * grid.Rows() + 275 : grid.RowHeight(0) + 100;
    const int spazio = shell::twips::Height(mw::FrmPosition(indiceFrame)) - grid.RowHeight(0);
    shell::twips::SetHeight(&grid, necessaria < spazio ? necessaria : spazio - 50);

    const int visibili = grid.Rows() >= 2 ? tables::RigheVisibiliGrid(grid) : 0;
    int larghezza = 110;
    for (int c = 0; c < grid.Cols(); ++c)
        larghezza += grid.ColWidth(c);
    if (grid.Rows() > visibili + 1)
        larghezza += 250;
    shell::twips::SetWidth(&grid, larghezza);
}

void EvidenziaRigaCorrenteGrid(FlexGrid& grid, int32_t coloreRiga) {
    grid.SetFocusRect(0);
    ScorriARigaCorrenteGrid(grid);
    tables::SbiancaRigheGrid(grid);
    tables::ColoraRigaGrid(grid, coloreRiga, static_cast<int16_t>(grid.Row()));
    if (XPText* box = mw::TBCella())
        box->setBackColor(coloreRiga);
    ColoraCombo(mw::CBXCella(), coloreRiga);
    grid.SetFocusRect(1);
}

void ScorriARigaCorrenteGrid(FlexGrid& grid) {
    const core::ScanTabRec& tab = core::g::ScanTabRec;
    grid.SetCol(tab.RigheGrigliaScanTab);
    if (tab.RigaGrigliaScanTab + 1 < grid.Rows())
        grid.SetRow(tab.RigaGrigliaScanTab + 1);
    if (grid.Rows() >= 2) {
        const int visibili = tables::RigheVisibiliGrid(grid);
        // A line the grid refuses as its top line is left alone, as the grid's error was.
        grid.SetTopRow(tab.RigaGrigliaScanTab < visibili ? 1 : grid.Rows() - visibili);
    }
}

void AbilitaCMBExecuteSweep(int16_t indiceFrame) {
    if (indiceFrame != FrameSweep)
        return;
    const FlexGrid* grid = mw::GridScanTab();
    XPButton* execute = mw::CMBExecuteSweep();
    if (grid && execute)
        execute->setEnabled(grid->Rows() > 2);
}

void ControllaUltimaRigaGridScanTab(QWidget& form) {
    FlexGrid* grid = mw::GridScanTab();
    if (!grid)
        return;
    const int row = grid->Row();
    grid->SetRow(grid->Rows() - 1);
    const auto riga = static_cast<int16_t>(grid->Row() - 1);
    if (riga >= 0 && riga < core::ScanTabRec::Righe &&
        tables::ContaCelleVuoteRigaGrid(*grid) < grid->Cols() - 1 &&
        VisRigaGridScanTab(*grid, form) < grid->Cols() - 1) {
        CancellaRigaScanTab(riga);
        CompilaGridScanTab(*grid, FrameSweep, form, ColoreSelRiga());
    }
    grid->SetRow(row);
}

} // namespace scantab
