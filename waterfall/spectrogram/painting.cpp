/*
 * Draws the spectrogram as horizontal bands, one between each two neighbouring traces, made of
 * cells coloured from the levels at their four corners. Each drawing routine first has
 * PreparaTracceWF2D load the levels into LivTracceWF, then paints its bands from them, and
 * finishes with the frame. RidisegnaWF2D paints all bands, DisegnaPrimaBandaWF2D only the top one,
 * and AggiungiTracciaWF2D shifts the picture and paints just the bands uncovered. Band b reads
 * rows b and b + 1, so the load mode must put the right traces in those rows.
 */
#include "waterfall/spectrogram/painting.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/graph_colours.h"
#include "platform/gradient_fill.h"
#include "platform/picture_box.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/colour_scale.h"
#include "waterfall/spectrogram/frame_axes.h"
#include "waterfall/spectrogram/preparation.h"
#include "waterfall/view_state.h"
#include "waterfall/views_least.h"
#include "waterfall/window/frm_waterfall.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

/// QPainter's plain source copy.
constexpr int CopiaSorgente = int(QPainter::CompositionMode_Source);

int N(float x) {
    return int(core::RoundHalfEven(double(x)));
}

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

// A window of `span` holds span + 1 points and each has a column, the last one included.
float larghezzaColonna(const platform::PictureBox& p, int32_t span) {
    return float(p.width() - MargineSinistroWF - MargineDestroWF) / float(span + 1);
}

float altezzaBanda(const platform::PictureBox& p, int32_t bande) {
    return float(p.height() - MargineAltoWF - MargineBassoWF) / float(std::max(bande, 1));
}

// The rows follow each other in one array: with 501 points a trace, point 10 of row 2 is element
// 1012. Past the end the level is 0, the lowest colour.
float livello(int32_t riga, int32_t punto) {
    const size_t i = size_t(VistaWF.UltimoPunto + 1) * size_t(riga) + size_t(punto);
    return i < LivTracceWF.size() ? LivTracceWF[i] : 0.0f;
}

platform::TriVertex vertice(int x, int y, const StopColoreRec& c) {
    // Gradient channels have 16 bits, so 255 becomes 65,280.
    constexpr int Scala = 256;
    return {x, y, uint16_t(c.R * Scala), uint16_t(c.G * Scala), uint16_t(c.B * Scala), 0};
}

} // namespace

int32_t ColoreSfondoWF() {
    return core::g::ParStandRec.ColoreSfondoGrafico[size_t(graph::ColourSet())];
}

int32_t ColoreTestoWF() {
    return core::g::ParStandRec.ColoreEtichetteGrafico[size_t(graph::ColourSet())];
}

int32_t ColoreGrigliaWF() {
    return core::g::ParStandRec.ColoreGriglia[size_t(graph::ColourSet())];
}

// Cells less than a pixel wide are not painted one by one: they are gathered in `pendente`, corner
// by corner with the highest level, until the right edge reaches a new pixel, so a narrow peak
// still shows. With columns 0.4 pixels wide, column 0 ends on the pixel where it began and waits;
// column 1 rounds to the next pixel and paints both.
void DisegnaCellaWF2D(int32_t banda, int32_t riga, int32_t punto, int32_t colonna,
                      platform::PictureBox& target, CellaPendenteWF& pendente, float xs, float ys,
                      bool unPixelGiu) {
    // The last point has no right neighbour and uses itself, so its column is even from left to
    // right.
    const int32_t destro = std::min(punto + 1, VistaWF.UltimoPunto);
    const float angoli[4] = {livello(riga, punto), livello(riga, destro), livello(riga + 1, punto),
                             livello(riga + 1, destro)};
    const int x2 = N(float(colonna + 1) * xs + float(MargineSinistroWF));
    // A column that follows directly starts on the right edge just computed, so no gap or overlap
    // comes from rounding.
    const bool seguente = pendente.ultimaColonna == colonna - 1;
    const int x2Precedente = pendente.ultimoX2;
    pendente.ultimaColonna = colonna;
    pendente.ultimoX2 = x2;
    float v[4];
    int x1 = 0;
    if (!pendente.attiva) {
        x1 = seguente ? x2Precedente : N(float(colonna) * xs + float(MargineSinistroWF));
        std::copy(std::begin(angoli), std::end(angoli), v);
    } else {
        // The cell starts where the waiting ones began, not at its own column.
        x1 = pendente.x1;
        for (int i = 0; i < 4; ++i)
            v[i] = std::max(pendente.livelli[i], angoli[i]);
    }
    if (x1 == x2) {
        pendente.attiva = true;
        pendente.x1 = x1;
        std::copy(std::begin(v), std::end(v), pendente.livelli);
        return;
    }
    // A band's cells share their top and bottom (the carried state lives for one band).
    if (!pendente.bordiBandaNoti) {
        const int giu = unPixelGiu ? 1 : 0;
        pendente.y1 = N(float(banda) * ys + float(MargineAltoWF)) + giu;
        pendente.y2 = N(float(banda + 1) * ys + float(MargineAltoWF)) + giu;
        pendente.bordiBandaNoti = true;
    }
    const int y1 = pendente.y1;
    const int y2 = pendente.y2;
    pendente.attiva = false;
    const float superiore = VistaWF.LimiteSuperioreScalato;
    // A cell's left corners are normally the right corners of the one painted before, so their
    // colours are used again. The levels are compared because gathering may have raised one of
    // them; `lato` is 0 for the top and 1 for the bottom.
    const auto colore = [&pendente, superiore](float l, int lato) {
        return pendente.destriNoti && l == pendente.livelliDestri[lato]
                   ? pendente.coloriDestri[lato]
                   : DetColoreLivWF(l, superiore);
    };
    const StopColoreRec c[4] = {colore(v[0], 0), DetColoreLivWF(v[1], superiore), colore(v[2], 1),
                                DetColoreLivWF(v[3], superiore)};
    pendente.destriNoti = true;
    pendente.livelliDestri[0] = v[1];
    pendente.livelliDestri[1] = v[3];
    pendente.coloriDestri[0] = c[1];
    pendente.coloriDestri[1] = c[3];
    // The cell is split along the diagonal from top right to bottom left. Both triangles take the
    // same colours at those two corners, so no seam shows.
    const platform::TriVertex primo[3] = {vertice(x1, y1, c[0]), vertice(x2, y1, c[1]),
                                          vertice(x1, y2, c[2])};
    target.GradientFill(primo);
    const platform::TriVertex secondo[3] = {vertice(x2, y2, c[3]), vertice(x2, y1, c[1]),
                                            vertice(x1, y2, c[2])};
    target.GradientFill(secondo);
}

void DisegnaBandaWF2D(int32_t banda, platform::PictureBox& target, float xs, float ys,
                      bool unPixelGiu) {
    // New for each band, since waiting cells, the band's edges and the right-hand colours must not
    // pass into the next one.
    CellaPendenteWF pendente;
    int32_t colonna = 0;
    // The points start at the zoom window's first one, while the columns on the picture count from
    // 0.
    for (int32_t j = VistaWF.PrimoPuntoZoom; j <= VistaWF.UltimoPuntoZoom; ++j)
        DisegnaCellaWF2D(banda, banda, j, colonna++, target, pendente, xs, ys, unPixelGiu);
    target.Refresh();
}

void RidisegnaWF2D(FrmWaterfall& w, bool azzeraPunti) {
    const int32_t ultimoPrima = VistaWF.UltimoPunto;
    if (!PreparaTracceWF2D(w, azzeraPunti, ModoCaricoWF::Completo))
        return;
    // The preparation may have changed the points per trace. The old zoom window would then point
    // at other frequencies, so the whole trace is shown again before the column width is computed.
    if (VistaWF.UltimoPunto != ultimoPrima || VistaWF.AzzeraZoomAlRidisegno) {
        VistaWF.AzzeraZoomAlRidisegno = false;
        ZoomTuttaTraccia(VistaWF.UltimoPunto);
    }
    platform::PictureBox& p = *w.PictWF2D;
    const int32_t n = std::min(w.SliderNTracce->value(), VistaWF.TracceMostrate);
    const float ys = altezzaBanda(p, n - 1);
    const float xs = larghezzaColonna(p, VistaWF.SpanZoom);
    // 30 traces make 29 bands, 0 to 28; fewer than two traces leave only the frame.
    for (int32_t b = 0; b <= n - 2; ++b)
        DisegnaBandaWF2D(b, p, xs, ys, true);
    DisegnaCorniceWF2D(w);
}

void DisegnaPrimaBandaWF2D(FrmWaterfall& w, bool azzeraPunti) {
    if (!PreparaTracceWF2D(w, azzeraPunti, ModoCaricoWF::UltimeDue))
        return;
    platform::PictureBox& p = *w.PictWF2D;
    const float ys = altezzaBanda(p, BandeStrisciaWF);
    const float xs = larghezzaColonna(p, VistaWF.UltimoPunto);
    VistaWF.PosizioneScrollDisegnata = w.ScrollWF->value();
    ZoomTuttaTraccia(VistaWF.UltimoPunto);
    DisegnaBandaWF2D(0, p, xs, ys, true);
    DisegnaCorniceWF2D(w);
}

// While recording, the picture moves down one band and band 0 is painted from the newest two
// traces. Otherwise it moves by the change in scroll: with 30 traces, 3 steps towards older ones
// move it up 3 bands and paint 26 to 28, and 3 steps back move it down and paint 0 to 2. No change
// paints no band.
void AggiungiTracciaWF2D(FrmWaterfall& w, bool azzeraPunti) {
    platform::PictureBox& p = *w.PictWF2D;
    platform::PictureBox& tmp = *w.PictWF2DTMP;
    float ys = 0;
    float spostamento = 0;
    int32_t primaBanda = 0;
    int32_t ultimaBanda = 0;
    ModoCaricoWF modo = ModoCaricoWF::UltimeDue;
    bool unPixelGiu = true;
    if (registrando()) {
        ys = altezzaBanda(p, BandeStrisciaWF);
        spostamento = ys;
    } else {
        const int32_t n = w.SliderNTracce->value();
        const int32_t nuova = w.ScrollWF->value();
        const int32_t d = nuova - VistaWF.PosizioneScrollDisegnata;
        ys = altezzaBanda(p, n - 1);
        if (d > 0) {
            spostamento = -ys * float(d);
            // A scroll further than the picture is high starts at band 0 and paints them all.
            primaBanda = std::max(n - 1 - d, 0);
            ultimaBanda = n - 2;
            modo = ModoCaricoWF::ScorrimentoVecchie;
            unPixelGiu = false;
        } else {
            spostamento = ys * float(-d);
            primaBanda = 0;
            ultimaBanda = std::min(-d - 1, n - 2);
            modo = ModoCaricoWF::ScorrimentoNuove;
        }
        VistaWF.PosizioneScrollDisegnata = nuova;
    }
    const float xs = larghezzaColonna(p, VistaWF.SpanZoom);
    tmp.SetBackColor(p.BackColor());
    tmp.Cls();
    // The shifted copy is built in the second picture, by a whole number of pixels. The visible
    // one changes only when the new bands are in place, so a failed preparation leaves it as it
    // was.
    tmp.PaintPicture(p.Image(), 0, double(N(spostamento)), -1, -1, CopiaSorgente);
    if (!PreparaTracceWF2D(w, azzeraPunti, modo))
        return;
    CostruisciSegmentiWF3D();
    for (int32_t b = primaBanda; b <= ultimaBanda; ++b)
        DisegnaBandaWF2D(b, tmp, xs, ys, unPixelGiu);
    p.PaintPicture(tmp.Image(), 0, 0, -1, -1, CopiaSorgente);
    p.Refresh();
    // Drawn last, because the shift also moved the margins and their texts.
    DisegnaCorniceWF2D(w);
}

void PulisciPictWF2D(FrmWaterfall& w) {
    platform::PictureBox& p = *w.PictWF2D;
    p.Cls();
    // Filled with the background of the current colour set, whatever back colour Cls leaves.
    p.Box(0, 0, p.width(), p.height(), ColoreSfondoWF(), true);
}

} // namespace waterfall
