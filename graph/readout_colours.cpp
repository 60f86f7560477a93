/*
 * Rewrites the marker readout box line by line and gives the leader lines and marker bars the
 * detector colours now set. The two arguments choose the point table, the colour set, the detector
 * flags and the group of lines together. In a comparison the `primo` pass must run first, because
 * it clears the box and leaves in YFineBloccoTTT the height at which the second block starts.
 */
#include "graph/readout_colours.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "link/vocabulary.h"
#include "settings/rules/sweep_detectors.h"

#include <cmath>

namespace graph {

namespace {

constexpr int32_t BluTesto = 0xFF0000;
constexpr int32_t NeroTesto = 0;

/// CurrentX of a line: flush left when the box stands right of the marker, else flush right
/// less the margin.
void posizionaRiga(platform::PictureBox& box, const QString& riga, double p, double margine) {
    // The box's centre is compared with p. With a left edge of 10 and a width of 20 the centre is
    // 20: for p 30 the line starts at 0, for p 15 it is aligned to the right edge less the margin.
    const bool aSinistra = LabelLeft(&box) + LabelWidth(&box) / 2 <= p;
    box.SetCurrentX(aSinistra ? 0 : box.ScaleWidth() - box.TextWidth(riga) - margine);
}

void coloraLinea(MarkerLine* linea, int32_t colore) {
    if (linea)
        linea->SetBorderColor(colore);
}

} // namespace

void ColoraTTTMultiMK(bool primo, bool singola) {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box)
        return;
    const bool confrontata = !singola && !primo;
    const auto& colori =
        confrontata ? core::g::ParStandRec.ColoreDetConfronto : core::g::ParStandRec.ColoreDetRif;
    const std::array<int16_t, 6>& flag =
        confrontata ? settings::DetVisSweep : settings::DetMisuraSweep;
    // Only the first block of a comparison reads PuntiSweep2; a single measure and the compared
    // sweep both read PuntiSweep.
    const std::vector<SweepPointRec>& t =
        !singola && primo ? core::g::PuntiSweep2 : core::g::PuntiSweep;
    const int base = confrontata ? 6 : 0;
    const int n = int(t.size()) - 1;

    double p = XBloccoTTT[confrontata ? 1 : 0];
    // Steps left to a point where detector 0 has a level: from 3, with 3 and 2 absent and 1
    // present, it stops at 1. The bounds are tested first, so the index is valid.
    while (p >= 1 && p <= n && t[size_t(std::lround(p))].LivDet[0] == LivelloAssente)
        p -= 1;
    const long i = std::lround(p);
    // Also ends the pass for an empty table, where n is -1.
    if (i < 0 || i > n)
        return;
    const SweepPointRec& punto = t[size_t(i)];

    double y = 0;
    if (primo)
        box->Cls();
    else
        y = YFineBloccoTTT;

    double freq = punto.FreqMis;
    const QString intestazione = QStringLiteral("Freq: ") + core::FormattaFreqMHzkHz(freq);
    posizionaRiga(*box, intestazione, p, 28);
    box->SetCurrentY(y + 3);
    box->SetForeColor(BluTesto);
    box->Print(QStringLiteral("  ") + intestazione);
    y += box->TextHeight(intestazione);

    for (size_t d = 0; d < 6; ++d) {
        const int16_t livello = punto.LivDet[d];
        // A detector left out here also keeps the present colour of its lines.
        if (livello <= LivelloAssente || flag[d] != 1)
            continue;
        const QString riga =
            core::NormalizzaSepDec(rxlink::TabNomiDet[d].Nome + QStringLiteral(": ") +
                                   TestoLivelloSemplice(livello) + QStringLiteral("   "));
        posizionaRiga(*box, riga, p, 21);
        y += box->TextHeight(riga);
        box->SetForeColor(NeroTesto);
        box->Print(QStringLiteral("  ") + riga);
        coloraLinea(mw::LineDet(base + int(d)), colori[d]);
        coloraLinea(mw::LineMarkerSweep(base + int(d)), colori[d]);
    }
    StampaPosMTSuTTT(punto.PosMast, punto.PosTable);
    if (primo)
        YFineBloccoTTT = y + 10;
}

} // namespace graph
