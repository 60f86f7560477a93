// The tracking generator, the RF output, the TQ sweep settings and the TQ70 pulse generator.

#include "link/setting_commands.h"
#include "link/setting_commands_detail.h"

#include "core/globals.h"
#include "core/main_window.h"

namespace rxlink {

using detail::InviaImpostazione;

namespace {

// Any nonzero `UscitaRF` counts as on. Level, tracking and tracking frequency are dropped without
// a message while it is 0; `ImpostaRFOutRx` sends its word whatever this flag says.
bool UscitaRFAttiva() {
    return core::g::ParComuniRec.UscitaRF != 0;
}

/// Slots of `ParSweepTQ`.
enum SlotSweepTQ { SlotPulseLimiter = 0, SlotRFOut = 1, SlotTracking = 2, SlotFreqTracking = 3 };

} // namespace

// Nothing is kept while the RF output is off: a level set then has to be set again once the output
// is on.
void ImpostaLivelloGenRx(QWidget* form, double livello) {
    if (!UscitaRFAttiva())
        return;
    InviaImpostazione(form, "#STGL" + TestoDecimaleRx(livello) + "*", "set Level", "TGL");
}

void InserisciAttRFOutRx(QWidget* form) {
    InviaImpostazione(form, "#SGAT0*", "insert attenuator on RF output", "GAT");
}

// The tab is tested before the RF output, so in the TQ Sweep tab the frequency is stored even with
// the output off. It reaches the receiver later, when `ImpostaParSweepTQ` sends the slots.
void ImpostaFreqTrackingRx(QWidget* form, double freqMHz) {
    const QString freq = TestoFreqRx(freqMHz);
    if (detail::TQInTabSweep(core::mainwin::CurrentTab())) {
        ParSweepTQ[SlotFreqTracking] = freq;
        return;
    }
    if (!UscitaRFAttiva())
        return;
    InviaImpostazione(form, "#STGF" + freq + "*", "set Frequency Tracking", "TGF");
}

// Sends the four stored slots in one command, joined by semicolons. The receiver gets them by
// position, so the order has to stay that of `SlotSweepTQ`.
void ImpostaParSweepTQ(QWidget* form) {
    if (!detail::RxTQ())
        return;
    const QString valori = ParSweepTQ[SlotPulseLimiter] + ";" + ParSweepTQ[SlotRFOut] + ";" +
                           ParSweepTQ[SlotTracking] + ";" + ParSweepTQ[SlotFreqTracking];
    // The label is the receiver family's own text, misspelling included.
    InviaImpostazione(form, "#SSSW " + valori + "*", "set Coamand TQ", "SSW");
}

void ImpostaRFOutRx(QWidget* form, int16_t indice) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    // An index without a word is reported and ends the call, so neither a slot nor the receiver
    // gets an undefined value.
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaRFOutRx", indice);
    if (detail::TQInTabSweep(core::mainwin::CurrentTab())) {
        ParSweepTQ[SlotRFOut] = *parola;
        return;
    }
    InviaImpostazione(form, "#STGS" + *parola + "*", "set RF Out", "TGS");
}

void ImpostaTrackingRx(QWidget* form, int16_t indice) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaTrackingRx", indice);
    // As for the frequency, storing comes before the RF output test; outside the TQ Sweep tab the
    // word is sent only with the output on.
    if (detail::TQInTabSweep(core::mainwin::CurrentTab())) {
        ParSweepTQ[SlotTracking] = *parola;
        return;
    }
    if (!UscitaRFAttiva())
        return;
    InviaImpostazione(form, "#STGT" + *parola + "*", "set Tracking", "TGT");
}

void ImpostaGenPulPWDTQ70(QWidget* form, int16_t acceso) {
    // Any nonzero `acceso` sends 1000 and 0 sends 0; no other value can be set here.
    InviaImpostazione(form,
                      acceso != 0 ? QStringLiteral("#SPWD 1000*") : QStringLiteral("#SPWD 0*"),
                      "set Pulse Gen. TQ70 (PWD)", "PWD");
}

void ImpostaGenPulGOUTQ70(QWidget* form, int16_t acceso) {
    // The generator's output gate: 0 opens it, 1 closes it.
    InviaImpostazione(form, acceso != 0 ? QStringLiteral("#SGOU0*") : QStringLiteral("#SGOU1*"),
                      "set Pulse Gen. TQ70 (GOU)", "GOU");
}

void ImpostaFreqRipTQ70(QWidget* form, int16_t n) {
    InviaImpostazione(form, "#SPRF " + TestoInteroRx(n) + "*", "set Rep. Freq. TQ70", "PRF");
}

void ImpostaBandaTQ70(QWidget* form, int16_t flag) {
    // 0 selects A and any other flag B; the letter also goes into the label.
    const QString banda = flag != 0 ? QStringLiteral("B") : QStringLiteral("A");
    InviaImpostazione(form, "#SGBN" + banda + "*", "set Band " + banda + " TQ70", "GBN");
}

void ImpostaAttGenPulTQ70(QWidget* form, int16_t attDb) {
    // The text is built once, so the label shows exactly the value sent. No range is checked here.
    const QString db = TestoInteroRx(attDb);
    InviaImpostazione(form, "#SIGL" + db + "*", "set att. (" + db + " dB) impulse gen. TQ70",
                      "IGL");
}

} // namespace rxlink
