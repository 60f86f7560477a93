// The level-versus-time plot's numbers: time-of-day texts, a series over midnight and over
// garbage, and the level range's ends.

#include "waterfall/timeview/time_scale.h"

#include <gtest/gtest.h>

namespace waterfall {
namespace {

TEST(TimeNumbersTest, TimeOfDayInHundredths) {
    // Each row pairs a text with its hundredths since midnight, 360000 to the hour: 13:05:07.25 is
    // 4680000 + 30000 + 700 + 25 = 4710725. Letters count 0, and an oversized hour stops at
    // INT32_MAX.
    const struct {
        const char* testo;
        int32_t centesimi;
    } casi[] = {
        {"13:05:07.25", 13 * 360000 + 5 * 6000 + 7 * 100 + 25},
        {"0:00:00.00", 0},
        {"23:59:59.99", 8639999},
        {"7:5", 7 * 360000 + 5 * 6000}, // no second colon: seconds and hundredths count 0
        {"no time", 0},
        {"ab:cd:ef.gh", 0},
        {"99999999999:00:00.00", INT32_MAX}, // stays within 32 bits
    };
    for (const auto& c : casi)
        EXPECT_EQ(ConvertiOraInCentesimi(QString::fromLatin1(c.testo)), c.centesimi) << c.testo;
    EXPECT_EQ(OraDaTimeStamp(QStringLiteral("01/02/2024 10:00:49.00")), "10:00:49.00");
}

TEST(TimeNumbersTest, SeriesPastMidnightAndOfGarbageNeverDecreases) {
    // 00:00:01.00 is only 100 within its day, below the 8639900 before it, so a day of 8640000 is
    // added and gives 8640100. The third stamp keeps that day.
    const std::vector<int32_t> notte = CentesimiSerieWF(
        {"01/02/2024 23:59:59.00", "02/02/2024 00:00:01.00", "02/02/2024 00:00:02.50"});
    EXPECT_EQ(notte, (std::vector<int32_t>{8639900, 8640100, 8640250}));
    // The backward steps in this list add up to one day in all, so the second 10:00 lies exactly
    // 8640000 above the first.
    const std::vector<int32_t> guasti =
        CentesimiSerieWF({"x 10:00:00.00", "x garbage", "x 09:00:00.00", "x 10:00:00.00"});
    ASSERT_EQ(guasti.size(), 4u);
    for (size_t i = 1; i < guasti.size(); ++i)
        EXPECT_GE(guasti[i], guasti[i - 1]);
    EXPECT_EQ(guasti.back() - guasti.front(), 24 * 360000);
}

TEST(TimeNumbersTest, LevelEndsAndRange) {
    // A level is cut towards zero to a whole 1000; then the upper end of a level from 0 up gains
    // 2000 and the lower end of a negative one loses 2000. So -2500 becomes -2000 and gives -2000
    // and -4000.
    const struct {
        int32_t v;
        int16_t su;
        int16_t giu;
    } casi[] = {{4350, 6000, 4000}, {5000, 7000, 5000},    {0, 2000, 0},
                {-1, 0, -2000},     {-2500, -2000, -4000}, {-3000, -3000, -5000}};
    for (const auto& c : casi) {
        EXPECT_EQ(ArrotondaLivScalaWFTime(c.v, true), c.su) << c.v;
        EXPECT_EQ(ArrotondaLivScalaWFTime(c.v, false), c.giu) << c.v;
    }
    const ScalaLivelliWFTime ottanta = ScalaLivelliFileWFTime(-6230, -500, 0);
    EXPECT_EQ(ottanta.Minimo, -8000);
    EXPECT_EQ(ottanta.Massimo, 0);
    // The ends round to -5000 and -1000, only 40 dB apart, so both are pushed outwards, here to
    // 100 dB.
    const ScalaLivelliWFTime allargata = ScalaLivelliFileWFTime(-3000, -1000, 0);
    EXPECT_EQ(allargata.Minimo, -7000);
    EXPECT_EQ(allargata.Massimo, 3000);
    // A flat file still gets 80 dB and more.
    const ScalaLivelliWFTime piatta = ScalaLivelliFileWFTime(-4000, -4000, 0);
    EXPECT_GE(piatta.Massimo - piatta.Minimo, 8000);
}

} // namespace
} // namespace waterfall
