/*
 * Checks how a colour is blended toward the graph background: first the arithmetic on given pairs,
 * then the choice of background from the settings.
 */
#include "sweep/run/compare_colour.h"

#include "core/globals.h"
#include "graph/graph_colours.h"
#include "settings/main_window_state.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte and blue in the third, so Rgb(255, 0, 0) is 255.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

TEST(CompareColour, MovesFiveSixthsTowardTheBackground) {
    struct Caso {
        int32_t colore, sfondo, atteso;
    };
    const Caso casi[] = {
        // 212.5 rounds to the even 212, 42.5 to 42.
        {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(212, 212, 212)},
        {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(42, 42, 42)},
        {Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(255, 212, 212)},
        {Rgb(12, 34, 56), Rgb(12, 34, 56), Rgb(12, 34, 56)},
        // Each component on its own: 10 + 120 / 1.2 = 110, 200 - 200 / 1.2 = 33.33.
        {Rgb(10, 200, 130), Rgb(130, 0, 130), Rgb(110, 33, 130)},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(sweep::ColoreVersoSfondo(c.colore, c.sfondo), c.atteso) << std::hex << c.colore;
}

TEST(CompareColour, TakesTheScreenBackgroundWhicheverSetIsInUse) {
    // The two backgrounds differ so that the result tells which was read: black moves to 212
    // against the white at index 0, but would stay black against index 1.
    core::g::ParStandRec.ColoreSfondoGrafico = {Rgb(255, 255, 255), Rgb(0, 0, 0)};
    settings::ColoriImmagine = 1;
    EXPECT_EQ(sweep::CalcolaColoreComp(Rgb(0, 0, 0)), Rgb(212, 212, 212));
    settings::ColoriImmagine = 0;
    core::g::Reset();
}

} // namespace
