// The export's level cells are the texts AllineaLivTXT makes of every 16-bit value, right-aligned
// in 11 characters, under the offsets and switch of each call, also when they change within an
// export.

#include "archive/outputs/level_cells.h"
#include "core/text_export.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace archive {
namespace {

std::string Cella(CelleLivelloTXT& celle, int16_t valore, float sottratto, float correzione,
                  bool noThreshold) {
    core::NumberBytes riga;
    celle.Aggiungi(riga, valore, sottratto, correzione, noThreshold);
    return std::string(riga.constData(), size_t(riga.size()));
}

/// The text right-aligned in the 11 characters of a cell.
std::string aDestra(const QString& testo) {
    const std::string t = testo.toStdString();
    return t.size() < 11 ? std::string(11 - t.size(), ' ') + t : t;
}

TEST(LevelCells, EveryValueGivesTheCellOfItsLevel) {
    const struct {
        float sottratto;
        float correzione;
        bool noThreshold;
    } casi[] = {
        {0, 0, false},           // dBµV
        {-10700, -10700, false}, // dBm: the floor at -70 dBµV
        {-10700, -10700, true},  // "/NOLIMTRAT"
        {0, -1000, false},       // factors: never floored
        {0, 0, false},           // back to the first: the cells are made anew
    };
    CelleLivelloTXT celle;
    for (const auto& c : casi)
        // Twice each: the second reads the kept cells.
        for (int volta = 0; volta < 2; ++volta)
            for (int32_t v = std::numeric_limits<int16_t>::min();
                 v <= std::numeric_limits<int16_t>::max(); v += volta == 0 ? 1 : 7) {
                const auto dB = float((double(v) - double(c.sottratto)) / 100);
                ASSERT_EQ(Cella(celle, int16_t(v), c.sottratto, c.correzione, c.noThreshold),
                          aDestra(core::AllineaLivTXT(dB, c.correzione, c.noThreshold)))
                    << v << " offset " << c.sottratto;
            }
}

TEST(LevelCells, TextsBeyondTheCellAreWrittenWhole) {
    // An offset far beyond a receiver's gives texts longer than a kept cell.
    CelleLivelloTXT celle;
    for (const float sottratto : {-1e14f, -1e17f}) {
        const std::string atteso =
            aDestra(core::AllineaLivTXT(float((32767.0 - double(sottratto)) / 100), 0, false));
        ASSERT_GT(atteso.size(), 15u);
        for (int volta = 0; volta < 2; ++volta)
            EXPECT_EQ(Cella(celle, 32767, sottratto, 0, false), atteso) << sottratto;
    }
}

} // namespace
} // namespace archive
