/*
 * Applies the pending settings in CodaImpRx through a function the caller supplies, then drops
 * them. WalkQueue blanks duplicates at the head, then passes over the queue by index until it
 * stops growing, the applier stops it or the pass limit is reached. Its result tells the caller
 * whether to go on and how many head entries to hand to RemoveWalkedEntries. The two are linked by
 * the removal counter, which lets a waiting walk notice that another run shortened the queue.
 */
#include "settings/queue/dispatch_frame.h"

#include "settings/main_window_controls.h"

#include <QWidget>
#include <algorithm>

namespace settings::frame {

namespace {

/// Counts the removals of walked entries: a run whose applier waited while a nested run (the
/// positioner moves drain the queue while they wait) removed entries must not go on with
/// indexes that now name other entries.
uint32_t removals = 0;

int32_t highestIndex() {
    return static_cast<int32_t>(CodaImpRx.Voci.size()) - 1;
}

// The earlier entry is blanked, not erased, so the indexes and the size of the queue stay as they
// are.
void cancelIfSameSlot(size_t a, size_t b) {
    auto& entries = CodaImpRx.Voci;
    if (entries[a].Slot == entries[b].Slot)
        entries[a] = ImpPendenteRec{};
}

bool isEmptyText(const ValoreImp& value) {
    const QString* text = std::get_if<QString>(&value);
    return text != nullptr && text->isEmpty();
}

} // namespace

MainWindowDisabled::MainWindowDisabled() {
    if (QWidget* window = core::mainwin::Window())
        window->setEnabled(false);
}

MainWindowDisabled::~MainWindowDisabled() {
    if (QWidget* window = core::mainwin::Window())
        window->setEnabled(true);
}

void CancelHeadDuplicates() {
    switch (highestIndex()) {
    case 1:
        cancelIfSameSlot(0, 1);
        break;
    case 2:
        // The order matters: with slots 7, 7, 7 entry 0 goes first, then entry 1, and only entry 2
        // is left. Comparing 1 and 2 first would blank entry 1, and entry 0 would no longer find
        // its match.
        cancelIfSameSlot(0, 1);
        cancelIfSameSlot(1, 2);
        break;
    default:
        break;
    }
}

Walk WalkQueue(int maxPasses, const ApplyEntry& apply) {
    CancelHeadDuplicates();
    const uint32_t removalsAtStart = removals;
    Walk walk;
    for (int pass = 1;; ++pass) {
        const int32_t last = highestIndex();
        walk.entriesWalked = last + 1;
        bool stopped = false;
        for (int32_t i = 0; i <= last && !stopped; ++i) {
            if (removals != removalsAtStart || i > highestIndex()) {
                walk.abandoned = true;
                return walk;
            }
            const ImpPendenteRec entry = CodaImpRx.Voci[static_cast<size_t>(i)];
            if (entry.Slot <= 0 || isEmptyText(entry.Valore))
                continue;
            switch (apply(i, entry)) {
            case Next::Continue:
                break;
            case Next::StopPass:
                stopped = true;
                break;
            case Next::Abandon:
                walk.abandoned = true;
                return walk;
            }
        }
        // The test inside the loop runs only before an entry, so a removal made while the last one
        // was applied is caught here.
        if (removals != removalsAtStart || highestIndex() < last) {
            walk.abandoned = true;
            return walk;
        }
        // If 2 entries are pushed while a queue of 3 is walked, the next pass covers indexes 0 to
        // 4, including the 3 already applied.
        const bool grew = highestIndex() != last;
        if (stopped || !grew || (maxPasses > 0 && pass >= maxPasses))
            return walk;
    }
}

void RemoveWalkedEntries(int32_t n) {
    // Counted before anything is removed, even when `n` comes to 0, so an outer walk that is
    // waiting will give up.
    ++removals;
    auto& queue = CodaImpRx;
    const int32_t removed = std::clamp<int32_t>(n, 0, queue.Conteggio);
    if (removed >= queue.Conteggio) {
        AzzeraCodaImpRx();
        return;
    }
    // Voci and Conteggio must shrink together: with 5 entries and `n` 3, both end at 2.
    queue.Voci.erase(queue.Voci.begin(), queue.Voci.begin() + removed);
    queue.Conteggio = static_cast<int16_t>(queue.Conteggio - removed);
}

} // namespace settings::frame
