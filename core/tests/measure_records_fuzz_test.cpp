#include "core/freq_tab_rec.h"
#include "core/scan_tab_rec.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

/// Random inputs and mutations of valid records of every length around the record sizes go
/// through every reader: each gives a record of the full size and none faults.
TEST(MeasureRecordsFuzz, ReadersTakeAnyBytes) {
    QRandomGenerator rng(1105);
    core::ScanTabRec seed;
    seed.RigheScanTab[0].FreqStartRiga = 0.15;
    seed.RigheScanTab[0].NomeTabFreqRiga = "NONE";
    const QByteArray valid = ToBytes(seed);

    QElapsedTimer clock;
    clock.start();
    core::ScanTabRec previous;
    for (int i = 0; i < 3000 && clock.elapsed() < 5000; ++i) {
        QByteArray input;
        if (i % 2 == 0) {
            input.resize(rng.bounded(core::ScanTabRec::Size + 200));
            for (char& c : input)
                c = char(rng.bounded(256));
        } else {
            input = valid.left(rng.bounded(valid.size() + 1));
            for (int k = rng.bounded(20); k > 0 && !input.isEmpty(); --k)
                input[rng.bounded(int(input.size()))] = char(rng.bounded(256));
        }
        const core::ScanTabRec tab = core::ScanTabRecFromBytes(input);
        const QByteArray bytes = ToBytes(tab);
        ASSERT_EQ(bytes.size(), core::ScanTabRec::Size);
        // What was read is what is written back: the input's own bytes, zeros after a short one.
        ASSERT_EQ(bytes,
                  input.left(core::ScanTabRec::Size).leftJustified(core::ScanTabRec::Size, '\0'));
        (void)core::ConfrontaScanTab(tab, previous);
        previous = tab;
        ASSERT_EQ(ToBytes(core::FreqTabMTRecFromBytes(input)).size(), core::FreqTabMTRec::Size);
        ASSERT_EQ(ToBytes(core::FreqTabRecFromBytes(input)).size(), core::FreqTabRec::Size);
    }
}

} // namespace
