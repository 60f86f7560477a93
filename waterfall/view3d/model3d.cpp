/*
 * Builds a grid of vertices from trace heights, applies the view matrix and projects the result in
 * perspective, all on the shared `ModelloWF3D`. Building first brings position and matrix up to
 * date for the current mode, then appends the vertices; projection reads the view vertices, and
 * `SchermoWF3D` applies scale and origin last. Vertices are numbered from 1, and segments refer to
 * them by number.
 */
#include "waterfall/view3d/model3d.h"

#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

Modello3DRec& m() {
    return ModelloWF3D;
}

// Must run after the rotation is assigned, which replaces the whole matrix. The fourth column
// shifts a vertex once it is turned, because its W is 1.
void conTraslazione(Matrice4& r) {
    r[0][3] = m().TraslazioneWF3D.X;
    r[1][3] = m().TraslazioneWF3D.Y;
    r[2][3] = m().TraslazioneWF3D.Z;
}

// In the move modes the position holds offsets and no angles, so the last rotation is taken from
// `MatriceRotWF3D`.
Matrice4 daRotazioneSalvata() {
    Matrice4 r{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            r[i][j] = m().MatriceRotWF3D[i][j];
    r[3][3] = 1;
    return r;
}

} // namespace

double GradiInRadianti(double gradi) {
    return gradi * std::atan(1.0) / 45.0;
}

// Turns by `a` about the X axis first, then by `b` about the Y axis. With a = 90 and b = 0 the
// point (0, 0, 1) becomes (0, 1, 0).
Matrice4 CalcolaMatriceRot(double a, double b) {
    const double ra = GradiInRadianti(a);
    const double rb = GradiInRadianti(b);
    const double ca = std::cos(ra), sa = std::sin(ra), cb = std::cos(rb), sb = std::sin(rb);
    Matrice4 r{
        {{cb, sa * sb, -ca * sb, 0}, {0, ca, sa, 0}, {sb, -sa * cb, ca * cb, 0}, {0, 0, 0, 1}}};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            m().MatriceRotWF3D[i][j] = r[i][j];
    return r;
}

Matrice4 CreaMatriceTrasl(double x, double y, double z) {
    Matrice4 r{{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}, {0, 0, 0, 1}}};
    return r;
}

Vertice3D MoltiplicaMatriceVettore(const Vertice3D& v, const Matrice4& a) {
    const std::array<double, 4> c{v.X, v.Y, v.Z, v.W};
    std::array<double, 4> r{};
    for (size_t i = 0; i < 4; ++i)
        r[i] = a[i][0] * c[0] + a[i][1] * c[1] + a[i][2] * c[2] + a[i][3] * c[3];
    return {r[0], r[1], r[2], r[3]};
}

// `PosizioneWF3D` holds angles in rotation mode and offsets in the move modes, so a mode change
// reloads position and base; otherwise an angle of 30 would become a shift of 30. With the same
// mode, or no mode flag set, nothing is touched.
void SincronizzaModoWF3D() {
    Modello3DRec& s = m();
    const int16_t modo = s.ModoRuotaXY       ? int16_t(ModoRotazione)
                         : s.ModoMuoviXYFlag ? int16_t(ModoMuoviXY)
                         : s.ModoMuoviXZFlag ? int16_t(ModoMuoviXZ)
                                             : UltimoModoWF3D;
    if (modo == UltimoModoWF3D)
        return;
    UltimoModoWF3D = modo;
    if (modo == ModoRotazione) {
        s.PosizioneWF3D = s.PosizioneSalvataRot;
        s.BasePosizioneWF3D = s.PosizioneSalvataRot;
    } else if (modo == ModoMuoviXY) {
        s.PosizioneWF3D.X = s.BasePosizioneWF3D.X = s.TraslazioneWF3D.X;
        s.PosizioneWF3D.Y = s.BasePosizioneWF3D.Y = s.TraslazioneWF3D.Y;
        s.BasePosizioneWF3D.Z = s.PosizioneWF3D.Z;
    } else {
        s.PosizioneWF3D.X = s.BasePosizioneWF3D.X = s.TraslazioneWF3D.X;
        s.PosizioneWF3D.Z = s.BasePosizioneWF3D.Z = s.TraslazioneWF3D.Z;
        s.BasePosizioneWF3D.Y = s.PosizioneWF3D.Y;
    }
}

void CalcolaMatriceVistaWF3D() {
    Modello3DRec& s = m();
    if (s.ModoRuotaXY) {
        s.MatriceVistaWF3D = CalcolaMatriceRot(s.PosizioneWF3D.X, s.PosizioneWF3D.Y);
    } else if (s.ModoMuoviXYFlag) {
        s.TraslazioneWF3D.X = s.PosizioneWF3D.X;
        s.TraslazioneWF3D.Y = s.PosizioneWF3D.Y;
        s.MatriceVistaWF3D = daRotazioneSalvata();
    } else if (s.ModoMuoviXZFlag) {
        s.TraslazioneWF3D.X = s.PosizioneWF3D.X;
        s.TraslazioneWF3D.Z = s.PosizioneWF3D.Z;
        s.MatriceVistaWF3D = daRotazioneSalvata();
    } else {
        return;
    }
    conTraslazione(s.MatriceVistaWF3D);
}

void ProiettaVerticiWF3D() {
    Modello3DRec& s = m();
    s.VerticiProiettatiWF3D.assign(size_t(s.NumVerticiWF3D) + 1, Vertice3D{});
    for (int32_t i = 1; i <= s.NumVerticiWF3D; ++i) {
        const Vertice3D& v = s.VerticiVistaWF3D[size_t(i)];
        // Distance from the camera divides: with the camera at -700, X = 100 at Z = -200 gives 500
        // * 100 / 500 = 100, and at Z = 300 it gives 50. The limit of 1 keeps out division by zero
        // and points behind the camera.
        const double dz = v.Z - s.CameraZ;
        if (dz > 1)
            s.VerticiProiettatiWF3D[size_t(i)] = {FuocoWF3D * v.X / dz, FuocoWF3D * v.Y / dz, dz,
                                                  0};
    }
}

void ImpostaAssiXYZWF3D() {
    Modello3DRec& s = m();
    // The Y axis runs to -50 because screen Y grows downwards, as in `AggiungiVerticeWF3D`.
    s.VerticiAssiWF3D = {Vertice3D{}, {0, 0, 0, 1}, {50, 0, 0, 1}, {0, -50, 0, 1}, {0, 0, 50, 1}};
    s.SegmentiAssiWF3D = {Segmento3D{}, {1, 2}, {1, 3}, {1, 4}};
}

void AzzeraVerticiWF3D() {
    Modello3DRec& s = m();
    s.NumVerticiWF3D = 0;
    s.NumSegmentiWF3D = 0;
    s.PuntiPerTraccia = 0;
    s.Tracce = 0;
    s.VerticiModelloWF3D.assign(2, Vertice3D{});
    s.VerticiVistaWF3D.assign(2, Vertice3D{});
    s.VerticiProiettatiWF3D.assign(1, Vertice3D{});
    s.SegmentiWF3D.assign(2, Segmento3D{});
    s.PuntiSchermoWF3D.clear();
}

void AggiungiVerticeWF3D(double x, double y, double z) {
    Modello3DRec& s = m();
    ++s.NumVerticiWF3D;
    const size_t n = size_t(s.NumVerticiWF3D);
    if (s.VerticiModelloWF3D.size() < n + 2) {
        s.VerticiModelloWF3D.resize(n + 2);
        s.VerticiVistaWF3D.resize(n + 2);
    }
    const Vertice3D v{x, -y, z, 1.0};
    s.VerticiModelloWF3D[n] = v;
    s.VerticiVistaWF3D[n] = MoltiplicaMatriceVettore(v, s.MatriceVistaWF3D);
}

// No segment joins the end of one trace to the next. With 3 points and 2 traces, entries 1, 2, 4
// and 5 hold {1, 2}, {2, 3}, {4, 5} and {5, 6}; entries 3 and 6 stay {0, 0}, yet `NumSegmentiWF3D`
// is 6, so a reader must allow for them.
void CostruisciSegmentiWF3D(int32_t punti, int32_t tracce) {
    Modello3DRec& s = m();
    const int32_t totale = punti * tracce;
    s.NumSegmentiWF3D = totale;
    s.SegmentiWF3D.assign(size_t(totale) + 2, Segmento3D{});
    for (int32_t i = 1; i <= totale - 1; ++i) {
        s.SegmentiWF3D[size_t(i)] = {i, i + 1};
        if ((i + 1) % punti == 0)
            ++i;
    }
}

void CostruisciVerticiWF3D(const std::vector<float>& altezze, int32_t punti, int larghezza) {
    AzzeraVerticiWF3D();
    if (punti < 2 || altezze.size() < size_t(punti))
        return;
    Modello3DRec& s = m();
    // An incomplete last trace is left out: 10 heights at 4 points per trace give 2 traces.
    const int32_t tracce = int32_t(altezze.size() / size_t(punti));
    const size_t n = size_t(punti) * size_t(tracce);
    s.VerticiModelloWF3D.resize(n + 2);
    s.VerticiVistaWF3D.resize(n + 2);
    SincronizzaModoWF3D();
    CalcolaMatriceVistaWF3D();
    // The model is half as wide as the picture: 800 pixels and 401 points give a step of 1.
    const double passoX = (double(larghezza) / 2.0) / double(punti - 1);
    int32_t j = 0;
    int32_t t = 0;
    for (size_t k = 0; k < n; ++k) {
        AggiungiVerticeWF3D(double(j) * passoX, double(altezze[k]), ProfonditaTracciaWF3D * t);
        if (++j == punti) {
            j = 0;
            ++t;
        }
    }
    s.PuntiPerTraccia = punti;
    s.Tracce = tracce;
}

// Projects the model vertices itself, so it needs a current matrix but no earlier
// `ProiettaVerticiWF3D`. With a width of 800 and X bounds of -100 and 300, the origin's X becomes
// 400 - 100 = 300.
void CentraModelloWF3D(int larghezza, int altezza) {
    Modello3DRec& s = m();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool visto = false;
    for (int32_t i = 1; i <= s.NumVerticiWF3D && size_t(i) < s.VerticiModelloWF3D.size(); ++i) {
        const Vertice3D v =
            MoltiplicaMatriceVettore(s.VerticiModelloWF3D[size_t(i)], s.MatriceVistaWF3D);
        const double dz = v.Z - s.CameraZ;
        if (dz <= 1)
            continue;
        const double x = s.ScalaWF3D * FuocoWF3D * v.X / dz;
        const double y = s.ScalaWF3D * FuocoWF3D * v.Y / dz;
        // The first vertex in front of the camera sets all four bounds; starting them from 0 could
        // widen them beyond the model.
        minX = visto ? std::min(minX, x) : x;
        maxX = visto ? std::max(maxX, x) : x;
        minY = visto ? std::min(minY, y) : y;
        maxY = visto ? std::max(maxY, y) : y;
        visto = true;
    }
    if (!visto)
        return;
    s.OrigineXWF3D = int32_t(std::lround(larghezza / 2.0 - (minX + maxX) / 2));
    s.OrigineYWF3D = int32_t(std::lround(altezza / 2.0 - (minY + maxY) / 2));
}

// Scaling comes before the origin, so a zoom leaves the origin in place: X = 50 at scale 2 with
// origin 300 lands on 400.
PuntoSchermoWF3D SchermoWF3D(const Vertice3D& p) {
    const Modello3DRec& s = m();
    return {float(s.ScalaWF3D * p.X + s.OrigineXWF3D), float(s.ScalaWF3D * p.Y + s.OrigineYWF3D),
            float(s.ScalaWF3D * p.Z)};
}

} // namespace waterfall
