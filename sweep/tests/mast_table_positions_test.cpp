#include "sweep/run/mast_table_positions.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using sweep::CampiPosizioniMT;
using sweep::LimitiMT;
using sweep::ScansioneMT;
using Posizioni = std::vector<std::pair<int, int>>; // (mast, table)

/// The grid a run visits: clamp, record the targets, step, until the step says the end (at
/// most `limite` positions, so that a scan that never ends fails instead of hanging).
Posizioni Percorso(ScansioneMT s, int16_t passoMast, int16_t passoTable, int16_t priorita,
                   int limite = 100) {
    Posizioni visitate;
    s.PrimoPasso = true;
    for (;;) {
        sweep::ControllaMaxMastTable(s);
        visitate.emplace_back(s.TargetMast, s.TargetTable);
        if (int(visitate.size()) > limite ||
            !sweep::ControllaPassiMisuraMastTable(s, passoMast, passoTable, priorita))
            return visitate;
    }
}

ScansioneMT Finestra(int16_t startMast, int16_t stopMast, int16_t startTable, int16_t stopTable) {
    ScansioneMT s;
    s.StartMast = s.PosMast = startMast;
    s.StopMast = stopMast;
    s.StartTable = s.PosTable = startTable;
    s.StopTable = stopTable;
    return s;
}

TEST(MastTablePositions, PrescanRangesCorrectAnglesOnceThenClampIntoTheLimits) {
    struct Caso {
        CampiPosizioniMT campi;
        LimitiMT limiti;
        ScansioneMT atteso; // positions, starts and stops only
    };
    const auto campi = [](int16_t minT, int16_t maxT, int16_t mast, int16_t minM, int16_t maxM) {
        CampiPosizioniMT c;
        c.MinTable = minT;
        c.MaxTable = maxT;
        c.MastAbilitato = mast;
        c.MinMast = minM;
        c.MaxMast = maxM;
        return c;
    };
    const auto attesa = [](int16_t posM, int16_t startM, int16_t stopM, int16_t startT,
                           int16_t stopT) {
        ScansioneMT s = Finestra(startM, stopM, startT, stopT);
        s.PosMast = posM;
        return s;
    };
    const Caso casi[] = {
        // 370 becomes 10 and -10 becomes 350 before the clamp.
        {campi(-10, 370, 1, 100, 400), {}, attesa(100, 100, 400, 350, 10)},
        // The limits as the controller reported them narrow the configured travel.
        {campi(0, 359, 1, 50, 500), {20, 300, 100, 400}, attesa(100, 100, 400, 20, 300)},
        // Without a mast one height: the start.
        {campi(0, 90, 0, 100, 200), {}, attesa(100, 100, 100, 0, 90)},
    };
    for (const Caso& c : casi) {
        ScansioneMT s;
        sweep::InizMastTablePreScan(s, c.limiti, c.campi);
        EXPECT_EQ(s, c.atteso) << c.campi.MinTable << ".." << c.campi.MaxTable;
    }
}

TEST(MastTablePositions, TheAxisWithPriorityRunsASerpentine) {
    const ScansioneMT s = Finestra(100, 200, 0, 90);
    // Turntable first: the table sweeps, the mast steps up at each end.
    EXPECT_EQ(Percorso(s, 100, 45, 0),
              (Posizioni{{100, 0}, {100, 45}, {100, 90}, {200, 90}, {200, 45}, {200, 0}}));
    // Mast first: the mast goes up and down, the table advances.
    EXPECT_EQ(Percorso(s, 100, 45, 1),
              (Posizioni{{100, 0}, {200, 0}, {200, 45}, {100, 45}, {100, 90}, {200, 90}}));
    // A single mast height ends after one table sweep, with either priority.
    const ScansioneMT soloTavola = Finestra(100, 100, 0, 90);
    EXPECT_EQ(Percorso(soloTavola, 100, 45, 0), (Posizioni{{100, 0}, {100, 45}, {100, 90}}));
    EXPECT_EQ(Percorso(soloTavola, 100, 45, 1), (Posizioni{{100, 0}, {100, 45}, {100, 90}}));
}

TEST(MastTablePositions, ANominalPositionPastTheStopIsClampedAndTheSweepBackKeepsItsSteps) {
    EXPECT_EQ(Percorso(Finestra(0, 10, 0, 100), 10, 30, 0), (Posizioni{{0, 0},
                                                                       {0, 30},
                                                                       {0, 60},
                                                                       {0, 90},
                                                                       {0, 100},
                                                                       {10, 100},
                                                                       {10, 90},
                                                                       {10, 60},
                                                                       {10, 30},
                                                                       {10, 0}}));
}

TEST(MastTablePositions, AnAxisWithoutAStepEndsItsSweepInsteadOfStandingStill) {
    // A step of 0 left the nominal position where it was, so the scan never ended.
    EXPECT_EQ(Percorso(Finestra(100, 200, 0, 90), 100, 0, 0), (Posizioni{{100, 0}, {200, 0}}));
    EXPECT_EQ(Percorso(Finestra(100, 200, 0, 90), 0, 45, 0),
              (Posizioni{{100, 0}, {100, 45}, {100, 90}}));
    EXPECT_EQ(Percorso(Finestra(100, 200, 0, 90), 0, 45, 1),
              (Posizioni{{100, 0}, {100, 45}, {100, 90}}));
}

TEST(MastTablePositions, TheMeasuringWindowRoundsHalvesToEvenAndMayRunThroughZero) {
    struct Caso {
        int16_t angolo, swingTable, altezza, swingMast, mast;
        LimitiMT limiti;
        int16_t startT, stopT, startM, stopM;
    };
    const Caso casi[] = {
        // 327.5 rounds to 328; 372.5 to 372, which becomes 12.
        {350, 45, 200, 100, 1, {}, 328, 12, 150, 250},
        // 10 -/+ 30: 340 and 40, a window through 0 degrees.
        {10, 60, 200, 0, 1, {}, 340, 40, 200, 200},
        // 22.5 rounds to 22 and 77.5 to 78; the mast's 50 is clamped to the lower limit.
        {50, 55, 100, 150, 1, {0, 359, 60, 999}, 22, 78, 60, 175},
        // Without a mast, one height: the window's start.
        {180, 20, 300, 100, 0, {}, 170, 190, 250, 250},
    };
    for (const Caso& c : casi) {
        CampiPosizioniMT campi;
        campi.MaxSwingTable = c.swingTable;
        campi.MaxSwingMast = c.swingMast;
        campi.MastAbilitato = c.mast;
        ScansioneMT s;
        sweep::InizMastTableManual(s, c.limiti, {100.0, 0, c.altezza, c.angolo}, campi);
        EXPECT_EQ(s, Finestra(c.startM, c.stopM, c.startT, c.stopT)) << c.angolo;
    }
}

} // namespace
