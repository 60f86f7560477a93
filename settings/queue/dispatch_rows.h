#pragma once

// The rules that rows of both dispatch tables share: the dynamics/reference pair, the
// parameters sent once per value in a run, the line switch, the TQ70 repetition frequency and
// the ZF27 tracking input.

#include "settings/queue/pending_queue.h"

#include <cstdint>
#include <optional>

namespace settings::rows {

bool IsTQ70();

/// A parameter that one run sends once: a re-walk of the queue (which walks the entries already
/// applied) does not send it again, while a later entry with another value still does, so the
/// receiver ends with the newest value.
template <class T> class SentOnce {
public:
    bool Due(int32_t index, const T& value) const {
        return !sent_ || (index > index_ && value != value_);
    }
    void Mark(int32_t index, const T& value) {
        sent_ = true;
        index_ = index;
        value_ = value;
    }
    /// The first `removed` entries of the queue were removed: the mark follows its entry.
    void Shift(int32_t removed) { index_ -= removed; }

private:
    bool sent_ = false;
    int32_t index_ = -1;
    T value_{};
};

/// Calls `apply`(value) unless `mark` says this run sent that value already.
template <class T, class Apply>
void SendOnce(SentOnce<T>& mark, int32_t index, T value, Apply apply) {
    if (!mark.Due(index, value))
        return;
    apply(value);
    mark.Mark(index, value);
}

struct DynRefPair {
    int16_t dynamicsDb = 0;
    int16_t referenceDb = 0;
    bool operator==(const DynRefPair&) const = default;
};

/// The pair an entry of the dynamics or reference-level slot sends, reference-level offset
/// included; none for a dynamics entry while the mode is not yet set up (its reference entry,
/// queued right after it, sends the pair). The partner's value comes from the neighbouring
/// entry, or from the stored settings when the neighbour is not the partner.
std::optional<DynRefPair> PairOfEntry(int32_t index, const ImpPendenteRec& entry,
                                      float referenceOffset);

/// The attenuator index names a step above 20 dB while the 18 GHz unit is fitted: the
/// preamplifier must be off first.
bool AttenuationNeedsPreampOff(int16_t index);

/// The line appliers of one mode.
struct LineAppliers {
    void (*ownLisn)(int16_t);
    void (*swb9)(int16_t);
    void (*ln33)(int16_t);
    void (*lisn)(int16_t);
    /// The Analyzer moves the mast table whatever the resume state.
    bool analyzer;
};
/// A line value of 0 or more: the receiver's own LISN switched off first when another device
/// takes over, then the line by the stored ancillary.
void ApplyLine(int16_t line, const LineAppliers& appliers);

/// TQ70 with the pulse generator on: the repetition frequency of the chosen band, 0 for the
/// isolated pulse.
void ApplyRepetitionFrequencyTQ70(int16_t value, void (*apply)(int16_t));

/// With a front end: its tracking input again (not for code 2 on an F-variant receiver).
void ApplyFrontEndTracking();

} // namespace settings::rows
