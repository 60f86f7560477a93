// The completion of ranges that hold one frequency of the sub-range list.

#include "core/globals.h"
#include "core/measure_files.h"
#include "platform/testing/fake_dialogs.h"
#include "subrange/run/single_freq.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace subrange {
namespace {

// Only row 0 is filled; the other rows keep the record's defaults, so a test that needs a second
// row sets it itself.
core::ScanTabRec Scan(double start, double stop, double step) {
    core::ScanTabRec s;
    s.RigheScanTab[0].FreqStartRiga = start;
    s.RigheScanTab[0].FreqStopRiga = stop;
    s.RigheScanTab[0].FreqStepRiga = step;
    return s;
}

// Of 20, 100 and 300 only 100 lies within 30 to 230, so it gains a neighbour one step up, at 100 +
// 1 = 101.
TEST(SingleFreq, AOneFrequencyRangeGainsTheNextStep) {
    core::FreqTabMTRec l;
    l.Voci[0] = {20, 1, 2, 3};
    l.Voci[1] = {100, 500, 7, 8};
    l.Voci[2] = {300, 9, 0, 0};
    core::ScanTabRec s = Scan(30, 230, 1);
    s.RigheScanTab[1] = s.RigheScanTab[0];
    s.RigheScanTab[1].FreqStartRiga = 0; // unused row
    EXPECT_TRUE(CompletaRangeSingoli(l, s, 0));
    EXPECT_EQ(l.Voci[1].Frequenza, 100);
    // The new entry copies the other three values of the 100 entry, and 300 moves from index 2 to
    // 3 to make room.
    EXPECT_EQ(l.Voci[2], (core::FreqTabMTEntry{101, 500, 7, 8}));
    EXPECT_EQ(l.Voci[3].Frequenza, 300);
    EXPECT_EQ(l.Voci[0].Frequenza, 20);

    core::FreqTabMTRec m;
    m.Voci[0] = {100, 0, 0, 0};
    // The lone 100 is within the range here too, so it is the 2 in the last argument that keeps
    // the list unchanged.
    EXPECT_FALSE(CompletaRangeSingoli(m, s, 2));
    EXPECT_EQ(m.Voci[1].Frequenza, 0);
    m.Voci[1] = {120, 0, 0, 0};
    EXPECT_FALSE(CompletaRangeSingoli(m, s, 0)); // two in the range
}

TEST(SingleFreq, AFullListIsLeftAloneAndNothingIsDropped) {
    core::FreqTabMTRec l;
    // The entries run from 1000 to 1201 with none left at zero; an insertion would push the last
    // one out.
    for (int i = 0; i < core::FreqTabMTRec::NumVoci; ++i)
        l.Voci[size_t(i)].Frequenza = 1000 + i;
    l.Voci[0].Frequenza = 100;
    const core::FreqTabMTRec prima = l;
    EXPECT_FALSE(CompletaRangeSingoli(l, Scan(30, 230, 1), 0));
    EXPECT_EQ(l, prima);
    // The single frequency in the last entry of a full list.
    core::FreqTabMTRec u = prima;
    u.Voci[0].Frequenza = 999;
    // 2000 is the only entry within 1500 to 2500 and sits at the last index, so there is no place
    // after it for 2001.
    u.Voci[201].Frequenza = 2000;
    const core::FreqTabMTRec primaU = u;
    EXPECT_FALSE(CompletaRangeSingoli(u, Scan(1500, 2500, 1), 0));
    EXPECT_EQ(u, primaU);
    // One free entry at the end: the range is completed and the last frequency moves into it.
    core::FreqTabMTRec v = prima;
    v.Voci[201] = {};
    EXPECT_TRUE(CompletaRangeSingoli(v, Scan(30, 230, 1), 0));
    EXPECT_EQ(v.Voci[1].Frequenza, 101);
    // 1200 was at index 200, the last used entry before the insertion.
    EXPECT_EQ(v.Voci[201].Frequenza, 1200);
}

TEST(SingleFreq, TheCompletedListIsSavedWithItsMessage) {
    QTemporaryDir dir;
    core::g::DirBase = dir.path() + QLatin1Char('/');
    core::g::ParComuniRec.NumPassiFTSR = 0;
    core::g::ScanTabRec = Scan(30, 230, 1);
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0].Frequenza = 100;
    platform::testing::fakeDialogs().expectMsgBox(
        "Only one frequency in a single range\rAn additional one has been added",
        platform::MsgResult::OK);
    ControllaNumFreSubRange();
    platform::testing::fakeDialogs().verifyAllConsumed();
    // 202 entries of 10 bytes each, written whole whether used or not.
    EXPECT_EQ(QFileInfo(FileTabellaSR()).size(), 2020);
    // Clearing the list in memory means that the 101 checked below can only come from the file.
    core::g::FreqTabMTRec = {};
    core::CaricaFileVSF(FileTabellaSR());
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1].Frequenza, 101);
    // Nothing to add: no message, no file written.
    QFile::remove(FileTabellaSR());
    // With 101 removed, 100 is alone again, so only the 2 in NumPassiFTSR stops the completion.
    core::g::FreqTabMTRec.Voci[1] = {};
    core::g::ParComuniRec.NumPassiFTSR = 2;
    ControllaNumFreSubRange();
    EXPECT_FALSE(QFileInfo::exists(FileTabellaSR()));
}

} // namespace
} // namespace subrange
