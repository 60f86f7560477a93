/*
 * Draws the frequency and level grid with its labels and publishes the plot bounds that other
 * drawing code reads. DrawGrid sets the scale, then runs Grid for the lines and GridLabel for the
 * texts. Both work out the same top and bottom from the base level, the scale offset and the
 * dynamic range, so a change to that sum must reach both. Grid also stores the bounds in
 * ScalaGrafRec and pulls the marker frequencies into the shown range.
 */
#include "graph/grid.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/analyzer_view.h"
#include "graph/graph_colours.h"
#include "graph/grid_plan.h"
#include "graph/main_window_controls.h"
#include "graph/marker_state.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "shell/colours/redraw_requests.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// The stored index is clamped, so a setting outside the table reads its first or last entry.
int16_t dynamicsDb() {
    const int indice =
        std::clamp<int>(core::g::ParComuniRec.Dinamica, 0, rxlink::TabDinamicaRx.size() - 1);
    return rxlink::TabDinamicaRx[static_cast<size_t>(indice)].Valore;
}

// Levels are in hundredths of a dB, so the top stands 10 dB above the base level plus the offset.
float gridTop() {
    return core::g::ScalaAnRec.LivBase + core::g::ScalaGrafRec.OffsetScala + 1000;
}

GridColours coloriGriglia() {
    const core::ParStandRec& p = core::g::ParStandRec;
    const auto s = static_cast<size_t>(ColourSet());
    return {p.ColoreGriglia[s], p.ColoreSottoGriglia[s], p.ColoreGrigliaTratteggiata[s],
            p.TipoGriglia};
}

int32_t coloreEtichette() {
    return core::g::ParStandRec.ColoreEtichetteGrafico[static_cast<size_t>(ColourSet())];
}

void stampa(platform::PictureBox& pict, double x, double y, const QString& testo) {
    pict.SetCurrentX(x);
    pict.SetCurrentY(y);
    pict.SetForeColor(coloreEtichette());
    pict.Print(testo);
}

/// A frequency label: caption, the size its text asks for, printed and placed at (x, y); x
/// computed from the label's new width.
template <typename Left>
void etichettaFreq(platform::PictureBox& pict, QWidget* label, const QString& testo, double y,
                   Left left) {
    if (label && LabelCaption(label) != testo)
        SetLabelCaption(label, testo);
    const double larg = pict.TextWidth(testo);
    const double alt = pict.TextHeight(testo);
    // The label is made an eighth wider than its text: a text of 800 units gets 900.
    if (LabelWidth(label) != larg)
        SetLabelWidth(label, larg + larg / 8);
    if (LabelHeight(label) != alt)
        SetLabelHeight(label, std::abs(alt + alt / 3));
    // Asked for only after the resize, because the centred and right-aligned labels need the final
    // width.
    const double x = left(LabelWidth(label));
    // The text is printed in the picture and repeated by the label at the same corner, so a click
    // on the visible text lands on the label.
    stampa(pict, x, y, testo);
    SetLabelLeft(label, x);
    SetLabelTop(label, y);
    if (label)
        label->setVisible(true);
}

void centraSu(QWidget* control, double xCentro, double top) {
    if (!control)
        return;
    SetLabelLeft(control, xCentro - LabelWidth(control) / 2);
    SetLabelTop(control, top);
}

} // namespace

void DrawGrid() {
    if (core::mainwin::CurrentTab() == core::mainwin::TabManual)
        return;
    // The scale comes first, since the positions and text sizes that follow are in its units.
    SetScaleGraph();
    Grid();
    GridLabel();
    // Moves the marker symbols out of the way; this redraw does not place them again,
    // PosizionaMarker does that for those switched on.
    for (int k = 0; k < mw::Marker.count(); ++k)
        SetLabelTop(mw::Marker(k), 20000);
}

void Grid() {
    const ScalaAnRec& an = core::g::ScalaAnRec;
    ScalaGrafRec& s = core::g::ScalaGrafRec;
    // An empty range has no width to draw on. Leaving here also keeps the earlier bounds in
    // ScalaGrafRec.
    if (an.FreqStartGraf == an.FreqStopGraf)
        return;
    const int16_t d = dynamicsDb();
    const float top = gridTop();
    // For 80 dB and a top of 1000, the bottom is 1000 - 8000 = -7000.
    const float bottom = top - static_cast<float>(d) * 100;
    const GridColours colori = coloriGriglia();
    const double xStart = DetXGrafDaFreq(an.FreqStartGraf);
    const double xStop = DetXGrafDaFreq(an.FreqStopGraf);
    platform::PictureBox* pict = mw::MainPict();
    if (pict) {
        for (const LevelLine& l : LevelLines(top, d, colori)) {
            pict->SetDrawStyle(l.pen.style);
            pict->Line(xStart, l.y, xStop, l.y, l.pen.colour);
        }
        const GridPen verticale = colori.subPen();
        pict->SetDrawStyle(verticale.style);
        for (double f : VerticalLineFrequencies(an.FreqStartGraf, an.FreqStopGraf, an.SpanGraf)) {
            const double x = DetXGrafDaFreq(f);
            pict->Line(x, bottom, x, top, verticale.colour);
        }
        // The frame is drawn last, so its solid two-pixel line covers the ends of the grid lines.
        pict->SetDrawStyle(platform::VbSolid);
        pict->SetDrawWidth(2);
        pict->Box(xStart, top, xStop, bottom, colori.mainPen().colour, false);
    }
    s.Ymax = top;
    s.Ymin = bottom;
    // Traces stay clear of the frame.
    if (d >= 60) {
        // The margin follows the dynamic range: from 60 dB up it is 0.2 dB above and 0.3 dB below,
        // under that a tenth as much. A grid from 1000 to -7000 leaves 980 to -6970.
        s.Ymax = top - 20;
        s.Ymin = bottom + 30;
    } else {
        s.Ymax = top - 2;
        s.Ymin = bottom + 3;
    }
    s.FStart = static_cast<float>(an.FreqStartGraf);
    s.FStop = static_cast<float>(an.FreqStopGraf);
    // Puts back the thin solid pen, or whatever is drawn next would take the frame's width.
    if (pict) {
        pict->SetDrawWidth(1);
        pict->SetDrawStyle(platform::VbSolid);
    }
    StatoMarkerAnRec& mk = core::g::StatoMarkerAn;
    // A marker asked for at 50 MHz on a range of 100 to 200 MHz is moved to 100. Only the
    // requested frequency changes here, not the symbol.
    for (int k = 0; k <= mk.UltimoMK && k < int(mk.FreqRichiestaMK.size()); ++k)
        mk.FreqRichiestaMK[k] =
            std::min(std::max(mk.FreqRichiestaMK[k], double(s.FStart)), double(s.FStop));
}

void GridLabel() {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const ScalaAnRec& an = core::g::ScalaAnRec;
    // An index outside the unit table falls back to its first or last name.
    const auto unita = static_cast<size_t>(
        std::clamp<int>(core::g::ParComuniRec.UnitaMisura, 0, core::g::TabNomiUnita.size() - 1));
    const QString u = core::Trim(core::g::TabNomiUnita[unita]);
    QLabel* lbUnita = mw::LBGraf(3);
    if (lbUnita) {
        if (lbUnita->text() != u)
            lbUnita->setText(u);
        const double larg = pict->TextWidth(u);
        const double alt = pict->TextHeight(u);
        if (LabelWidth(lbUnita) != larg)
            SetLabelWidth(lbUnita, larg + larg / 3);
        if (LabelHeight(lbUnita) != alt)
            SetLabelHeight(lbUnita, std::abs(alt + alt / 8));
    }
    // The unit's text and size are already up to date here; only the placing needs a real
    // frequency range.
    if (an.FreqStartGraf == an.FreqStopGraf)
        return;

    const int16_t d = dynamicsDb();
    const float top = gridTop();
    const float bottom = top - static_cast<float>(d) * 100;
    const float intestazione = top + HeaderBandHeight(d);
    const double xStart = DetXGrafDaFreq(an.FreqStartGraf);
    const double xStop = DetXGrafDaFreq(an.FreqStopGraf);
    const double xCentro = DetXGrafDaFreq(an.FreqCentroGraf);

    // Long unit names would run past the frame's right edge.
    const double xUnita = u.size() <= 4 ? xStop : xStop - 0.01 * pict->ScaleWidth();
    stampa(*pict, xUnita, intestazione, u);
    SetLabelLeft(lbUnita, xUnita);
    SetLabelTop(lbUnita, intestazione);
    if (lbUnita)
        lbUnita->setVisible(true);

    // Raised by half the text height, so that each number is centred on its grid line. The
    // absolute value is taken because heights can be negative on an axis that grows upwards.
    for (float y : NumberedLevels(top, d)) {
        const QString testo = LevelText(y);
        stampa(*pict, xStop, y + std::abs(pict->TextHeight(testo)) / 2, testo);
    }

    const QString divisione = DivisionText(an.SpanGraf);
    stampa(*pict, xStart, intestazione, divisione);
    const double yBasso = bottom - std::abs(0.25 * pict->TextHeight(divisione));

    // The centre frequency is centred on its position, the start begins at the left edge and the
    // stop ends at the right edge, so the outer labels stay within the frame's width.
    etichettaFreq(*pict, mw::LBGraf(2), CentreText(an.FreqCentroGraf), yBasso,
                  [&](double larg) { return xCentro - larg / 2; });
    etichettaFreq(*pict, mw::LBGraf(0), FrequencyText(an.FreqStartGraf), yBasso,
                  [&](double) { return xStart; });
    etichettaFreq(*pict, mw::LBGraf(1), FrequencyText(an.FreqStopGraf), yBasso,
                  [&](double larg) { return xStop - larg; });

    // This base lacks the 1000 that gridTop adds, so base + 1700 lies 7 dB above the frame's top
    // and base + 1950 lies 9.5 dB above it.
    const float base = an.LivBase + core::g::ScalaGrafRec.OffsetScala;
    const double yMezzo = (base + 1950 + yBasso) / 2;
    centraSu(mw::LBFreqTrc(), xCentro, base + 1700);
    centraSu(mw::LBDelayCR(1), xCentro, yMezzo);
    centraSu(mw::LBDelayCR(3), xCentro, yMezzo);
    centraSu(mw::LBDelayCR(2), xCentro, base + 1950);
    const int32_t sfondo = pict->BackColor();
    for (int i = 1; i <= 3; ++i) {
        QWidget* messaggio = mw::LBDelayCR(i);
        if (!messaggio)
            continue;
        const bool verde = i == 3;
        // Message 3 gets a green pair of colours, 1 and 2 another pair. The background is copied
        // as a value, so it has to be set again after the picture's colour changes.
        messaggio->setProperty("ColorBegin", verde ? 0xC0FFC0 : 0xFF);
        messaggio->setProperty("ColorEnd", verde ? 0xC000 : 0xC0C0FF);
        messaggio->setProperty("ColoreSfondo", sfondo);
    }
    centraSu(mw::FrmPBTriggerSweep(), xCentro, yMezzo);
    // AutoRedraw stays off afterwards; a caller that needs its earlier setting must save and
    // restore it, as RidisegnaGraf does.
    pict->SetAutoRedraw(false);
}

void CheckColors() {
    if (shell::RichiestaRidisegnoGriglia == 0)
        return;
    // Cleared before the drawing, so one request gives one redraw, and a request raised meanwhile
    // is kept for the next call.
    shell::RichiestaRidisegnoGriglia = 0;
    settings::RidisegnaAn = core::True;
    DrawGrid();
    // The limit lines follow the grid so that they lie on top of it.
    VisLimAn();
}

} // namespace graph
