// The frame both dispatchers share, walked with a recording applier: the duplicates at the
// head of a short queue, the passes and re-walks, the pass limit, and which entries a run
// removes at its end.

#include "settings/queue/dispatch_frame.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using settings::AccodaImpRx;
using settings::CodaImpRx;
using settings::ImpPendenteRec;
namespace frame = settings::frame;

/// An applied entry as "slot:value".
std::string Text(const ImpPendenteRec& entry) {
    return std::to_string(entry.Slot) + ":" + std::to_string(settings::ValoreIntero(entry.Valore));
}

// Reads Voci itself, not Conteggio, so an emptied queue does not give an empty list: its one blank
// entry shows as "0:0". Check Conteggio beside it to tell the two apart.
std::vector<std::string> QueueText() {
    std::vector<std::string> entries;
    for (const auto& v : CodaImpRx.Voci)
        entries.push_back(Text(v));
    return entries;
}

class DispatchFrameTest : public ::testing::Test {
protected:
    void SetUp() override { settings::AzzeraCodaImpRx(); }

    void Push(std::initializer_list<std::pair<int16_t, int16_t>> entries) {
        for (const auto& [slot, value] : entries)
            AccodaImpRx(slot, value);
    }

    /// Walks the queue, recording each applied entry; `extra` runs after each one.
    frame::Walk walk(int passes, std::function<frame::Next(int32_t)> extra = nullptr) {
        // A pass count of 0 means no limit. The entry is recorded before `extra` is asked, so an
        // entry at which a test stops or abandons the run is still in `applied`.
        return frame::WalkQueue(passes, [&](int32_t i, const ImpPendenteRec& entry) {
            applied.push_back(Text(entry));
            return extra ? extra(i) : frame::Next::Continue;
        });
    }

    std::vector<std::string> applied;
};

TEST_F(DispatchFrameTest, AdjacentDuplicatesAtTheHeadOfTwoOrThreeEntriesApplyOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<int16_t, int16_t>> queue;
        std::vector<std::string> applied;
    };
    // The later of two neighbours with the same slot wins: "A A B" applies 5:2 and 6:3 and drops
    // 5:1. In "A B A" the two are not neighbours, so both run, and a queue of four keeps even
    // neighbouring pairs.
    const std::vector<Case> cases = {
        {"A A", {{5, 1}, {5, 2}}, {"5:2"}},
        {"A A A", {{5, 1}, {5, 2}, {5, 3}}, {"5:3"}},
        {"A B A", {{5, 1}, {6, 2}, {5, 3}}, {"5:1", "6:2", "5:3"}},
        {"A A B", {{5, 1}, {5, 2}, {6, 3}}, {"5:2", "6:3"}},
        {"A B B", {{5, 1}, {6, 2}, {6, 3}}, {"5:1", "6:3"}},
        {"four entries keep their duplicates",
         {{5, 1}, {5, 2}, {6, 3}, {6, 4}},
         {"5:1", "5:2", "6:3", "6:4"}},
        {"A B", {{5, 1}, {6, 2}}, {"5:1", "6:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::AzzeraCodaImpRx();
        applied.clear();
        for (const auto& [slot, value] : c.queue)
            AccodaImpRx(slot, value);
        const frame::Walk p = walk(0);
        EXPECT_EQ(applied, c.applied);
        EXPECT_FALSE(p.abandoned);
        // Skipped duplicates count as walked: "A A A" applies one entry but reports three, so a
        // removal by this count takes the skipped ones too.
        EXPECT_EQ(p.entriesWalked, static_cast<int32_t>(c.queue.size()));
    }
}

TEST_F(DispatchFrameTest, EmptyAndCancelledEntriesAreSkipped) {
    Push({{0, 1}, {-2, 2}, {7, 3}});
    AccodaImpRx(8, QString());
    AccodaImpRx(9, QString("4"));
    walk(0);
    EXPECT_EQ(applied, (std::vector<std::string>{"7:3", "9:4"}));
}

TEST_F(DispatchFrameTest, AQueueThatGrewDuringAPassIsWalkedAgainFromItsFirstEntry) {
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // Without this flag the second pass would push again at its own second entry, and the walk
    // would go on to its limit of 12 passes.
    bool pushed = false;
    const frame::Walk p = walk(12, [&](int32_t i) {
        // A handler ran during the wait of the second entry's applier.
        if (i == 1 && !pushed) {
            pushed = true;
            AccodaImpRx(9, int16_t{9});
        }
        return frame::Next::Continue;
    });
    EXPECT_EQ(applied, (std::vector<std::string>{"1:1", "2:2", "3:3", "4:4", "1:1", "2:2", "3:3",
                                                 "4:4", "9:9"}));
    // The count is that of the last pass, 5, not the 9 entries applied over both passes.
    EXPECT_EQ(p.entriesWalked, 5);
}

TEST_F(DispatchFrameTest, TheAnalyzerWalksTwelvePassesAndKeepsWhatTheLastOneBroughtIn) {
    Push({{1, 0}});
    int16_t pushes = 0;
    // The length of a pass is fixed when it starts: an entry pushed at the last position waits for
    // the next pass. So pass 1 walks one entry, pass 2 two, and the push made in pass 12 is the
    // thirteenth entry, which no pass reaches.
    const frame::Walk p = walk(12, [&](int32_t i) {
        // One push in every pass, while its last entry is applied.
        if (i == static_cast<int32_t>(CodaImpRx.Voci.size()) - 1)
            AccodaImpRx(2, ++pushes);
        return frame::Next::Continue;
    });
    EXPECT_EQ(pushes, 12) << "twelve passes";
    EXPECT_EQ(p.entriesWalked, 12) << "the twelfth pass walked the first entry and 11 pushes";
    frame::RemoveWalkedEntries(p.entriesWalked);
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"2:12"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 1);
}

TEST_F(DispatchFrameTest, ManualWalksUntilTheQueueStopsGrowing) {
    Push({{1, 0}});
    int16_t pushes = 0;
    walk(0, [&](int32_t i) {
        // With no pass limit the walk ends when a pass adds nothing, so the test has to stop
        // pushing by itself. The expected 231 counts both neighbours of slot 2 in the third pass,
        // so the rule for short queues does not shorten a re-walk.
        if (pushes < 20 && i == static_cast<int32_t>(CodaImpRx.Voci.size()) - 1)
            AccodaImpRx(2, ++pushes);
        return frame::Next::Continue;
    });
    // Pass k walks k entries: 21 passes, the last one without a push.
    EXPECT_EQ(applied.size(), size_t{21 * 22 / 2});
}

TEST_F(DispatchFrameTest, AStoppedPassIsNotWalkedAgain) {
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    const frame::Walk p = walk(0, [&](int32_t i) {
        AccodaImpRx(9, int16_t{9});
        return i == 1 ? frame::Next::StopPass : frame::Next::Continue;
    });
    EXPECT_EQ(applied, (std::vector<std::string>{"1:1", "2:2"}));
    EXPECT_FALSE(p.abandoned);
    // The whole pass counts as walked though it stopped at its second entry, so entries 3 and 4
    // are removed without having been applied. The queue held 6 by then; 6 less 4 leaves the two
    // pushes.
    EXPECT_EQ(p.entriesWalked, 4);
    frame::RemoveWalkedEntries(p.entriesWalked);
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"9:9", "9:9"})) << "the pushes stay queued";
}

TEST_F(DispatchFrameTest, AnAbandonedRunLeavesTheQueueAsItStands) {
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    const frame::Walk p =
        walk(12, [](int32_t i) { return i == 2 ? frame::Next::Abandon : frame::Next::Continue; });
    EXPECT_TRUE(p.abandoned);
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"1:1", "2:2", "3:3", "4:4"}));
}

TEST_F(DispatchFrameTest, ARunWhoseQueueWasDrainedUnderItEndsAtOnce) {
    // A positioner move drains the queue while it waits (a nested run), and the operator's
    // next changes arrive before the move returns: the outer run must neither apply them out of
    // order nor remove them.
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // The nested run empties the queue and the push fills it with four entries again, the length
    // the outer pass began with. A check of the length alone would miss the change.
    const frame::Walk p = walk(0, [&](int32_t i) {
        if (i == 0) {
            const frame::Walk nested = walk(0);
            frame::RemoveWalkedEntries(nested.entriesWalked);
            Push({{5, 5}, {6, 6}, {7, 7}, {8, 8}});
        }
        return frame::Next::Continue;
    });
    // The callback returned Continue, so it is the frame that gave up the run. `applied` holds the
    // outer run's first entry, then the nested run's four.
    EXPECT_TRUE(p.abandoned);
    EXPECT_EQ(applied, (std::vector<std::string>{"1:1", "1:1", "2:2", "3:3", "4:4"}));
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"5:5", "6:6", "7:7", "8:8"}));

    // The same when the queue was reset under the pass.
    settings::AzzeraCodaImpRx();
    Push({{1, 1}, {2, 2}});
    EXPECT_TRUE(walk(0, [](int32_t) {
                    settings::AzzeraCodaImpRx();
                    return frame::Next::Continue;
                }).abandoned);
}

TEST_F(DispatchFrameTest, RemovingTheWalkedEntriesKeepsLaterPushesAndTheEmptyState) {
    Push({{1, 1}, {2, 2}, {3, 3}});
    frame::RemoveWalkedEntries(2);
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"3:3"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 1);
    frame::RemoveWalkedEntries(1);
    // Voci keeps one blank entry when the queue is empty, and Conteggio 0 is what marks it so. A
    // further removal must not take that entry away.
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"0:0"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
    frame::RemoveWalkedEntries(1);
    EXPECT_EQ(QueueText(), (std::vector<std::string>{"0:0"})) << "an empty queue stays empty";
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
}

TEST_F(DispatchFrameTest, TheMainWindowIsDisabledWhileARunLasts) {
    settings::testing::TestMainWindow main;
    QWidget& window = main.window;
    {
        // The guard works through its lifetime: building it disables the window and leaving the
        // block enables it again.
        const frame::MainWindowDisabled disabled;
        EXPECT_FALSE(window.isEnabled());
    }
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
