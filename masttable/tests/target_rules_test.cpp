// The typed targets of the run window: the step rule, the mast bounds and the turntable window,
// with a window through 0 degrees, each case worked out by hand from the window's rules.

#include "masttable/run_window/target_rules.h"

#include <gtest/gtest.h>

namespace masttable {
namespace {

// Expected values follow the gap between the target in force and the typed number. A gap of 1
// either way gives back the old target, a gap of 2 is widened to 3 in the same direction, and 3 or
// more passes as typed.
TEST(TargetRules, ADifferenceOfOneIsIgnoredAndOneOfTwoBecomesThree) {
    struct Caso {
        int16_t corrente, digitato, atteso;
    };
    // Each row reads current target, typed number, expected target. The last row has the rule
    // cross below zero: 0 to -2 is a gap of 2, so -3 comes back.
    for (const Caso& c :
         {Caso{100, 101, 100}, Caso{100, 99, 100}, Caso{100, 100, 100}, Caso{100, 102, 103},
          Caso{100, 98, 97}, Caso{100, 110, 110}, Caso{100, 103, 103}, Caso{0, -2, -3}})
        EXPECT_EQ(ControllaDifMinMaxMT(c.corrente, c.digitato), c.atteso)
            << c.corrente << " typed " << c.digitato;
}

TEST(TargetRules, TheMastHeightIsClampedAndABadTextStandsForTheTarget) {
    // `variato` tells whether the resulting target differs from `corrente`, not whether the text
    // does: "101" typed over 100 falls back to 100 and counts as unchanged.
    struct Caso {
        const char* testo;
        int16_t corrente;
        int16_t valore;
        const char* box;
        bool variato;
    };
    // Bounds 50..200.
    for (const Caso& c : {
             // The box is rewritten from the resulting value, so "102" typed over 100 shows 103.
             // Text that is no number, is empty or, like 70000, does not fit an int16_t leaves the
             // target as it was; a readable number outside the bounds goes to the nearer bound.
             Caso{"101", 100, 100, "100", false},
             Caso{"102", 100, 103, "103", true},
             Caso{"98", 100, 97, "097", true},
             Caso{"110", 100, 110, "110", true},
             Caso{"abc", 100, 100, "100", false},
             Caso{"70000", 100, 100, "100", false},
             Caso{"", 100, 100, "100", false},
             Caso{"12.5", 60, 50, "050", true},
             Caso{"500", 100, 200, "200", true},
             Caso{"-40", 100, 50, "050", true},
         }) {
        const TargetDigitatoMT t =
            ControllaMinMaxMast(QString::fromLatin1(c.testo), c.corrente, 50, 200);
        EXPECT_EQ(t.Valore, c.valore) << c.testo;
        EXPECT_EQ(t.Testo, QString::fromLatin1(c.box)) << c.testo;
        EXPECT_EQ(t.Variato, c.variato) << c.testo;
    }
    // Halves go to the even neighbour, and the box shows three digits.
    const TargetDigitatoMT t = ControllaMinMaxMast(QStringLiteral("12.5"), 0, 0, 999);
    // The bounds are 0..999 here because 50..200 would lift 12 to 50 and hide the rounding.
    EXPECT_EQ(t.Valore, 12);
    EXPECT_EQ(t.Testo, QStringLiteral("012"));
}

TEST(TargetRules, TheTurntableStaysInItsWindowAndAJogCrossesZeroInItsDirection) {
    // `latoFine` is the side of 0 degrees held before the call, `latoFineDopo` the side expected
    // after it: true for the part that runs from 0 to `fine`, false for the part from `inizio` up
    // and for a window without wrapping.
    struct Caso {
        const char* testo;
        int16_t corrente;
        int16_t inizio, fine;
        bool latoFine;
        int16_t valore;
        bool latoFineDopo;
    };
    // In 300..60 the jog to 361 becomes 1 and lands on the end side, while -2 becomes 358 on the
    // start side. Outside the window the nearer edge wins: 100 goes to 60, 250 to 300. 180 is 120
    // degrees from both edges and goes to 300 whichever side was held.
    for (const Caso& c : {
             // A window through 0 degrees, 300..60.
             Caso{"361", 358, 300, 60, false, 1, true},
             Caso{"-2", 1, 300, 60, true, 358, false},
             Caso{"100", 0, 300, 60, false, 60, true},
             Caso{"250", 0, 300, 60, true, 300, false},
             Caso{"180", 0, 300, 60, true, 300, false},
             Caso{"180", 0, 300, 60, false, 300, false},
             Caso{"30", 0, 300, 60, false, 30, true},
             Caso{"330", 0, 300, 60, true, 330, false},
             // An ordinary window: no wrapping.
             Caso{"400", 10, 0, 359, false, 359, false},
             Caso{"-10", 10, 0, 359, false, 0, false},
             Caso{"100", 10, 0, 90, false, 90, false},
         }) {
        const TargetDigitatoMT t = ControllaMinMaxTable(QString::fromLatin1(c.testo), c.corrente,
                                                        c.inizio, c.fine, c.latoFine);
        EXPECT_EQ(t.Valore, c.valore) << c.testo << " in " << c.inizio << ".." << c.fine;
        EXPECT_EQ(t.LatoFine, c.latoFineDopo) << c.testo << " in " << c.inizio << ".." << c.fine;
    }
}

// The jog does not wrap: 358 and 3 give "361", which the turntable check turns into 1 degree. The
// three digits do not count the minus sign, and an empty box counts as 0.
TEST(TargetRules, AJogAddsThreeToTheBoxsNumber) {
    EXPECT_EQ(TestoJogMT(QStringLiteral("358"), 3), QStringLiteral("361"));
    EXPECT_EQ(TestoJogMT(QStringLiteral("001"), -3), QStringLiteral("-002"));
    EXPECT_EQ(TestoJogMT(QStringLiteral(""), 3), QStringLiteral("003"));
}

} // namespace
} // namespace masttable
