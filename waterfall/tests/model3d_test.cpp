// The 3-D model without a window: the rotation and translation matrices, the segment list of a
// vertex grid, the near limit of the projection, the movement modes' positions, and a model
// that cannot be built.

#include "waterfall/view3d/model3d.h"

#include <cmath>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

class Model3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelloWF3D = {};
        UltimoModoWF3D = ModoRotazione;
        AzzeraVerticiWF3D();
    }
};

TEST_F(Model3DTest, RotationIsTheTurnsOfTheTwoAnglesAndIsKept) {
    const Matrice4 zero = CalcolaMatriceRot(0, 0);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(zero[i][j], i == j ? 1.0 : 0.0);
    // a = 90: a turn by -90 degrees about x takes y (0, 1, 0) to z (0, 0, -1)... as the rows
    // give it: row 2 (0, ca, sa), row 3 (sb, -sa cb, ca cb).
    const Matrice4 r = CalcolaMatriceRot(90, 0);
    const Vertice3D v = MoltiplicaMatriceVettore({0, 1, 0, 1}, r);
    EXPECT_NEAR(v.X, 0, 1e-12);
    EXPECT_NEAR(v.Y, 0, 1e-12);
    EXPECT_NEAR(v.Z, -1, 1e-12);
    const Matrice4 b = CalcolaMatriceRot(0, 30);
    EXPECT_NEAR(b[0][0], std::cos(M_PI / 6), 1e-12);
    EXPECT_NEAR(b[0][2], -std::sin(M_PI / 6), 1e-12);
    EXPECT_NEAR(b[2][0], std::sin(M_PI / 6), 1e-12);
    EXPECT_DOUBLE_EQ(ModelloWF3D.MatriceRotWF3D[2][0], b[2][0]);
    EXPECT_DOUBLE_EQ(GradiInRadianti(180), std::atan(1.0) * 4);

    const Vertice3D t = MoltiplicaMatriceVettore({1, 2, 3, 1}, CreaMatriceTrasl(10, 20, 30));
    EXPECT_DOUBLE_EQ(t.X, 11);
    EXPECT_DOUBLE_EQ(t.Y, 22);
    EXPECT_DOUBLE_EQ(t.Z, 33);
}

TEST_F(Model3DTest, TwoTracesOfPPointsLeaveTheJoiningSlotsEmpty) {
    constexpr int32_t P = 5;
    CostruisciSegmentiWF3D(P, 2);
    const auto& s = ModelloWF3D.SegmentiWF3D;
    ASSERT_EQ(ModelloWF3D.NumSegmentiWF3D, 2 * P);
    ASSERT_EQ(s.size(), size_t(2 * P + 2));
    int reali = 0;
    for (int32_t i = 1; i <= 2 * P; ++i) {
        if (i == P || i == 2 * P) {
            EXPECT_EQ(s[size_t(i)].Inizio, 0) << i;
            EXPECT_EQ(s[size_t(i)].Fine, 0) << i;
        } else {
            EXPECT_EQ(s[size_t(i)].Inizio, i);
            EXPECT_EQ(s[size_t(i)].Fine, i + 1);
            ++reali;
        }
    }
    EXPECT_EQ(reali, 2 * (P - 1));
}

TEST_F(Model3DTest, VertexGridRunsRightUpAndBack) {
    // Two traces of three points on a picture 400 wide: x steps of 100, z of 5 per trace, the
    // level axis turned over.
    CostruisciVerticiWF3D({0, 10, 20, 30, 40, 50}, 3, 400);
    const Modello3DRec& m = ModelloWF3D;
    ASSERT_EQ(m.NumVerticiWF3D, 6);
    EXPECT_EQ(m.PuntiPerTraccia, 3);
    EXPECT_EQ(m.Tracce, 2);
    const Vertice3D& v5 = m.VerticiModelloWF3D[5];
    EXPECT_DOUBLE_EQ(v5.X, 100);
    EXPECT_DOUBLE_EQ(v5.Y, -40);
    EXPECT_DOUBLE_EQ(v5.Z, 5);
    EXPECT_DOUBLE_EQ(v5.W, 1);
    // At angle 0 the view is the model plus the offsets.
    EXPECT_DOUBLE_EQ(m.VerticiVistaWF3D[5].Y, -40);

    // One point per trace has no horizontal step: no model.
    CostruisciVerticiWF3D({1, 2, 3}, 1, 400);
    EXPECT_EQ(ModelloWF3D.NumVerticiWF3D, 0);
    EXPECT_EQ(ModelloWF3D.NumSegmentiWF3D, 0);
}

TEST_F(Model3DTest, NearLimitProjectsOnlyDepthsAboveOne) {
    Modello3DRec& m = ModelloWF3D;
    m.NumVerticiWF3D = 3;
    m.VerticiVistaWF3D = {{}, {10, 20, -699, 1}, {10, 20, -698.5, 1}, {10, 20, 300, 1}, {}};
    ProiettaVerticiWF3D();
    EXPECT_DOUBLE_EQ(m.VerticiProiettatiWF3D[1].X, 0); // depth exactly 1
    EXPECT_DOUBLE_EQ(m.VerticiProiettatiWF3D[1].Z, 0);
    EXPECT_DOUBLE_EQ(m.VerticiProiettatiWF3D[2].X, 500 * 10 / 1.5);
    EXPECT_DOUBLE_EQ(m.VerticiProiettatiWF3D[3].Y, 500 * 20 / 1000.0);
    EXPECT_DOUBLE_EQ(m.VerticiProiettatiWF3D[3].Z, 1000);
}

TEST_F(Model3DTest, MoveModesStartFromTheOffsetsAndRotationComesBackSaved) {
    Modello3DRec& m = ModelloWF3D;
    m.PosizioneWF3D = {-50, -25, 0};
    m.PosizioneSalvataRot = {-40, -20, 0};
    m.TraslazioneWF3D = {7, 8, 9};
    m.ModoRuotaXY = false;
    m.ModoMuoviXYFlag = true;
    SincronizzaModoWF3D();
    EXPECT_EQ(UltimoModoWF3D, ModoMuoviXY);
    EXPECT_DOUBLE_EQ(m.PosizioneWF3D.X, 7);
    EXPECT_DOUBLE_EQ(m.PosizioneWF3D.Y, 8);
    m.PosizioneWF3D.X = 30;
    CalcolaMatriceVistaWF3D();
    EXPECT_DOUBLE_EQ(m.MatriceVistaWF3D[0][3], 30);
    EXPECT_DOUBLE_EQ(m.MatriceVistaWF3D[2][3], 9);

    m.ModoMuoviXYFlag = false;
    m.ModoMuoviXZFlag = true;
    SincronizzaModoWF3D();
    EXPECT_DOUBLE_EQ(m.PosizioneWF3D.Z, 9);

    m.ModoMuoviXZFlag = false;
    m.ModoRuotaXY = true;
    SincronizzaModoWF3D();
    EXPECT_DOUBLE_EQ(m.PosizioneWF3D.X, -40);
    EXPECT_DOUBLE_EQ(m.BasePosizioneWF3D.Y, -20);
}

} // namespace
} // namespace waterfall
