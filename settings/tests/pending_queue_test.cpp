// The pending-settings queue: its empty state and push, the conversions the appliers take the
// values through, and the slot numbers each mode entry gives.

#include "settings/queue/pending_queue.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

using settings::CodaImpRx;

// Copies every element of Voci rather than the first Conteggio ones, so the lone placeholder an
// empty queue holds shows up as {0, 0}. Going through ValoreDoppio lets whole and fractional
// values compare in one form.
std::vector<std::pair<int16_t, double>> QueueContents() {
    std::vector<std::pair<int16_t, double>> entries;
    for (const auto& v : CodaImpRx.Voci)
        entries.emplace_back(v.Slot, settings::ValoreDoppio(v.Valore));
    return entries;
}

class PendingQueueTest : public ::testing::Test {
protected:
    // The queue and the slot table are globals, so both go back to their start before each test.
    // The zeroed table matters to the last test, which expects a slot that the Analyzer entry does
    // not number to read 0.
    void SetUp() override {
        settings::AzzeraCodaImpRx();
        settings::TabIDParRx = {};
    }
};

TEST_F(PendingQueueTest, EmptyQueueHoldsOneEmptyEntryAndPushesGrowIt) {
    EXPECT_EQ(QueueContents(), (std::vector<std::pair<int16_t, double>>{{0, 0}}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);

    settings::AccodaImpRx(4, int16_t{7});
    EXPECT_EQ(QueueContents(), (std::vector<std::pair<int16_t, double>>{{4, 7}}))
        << "the first push takes the empty entry's place";
    settings::AccodaImpRx(4, int16_t{8});
    settings::AccodaImpRx(9, 150.25);
    EXPECT_EQ(QueueContents(),
              (std::vector<std::pair<int16_t, double>>{{4, 7}, {4, 8}, {9, 150.25}}))
        << "duplicates stay, in push order";
    EXPECT_EQ(CodaImpRx.Conteggio, 3);

    settings::AzzeraCodaImpRx();
    EXPECT_EQ(QueueContents(), (std::vector<std::pair<int16_t, double>>{{0, 0}}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
}

TEST_F(PendingQueueTest, AFullQueueKeepsItsEntriesAndItsCount) {
    // 32767 pushes bring the int16_t count to its largest value. One more must be dropped whole:
    // the count neither wraps to a negative number nor drifts from the vector's size, and the last
    // entry is still slot 1.
    for (int i = 0; i < std::numeric_limits<int16_t>::max(); ++i)
        settings::AccodaImpRx(1, int16_t{1});
    settings::AccodaImpRx(2, int16_t{2});
    EXPECT_EQ(CodaImpRx.Conteggio, std::numeric_limits<int16_t>::max());
    EXPECT_EQ(CodaImpRx.Voci.size(), size_t{32767});
    EXPECT_EQ(CodaImpRx.Voci.back().Slot, 1);
}

TEST_F(PendingQueueTest, ValuesConvertAsTheAppliersTakeThem) {
    struct Case {
        settings::ValoreImp value;
        int16_t intero;
        int32_t lungo;
        float singolo;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text counts by its
    // leading number, or 0 when it has none. Values too large stop at the bounds of the target
    // type: 1e6 becomes 32767 as int16_t yet fits int32_t, while -1e12 stops at the minimum of
    // both.
    const Case cases[] = {
        {int16_t{-3}, -3, -3, -3.0f},
        {2.5, 2, 2, 2.5f},
        {3.5f, 4, 4, 3.5f},
        {QString("12.5 ms"), 12, 12, 12.5f},
        {QString("abc"), 0, 0, 0.0f},
        {1e6, 32767, 1000000, 1e6f},
        {-1e12, -32768, std::numeric_limits<int32_t>::min(), -1e12f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::ValoreIntero(c.value), c.intero);
        EXPECT_EQ(settings::ValoreLungo(c.value), c.lungo);
        EXPECT_FLOAT_EQ(settings::ValoreSingolo(c.value), c.singolo);
    }
    // A float keeps about seven significant digits and would lose the end of this number, so the
    // double conversion must not pass through one.
    EXPECT_DOUBLE_EQ(settings::ValoreDoppio(150.1234567), 150.1234567);
}

TEST_F(PendingQueueTest, EachModeEntryNumbersItsSlotsAndTheOthersKeepTheirs) {
    // A reference, so the checks after NumeraSlotManual read the new numbers. The array below
    // instead copies those of the Analyzer entry.
    auto& t = settings::TabIDParRx;
    settings::NumeraSlotAnalyzer();
    // The Analyzer order, 1 to 31.
    const int16_t analyzer[] = {t.IDParBWIF,       t.IDParAtt,          t.IDParMinAtt,
                                t.IDParDinamica,   t.IDParRefLevel,     t.IDParPresel,
                                t.IDParPreAmp,     t.IDParPulseLim,     t.IDParFStart,
                                t.IDParFStop,      t.IDParHoldTime,     t.IDParRFOut,
                                t.IDParLivello,    t.IDParTracking,     t.IDParTGFreq,
                                t.IDParDetectorAn, t.IDParUnit,         t.IDParCF,
                                t.IDParLineSwitch, t.IDParVHSwitch,     t.IDParLimit,
                                t.IDParWaterfall,  t.IDParFiltroZF27,   t.IDParAntennaZF27,
                                t.IDParGenPulTQ70, t.IDParGenPul2TQ70,  t.IDParFreqRipTQ70,
                                t.IDParBandaTQ70,  t.IDParFreqRip2TQ70, t.IDParAttGenPulTQ70,
                                t.IDParDisplayTQ70};
    // The array's order is the expected numbering: IDParFStart stands ninth and must be 9,
    // IDParLineSwitch nineteenth and must be 19.
    for (int16_t i = 0; i < 31; ++i)
        EXPECT_EQ(analyzer[i], i + 1);
    EXPECT_EQ(t.IDParFrequenzaMa, 0) << "not numbered by the Analyzer, none before";
    EXPECT_EQ(settings::IDParLineSwitchPosizionatori, 19);

    // Runs on top of the Analyzer numbers without clearing them. Slots that Manual numbers move,
    // as IDParLineSwitch does from 19 to 24, and IDParLineSwitchPosizionatori moves with it; the
    // others keep their old number.
    settings::NumeraSlotManual();
    EXPECT_EQ(t.IDParFrequenzaMa, 1);
    EXPECT_EQ(t.IDParBWIF, 2);
    EXPECT_EQ(t.IDParHoldTime, 16);
    EXPECT_EQ(t.IDParLineSwitch, 24);
    EXPECT_EQ(t.IDParHighDynTQ70, 37);
    EXPECT_EQ(t.IDParDisplayTQ70, 38);
    EXPECT_EQ(t.IDParFStart, 9) << "kept from the Analyzer entry";
    EXPECT_EQ(t.IDParWaterfall, 22);
    EXPECT_EQ(settings::IDParLineSwitchPosizionatori, 24);
}

} // namespace
