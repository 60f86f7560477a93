#include "archive/engine/graph_texts.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_view_controls.h"
#include "platform/picture_box.h"

#include <cmath>

namespace archive {

namespace {

/// The label whose top is the first text line.
constexpr int EtichettaRiferimento = 10;
/// Columns right of the plot's left edge where the texts start.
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

void StampaTestiGraficoMisura(bool lockSpuntato) {
    if (core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive || lockSpuntato)
        return;
    platform::PictureBox* pict = graph::mw::MainPict();
    const QLabel* riferimento = graph::mw::LBFr(EtichettaRiferimento);
    if (!pict || !riferimento)
        return;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const double top = graph::LabelTop(riferimento);
    // One line down, whichever way the picture's scale runs.
    const double riga = std::copysign(pict->TextHeight(QString()), pict->ScaleHeight());
    const int32_t colore = core::g::ParStandRec.ColoreEtichetteGrafico[size_t(graph::ColourSet())];
    for (const RigaTestoGrafico& r : TestiGraficoMisura(par.TestoMisura3, par.reserved4382)) {
        pict->SetCurrentX(core::g::ScalaGrafRec.Xmin + MargineSinistro);
        pict->SetCurrentY(top + r.riga * riga);
        pict->SetForeColor(colore);
        pict->Print(r.testo);
    }
}

} // namespace archive
