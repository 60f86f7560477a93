/*
 * Works out what a queued entry must send, given the stored settings and the receiver model, and
 * picks the function that sends it. PairOfEntry looks at the neighbours of an entry in CodaImpRx
 * to build one combined command. ApplyLine and ApplyRepetitionFrequencyTQ70 receive their senders
 * as function pointers, so one rule can serve different modes. Nothing is remembered here between
 * calls; the globals are read each time.
 */
#include "settings/queue/dispatch_rows.h"

#include "core/globals.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/initial_lists.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <algorithm>

namespace settings::rows {

namespace {

// Ancillary codes.
constexpr int16_t kMastTable = 5;
constexpr int16_t kSwitchBoxSWB9 = 4;
constexpr int16_t kLisnL2LT52 = 6;
constexpr int16_t kLisnLN33 = 7;
constexpr int16_t kLisnL2TQ = 8;

// An index outside the table takes the nearest end: in a table of 8, index 12 reads entry 7 and -1
// reads entry 0.
int16_t dynamicsDbAt(int16_t index) {
    const auto& table = rxlink::TabDinamicaRx;
    const int16_t clamped = std::clamp<int16_t>(index, 0, static_cast<int16_t>(table.size() - 1));
    return table[static_cast<size_t>(clamped)].Valore;
}

/// The value of the entry at `index` when it holds `slot`.
std::optional<int16_t> neighbourValue(int32_t index, int16_t slot) {
    const auto& entries = CodaImpRx.Voci;
    if (index < 0 || index >= static_cast<int32_t>(entries.size()))
        return std::nullopt;
    const ImpPendenteRec& entry = entries[static_cast<size_t>(index)];
    if (entry.Slot != slot)
        return std::nullopt;
    return ValoreIntero(entry.Valore);
}

DynRefPair MakePair(int16_t dynamicsIndex, int16_t reference, float referenceOffset) {
    const int16_t dynamics = dynamicsDbAt(dynamicsIndex);
    // The reference sent is the sum of dynamics, reference and offset: 60, 40 and 10 give the pair
    // 60 and 110. The sum is made in double and converted once, so a fraction in the offset
    // counts.
    return {dynamics, ValoreIntero(static_cast<double>(dynamics) + reference + referenceOffset)};
}

/// The receiver's own LISN output is on (or was left on by the choice of another LISN).
bool ownLisnActive() {
    return LineaLT52TQAttiva != core::False || AzzeraLineaLisnRx != core::False;
}

} // namespace

bool IsTQ70() {
    return core::g::IdentitaRxRec.ModelloTQ70 != core::False;
}

std::optional<DynRefPair> PairOfEntry(int32_t index, const ImpPendenteRec& entry,
                                      float referenceOffset) {
    const auto& par = core::g::ParComuniRec;
    const TabIDParRxRec& t = TabIDParRx;
    const int16_t value = ValoreIntero(entry.Valore);
    if (entry.Slot == t.IDParDinamica) {
        if (ModoAnMaPronto == core::False)
            return std::nullopt;
        // The dynamics entry looks one place ahead and the reference entry one place back, so the
        // two must be queued next to each other in that order. Otherwise the stored partner is
        // used.
        const int16_t reference = neighbourValue(index + 1, t.IDParRefLevel).value_or(par.RefLevel);
        return MakePair(value, reference, referenceOffset);
    }
    const int16_t dynamics = neighbourValue(index - 1, t.IDParDinamica).value_or(par.Dinamica);
    return MakePair(dynamics, value, referenceOffset);
}

bool AttenuationNeedsPreampOff(int16_t index) {
    constexpr int16_t kUnitVX28 = 2;
    // An index that is not in the list reads as 0 dB, so it never asks for the preamplifier to be
    // switched off.
    return core::g::EstensioneRxRec.TipoEstensione == kUnitVX28 &&
           rxlink::ListaAttRx.Valori.value(index, 0) > 20;
}

void ApplyLine(int16_t line, const LineAppliers& appliers) {
    const auto& id = core::g::IdentitaRxRec;
    const int16_t ancillary = core::g::ParComuniRec.Accessorio;
    const bool hasOwnLisn = id.ModelloLT52 != core::False || RicevitoreTQ();
    const bool otherDevice =
        ancillary != kMastTable && ancillary != kLisnL2LT52 && ancillary != kLisnL2TQ;
    // This must come before the switch below, so that the own LISN is off when the other device
    // gets its line. The mast table does not count as another device.
    if (hasOwnLisn && ownLisnActive() && otherDevice)
        appliers.ownLisn(0);
    switch (ancillary) {
    case kSwitchBoxSWB9:
        appliers.swb9(line);
        break;
    case kMastTable:
        if (appliers.analyzer || StatoStep2MT == 0)
            if (upperCalls().ImpLocaliMastTableAnMa)
                upperCalls().ImpLocaliMastTableAnMa(appliers.analyzer ? core::True : core::False,
                                                    line);
        break;
    case kLisnL2LT52:
    case kLisnL2TQ:
        appliers.ownLisn(line);
        break;
    case kLisnLN33:
        appliers.ln33(line);
        break;
    // Any other ancillary code is handled as an ordinary LISN.
    default:
        appliers.lisn(line);
        break;
    }
}

void ApplyRepetitionFrequencyTQ70(int16_t value, void (*apply)(int16_t)) {
    const auto& par = core::g::ParComuniRec;
    if (!IsTQ70() || par.GeneratoreImpulsi != 1)
        return;
    // The position of the chosen repetition frequency in each band's list.
    int16_t position = 0;
    // Each band stores its own position; a band other than 0 or 1 sends nothing.
    switch (par.BandaGenImp) {
    case 0:
        position = par.ParGenImp1;
        break;
    case 1:
        position = par.ParGenImp2;
        break;
    default:
        return;
    }
    // The isolated pulse is the last item of the band's list: with 6 items, position 5 sends 0 and
    // the others send `value` unchanged.
    const bool isolatedPulse =
        position == ListeFreqRipTQ70[static_cast<size_t>(par.BandaGenImp)].size() - 1;
    apply(isolatedPulse ? int16_t{0} : value);
}

void ApplyFrontEndTracking() {
    const auto& id = core::g::IdentitaRxRec;
    // Code 2 is left out only on an F variant; codes 1 and 3 get the command on each receiver.
    if (id.FrontEnd < 1 || (id.FrontEnd == 2 && id.VarianteF != core::False))
        return;
    rxlink::ImpostaTrackingZF27(core::mainwin::Window(), core::g::ParComuniRec.AntennaZF27);
}

} // namespace settings::rows
