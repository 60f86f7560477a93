// The TQ70 data conversion at its edges: one point, and a range stop on the first or second
// point, where no two earlier points give a step to move the point by.

#include "archive/exchange/tq70/data_conversion.h"
#include "archive/tests/exchange_files.h"

#include <gtest/gtest.h>

namespace archive::testing {
namespace {

TEST(Tq70Conversion, PointsWithoutTwoBeforeThemStayWhereTheyAre) {
    const struct {
        const char* nome;
        QList<float> hz;
        double stop0;
        /// The frequencies (MHz) and the records of range 0 and 1.
        std::vector<float> mhz;
        qint64 record0;
        qint64 record1;
    } casi[] = {
        {"one point", {1e6f}, 1e6, {1}, 1, 0},
        {"stop on f(0)", {1e6f, 2e6f, 3e6f}, 1e6, {1, 2, 3}, 1, 2},
        {"stop on f(1)", {1e6f, 2e6f, 3e6f}, 2e6, {1, 2, 3}, 2, 1},
        {"stop on f(2) moves it", {1e6f, 2e6f, 3.5e6f, 5e6f}, 3.5e6, {1, 2, 3, 5}, 3, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Q7S q;
        q.range = {{1, 1e6, c.stop0, 1e6f, 1, 0.02f, 0, 0, 0, 10, 3, -1, "9 kHz-C"},
                   {1, c.stop0, 10e6, 1e6f, 1, 0.02f, 0, 0, 0, 10, 3, -1, "9 kHz-C"}};
        q.punti = uint32_t(c.hz.size());
        q.bitDati = 1;
        const HeaderTQ70Rec h = LeggiHeaderTQ70(q.bytes());
        ASSERT_TRUE(DifettoHeaderTQ70(h).isEmpty()) << DifettoHeaderTQ70(h).toStdString();
        const QByteArray dati = Q7D(c.hz, 1, [](int, int i) { return int16_t(i); });
        float passo = -1;
        const std::vector<float> f = FrequenzeTQ70(h, dati, passo, {});
        EXPECT_EQ(f, c.mhz);
        // f(2) = 3.5 MHz lies on the stop: it moves one step of the two points before it (to
        // 3 MHz); the points before it are never moved.
        EXPECT_EQ(passo, QByteArray(c.nome) == "stop on f(2) moves it" ? 1 : 0);
        qint64 record[2] = {0, 0};
        ASSERT_TRUE(RisultatiTQ70(h, dati, f, passo,
                                  [&record](int r, const QByteArray& b) {
                                      record[r] += b.size() / 12;
                                      return true;
                                  },
                                  {}));
        EXPECT_EQ(record[0], c.record0);
        EXPECT_EQ(record[1], c.record1);
    }
}

} // namespace
} // namespace archive::testing
