// The order of the peak list by one detector's level.

#include "graph/peak_ranking.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using graph::PiccoSweepRec;

/// A list with the given levels of detector `d` (other detectors -20000), MHz 1, 2, 3 ...
std::vector<PiccoSweepRec> lista(const std::vector<int16_t>& livelli, int d) {
    std::vector<PiccoSweepRec> l;
    for (size_t j = 0; j < livelli.size(); ++j) {
        PiccoSweepRec p;
        p.Freq = double(j + 1);
        p.X = int16_t(10 * j);
        p.LivDet.fill(-20000);
        p.LivDet[size_t(d)] = livelli[j];
        l.push_back(p);
    }
    return l;
}

std::vector<int16_t> ranghi(const std::vector<PiccoSweepRec>& l, int d) {
    std::vector<int16_t> r;
    for (const auto& p : l)
        r.push_back(p.RangoDet[size_t(d)]);
    return r;
}

TEST(PeakRanking, OrdersByFallingLevelTiesInListOrderMissingLast) {
    struct Caso {
        const char* nome;
        std::vector<int16_t> livelli;
        std::vector<int16_t> attesi;
    };
    const Caso casi[] = {
        {"falling levels", {5000, 4000, 3000}, {1, 2, 3}},
        {"rising levels", {3000, 4000, 5000}, {3, 2, 1}},
        {"equal levels keep list order", {4000, 6000, 4000, 4000}, {2, 1, 3, 4}},
        {"no level ranks last, in list order", {-20000, 100, -20000, -21000}, {3, 1, 4, 2}},
        {"negative levels", {-500, -100, -19999}, {2, 1, 3}},
        {"a single entry", {1234}, {1}},
        {"an empty list", {}, {}},
    };
    for (const auto& c : casi)
        for (int d : {0, 5}) {
            auto l = lista(c.livelli, d);
            graph::OrdinaPicchiDet(l, d);
            EXPECT_EQ(ranghi(l, d), c.attesi) << c.nome << ", detector " << d;
        }
}

TEST(PeakRanking, RankedEntriesKeepTheirNumbersAndOtherDetectorsAreUntouched) {
    auto l = lista({100, 300, 200}, 2);
    graph::OrdinaPicchiDet(l, 2);
    // Levels changed afterwards (a second show over the same list) move no order number.
    l[0].LivDet[2] = 900;
    graph::OrdinaPicchiDet(l, 2);
    EXPECT_EQ(ranghi(l, 2), (std::vector<int16_t>{3, 1, 2}));
    for (int d : {0, 1, 3, 4, 5})
        EXPECT_EQ(ranghi(l, d), (std::vector<int16_t>{0, 0, 0})) << d;

    // Only the entries still unranked are numbered, among themselves.
    l.push_back(lista({50, 70}, 2)[0]);
    l.back().Freq = 10;
    graph::OrdinaPicchiDet(l, 2);
    EXPECT_EQ(l.back().RangoDet[2], 1);
}

TEST(PeakRanking, FreeEntriesAndBadDetectorsGetNoNumber) {
    auto l = lista({100, 300, 200, 400}, 0);
    l[1].Freq = 0; // a free entry, even between used ones
    graph::OrdinaPicchiDet(l, 0);
    EXPECT_EQ(ranghi(l, 0), (std::vector<int16_t>{3, 0, 2, 1}));

    auto fuori = lista({100, 300}, 0);
    graph::OrdinaPicchiDet(fuori, -1);
    graph::OrdinaPicchiDet(fuori, 6);
    EXPECT_EQ(ranghi(fuori, 0), (std::vector<int16_t>{0, 0}));
}

} // namespace
