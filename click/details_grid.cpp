#include "click/details_grid.h"

#include "click/cell_texts.h"
#include "click/click_file.h"
#include "click/grid_build.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"

#include <QFontMetrics>
#include <algorithm>
#include <numeric>

namespace click {

namespace {

constexpr int AltezzaTitolo = 400;
constexpr int AltezzaIntestazioni = 500;
constexpr int MargineGriglia = 85;
/// What a cell keeps beside its text, pixels: the text margin each side and the grid line.
constexpr int MargineCella = 2 * 3 + 1;

/// The column widths (twips) that show every heading line whole in the grid's font, at least
/// the designed ones: the headings break only at their CR.
QList<int32_t> LarghezzePerIntestazioni(const FlexGrid& grid, QList<int32_t> larghezze) {
    const QFontMetrics metriche(grid.font());
    for (qsizetype c = 0; c < larghezze.size() && c < IntestDettagli.size(); ++c)
        for (const QString& riga : IntestDettagli[c].split(QChar('\r')))
            larghezze[c] =
                std::max(larghezze[c], (metriche.horizontalAdvance(riga) + MargineCella) *
                                           shell::twips::PerPixel);
    return larghezze;
}

} // namespace

void CompilaTabClickDetails(int16_t indice, bool mostraTempo) {
    FlexGrid* grid = mw::MSFLClickDetails();
    QWidget* finestra = core::mainwin::Window();
    if (!grid || !finestra || indice < 0 || indice >= NumRecordClick)
        return;
    const ClickFreqRec& record = core::g::ClickFreqTab[size_t(indice)];
    if (!(record.FrequenzaHz > 0) || record.ClickTotali < 1) {
        grid->hide();
        return;
    }

    for (QString& titolo : TitoloDettagli)
        titolo = QStringLiteral("Click Details");
    // "Duration" and "Delta Level" are wider than their designed 700 and 900 twips.
    const QList<int32_t> larghezze = LarghezzePerIntestazioni(*grid, LarghDettagli);
    IntestazioneTab(*grid, TitoloDettagli, larghezze, 0);
    grid->SetRowHeight(0, AltezzaTitolo);
    grid->SetMergeCells(2);
    grid->SetMergeRow(0, true);
    grid->SetRow(0);
    grid->SetCol(0);
    grid->SetCellFontBold(true);
    grid->SetCellFontSize(16);
    IntestazioneTab(*grid, IntestDettagli, larghezze, 1);
    grid->SetRowHeight(1, AltezzaIntestazioni);

    shell::LarghezzaPienaTCD = std::accumulate(larghezze.begin(), larghezze.end(), int32_t(0));
    shell::twips::SetWidth(grid, shell::LarghezzaPienaTCD + MargineGriglia);
    grid->SetRows(2);
    int32_t h = grid->RowHeight(0) + grid->RowHeight(1);
    shell::AltezzaPienaTCD = 0;

    const int numero = ContaClick(record);
    if (numero == 0) {
        grid->hide();
        return;
    }
    grid->SetRows(numero + 2);
    const int limite = shell::twips::Top(mw::Frmbattery());
    for (int k = 1; k <= numero; ++k) {
        h += grid->RowHeight(k + 1);
        // As many click lines as fit above the battery frame.
        if (shell::twips::Top(grid) + h <= limite)
            shell::AltezzaPienaTCD = h + MargineGriglia;
    }
    shell::twips::SetHeight(grid, shell::AltezzaPienaTCD);
    shell::DimensionaTabClickDetails(*finestra, shell::AltezzaPienaTCD, shell::LarghezzaPienaTCD);

    int n = 0;
    for (const ClickSingoloRec& click : record.Click) {
        if (click.Intervallo <= 0)
            continue;
        ++n;
        const QStringList celle = CelleDettaglio(click, n, DettagliConTempo, mostraTempo);
        for (int c = 0; c < celle.size() && c < grid->Cols(); ++c)
            grid->SetTextMatrix(n + 1, c, core::NormalizzaSepDec(celle[c]));
    }
    grid->show();
}

} // namespace click
