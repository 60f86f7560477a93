#pragma once

// The 3-D waterfall's geometry, free of any window: the line model built from the traces on
// show (frequency to the right, level upwards, trace age in depth), the three axes, the view
// state the drags move, the view matrix and the perspective projection. Module-wide for the
// run, shared by the drawing, the handlers and the 3-D marker. Angles are degrees except inside
// `CalcolaMatriceRot`.

#include <array>
#include <cstdint>
#include <vector>

namespace waterfall {

struct Vertice3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
    double W = 0;
};

struct Segmento3D {
    int32_t Inizio = 0;
    int32_t Fine = 0;
};

struct PuntoSchermoWF3D {
    float X = 0;
    float Y = 0;
    float Z = 0;
};

struct Posizione3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

/// Row-major; v' = M · v with v a column.
using Matrice4 = std::array<std::array<double, 4>, 4>;

/// Movement modes as `UltimoModoWF3D` counts them.
enum ModoWF3D : int16_t { ModoRotazione = 1, ModoMuoviXY = 2, ModoMuoviXZ = 3 };

struct Modello3DRec {
    /// Element 0 never holds a vertex; vertex i is element i.
    std::vector<Vertice3D> VerticiModelloWF3D;
    std::vector<Vertice3D> VerticiVistaWF3D;
    std::vector<Vertice3D> VerticiProiettatiWF3D;
    std::vector<PuntoSchermoWF3D> PuntiSchermoWF3D;
    std::vector<Segmento3D> SegmentiWF3D;
    int32_t NumVerticiWF3D = 0;
    int32_t NumSegmentiWF3D = 0;
    /// Points per trace and traces of the model built last.
    int32_t PuntiPerTraccia = 0;
    int32_t Tracce = 0;

    std::array<Vertice3D, 5> VerticiAssiWF3D{};
    std::array<Segmento3D, 4> SegmentiAssiWF3D{};
    std::array<Vertice3D, 6> VerticiAssiVistaWF3D{};

    Posizione3D PosizioneWF3D;
    Posizione3D BasePosizioneWF3D;
    Posizione3D PosizioneSalvataRot;
    Posizione3D TraslazioneWF3D;
    std::array<std::array<double, 3>, 3> MatriceRotWF3D{};
    Matrice4 MatriceVistaWF3D{};

    bool ModoRuotaXY = true;
    bool ModoMuoviXYFlag = false;
    bool ModoMuoviXZFlag = false;
    bool ModoTrasformaModello = false;

    double ScalaWF3D = 1.0;
    int32_t OrigineXWF3D = 100;
    int32_t OrigineYWF3D = 0;
    double CameraZ = -700;
    /// Set when the window loads: the 3-D view's first drawing centres the model.
    bool DaCentrare = false;
};

inline Modello3DRec ModelloWF3D;
/// `UltimoModoWF3D`: the mode the position was last loaded for.
inline int16_t UltimoModoWF3D = ModoRotazione;

inline constexpr double FuocoWF3D = 500;

/// Moves the screen origin so that the model, as the view matrix shows it, stands in the middle
/// of a picture of `larghezza` x `altezza` pixels; nothing without a model in front of the
/// camera.
void CentraModelloWF3D(int larghezza, int altezza);
inline constexpr double ZoomMinimoWF3D = 1;
inline constexpr double ZoomMassimoWF3D = 20;
inline constexpr double ProfonditaTracciaWF3D = 5;

double GradiInRadianti(double gradi);
/// Also keeps the rotation's nine entries in `MatriceRotWF3D`.
Matrice4 CalcolaMatriceRot(double a, double b);
Matrice4 CreaMatriceTrasl(double x, double y, double z);
Vertice3D MoltiplicaMatriceVettore(const Vertice3D& v, const Matrice4& m);
void SincronizzaModoWF3D();
void CalcolaMatriceVistaWF3D();
/// The projection of every view vertex; a vertex at or before the near limit stays (0, 0, 0).
void ProiettaVerticiWF3D();
/// The axis stores.
void ImpostaAssiXYZWF3D();
/// Both counts 0, the stores empty.
void AzzeraVerticiWF3D();
/// Appends one vertex; the caller has reserved the stores and computed the view matrix once.
void AggiungiVerticeWF3D(double x, double y, double z);
/// The segments of `tracce` traces of `punti` points each.
void CostruisciSegmentiWF3D(int32_t punti, int32_t tracce);
/// The vertex grid of `altezze` (pixel heights, `punti` per trace, newest trace first) on a
/// picture `larghezza` x `altezza`; no model (counts 0) for fewer than two points per trace.
void CostruisciVerticiWF3D(const std::vector<float>& altezze, int32_t punti, int larghezza);
/// The screen point of a projected vertex, unrounded.
PuntoSchermoWF3D SchermoWF3D(const Vertice3D& proiettato);

} // namespace waterfall
