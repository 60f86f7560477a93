/*
 * Holds pending settings in arrival order, converts their values on the way out and numbers the
 * slots that identify them. The count, not the vector's size, tells how many entries are real,
 * because an empty queue still holds one placeholder. All conversions pass through double, so a
 * value may be queued as one type and read as another. Numbering changes what a slot number means,
 * so entries queued under the old numbers must not outlive it.
 */
#include "settings/queue/pending_queue.h"

#include "core/number_text.h"

#include <limits>

namespace settings {

namespace {

double ComeDoppio(const ValoreImp& valore) {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return core::Val(v);
            else
                return static_cast<double>(v);
        },
        valore);
}

/// An integer conversion that cannot fail: out of range saturates at the type's bounds.
template <class Int> Int Saturato(double x) {
    const double r = core::RoundHalfEven(x);
    // Written as a negated comparison so that NaN, which fails every comparison, also lands on the
    // lower bound instead of reaching the cast. For 16 bits, 2.5 gives 2 and 40000 gives 32767.
    if (!(r >= std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r > std::numeric_limits<Int>::max())
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

/// Gives the slots the numbers 1, 2, 3 ... in the order of the mode's list; the positioners
/// switch the line through the same slot.
template <size_t N> void NumeraSlot(int16_t* const (&ordine)[N]) {
    int16_t n = 0;
    for (int16_t* slot : ordine)
        *slot = ++n;
    // Copied after the loop; before it, this would still be the previous mode's number.
    IDParLineSwitchPosizionatori = TabIDParRx.IDParLineSwitch;
}

} // namespace

void AzzeraCodaImpRx() {
    // The placeholder keeps front() valid on an empty queue, which FreqRipIniziale relies on.
    CodaImpRx.Voci.assign(1, ImpPendenteRec{});
    CodaImpRx.Conteggio = 0;
}

void AccodaImpRx(int16_t slot, ValoreImp valore) {
    if (CodaImpRx.Conteggio == std::numeric_limits<int16_t>::max())
        return;
    // With count 0 the size stays 1 and the first entry overwrites the placeholder; the second
    // push grows the vector to 2.
    CodaImpRx.Voci.resize(static_cast<size_t>(CodaImpRx.Conteggio) + 1);
    CodaImpRx.Voci[static_cast<size_t>(CodaImpRx.Conteggio)] = {slot, std::move(valore)};
    ++CodaImpRx.Conteggio;
}

int16_t ValoreIntero(const ValoreImp& valore) {
    return Saturato<int16_t>(ComeDoppio(valore));
}

int32_t ValoreLungo(const ValoreImp& valore) {
    return Saturato<int32_t>(ComeDoppio(valore));
}

float ValoreSingolo(const ValoreImp& valore) {
    return core::CSng(ComeDoppio(valore));
}

double ValoreDoppio(const ValoreImp& valore) {
    return ComeDoppio(valore);
}

void NumeraSlotAnalyzer() {
    TabIDParRxRec& t = TabIDParRx;
    // The position in this list is the slot number, so IDParLineSwitch becomes 19.
    // IDParDisplayTQ70 must stay last, because ImpoInizAn sizes its list by that slot and ignores
    // higher ones.
    int16_t* const ordine[] = {&t.IDParBWIF,       &t.IDParAtt,          &t.IDParMinAtt,
                               &t.IDParDinamica,   &t.IDParRefLevel,     &t.IDParPresel,
                               &t.IDParPreAmp,     &t.IDParPulseLim,     &t.IDParFStart,
                               &t.IDParFStop,      &t.IDParHoldTime,     &t.IDParRFOut,
                               &t.IDParLivello,    &t.IDParTracking,     &t.IDParTGFreq,
                               &t.IDParDetectorAn, &t.IDParUnit,         &t.IDParCF,
                               &t.IDParLineSwitch, &t.IDParVHSwitch,     &t.IDParLimit,
                               &t.IDParWaterfall,  &t.IDParFiltroZF27,   &t.IDParAntennaZF27,
                               &t.IDParGenPulTQ70, &t.IDParGenPul2TQ70,  &t.IDParFreqRipTQ70,
                               &t.IDParBandaTQ70,  &t.IDParFreqRip2TQ70, &t.IDParAttGenPulTQ70,
                               &t.IDParDisplayTQ70};
    NumeraSlot(ordine);
}

void NumeraSlotManual() {
    TabIDParRxRec& t = TabIDParRx;
    // The order differs from the Analyzer's: IDParAtt is 3 here and 2 there. Parameters missing
    // from this list keep old numbers that can match a current one: IDParFStart may still be 9,
    // now IDParDetectorMa. IDParDisplayTQ70 must stay last here too, for ImpoInizMa.
    int16_t* const ordine[] = {
        &t.IDParFrequenzaMa, &t.IDParBWIF,        &t.IDParAtt,          &t.IDParMinAtt,
        &t.IDParDinamica,    &t.IDParRefLevel,    &t.IDParVolume,       &t.IDParMaxHoldMa,
        &t.IDParDetectorMa,  &t.IDParSwitchDem,   &t.IDParFattoreMa,    &t.IDParPresel,
        &t.IDParPreAmp,      &t.IDParPulseLim,    &t.IDParStepFreqMa,   &t.IDParHoldTime,
        &t.IDParRFOut,       &t.IDParLivello,     &t.IDParTracking,     &t.IDParTGFreq,
        &t.IDParUnit,        &t.IDParBarreMa,     &t.IDParLimit,        &t.IDParLineSwitch,
        &t.IDParVHSwitch,    &t.IDParImmagineMa,  &t.IDParCF,           &t.IDParMaxHoldInf,
        &t.IDParFiltroZF27,  &t.IDParAntennaZF27, &t.IDParGenPulTQ70,   &t.IDParGenPul2TQ70,
        &t.IDParFreqRipTQ70, &t.IDParBandaTQ70,   &t.IDParFreqRip2TQ70, &t.IDParAttGenPulTQ70,
        &t.IDParHighDynTQ70, &t.IDParDisplayTQ70};
    NumeraSlot(ordine);
}

} // namespace settings
