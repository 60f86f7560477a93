// The column merge of the stored-sweep engine over a dense row, a couple of hundred points a
// column, against a model of the merge written from the drawing rules: the second point of a
// column opens the merge and is drawn, the later ones only raise its maxima and lower its
// minima, and the first point of the next column closes it, carrying the column's maxima and
// starting its segment from the lower of the last drawn level and the column's minimum; a point
// whose count of levels differs from the point before it opens no merge with it. Each column's
// display point shows its highest Peak, and the list keeps every stored point, the one that
// closes a merge with the column's maxima it carries. The same holds when the engine yields
// every 256 points ("/SETFCSWEEP"), which takes every point one by one.

#include "archive/tests/engine_fixture.h"

#include <map>

namespace archive::testing {
namespace {

constexpr double Start = 10;
constexpr double Passo = 0.0005;
constexpr int Punti = 60000;

/// The levels of point k: Peak between 2000 and 6000, Avg 1000 below it, missing at every
/// 997th point and its next.
Livelli livelli(int k) {
    const auto peak = int16_t(2000 + (k * 7919 + (k / 13) * 104729) % 4001);
    const bool senzaAvg = k % 997 == 0 || k % 997 == 1;
    return {peak, No, No, senzaAvg ? No : int16_t(peak - 1000), No, No};
}

double freq(int k) {
    return Start + Passo * k;
}

/// What the drawing rules give: the segments of detectors 0 and 3 in drawing order, and the
/// levels of every point as the list keeps them.
struct Attesi {
    std::vector<Segmento> segmenti;
    std::vector<Livelli> elenco;
};

Attesi attesi() {
    Attesi a;
    std::vector<Segmento>& segmenti = a.segmenti;
    Livelli precedenti{No, No, No, No, No, No};
    Livelli massimi{};
    Livelli minimi{};
    bool aperta = false;
    int colonnaMerge = -1;
    int validi = -1;
    int xPrev = 0;
    for (int k = 0; k < Punti; ++k) {
        Livelli liv = livelli(k);
        int presenti = 0;
        for (int16_t l : liv)
            presenti += l != No ? 1 : 0;
        if (validi != -1 && presenti != validi)
            aperta = false;
        validi = presenti;
        const int x = EngineTest::col(freq(k));
        bool fuso = false;
        if (x == colonnaMerge) {
            if (!aperta) {
                for (size_t d = 0; d < 6; ++d)
                    if (liv[d] != No)
                        massimi[d] = minimi[d] = liv[d];
                aperta = true;
            } else {
                for (size_t d = 0; d < 6; ++d)
                    if (liv[d] != No) {
                        massimi[d] = std::max(massimi[d], liv[d]);
                        minimi[d] = std::min(minimi[d], liv[d]);
                    }
                fuso = true;
            }
        } else if (aperta) {
            for (size_t d = 0; d < 6; ++d) {
                if (massimi[d] == No || liv[d] == No)
                    continue;
                liv[d] = std::max(liv[d], massimi[d]);
                precedenti[d] = std::min(precedenti[d], EngineTest::lev(minimi[d]));
            }
            aperta = false;
        }
        colonnaMerge = x;
        a.elenco.push_back(liv);
        if (!fuso) {
            for (size_t d : {size_t(0), size_t(3)}) {
                if (liv[d] == No)
                    continue;
                if (k > 0 && precedenti[d] != No)
                    segmenti.push_back({double(xPrev), precedenti[d], double(x),
                                        EngineTest::lev(liv[d]), ColoreRif(int(d))});
                precedenti[d] = EngineTest::lev(liv[d]);
            }
        }
        xPrev = x;
    }
    return a;
}

class EngineMergeTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineMergeTest, ADenseRowDrawsItsColumnsMergedAndKeepsEveryPoint) {
    if (GetParam())
        core::ImpostaRigaComando({QStringLiteral("/SETFCSWEEP")});
    cornice(1, 100);
    // The stop one step past the last point: the row ends with its points.
    riga(0, Start, freq(Punti), Passo);
    std::vector<Livelli> punti;
    for (int k = 0; k < Punti; ++k)
        punti.push_back(livelli(k));
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(punti)));

    disegna();

    std::vector<Segmento> disegnati;
    for (const Segmento& s : registro.segmenti)
        if (s.colore == ColoreRif(0) || s.colore == ColoreRif(3))
            disegnati.push_back(s);
    const Attesi a = attesi();
    ASSERT_EQ(disegnati.size(), a.segmenti.size());
    for (size_t i = 0; i < a.segmenti.size(); ++i)
        ASSERT_EQ(disegnati[i], a.segmenti[i]) << "segment " << i;
    EXPECT_LT(a.segmenti.size(), size_t(Punti) / 20) << "a few segments a column";

    std::map<int, int> migliore;
    for (int k = 0; k < Punti; ++k) {
        const int x = col(freq(k));
        if (!migliore.count(x) || punti[size_t(k)][0] > punti[size_t(migliore[x])][0])
            migliore[x] = k;
    }
    for (const auto& [x, k] : migliore)
        ASSERT_EQ(core::g::PuntiSweep[size_t(x)].LivDet[0], punti[size_t(k)][0]) << "column " << x;

    const auto& elenco = core::g::PuntiSweepVis;
    ASSERT_GE(elenco.size(), size_t(Punti));
    for (int k = 0; k < Punti; ++k) {
        ASSERT_EQ(elenco[size_t(k)].Frequenza, freq(k)) << k;
        ASSERT_EQ(elenco[size_t(k)].Livelli, a.elenco[size_t(k)]) << k;
    }
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, Punti);
}

INSTANTIATE_TEST_SUITE_P(PointByPointOrByColumn, EngineMergeTest, ::testing::Bool());

} // namespace
} // namespace archive::testing
