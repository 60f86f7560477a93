/*
 * Turns the live measure record's factor name and limit ids into lines of text and prints them
 * into the graph picture. Wording, vertical layout and printing are separate steps:
 * `TestiGraficoMisura` and `InizioRigheTestiPx` work on plain values,
 * `PosizioniTestiGraficoMisura` feeds them from the globals, the label and the picture's font, and
 * `StampaTestiGraficoMisura` prints the boxes it returns. The scale record must already describe
 * the graph on show, because the top border and left edge are computed from it.
 */
#include "archive/engine/graph_texts.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/graph_border.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/sweep_view_controls.h"
#include "platform/picture_box.h"

#include <QFontMetrics>
#include <QLabel>

namespace archive {

namespace {

/// The label whose top is the first text line.
constexpr int EtichettaRiferimento = 10;
/// Columns right of the plot's left edge where the texts start, clear of the border.
constexpr double MargineSinistro = 10;

} // namespace

std::vector<RigaTestoGrafico> TestiGraficoMisura(const QString& fattoreApplicato,
                                                 const std::array<int16_t, 4>& idLimiti) {
    std::vector<RigaTestoGrafico> righe;
    if (!fattoreApplicato.isEmpty() && fattoreApplicato.at(0).unicode() > 0) {
        const qsizetype nul = fattoreApplicato.indexOf(QChar(0));
        righe.push_back({0, QStringLiteral("Applied factor: ") +
                                (nul < 0 ? fattoreApplicato : fattoreApplicato.left(nul))});
    }
    for (int i = 0; i < 4; ++i)
        if (idLimiti[size_t(i)] >= 1)
            righe.push_back({i + 1, QStringLiteral("Custom limit ID: ") +
                                        core::StrInt(idLimiti[size_t(i)] - 1)});
    return righe;
}

std::vector<double> InizioRigheTestiPx(const std::vector<int>& righe, double primaPx,
                                       double altezzaPx, double bordoDaPx, double bordoAPx) {
    std::vector<double> inizi;
    double spostamento = 0;
    for (const int r : righe) {
        double y = primaPx + r * altezzaPx + spostamento;
        if (y < bordoAPx && y + altezzaPx > bordoDaPx) {
            spostamento += bordoAPx - y;
            y = bordoAPx;
        }
        inizi.push_back(y);
    }
    return inizi;
}

std::vector<TestoGraficoPosto> PosizioniTestiGraficoMisura() {
    const platform::PictureBox* pict = graph::mw::MainPict();
    const QLabel* riferimento = graph::mw::LBFr(EtichettaRiferimento);
    if (!pict || !riferimento)
        return {};
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const std::vector<RigaTestoGrafico> righe =
        TestiGraficoMisura(par.TestoMisura3, par.reserved4382);
    std::vector<int> numeri;
    for (const RigaTestoGrafico& r : righe)
        numeri.push_back(r.riga);
    const graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
    const QFontMetrics metriche = pict->fontMetrics();
    const double bordo = pict->ToPixels(s.Xmin, s.Ymax).y();
    // The border is taken as centred on Ymax, so half its width counts on either side.
    const double mezzoBordo = graph::LarghezzaCorniceGrafPx / 2.0;
    const std::vector<double> inizi = InizioRigheTestiPx(
        numeri, riferimento->y(), metriche.height(), bordo - mezzoBordo, bordo + mezzoBordo);
    const double x = pict->ToPixels(s.Xmin + MargineSinistro, 0).x();
    std::vector<TestoGraficoPosto> posti;
    for (size_t i = 0; i < righe.size(); ++i)
        posti.push_back({righe[i].testo, QRectF(QPointF(x, inizi[i]),
                                                QSizeF(metriche.horizontalAdvance(righe[i].testo),
                                                       metriche.height()))});
    return posti;
}

void StampaTestiGraficoMisura(bool lockSpuntato) {
    if (core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive || lockSpuntato)
        return;
    platform::PictureBox* pict = graph::mw::MainPict();
    if (!pict)
        return;
    const int32_t colore = core::g::ParStandRec.ColoreEtichetteGrafico[size_t(graph::ColourSet())];
    for (const TestoGraficoPosto& posto : PosizioniTestiGraficoMisura()) {
        // The boxes are in pixels, while the print position is set in the picture's user units.
        const QPointF inizio = pict->ToUser(posto.box.topLeft());
        pict->SetCurrentX(inizio.x());
        pict->SetCurrentY(inizio.y());
        pict->SetForeColor(colore);
        pict->Print(posto.testo);
    }
}

} // namespace archive
