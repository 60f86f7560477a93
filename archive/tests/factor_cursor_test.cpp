// The factor cursor of the text export against the table's own interpolation: over tables of
// rising points, steps (two points of one frequency), an empty table and points beyond the last,
// an export's rising frequencies (on the points, between them, repeated) give the same value and
// leave the same memo at every point.

#include "archive/outputs/factor_cursor.h"
#include "tables/lim_fac_interp.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace archive {
namespace {

/// A table of `punti` points from `primo` Hz rising by random steps, every fifth one a step,
/// levels between -3000 and 3000.
tables::LimFacRec tabella(std::mt19937& rng, int punti, float primo) {
    tables::LimFacRec t;
    float f = primo;
    for (int i = 0; i < punti; ++i) {
        t.Freq[size_t(i)] = f;
        t.Liv[size_t(i)] = int16_t(int(rng() % 6001) - 3000);
        if (rng() % 5 != 0)
            f += float(1 + rng() % 50) * 1e5f;
    }
    return t;
}

TEST(FactorCursor, GivesTheTablesValuesAndMovesItsMemoAsTheTableDoes) {
    std::mt19937 rng(20240315);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CopiaFattore copia;
        const int punti = round % 25 == 0 ? 0 : 2 + int(rng() % 40);
        // Now and then a first point below the 9 Hz of an empty table.
        copia.tabella = tabella(rng, punti, round % 17 == 0 ? 5.0f : float(1 + rng() % 30) * 1e5f);
        CopiaFattore riferimento = copia;
        CursoreFattore cursore;
        // The export's frequencies: rising, on the table's points and between them, some twice.
        float hz = 1e4f;
        for (int k = 0; k < 400; ++k) {
            if (rng() % 4 == 0 && punti > 0)
                hz = std::max(hz, copia.tabella.Freq[size_t(rng() % uint32_t(punti))]);
            else if (rng() % 6 != 0)
                hz += float(rng() % 200000);
            const int16_t atteso =
                tables::ValoreFattoreTabella(riferimento.tabella, riferimento.segmento, hz);
            ASSERT_EQ(cursore.Valore(copia, hz), atteso) << hz << " Hz";
            ASSERT_EQ(copia.segmento, riferimento.segmento) << hz << " Hz";
        }
    }
}

} // namespace
} // namespace archive
