/*
 * Checks the order test and the in-place sort of a frequency list whose entries with frequency 0
 * count as empty. Lists are built so that level, height and angle follow from the frequency, the
 * sort runs on them, and the results are read back as bare frequencies or checked entry by entry
 * for fields that parted from their frequency. Equal frequencies need levels set by hand, since
 * derived ones could not tell them apart.
 */
#include "core/freq_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using core::FreqTabMTRec;

/// A list whose first entries hold these frequencies; each entry's level, height and angle are
/// derived from its frequency so that a test can see that entries move whole.
FreqTabMTRec List(std::vector<double> freqs) {
    // Entries past the given frequencies keep their defaults, which must be zero for ExpectWhole
    // to pass over the whole table.
    FreqTabMTRec rec;
    for (size_t i = 0; i < freqs.size(); ++i) {
        auto& e = rec.Voci[i];
        e.Frequenza = freqs[i];
        if (freqs[i] != 0) {
            e.Livello = int16_t(freqs[i] * 10);
            e.AltezzaMast = int16_t(freqs[i] * 2);
            e.AngoloTavola = int16_t(freqs[i] * 3);
        }
    }
    return rec;
}

std::vector<double> Freqs(const FreqTabMTRec& rec, size_t n) {
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(rec.Voci[i].Frequenza);
    }
    return out;
}

void ExpectWhole(const FreqTabMTRec& rec) {
    for (const auto& e : rec.Voci) {
        EXPECT_EQ(e.Livello, int16_t(e.Frequenza * 10)) << e.Frequenza;
        EXPECT_EQ(e.AltezzaMast, int16_t(e.Frequenza * 2)) << e.Frequenza;
        EXPECT_EQ(e.AngoloTavola, int16_t(e.Frequenza * 3)) << e.Frequenza;
    }
}

TEST(FreqList, OrderCheckSkipsEmptyEntries) {
    EXPECT_TRUE(core::ControllaFreqTabMTOrdinata(List({10, 0, 20, 0, 30})));
    // The empty entry does not restart the comparison: 5 is still measured against the 10 before
    // the gap.
    EXPECT_FALSE(core::ControllaFreqTabMTOrdinata(List({10, 0, 5})));
    EXPECT_TRUE(core::ControllaFreqTabMTOrdinata(List({})));
    EXPECT_TRUE(core::ControllaFreqTabMTOrdinata(List({0, 20, 20, 0, 25})));
    FreqTabMTRec last = List({10});
    // Index 201 is the last of the 202 entries, so a check that stops one short would miss this 5.
    last.Voci[201].Frequenza = 5;
    EXPECT_FALSE(core::ControllaFreqTabMTOrdinata(last));
}

TEST(FreqList, SortMovesEntriesWhole) {
    FreqTabMTRec rec = List({30, 10, 20});
    core::OrdinaFreqTabMT(rec);
    EXPECT_EQ(Freqs(rec, 4), (std::vector<double>{10, 20, 30, 0}));
    ExpectWhole(rec);

    rec = List({20, 0, 10});
    core::OrdinaFreqTabMT(rec);
    EXPECT_EQ(Freqs(rec, 3), (std::vector<double>{10, 20, 0}));
    ExpectWhole(rec);

    // The leading empty entry stays at index 0, while the gaps at 2 and 5 end up behind the 50.
    rec = List({0, 50, 0, 40, 45, 0, 40});
    core::OrdinaFreqTabMT(rec);
    EXPECT_TRUE(core::ControllaFreqTabMTOrdinata(rec));
    EXPECT_EQ(Freqs(rec, 7), (std::vector<double>{0, 40, 40, 45, 50, 0, 0}));
    ExpectWhole(rec);
}

// The sort is not stable: of two equal entries, the later one comes out in front.
TEST(FreqList, AmongEqualFrequenciesTheLastMovesFirst) {
    FreqTabMTRec rec = List({30, 10, 20, 10});
    rec.Voci[1].Livello = 111; // the first 10 MHz entry
    rec.Voci[3].Livello = 333; // the last one
    core::OrdinaFreqTabMT(rec);
    EXPECT_EQ(Freqs(rec, 4), (std::vector<double>{10, 10, 20, 30}));
    EXPECT_EQ(rec.Voci[0].Livello, 333);
    EXPECT_EQ(rec.Voci[1].Livello, 111);
}

TEST(FreqList, FullReversedListEndsSorted) {
    FreqTabMTRec rec;
    for (int i = 0; i < FreqTabMTRec::NumVoci; ++i) {
        rec.Voci[i].Frequenza = FreqTabMTRec::NumVoci - i;
    }
    core::OrdinaFreqTabMT(rec);
    for (int i = 0; i < FreqTabMTRec::NumVoci; ++i) {
        EXPECT_EQ(rec.Voci[i].Frequenza, i + 1);
    }
    // Sorting a sorted list again must change nothing.
    const FreqTabMTRec sorted = rec;
    core::OrdinaFreqTabMT(rec);
    EXPECT_EQ(rec, sorted);
}

} // namespace
