/*
 * Fills and sizes the preview grid from a scan table, working in twips and turning them into
 * pixels for the final resize. `CompilaGridAnteprima` sets the line count first, then
 * `PreparaGridAnteprima` sets headings and widths, and then `scriviLinea` writes the cells with
 * the texts of preview_texts. `RigheMostrate` maps grid lines to table rows for both the filling
 * and the tooltips, so the two agree as long as they get the same table.
 */
#include "correl/preview/preview_grid.h"

#include "core/column_text.h"
#include "core/number_text.h"
#include "correl/preview/preview_texts.h"
#include "platform/flex_grid.h"

#include <QWidget>
#include <array>

namespace correl::anteprima {

namespace {

constexpr int NumColonne = 13;
constexpr int AltezzaIntestazione = 500;
constexpr int AltezzaRiga = 315;
constexpr int TwipsPerPixel = 15;
constexpr int AllineaDestraCentro = 7;
constexpr int AllineaSinistraCentro = 1;

// Widths in twips, matched by position with `Intestazioni`; they add up to 9500.
constexpr std::array<int, NumColonne> Larghezze = {250, 700, 700, 700, 800,  900, 1100,
                                                   700, 750, 650, 850, 1100, 300};
/// A CR breaks a heading onto its second line.
constexpr std::array<const char*, NumColonne> Intestazioni = {
    "",        "Start\r[MHz]", "Stop\r[MHz]", "Step",         "Detector",  "Hold Time", "RBW",
    "Min Att", "Pre Amp",      "Pre Sel",     "Prompt start", "Ancillary", "L"};

int pixel(int twips) {
    // For example, 700 twips are 46.67 pixels and become 47.
    return static_cast<int>(core::RoundHalfEven(twips / double(TwipsPerPixel)));
}

// The step and prompt columns can hold free text, so they get a function that cuts to their own
// column's width in the form's font. The widths must be set before this runs, because they are
// read from the grid.
void scriviLinea(FlexGrid& grid, const QWidget& form, int linea, const core::ScanTabRangeRec& riga,
                 int16_t accessorio) {
    const auto tronca = [&grid, &form](int colonna) {
        return [&grid, &form, colonna](const QString& testo) {
            return core::TroncaAColonna(testo, grid.ColWidth(colonna), form.font());
        };
    };
    grid.SetTextMatrix(linea, 0, core::StrInt(linea));
    grid.SetTextMatrix(linea, 1, TestoNumero(riga.FreqStartRiga));
    grid.SetTextMatrix(linea, 2, TestoNumero(riga.FreqStopRiga));
    grid.SetTextMatrix(linea, 3, VisCellaStepAnteprima(riga, tronca(3)));
    grid.SetTextMatrix(linea, 4, VisCellaDetAnteprima(riga));
    grid.SetTextMatrix(linea, 5, VisCellaHoldAnteprima(riga));
    grid.SetTextMatrix(linea, 6, TestoRBW(riga.IndiceRBWRiga));
    grid.SetTextMatrix(linea, 7, TestoMinAtt(riga.MinAttRiga));
    grid.SetTextMatrix(linea, 8, TestoPreAmp(riga.PreampRiga));
    grid.SetTextMatrix(linea, 9, TestoOnOff(riga.PreselRiga));
    grid.SetTextMatrix(linea, 10, VisCellaPromptAnteprima(riga, tronca(10)));
    grid.SetTextMatrix(linea, 11, VisCellaAncillaryAnteprima(riga, accessorio));
    grid.SetTextMatrix(linea, 12, core::TestoLinkRiga(riga.LinkRiga));
}

} // namespace

std::vector<int> RigheMostrate(const core::ScanTabRec& tabella) {
    std::vector<int> righe;
    for (int i = 0; i < core::ScanTabRec::Righe; ++i)
        if (tabella.RigheScanTab[std::size_t(i)].FreqStartRiga != 0)
            righe.push_back(i);
    return righe;
}

// Numbers and sizes just the lines the grid already has, so `SetRows` must come first.
void PreparaGridAnteprima(FlexGrid& grid, int altezzaFrameFile) {
    grid.SetCols(NumColonne);
    for (int c = 0; c < NumColonne; ++c) {
        grid.SetTextMatrix(0, c, QString::fromLatin1(Intestazioni[std::size_t(c)]));
        grid.SetColWidth(c, Larghezze[std::size_t(c)]);
        grid.SetColAlignment(c, c == 0 ? AllineaDestraCentro : AllineaSinistraCentro);
    }
    for (int linea = 1; linea < grid.Rows(); ++linea)
        grid.SetTextMatrix(linea, 0, core::StrInt(linea));
    DimensionaGridAnteprima(grid, altezzaFrameFile);
}

DimensioniGrid DimensionaGridAnteprima(FlexGrid& grid, int altezzaFrameFile) {
    grid.SetRowHeight(0, AltezzaIntestazione);
    for (int linea = 1; linea < grid.Rows(); ++linea)
        grid.SetRowHeight(linea, AltezzaRiga);
    const int righe = grid.Rows();
    // The heading is counted as a 315 line, and 275 makes up the difference plus a margin of 90:
    // 11 rows give 3740, which is 500 + 10 * 315 + 90. With the heading alone the height is 600.
    const int a = righe >= 2 ? grid.RowHeight(1) * righe + 275 : grid.RowHeight(0) + 100;
    DimensioniGrid d;
    const int spazio = altezzaFrameFile - grid.RowHeight(0);
    // With a frame of 3000, `spazio` is 2500, so the 3740 wanted by 11 rows becomes 2600.
    d.Altezza = a < spazio ? a : spazio + 100;
    // Lines that fit below the heading. A height of 2600 gives 2005 / 315 = 6.4, so 6; since 6 + 1
    // is less than 11 rows, the width gets the larger addition, 9500 + 360 = 9860.
    const int visibili =
        righe >= 2 ? static_cast<int>(core::RoundHalfEven((d.Altezza - grid.RowHeight(0) - 95) /
                                                          double(grid.RowHeight(1))))
                   : 0;
    for (int c = 0; c < grid.Cols(); ++c)
        d.Larghezza += grid.ColWidth(c);
    // Room for the vertical scroll bar when not every line fits.
    d.Larghezza += visibili + 1 < righe ? 360 : 110;
    grid.resize(pixel(d.Larghezza), pixel(d.Altezza));
    return d;
}

void CompilaGridAnteprima(FlexGrid& grid, const QWidget& form, int altezzaFrameFile,
                          const core::ScanTabRec& tabella, const core::ParComuniRec& impostazioni) {
    const std::vector<int> righe = RigheMostrate(tabella);
    grid.Clear();
    // One line more than the used rows, for the heading; an empty table leaves the heading alone.
    grid.SetRows(1 + int(righe.size()));
    PreparaGridAnteprima(grid, altezzaFrameFile);
    for (std::size_t i = 0; i < righe.size(); ++i)
        scriviLinea(grid, form, int(i) + 1, tabella.RigheScanTab[std::size_t(righe[i])],
                    impostazioni.Accessorio);
    DimensionaGridAnteprima(grid, altezzaFrameFile);
}

QString ToolTipTextScanTab(const core::ScanTabRec& tabella, int riga, int colonna) {
    if (riga < 1 || colonna < 1)
        return {};
    const std::vector<int> righe = RigheMostrate(tabella);
    if (riga > int(righe.size()))
        return {};
    return TestoToolTip(tabella.RigheScanTab[std::size_t(righe[std::size_t(riga - 1)])], colonna);
}

} // namespace correl::anteprima
