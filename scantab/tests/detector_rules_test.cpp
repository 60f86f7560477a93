// The Detector page's rules as values: which boxes stay ticked after the operator's change,
// and the hold time the change resets.

#include "scantab/detector_rules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace scantab;

/// Boxes from letters: P Q R A N C (Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg).
BoxDetector box(const std::string& lettere) {
    const std::string tutte = "PQRANC";
    BoxDetector det{};
    for (char c : lettere)
        det[tutte.find(c)] = true;
    return det;
}

std::string lettere(const BoxDetector& det) {
    const std::string tutte = "PQRANC";
    std::string s;
    for (size_t i = 0; i < det.size(); ++i)
        if (det[i])
            s += tutte[i];
    return s;
}

TEST(DetectorRulesTest, ClickRuleKeepsThePairsTheSmartDetectorAllows) {
    struct Case {
        const char* prima; ///< the boxes after the operator's change
        int indice;
        bool smart;
        bool tableMast;
        const char* dopo;
        std::optional<int16_t> holdTime;
    };
    const Case casi[] = {
        // Smart with Peak and Avg: ticking Rms leaves Peak and Rms.
        {"PRA", 2, true, false, "PR", 0},
        // Smart with Peak and QPeak: ticking Avg makes the double smart detector...
        {"PQA", 3, true, false, "PQA", 2000},
        // ...and ticking Rms next keeps Peak, QPeak and the new one.
        {"PQRA", 2, true, false, "PQR", 2000},
        // Unticking the only second detector ticks the next box, and its own rule runs.
        {"P", 3, true, false, "PN", 2000},
        {"P", 5, true, false, "PQ", 2000},
        // Without the smart detector any set stays; the hold time follows the slow ones.
        {"PQRANC", 4, false, false, "PQRANC", 2000},
        {"PR", 1, false, false, "PR", 0},
        // Peak cannot go, and trying resets nothing.
        {"QR", 0, true, false, "PQR", std::nullopt},
        {"R", 0, false, false, "PR", std::nullopt},
        // With the Table Mast ancillary Peak can go.
        {"R", 0, false, true, "R", 0},
        {"", 0, true, true, "Q", 2000},
        // The hold time is reset from the boxes before the smart detector trims them.
        {"PANC", 3, true, false, "PA", 2000},
    };
    for (const Case& c : casi) {
        const EsitoDetector esito =
            RegolaClickDetector(box(c.prima), c.indice, c.smart, c.tableMast);
        EXPECT_EQ(lettere(esito.det), c.dopo) << c.prima << " box " << c.indice;
        EXPECT_EQ(esito.holdTimeMs, c.holdTime) << c.prima << " box " << c.indice;
    }
}

TEST(DetectorRulesTest, TickingTheSmartDetectorKeepsPeakAndOneDetector) {
    struct Case {
        const char* prima;
        const char* dopo;
        std::optional<int16_t> holdTime;
    };
    const Case casi[] = {
        {"PAC", "PA", std::nullopt},   {"P", "PQ", 2000},
        {"PQA", "PQA", std::nullopt}, // the double smart detector stays
        {"PQRAN", "PQ", std::nullopt}, {"PC", "PC", std::nullopt},
    };
    for (const Case& c : casi) {
        const EsitoDetector esito = RegolaSmartAttivato(box(c.prima), false);
        EXPECT_EQ(lettere(esito.det), c.dopo) << c.prima;
        EXPECT_EQ(esito.holdTimeMs, c.holdTime) << c.prima;
    }
}

TEST(DetectorRulesTest, DoubleSmartConditionAndSlowDetectorTimes) {
    EXPECT_TRUE(ControllaCondizioniDSD(box("PQA")));
    EXPECT_FALSE(ControllaCondizioniDSD(box("PQ")));
    EXPECT_FALSE(ControllaCondizioniDSD(box("PRA")));
    EXPECT_FALSE(ControllaCondizioniDSD(box("PQRA")));
    EXPECT_FALSE(ControllaCondizioniDSD(box("QRA")));

    struct Case {
        const char* det;
        int16_t minimo;
        int16_t predefinito;
    };
    for (const Case& c : {Case{"PQ", 1000, 2000}, Case{"PC", 1500, 2000}, Case{"PQN", 1500, 2000},
                          Case{"PRA", 0, 0}, Case{"P", 0, 0}}) {
        EXPECT_EQ(HoldTimeMinBox(box(c.det)), c.minimo) << c.det;
        EXPECT_EQ(HoldTimeDefaultBox(box(c.det)), c.predefinito) << c.det;
    }
    EXPECT_EQ(PrimoDetector(box("PAN"), 1), 3);
    EXPECT_EQ(PrimoDetector(box("PQA"), 2), 3);
    EXPECT_EQ(PrimoDetector(box("P"), 1), -1);
}

} // namespace
