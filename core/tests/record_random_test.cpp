// Random and mutated record files through both parsers: no input may crash them, and options
// repaired once pass their own check again unchanged.

#include "core/par_comuni_rec.h"
#include "core/par_stand_check.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "core/tests/record_bytes.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using namespace core::testing;

/// A valid file with a few bytes changed, cut or extended: closer to what a damaged or foreign
/// file holds than pure noise.
QByteArray mutate(std::mt19937& rng, QByteArray b) {
    const int edits = 1 + int(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 4) {
        case 0:
        case 1:
            if (!b.isEmpty())
                b[int(rng() % b.size())] = char(rng() & 0xFF);
            break;
        case 2:
            b.truncate(int(rng() % (b.size() + 1)));
            break;
        default:
            b += RandomBytes(rng, int(rng() % 64));
        }
    }
    return b;
}

QByteArray randomInput(std::mt19937& rng, const QByteArray& valid, int size) {
    switch (rng() % 3) {
    case 0:
        return RandomBytes(rng, int(rng() % (size + 200)));
    case 1:
        return RandomBytes(rng, size);
    default:
        return mutate(rng, valid);
    }
}

TEST(RecordRandom, OptionsParseAndRepairOnce) {
    std::mt19937 rng(2096);
    const ColoriDefaultRec defaults = ColoriDefaultIniziali();
    ParStandRec base;
    base.LinkTypeRx = 1;
    base.QualitaJPG = 80;
    base.SpanWF = 100;
    base.NomeMisuraWF = "Run";
    const QByteArray valid = ToBytes(base);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = randomInput(rng, valid, ParStandFileSize);
        ParStandRec r = ParStandFromBytes(input);
        ASSERT_EQ(ToBytes(r).size(), ParStandFileSize);
        if (i % 2 == 0) {
            // Waterfall windows around the edges of the range, where the rounding matters.
            r.CentroWF = std::uniform_real_distribution<float>(-400, 400)(rng);
            r.SpanWF = std::uniform_real_distribution<float>(0, 450)(rng);
        }
        ControllaParStand(r, defaults);
        const QByteArray once = ToBytes(r);
        ControllaParStand(r, defaults);
        ASSERT_EQ(ToBytes(r), once) << "input " << i << ": " << input.toHex().toStdString();
        // What the check repairs it keeps in range.
        ASSERT_GE(r.SpanWF, 2.0f);
        ASSERT_LE(r.SpanWF, 400.0f);
        ASSERT_GE(r.CentroWF, -327.0f);
        ASSERT_LE(r.CentroWF, 327.0f);
        ASSERT_GE(r.QualitaJPG, 10);
        ASSERT_LE(r.QualitaJPG, 100);
        ASSERT_LE(r.ColoreSfondoGrafico[1], 0xFFFFFF);
    }
}

TEST(RecordRandom, SettingsParseWithoutCrashAndRewriteWhatTheyRead) {
    std::mt19937 rng(5098);
    ParComuniRec base;
    base.MarcaConversione = -1;
    base.varTexts[40] = "forty";
    const QByteArray valid = ToBytes(base);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = randomInput(rng, valid, ParComuniFileSize);
        const ParComuniRec r = ParComuniFromBytes(input);
        ASSERT_EQ(r.varTexts.size(), ParComuniVarTexts);
        // Written again and read back, the record is stable.
        const QByteArray once = ToBytes(r);
        ASSERT_GE(once.size(), ParComuniFileSize);
        ASSERT_EQ(ToBytes(ParComuniFromBytes(once)), once) << "input " << i;
        // The fixed part is the input's own bytes, zero beyond a short input.
        const QByteArray fixed = input.left(4928).leftJustified(4928, '\0');
        ASSERT_EQ(once.left(4928), fixed) << "input " << i;
    }
}

} // namespace
} // namespace core
