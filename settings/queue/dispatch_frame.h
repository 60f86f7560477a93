#pragma once

// The frame both dispatchers share: the main window disabled while the queue is applied, the
// removal of adjacent duplicates at the head of a short queue, the passes over the queue and
// the re-walk when it grew meanwhile, and the removal of the entries walked.

#include "settings/queue/pending_queue.h"

#include <cstdint>
#include <functional>

namespace settings::frame {

/// The main window is disabled while one of these lives and enabled again when it goes.
class MainWindowDisabled {
public:
    MainWindowDisabled();
    ~MainWindowDisabled();
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;
};

/// What the applier of one entry asks of the walk.
enum class Next {
    Continue,
    /// The pass ends here and the queue is not walked again.
    StopPass,
    /// The run ends at once and the queue is left as it stands.
    Abandon,
};

/// Applies the entry at `index` (slot 1 or more, a value that is not an empty text); the entry
/// is a copy, so the queue may change under it.
using ApplyEntry = std::function<Next(int32_t index, const ImpPendenteRec& entry)>;

struct Walk {
    /// The run was abandoned (by the applier, or because the queue lost entries under it): the
    /// queue stays as it stands.
    bool abandoned = false;
    /// Entries 0 to the highest index at the start of the last pass: the ones walked, which
    /// the run removes at its end.
    int32_t entriesWalked = 0;
};

/// In a queue of exactly two entries the first is cancelled when both have one slot; in a queue
/// of exactly three the same is done for entries 0 and 1, then 1 and 2. Longer queues keep
/// their duplicates.
void CancelHeadDuplicates();

/// The duplicates rule, then passes from index 0 to the highest index the queue has when each
/// pass starts; a pass after which the queue has grown is followed by another, at most
/// `maxPasses` passes in all (0: until it no longer grows). Entries with slot 0 or less
/// and entries holding an empty text are skipped.
Walk WalkQueue(int maxPasses, const ApplyEntry& apply);

/// Removes the first `n` entries and keeps the ones pushed after them; with none left the queue
/// is back to its one empty entry.
void RemoveWalkedEntries(int32_t n);

} // namespace settings::frame
