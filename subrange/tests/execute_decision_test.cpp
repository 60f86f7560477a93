// When Execute builds the frequency table again and when it takes it as it stands.

#include "subrange/run/execute_sr.h"

#include <gtest/gtest.h>

namespace subrange {
namespace {

TEST(ExecuteDecision, TheTableIsBuiltAgainOnlyWhenSomethingChangedSinceEdit) {
    // Only entry 3 is used, so a list with empty leading entries must still count as filled.
    core::FreqTabMTRec lista;
    lista.Voci[3].Frequenza = 12;
    sweep::SubRangeTabRec bande{};
    bande[0] = {10, 20, 2, 6};
    const QString nome = QStringLiteral("EN55011");
    // The arguments pair the present bands, limit name and switch with those of the last build;
    // equal pairs and a filled list need no build.
    EXPECT_FALSE(TabellaDaCostruire(lista, bande, bande, nome, nome, 1, 1));
    EXPECT_TRUE(TabellaDaCostruire({}, bande, bande, nome, nome, 1, 1)) << "empty list";
    sweep::SubRangeTabRec altre = bande;
    altre[0].Margin = 5;
    EXPECT_TRUE(TabellaDaCostruire(lista, altre, bande, nome, nome, 1, 1)) << "margin";
    // Back to the equal bands, so that the added band is the only difference.
    altre = bande;
    altre[1] = {30, 40, 1, 0};
    EXPECT_TRUE(TabellaDaCostruire(lista, altre, bande, nome, nome, 1, 1)) << "band added";
    EXPECT_TRUE(TabellaDaCostruire(lista, bande, bande, nome, "OTHER", 1, 1)) << "limit name";
    EXPECT_TRUE(TabellaDaCostruire(lista, bande, bande, nome, nome, 1, 0)) << "limit switch";
    // A stored switch of -1 differs from both 0 and 1, which forces the first build.
    EXPECT_TRUE(TabellaDaCostruire(lista, bande, bande, nome, nome, 0, -1)) << "never built";
}

} // namespace
} // namespace subrange
