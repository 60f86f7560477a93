/*
 * Renders the 3D waterfall into an off-screen image and copies it to the picture. VisualizzaWF3D
 * prepares the traces, vertices, segments and view matrix, then calls DisegnaWF3D, which times the
 * frame and paints it through DisegnaFrameWF3D. Geometry travels in the shared ModelloWF3D, the
 * image and timings in DisegnoWF3D. InizPosWF3D sets the starting camera and origin and requests a
 * centring that the first drawing with vertices carries out. Vertices are numbered from 1, rows
 * from 0.
 */
#include "waterfall/view3d/draw3d.h"

#include "core/number_text.h"
#include "platform/clock.h"
#include "platform/ole_color.h"
#include "waterfall/loaded_file.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/spectrogram/preparation.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/view_state.h"
#include "waterfall/window/frm_waterfall.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace waterfall {

namespace {

constexpr int64_t IntervalloFps = 1500;
constexpr int IntervalloBordo = 50;

int arrotonda(double x) {
    return int(core::RoundHalfEven(x));
}

QPen penna(int32_t ole) {
    QPen p(platform::OleColorToQColor(ole));
    p.setWidth(1);
    p.setCosmetic(true);
    return p;
}

// A coordinate of exactly 0 on either axis counts as not projected, which also covers the zero
// vertex that proiettato returns for an index out of range.
bool nonProiettato(const Vertice3D& v) {
    return v.X == 0 || v.Y == 0;
}

void linea(QPainter& p, const Vertice3D& a, const Vertice3D& b) {
    const PuntoSchermoWF3D sa = SchermoWF3D(a);
    const PuntoSchermoWF3D sb = SchermoWF3D(b);
    p.drawLine(arrotonda(sa.X), arrotonda(sa.Y), arrotonda(sb.X), arrotonda(sb.Y));
}

const Vertice3D& proiettato(int32_t i) {
    static const Vertice3D zero{};
    const auto& v = ModelloWF3D.VerticiProiettatiWF3D;
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : zero;
}

/// Steps 3.1 to 3.5: the model's segments and the screen table; the skipped count.
int32_t disegnaModello(QPainter& p, int32_t rigaMarcata, int64_t& inizio) {
    Modello3DRec& s = ModelloWF3D;
    for (int32_t i = 1; i <= s.NumVerticiWF3D; ++i)
        s.VerticiVistaWF3D[size_t(i)] =
            MoltiplicaMatriceVettore(s.VerticiModelloWF3D[size_t(i)], s.MatriceVistaWF3D);
    ProiettaVerticiWF3D();
    // Moving inizio forward ends the transformation time here, so the drawing time that
    // DisegnaWF3D computes from it does not include it.
    const int64_t ora = TickWF3D();
    DisegnoWF3D.TempoTrasformazioneWF3D = int32_t(ora - inizio);
    inizio = ora;
    int32_t saltati = 0;
    s.PuntiSchermoWF3D.assign(size_t(s.NumSegmentiWF3D), PuntoSchermoWF3D{});
    p.setPen(penna(ColorePennaModelloWF3D));
    for (int32_t i = 1; i <= s.NumSegmentiWF3D; ++i) {
        const Segmento3D& g = s.SegmentiWF3D[size_t(i)];
        const Vertice3D& a = proiettato(g.Inizio);
        const Vertice3D& b = proiettato(g.Fine);
        if (nonProiettato(a) || nonProiettato(b))
            ++saltati;
        else
            linea(p, a, b);
        // k runs down while i runs up: with 10 segments, i = 1 stores vertex 10 at entry 9 and i =
        // 10 stores vertex 1 at entry 0. The entry is filled even when the segment is skipped.
        const int32_t k = s.NumSegmentiWF3D - i;
        s.PuntiSchermoWF3D[size_t(k)] = SchermoWF3D(proiettato(k + 1));
    }
    if (rigaMarcata >= 0 && s.PuntiPerTraccia > 0) {
        // Row 2 with 100 points per trace covers segments 200 to 300. Drawn after the model, the
        // marked row lies on top of it.
        const int32_t k = rigaMarcata + 1;
        const int32_t punti = s.PuntiPerTraccia;
        p.setPen(penna(ColorePennaRossaWF3D));
        for (int32_t i = std::max((k - 1) * punti, 0);
             i <= k * punti && size_t(i) < s.SegmentiWF3D.size(); ++i)
            linea(p, proiettato(s.SegmentiWF3D[size_t(i)].Inizio),
                  proiettato(s.SegmentiWF3D[size_t(i)].Fine));
    }
    return saltati;
}

void disegnaAssi(QPainter& p) {
    Modello3DRec& s = ModelloWF3D;
    // While the model itself is being rotated or moved, the axes keep their base coordinates,
    // without matrix or perspective.
    const bool fermi =
        s.ModoTrasformaModello && (s.ModoRuotaXY || s.ModoMuoviXYFlag || s.ModoMuoviXZFlag);
    for (size_t i = 1; i <= 4; ++i) {
        if (fermi) {
            s.VerticiAssiVistaWF3D[i] = s.VerticiAssiWF3D[i];
            continue;
        }
        Vertice3D v = MoltiplicaMatriceVettore(s.VerticiAssiWF3D[i], s.MatriceVistaWF3D);
        // Depth from the camera: with CameraZ at -700, a point at Z 0 has depth 700. Points level
        // with or behind the camera are not divided, which avoids a zero divisor and mirrored
        // coordinates.
        const double dz = v.Z - s.CameraZ;
        if (dz > 0) {
            v.X = FuocoWF3D * v.X / dz;
            v.Y = FuocoWF3D * v.Y / dz;
        }
        s.VerticiAssiVistaWF3D[i] = v;
    }
    const int32_t colori[] = {ColorePennaAsseXWF3D, ColorePennaAsseYWF3D, ColorePennaRossaWF3D};
    for (size_t k = 1; k <= 3; ++k) {
        const Vertice3D& a = s.VerticiAssiVistaWF3D[size_t(s.SegmentiAssiWF3D[k].Inizio)];
        const Vertice3D& b = s.VerticiAssiVistaWF3D[size_t(s.SegmentiAssiWF3D[k].Fine)];
        p.setPen(penna(colori[k - 1]));
        p.drawLine(arrotonda(s.OrigineXWF3D + a.X), arrotonda(s.OrigineYWF3D + a.Y),
                   arrotonda(s.OrigineXWF3D + b.X), arrotonda(s.OrigineYWF3D + b.Y));
    }
}

// Cuts to three decimals by rounding down: 12.3456 gives 12.345, but -1.2345 gives -1.235.
QString posizione(double p) {
    return core::StrNumDbl(std::floor(p * 1000.0) / 1000.0);
}

QString millisecondi(int32_t ms) {
    return core::StrNumInt(ms) + QStringLiteral(" ms");
}

} // namespace

int64_t TickWF3D() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(platform::clock().now()).count();
}

bool PreparaTracceWF3D(FrmWaterfall& w, bool azzera) {
    if (!PreparaTracceWF2D(w, azzera, ModoCaricoWF::Completo, false))
        return false;
    // A factor that is zero, infinite or NaN clears the vertices instead of scaling with it.
    // UltimoPunto is an index, hence the + 1 for the number of points.
    const float fattore = VistaWF.FattoreScala;
    if (!std::isfinite(fattore) || fattore == 0.0f)
        AzzeraVerticiWF3D();
    else
        CostruisciVerticiWF3D(LivTracceWF, VistaWF.UltimoPunto + 1, w.PictWF3D->width());
    return true;
}

// The segments are built after the vertices, and centring has to precede DisegnaWF3D to show in
// this frame. A model without vertices leaves DaCentrare set for a later call.
void VisualizzaWF3D(FrmWaterfall& w, bool azzera) {
    if (!PreparaTracceWF3D(w, azzera))
        return;
    if (azzera)
        AzzeraVistaWF3D(w);
    CostruisciSegmentiWF3D(ModelloWF3D.PuntiPerTraccia, ModelloWF3D.Tracce);
    CalcolaMatriceVistaWF3D();
    // The view opened after the load shows the model in the middle of the picture, not at the
    // corner origin that suits the empty axes.
    if (ModelloWF3D.DaCentrare && ModelloWF3D.NumVerticiWF3D > 0) {
        CentraModelloWF3D(w.PictWF3D->width(), w.PictWF3D->height());
        ModelloWF3D.DaCentrare = false;
    }
    DisegnaWF3D(w);
    w.Label16->setText(QString::number(ModelloWF3D.NumSegmentiWF3D));
    w.Label17->setText(QString::number(ModelloWF3D.NumVerticiWF3D));
}

int32_t DisegnaFrameWF3D(QImage& immagine, int32_t rigaMarcata, int64_t& inizio) {
    const Modello3DRec& s = ModelloWF3D;
    int32_t saltati = 0;
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(platform::OleColorToQColor(DisegnoWF3D.ColoreSfondo));
    p.setPen(penna(ColorePennaModelloWF3D));
    // The outline also covers the far edge, so one pixel less per axis keeps its right and bottom
    // sides inside the image.
    p.drawRect(0, 0, immagine.width() - 1, immagine.height() - 1);
    p.setBrush(Qt::NoBrush);
    if (s.NumSegmentiWF3D > 0 && s.NumVerticiWF3D > 0) {
        saltati = disegnaModello(p, rigaMarcata, inizio);
        // When every segment was skipped, the axes are left out too.
        if (saltati < s.NumSegmentiWF3D)
            disegnaAssi(p);
    }
    DisegnoWF3D.SegmentiSaltati = saltati;
    return saltati;
}

void DisegnaWF3D(FrmWaterfall& w) {
    Disegno3DRec& d = DisegnoWF3D;
    const int64_t inizioFrame = TickWF3D();
    int64_t inizio = inizioFrame;
    const QSize dimensione = w.PictWF3D->size();
    // Allocated again only when the picture's size has changed; the filled rectangle of each frame
    // covers the old content.
    if (d.DCMemoriaWF3D.size() != dimensione)
        d.DCMemoriaWF3D = QImage(dimensione, QImage::Format_RGB32);
    DisegnaFrameWF3D(d.DCMemoriaWF3D, MarkerVisibileWF == 1 ? DetIndiceRigaMarkerWF(w) : -1,
                     inizio);
    w.PictWF3D->PaintPicture(d.DCMemoriaWF3D, 0, 0);
    const int64_t ora = TickWF3D();
    d.TempoDisegnoWF3D = int32_t(ora - inizio);
    if (ora - d.UltimoFpsWF3D > IntervalloFps) {
        // The rate comes from this single frame, not from an average: 16 ms give 62.5, rounded to
        // 62. A frame shorter than the clock's millisecond would divide by zero and gets a fixed
        // value. The maximum takes in only these sampled frames.
        d.FpsWF3D = ora == inizioFrame ? 1000000 : arrotonda(1000.0 / double(ora - inizioFrame));
        w.Label5->setText(QString::number(d.FpsWF3D));
        if (d.FpsWF3D > d.FpsMaxWF3D) {
            d.FpsMaxWF3D = d.FpsWF3D;
            w.Label8->setText(QString::number(d.FpsMaxWF3D));
        }
        d.UltimoFpsWF3D = ora;
    }
    w.TimerBordoWF3D->start(IntervalloBordo);
}

// DisegnaFrameWF3D fills with the stored colour, so a new one shows only in frames drawn after
// this call.
void ImpostaColoriWF3D(FrmWaterfall& w) {
    DisegnoWF3D.ColoreSfondo = ColoreSfondoWF();
    w.PictWF3D->SetBackColor(DisegnoWF3D.ColoreSfondo);
}

// Covers the outline left by DisegnaFrameWF3D with the background colour. The bottom edge follows
// h, not the picture's height: h = 400 paints row 399.
void CancellaBordoWF3D(FrmWaterfall& w, float h) {
    platform::PictureBox& p = *w.PictWF3D;
    const double larghezza = p.width();
    const double altezza = p.height();
    const int32_t sfondo = ColoreSfondoWF();
    p.Line(0, 0, larghezza, 0, sfondo);
    p.Line(0, double(h) - 1, larghezza, double(h) - 1, sfondo);
    p.Line(0, 0, 0, altezza, sfondo);
    // The frame's right side lies on the last column, inside the picture.
    p.Line(larghezza - 1, 0, larghezza - 1, altezza, sfondo);
}

// Current and base position are set together so that they agree; the maximum rate restarts at 0,
// so the next sampled frame sets it anew.
void AzzeraVistaWF3D(FrmWaterfall& w) {
    Modello3DRec& s = ModelloWF3D;
    s.PosizioneWF3D.X = s.BasePosizioneWF3D.X = -50;
    s.PosizioneWF3D.Y = s.BasePosizioneWF3D.Y = -25;
    DisegnoWF3D.FpsMaxWF3D = 0;
    w.Label8->setText(QStringLiteral("0"));
}

void InizPosWF3D(FrmWaterfall& w) {
    Modello3DRec& s = ModelloWF3D;
    s.CameraZ = -700;
    // The origin lies 100 pixels in from the left and bottom edges until a model is centred.
    s.OrigineYWF3D = arrotonda(double(w.PictWF3D->height()) - 100);
    s.OrigineXWF3D = 100;
    s.DaCentrare = true;
    s.SegmentiWF3D.assign(3, Segmento3D{});
    s.SegmentiWF3D[2] = {1, 1};
    s.MatriceVistaWF3D = CalcolaMatriceRot(GradiInRadianti(1), GradiInRadianti(1));
    AggiornaEtichetteWF3D(w);
}

void AggiornaEtichetteWF3D(FrmWaterfall& w) {
    const Modello3DRec& s = ModelloWF3D;
    // The degree sign appears only in rotation mode; otherwise the positions are shown without a
    // unit.
    const QString gradi = s.ModoRuotaXY ? QStringLiteral("\u00B0") : QString();
    w.LBXAxis->setText(QStringLiteral("X - Axis: ") + posizione(s.PosizioneWF3D.X) + gradi);
    w.LBYAxis->setText(QStringLiteral("Y - Axis: ") + posizione(s.PosizioneWF3D.Y) + gradi);
    w.Label16->setText(QString::number(s.NumSegmentiWF3D));
    w.Label17->setText(QString::number(s.NumVerticiWF3D));
    w.Label10->setText(millisecondi(DisegnoWF3D.TempoTrasformazioneWF3D));
    w.Label11->setText(millisecondi(DisegnoWF3D.TempoDisegnoWF3D));
    w.Label8->setText(QString::number(DisegnoWF3D.FpsMaxWF3D));
}

} // namespace waterfall
