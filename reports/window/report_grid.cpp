/*
 * Applies a column list to the report grid and runs the filling of its rows, for windows that hand
 * over their controls in a `FinestraReport`. Columns are set first, then rows are written through
 * `CostruttoreRighe`, and sizes are worked out from the grid as it then stands. A fill goes
 * through `Inizia`, `Prepara`, repeated `Scrivi` and `Progresso`, and `Fine`. Global flags link
 * the fill with the window's events, which run during `Progresso` and can ask for a cancel or a
 * close. The rest serves the detector options, number entry, tooltips and the title.
 */
#include "reports/window/report_grid.h"

#include "archive/tree/tree_state.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "platform/flex_grid.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "reports/window/report_state.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/main_controls.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace reports {

namespace twips = shell::twips;

namespace {

constexpr int AltezzaRiga = 315;
constexpr double IntervalloEventiS = 0.1;

QColor coloreTesto(int32_t ole) {
    // Colour 0 stands for the default text colour of the current palette rather than plain black,
    // so text stays readable on a dark theme.
    return ole == 0 ? QGuiApplication::palette().color(QPalette::WindowText)
                    : platform::OleColorToQColor(ole);
}

void coloreGriglia(FlexGrid* grid, int32_t ole) {
    QPalette p = grid->palette();
    p.setColor(QPalette::Text, coloreTesto(ole));
    grid->setPalette(p);
}

double altezzaSchermo(const QWidget* w) {
    // Uses the window's own screen, then the primary one, and a fixed height in twips when there
    // is none.
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() * double(twips::PerPixel) : 11520;
}

} // namespace

std::array<int16_t, 6> DetDisponibiliTab() {
    std::array<int16_t, 6> d{};
    // Keeps the detector's index in its own slot, or -1 if it was not measured: detectors 0 and 3
    // give 0, -1, -1, 3, -1, -1.
    for (int16_t i = 0; i < 6; ++i)
        d[size_t(i)] = settings::DetMisuraSweep[size_t(i)] == 1 ? i : int16_t(-1);
    return d;
}

std::vector<ColonnaReport> ApplicaColonne(const FinestraReport& f, LayoutReport layout,
                                          int lastCol) {
    // Measures with the window's font and converts pixels to twips, the unit in which the column
    // widths are given.
    const QFontMetricsF metriche(f.finestra->font());
    const auto larghezza = [&metriche](const QString& t) {
        return metriche.horizontalAdvance(t) * twips::PerPixel;
    };
    // Both swatches are hidden first, because a limit line enabled at the last call may be off
    // now.
    for (QWidget* s : f.swatch)
        s->hide();
    const std::vector<ColonnaReport> colonne =
        ColonneReport(ImpostazioniCorrenti(layout), larghezza);
    FlexGrid* g = f.grid;
    g->SetCols(int(colonne.size()));
    g->SetRow(0);
    for (size_t c = 0; c < colonne.size(); ++c) {
        g->SetTextMatrix(0, int(c), colonne[c].intestazione);
        if (colonne[c].larghezza > 0)
            g->SetColWidth(int(c), colonne[c].larghezza);
        g->SetColAlignment(int(c), c == 0 ? 7 : 1);
    }
    const core::ParStandRec& opz = core::g::ParStandRec;
    // The swatch takes the header's button colour as background so that it blends into the heading
    // it lies on.
    const int32_t fondo =
        platform::QColorToOle(g->horizontalHeader()->palette().color(QPalette::Button));
    for (size_t i = 0; i < 2; ++i) {
        QWidget* s = f.swatch[i];
        const bool presente = std::any_of(colonne.begin(), colonne.end(), [i](const auto& k) {
            return k.ruolo == RuoloColonna::Limite && k.indice == int16_t(i);
        });
        if (!presente)
            continue;
        s->setProperty("ColoreSfondo", fondo);
        for (const char* p : {"ColoreEtichetta", "ColorBegin", "ColorEnd"})
            s->setProperty(p, opz.ColoreLimit[i]);
        s->show();
        // Raised above the grid, which would otherwise be able to cover it.
        s->raise();
    }
    // Must follow the width loop, since the positions are computed from the widths the grid
    // reports.
    PosizionaSwatch(f, colonne, lastCol);
    return colonne;
}

void PosizionaSwatch(const FinestraReport& f, const std::vector<ColonnaReport>& colonne,
                     int lastCol) {
    std::vector<int> larghezze;
    // Widths are read back from the grid, not from `colonne`, because an entry with width 0 leaves
    // the grid's own width in place.
    for (int c = 0; c < f.grid->Cols(); ++c)
        larghezze.push_back(f.grid->ColWidth(c));
    bool primo = true;
    for (const ColonnaReport& k : colonne) {
        if (k.ruolo != RuoloColonna::Limite)
            continue;
        QWidget* s = f.swatch[size_t(k.indice)];
        twips::Move(s, PosizionaLBColorLim(twips::Left(f.grid), larghezze, primo, lastCol),
                    twips::Top(f.grid) + f.topSwatch, 600, 200);
        primo = false;
    }
}

DimensioniReport ApplicaDimensioni(const FinestraReport& f,
                                   const std::vector<ColonnaReport>& colonne, int lastCol) {
    // A minimized window is restored before anything is measured or resized.
    if (f.finestra->windowState() & Qt::WindowMinimized)
        f.finestra->setWindowState(f.finestra->windowState() & ~Qt::WindowMinimized);
    MisureReport m;
    FlexGrid* g = f.grid;
    m.righe = g->Rows();
    m.altezzaRiga0 = g->RowHeight(0);
    // Without a data row there is no row 1 to ask, so the standard height is used.
    m.altezzaRiga1 = g->Rows() > 1 ? g->RowHeight(1) : AltezzaRiga;
    for (int c = 0; c < g->Cols(); ++c)
        m.larghezzeColonne.push_back(g->ColWidth(c));
    m.gridTop = twips::Top(g);
    m.frameTop = twips::Top(f.frame);
    m.frameHeight = twips::Height(f.frame);
    m.pbHeight = twips::Height(f.pb);
    m.pulsanteHeight = twips::Height(f.saveAsText);
    for (XPButton* b : f.pulsanti)
        m.sommaPulsanti += twips::Width(b);
    m.gap = f.gap;
    m.topPulsanti = f.topPulsanti;
    m.schermoHeight = altezzaSchermo(f.finestra);
    m.exitWidth = twips::Width(f.exit);
    m.saveLeft = twips::Left(f.saveAsText);
    // All measures are collected before the first control moves, so the calculation does not mix
    // old and new sizes.
    const DimensioniReport d = DimensionaReport(m);

    twips::SetHeight(g, d.gridHeight);
    // A negative top means that the progress bar stays where it is.
    if (d.pbTop >= 0)
        twips::SetTop(f.pb, d.pbTop);
    for (XPButton* b : f.pulsanti)
        twips::SetTop(b, d.pulsantiTop);
    twips::SetHeight(f.finestra, d.windowHeight);
    twips::SetWidth(g, d.gridWidth);
    twips::SetLeft(g, d.gridLeft);
    twips::SetLeft(f.exit, d.exitLeft);
    twips::SetWidth(f.finestra, d.windowWidth);
    // The grid's left edge may have changed just above, and the swatches are placed relative to
    // it.
    PosizionaSwatch(f, colonne, lastCol);
    return d;
}

void CostruttoreRighe::Vuota() {
    // Only the heading row is kept.
    f_.grid->SetRows(1);
    f_.grid->SetRowHeight(0, f_.altezzaIntestazione);
}

void CostruttoreRighe::MostraVuota() {
    f_.grid->show();
    f_.finestra->setWindowTitle(QStringLiteral("Report ") + core::DetNomeFileSenzaExt(core::Trim(
                                                                core::g::ParStandRec.NomeMisura)));
}

void CostruttoreRighe::Inizia(int righe) {
    // Stays raised until `Fine` lowers it, so each fill that is started has to end there, also
    // after a cancel.
    CompilazioneReportInCorso = core::True;
    f_.finestra->setWindowTitle(QStringLiteral("Compilation report... please wait"));
    // Setting the next event time to now makes the first `Progresso` handle events at once.
    prossimo_ = std::chrono::duration<double>(platform::clock().now()).count();
    // `righe` includes the heading row and must be at least 2, as the height of row 1 is set here.
    f_.grid->SetRows(righe);
    f_.grid->SetRowHeight(0, f_.altezzaIntestazione);
    f_.grid->SetRowHeight(1, AltezzaRiga);
}

void CostruttoreRighe::Prepara(int massimo) {
    // Events are handled during the fill, so controls that could change its input or start another
    // action are disabled. Only the exit button stays usable, as "Cancel".
    f_.margine->setEnabled(false);
    for (XPButton* b : f_.pulsanti)
        if (b != f_.exit)
            b->setEnabled(false);
    f_.grid->hide();
    // Nor does it lay out its rows again for each one: the heights are applied at the end.
    f_.grid->setUpdatesEnabled(false);
    // Paired with `EndFill` in `Fine`.
    f_.grid->BeginFill();
    f_.pb->setProperty("ValueMin", 0.0f);
    // `massimo` must be on the same scale as the `k` later given to `Progresso`.
    f_.pb->setProperty("ValueMax", float(massimo));
    f_.pb->setProperty("Value", 0.0f);
    f_.pb->show();
    f_.exit->setText(QStringLiteral("Cancel"));
    // Removes the red text that a cancelled fill leaves behind.
    coloreGriglia(f_.grid, 0);
}

void CostruttoreRighe::Scrivi(int riga, int numero, const QStringList& celle) {
    FlexGrid* g = f_.grid;
    g->SetTextMatrix(riga, 0, QString::number(numero));
    // The list starts at column 1, as the number takes column 0. Texts beyond the last column are
    // dropped, and an empty one is written as "---".
    for (qsizetype c = 0; c < celle.size() && c + 1 < g->Cols(); ++c)
        g->SetTextMatrix(riga, int(c) + 1, celle[c].isEmpty() ? QStringLiteral("---") : celle[c]);
    // Row 1 already got its height in `Inizia`.
    if (riga > 1)
        g->SetRowHeight(riga, AltezzaRiga);
}

CostruttoreRighe::Esito CostruttoreRighe::Progresso(int k, int cut) {
    f_.pb->setProperty("Value", float(k));
    const double ora = std::chrono::duration<double>(platform::clock().now()).count();
    // Events are handled at most about every 0.1 s, since doing so for each row would slow the
    // fill. The next time counts from now, so a slow row is not followed by a burst of calls.
    if (ora >= prossimo_) {
        prossimo_ = ora + IntervalloEventiS;
        platform::DoEvents();
    }
    // Tested at each call, not only after events. The event handlers run by `DoEvents` can raise
    // this flag in the middle of a fill.
    if (AnnullaReport == 0)
        return Esito::Continua;
    // The request is cleared before unloading so that it is used once. If the window does unload,
    // the method returns without touching its controls again; if not, the fill ends as a normal
    // cancel.
    if (ChiusuraFrmReport != 0) {
        ChiusuraFrmReport = core::False;
        if (f_.scarica())
            return Esito::Chiusa;
    }
    // Red text marks the report as incomplete, and the grid is cut to `cut` rows, heading
    // included, to drop those not yet written.
    coloreGriglia(f_.grid, 255);
    f_.grid->SetRows(cut);
    return Esito::Annullata;
}

void CostruttoreRighe::Fine(bool completa) {
    // Undoes `Prepara`: the fill is closed before painting is switched on and the grid shown, so
    // the rows appear in one go.
    f_.grid->EndFill();
    f_.grid->setUpdatesEnabled(true);
    f_.grid->show();
    f_.margine->setEnabled(true);
    // After a cancel the other buttons stay disabled, while the margin field is usable again.
    if (completa)
        for (XPButton* b : f_.pulsanti)
            b->setEnabled(true);
    f_.pb->hide();
    f_.finestra->setWindowTitle(CaptionReport());
    CompilazioneReportInCorso = core::False;
    // Lowered here because a flag left up would stop the next fill at its first `Progresso`.
    AnnullaReport = core::False;
    f_.exit->setText(QStringLiteral("Exit"));
}

void AggiornaOpzioniDet(const std::array<XPOption*, 6>& opzioni, int16_t& selezione,
                        int16_t primo) {
    for (int16_t i = 0; i < 6; ++i) {
        opzioni[size_t(i)]->setText(NomeDetector(i));
        opzioni[size_t(i)]->setEnabled(false);
    }
    for (int16_t d : DetDisponibiliTab())
        if (d >= 0 && d < 6)
            opzioni[size_t(d)]->setEnabled(true);
    const auto abilitata = [&](int16_t i) {
        return i >= 0 && i < 6 && opzioni[size_t(i)]->isEnabled();
    };
    // A selection that is not available moves to the first available detector from `primo` on, and
    // the caller's variable changes with it. With 0 and 3 available, a selection of 2 becomes 0
    // for `primo` 0 and 3 for `primo` 1. If none is found it stays as it was and no option is
    // checked.
    if (!abilitata(selezione))
        for (int16_t i = primo; i < 6; ++i)
            if (abilitata(i)) {
                selezione = i;
                break;
            }
    if (!abilitata(selezione))
        return;
    // The flag is up only while the option is checked, marking that change as made by code and not
    // by a user's click.
    SelezioneOptDetInCorso = core::True;
    opzioni[size_t(selezione)]->setChecked(true);
    SelezioneOptDetInCorso = core::False;
}

std::optional<float> LeggiNumeroReport(const QString& testo) {
    // The decimal separator is normalized before the text is read. A value that is not finite as a
    // single gives no result, so the caller can tell it from a number.
    const double v = core::Val(core::NormalizzaSepDec(testo));
    const float s = core::CSng(v);
    if (!std::isfinite(s))
        return std::nullopt;
    return s;
}

QString TooltipIntestazione(const std::vector<ColonnaReport>& colonne, int riga, int colonna) {
    if (riga != 0 || colonna < 0 || colonna >= int(colonne.size()))
        return QString();
    const ColonnaReport& k = colonne[size_t(colonna)];
    if (k.ruolo == RuoloColonna::Limite)
        return core::Trim(core::g::ParComuniRec.NomeLimit[size_t(k.indice)]);
    if (k.ruolo == RuoloColonna::Fattore) {
        // The headings follow the display's choice; the hover names the stored sweep's own
        // factors, its n-th factor column the n-th factor on.
        auto n =
            std::count_if(colonne.begin(), colonne.begin() + colonna,
                          [](const ColonnaReport& c) { return c.ruolo == RuoloColonna::Fattore; });
        const core::ParComuniRec& par = core::g::ParComuniRec;
        for (size_t j = 0; j < par.FattoreOn.size(); ++j)
            if (par.FattoreOn[j] == 1 && n-- == 0)
                return core::Trim(par.NomeFattore[j]);
    }
    return QString();
}

QString CaptionReport() {
    // Adds the selected node's caption to the measure name, which the title of an empty report
    // leaves out.
    return QStringLiteral("Report ") +
           core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura)) +
           QStringLiteral(" ") + archive::CaptionNodoSel;
}

} // namespace reports
