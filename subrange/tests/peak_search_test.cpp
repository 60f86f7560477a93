// The peak search of a band against a reference written from the rule's own words, and the
// table the bands and the limit filter give.

#include "subrange/peaks/peak_search.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace subrange {
namespace {

constexpr int16_t Vuoto = graph::LivelloAssente;

/// Points at 1, 2, 3 ... MHz with the given Peak levels.
std::vector<graph::SweepPointRec> Traccia(const std::vector<int>& livelli) {
    std::vector<graph::SweepPointRec> punti(livelli.size());
    for (size_t p = 0; p < livelli.size(); ++p) {
        punti[p].Freq = double(p + 1);
        punti[p].LivDet[0] = int16_t(livelli[p]);
        punti[p].XMis = int16_t(p);
    }
    return punti;
}

/// The peaks of a band without empty points, found segment by segment: a segment rises at its
/// first point above its right neighbour (the very first point rises at once), its peak is the
/// highest point (the highest frequency among equals) before the first point lying more than
/// 5 dB below every point of the rise, and that point starts the next segment. An unconfirmed
/// last candidate counts only when nothing was confirmed. Levels, highest first.
std::vector<int> Riferimento(const std::vector<int>& L, int basso, int alto) {
    std::vector<int> picchi;
    bool confermato = false;
    int c = alto + 1; // the confirming point of the previous segment
    while (true) {
        int r = -1;
        if (c == alto + 1) {
            r = alto;
        } else {
            for (int i = c - 1; i >= basso; --i)
                if (L[size_t(i)] > L[size_t(i + 1)]) {
                    r = i;
                    break;
                }
        }
        if (r < 0)
            break;
        int q = -1;
        for (int i = r - 1; i >= basso && q < 0; --i) {
            const int massimo = *std::max_element(L.begin() + i + 1, L.begin() + r + 1);
            if (massimo - L[size_t(i)] > 500)
                q = i;
        }
        const int fine = q < 0 ? basso : q + 1;
        const int massimo = *std::max_element(L.begin() + fine, L.begin() + r + 1);
        if (q < 0) {
            if (!confermato)
                picchi.push_back(massimo);
            break;
        }
        picchi.push_back(massimo);
        confermato = true;
        c = q;
    }
    std::stable_sort(picchi.begin(), picchi.end(), std::greater<>());
    return picchi;
}

std::vector<int> Livelli(const PicchiBanda& b) {
    std::vector<int> v;
    for (const graph::PeakMKRec& p : b.lista)
        if (p.Liv != Vuoto)
            v.push_back(p.Liv);
    return v;
}

TEST(PeakSearch, SyntheticTracesMatchTheReference) {
    struct Caso {
        const char* nome;
        std::vector<int> livelli;
        std::vector<int> attesi; ///< by hand, from the rule
    };
    const Caso casi[] = {
        {"monotone towards low frequency", {900, 800, 700, 600, 500, 400}, {900}},
        {"valley 4.9 dB", {1000, 3000, 2510, 3000, 1000}, {3000}},
        {"valley 5.1 dB", {1000, 2999, 2489, 3000, 1000}, {3000, 2999}},
        {"last candidate dropped", {2700, 3000, 1000, 4000, 100}, {4000}},
        {"five peaks",
         {0, 3000, 0, 5000, 0, 1000, 0, 4000, 0, 2000, 0},
         {5000, 4000, 3000, 2000, 1000}},
    };
    for (const Caso& c : casi) {
        const auto punti = Traccia(c.livelli);
        const PicchiBanda b = getworstSR(punti, 0, 10, 1, double(punti.size()));
        EXPECT_EQ(Livelli(b), c.attesi) << c.nome;
        EXPECT_EQ(Livelli(b), Riferimento(c.livelli, 0, int(c.livelli.size()) - 1)) << c.nome;
        EXPECT_EQ(b.presi, int16_t(c.attesi.size())) << c.nome;
    }
}

TEST(PeakSearch, NoisyTracesMatchTheReference) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> passo(-900, 900);
    for (int prova = 0; prova < 200; ++prova) {
        std::vector<int> L(60);
        int v = 0;
        for (int& x : L)
            x = v = std::clamp(v + passo(rng), -5000, 9000);
        const auto punti = Traccia(L);
        const int basso = prova % 7;
        const int alto = 59 - prova % 5;
        const PicchiBanda b = getworstSR(punti, 0, 100, basso + 1, alto + 1);
        ASSERT_EQ(Livelli(b), Riferimento(L, basso, alto)) << prova;
        // The sort is stable: among equal levels the search's order, from the top down, stays.
        for (size_t i = 1; i < b.lista.size(); ++i)
            if (b.lista[i].Liv == b.lista[i - 1].Liv && b.lista[i].Liv != Vuoto)
                ASSERT_LT(b.lista[i].Freq, b.lista[i - 1].Freq) << prova;
    }
}

TEST(PeakSearch, ALevelBelowTheEmptyLevelSortsAfterTheEmptyEntries) {
    // The search writes one entry (-215 dB at 2 MHz); the list's other entry stays empty and,
    // being higher, comes first.
    const auto punti = Traccia({-21999, -21500, -21999});
    const PicchiBanda b = getworstSR(punti, 0, 5, 1, 3);
    ASSERT_EQ(b.lista.size(), 2u);
    EXPECT_EQ(b.lista[0].Liv, Vuoto);
    EXPECT_EQ(b.lista[1].Liv, -21500);
    EXPECT_EQ(b.lista[1].Freq, 2);
    EXPECT_EQ(b.presi, 1);
}

TEST(PeakSearch, EmptyPointsAtTheLowerEdgeDoNotReachBelowTheBand) {
    // Band 3..6 MHz: points 3 and 4 MHz are empty, 2 MHz (below the band) is the highest.
    const auto punti = Traccia({0, 9000, Vuoto, Vuoto, 3000, 1000, 0});
    const PicchiBanda b = getworstSR(punti, 0, 5, 3, 6);
    EXPECT_EQ(Livelli(b), (std::vector<int>{3000}));
    EXPECT_EQ(b.lista[0].Freq, 5);
}

TEST(PeakSearch, ThreeWantedOfFiveGoIntoTheTableInAscendingFrequency) {
    const auto punti = Traccia({0, 3000, 0, 5000, 0, 1000, 0, 4000, 0, 2000, 0});
    const PicchiBanda b = getworstSR(punti, 0, 3, 1, 11);
    EXPECT_EQ(b.presi, 3);
    const auto voci = FrequenzeBanda(b, 0, {});
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[0].Frequenza, 2);
    EXPECT_EQ(voci[1].Frequenza, 4);
    EXPECT_EQ(voci[2].Frequenza, 8);
    EXPECT_EQ(voci[1].Livello, 5000);
}

TEST(PeakSearch, TheLimitFilterKeepsPeaksWithinTheMargin) {
    // Limit 40 dB after the 107 dB offset; margin 6 dB.
    const auto punti = Traccia({0, 3450, 0, 3390, 0});
    const PicchiBanda b = getworstSR(punti, 0, 5, 1, 5);
    const LivelloLimite limite = [](float) { return int16_t((40 + 107) * 100); };
    const auto voci = FrequenzeBanda(b, 6, limite);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].Livello, 3450);
    const LivelloLimite senzaLimite = [](float) { return int16_t(16383); };
    EXPECT_TRUE(FrequenzeBanda(b, 6, senzaLimite).empty());
}

TEST(PeakSearch, TwoBandsFollowEachOtherInRowOrder) {
    const auto punti = Traccia({0, 3000, 0, 5000, 0, 1000, 0, 4000, 0, 2000, 0});
    sweep::SubRangeTabRec bande{};
    bande[0] = {6, 11, 2, 0};
    bande[1] = {1, 5, 2, 0};
    std::array<bool, 10> usate{};
    usate[0] = usate[1] = true;
    std::vector<graph::PeakMKRec> ultima;
    const auto tab = TabellaDaBande(punti, 0, bande, usate, {}, &ultima);
    ASSERT_TRUE(tab);
    std::vector<double> f;
    for (const auto& v : tab->Voci)
        if (v.Frequenza != 0)
            f.push_back(v.Frequenza);
    EXPECT_EQ(f, (std::vector<double>{8, 10, 2, 4}));
    EXPECT_EQ(ultima[0].Liv, 5000);
    EXPECT_FALSE(TabellaDaBande(punti, 0, bande, {}, {}));
}

} // namespace
} // namespace subrange
