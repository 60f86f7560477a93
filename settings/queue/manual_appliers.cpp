/*
 * Passes queued values on to the link's setting procedures, with the main window as their parent
 * where they take one, and marks some entry boxes as applied after the send. The bandwidth and
 * frequency appliers go on to read the bandwidth back and then test AbortRx. The line appliers
 * first translate the line into a code for the current ancillary. The reference-level, unit and
 * limit procedures read the general settings themselves, so the record must hold the new values
 * before they are called.
 */
#include "settings/queue/manual_appliers.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_members.h"
#include "settings/upper_calls.h"

#include <algorithm>
#include <limits>

namespace settings {

namespace {

QWidget* Finestra() {
    return core::mainwin::Window();
}

void RileggiBWIF() {
    rxlink::RileggiVisRBW(CurrentTab());
}

/// After a link abort the Manual mode cannot go on: the error frame is cleared and the main
/// window is asked to close, whose close handling decides what follows.
void GestisciAbortMa() {
    if (core::g::AbortRx == core::False)
        return;
    // The frame is cleared while the window is still there. close() is a request that the window's
    // close handling may refuse, so callers cannot take the window as gone afterwards.
    rxlink::VisualizzaErroreRx(Finestra(), "---", false);
    if (QWidget* w = Finestra())
        w->close();
}

/// Dynamics of the stored dynamics index (dB); an index outside the table takes its nearest
/// end, so a damaged record cannot read past it.
int16_t DinamicaCorrenteDb() {
    const int indice = std::clamp<int>(core::g::ParComuniRec.Dinamica, 0,
                                       static_cast<int>(rxlink::TabDinamicaRx.size()) - 1);
    return rxlink::TabDinamicaRx[static_cast<size_t>(indice)].Valore;
}

/// dynamics + reference level + offset, rounded half to even into 16 bits.
int16_t RiferimentoDb(int16_t dinamicaDb, float offsetDb) {
    // Dynamics 30, reference level 60 and offset 2.5 give 92.5, which rounds to the even 92. The
    // clamp comes before the cast because converting a double outside the 16-bit range is
    // undefined in C++.
    const double r = core::RoundHalfEven(static_cast<double>(dinamicaDb) +
                                         core::g::ParComuniRec.RefLevel + offsetDb);
    return static_cast<int16_t>(std::clamp<double>(r, std::numeric_limits<int16_t>::min(),
                                                   std::numeric_limits<int16_t>::max()));
}

// One link call carries both values, so the dynamics go out again even when just the reference has
// moved. The offset enters the reference alone; the dynamics are sent as the table gives them.
void SetDinRefLevPAPL(float offsetDb) {
    const int16_t dinamica = DinamicaCorrenteDb();
    rxlink::ImpostaDinRefLevRx(Finestra(), dinamica, RiferimentoDb(dinamica, offsetDb));
}

} // namespace

void ImpLocaliBWIFMa(int16_t codice) {
    rxlink::ImpostaRBWRx(Finestra(), codice);
    // Recorded after the call, not before: a code equal to the last applied one is not sent, so
    // storing it first would make the new code look already applied.
    rxlink::UltimoCodiceRBWRx = codice;
    RileggiBWIF();
    GestisciAbortMa();
}

void ImpLocaliAttMa(int16_t indice) {
    rxlink::ImpostaAttRx(Finestra(), indice, "MAT");
}

void ImpLocaliMinAttMa(int16_t indice) {
    rxlink::ImpostaMinAttRx(Finestra(), indice);
}

void ImpLocaliRLDynMa(int16_t dinamicaDb, int16_t riferimentoDb) {
    rxlink::ImpostaDinRefLevRx(Finestra(), dinamicaDb, riferimentoDb);
}

void ImpLocaliVolumeMa(int16_t volume) {
    rxlink::ImpostaVolumeRx(Finestra(), volume);
}

void ImpLocaliMaxHoldMa(int32_t /*tempoMs*/) {
    MarkApplied(mw::TBMaxHoldMa());
}

void ImpLocaliSwitchDemMa(int16_t modo) {
    rxlink::ImpostaDemodulatoreRx(Finestra(), modo);
}

void ImpLocaliPreselMa(int16_t indice) {
    rxlink::ImpostaPreSelRx(Finestra(), indice, "MPS");
}

void ImpLocaliPreAmpMa(int16_t indice) {
    rxlink::ImpostaPreAmpRx(Finestra(), indice, "MPA");
}

void ImpLocaliPulseLimMa(int16_t indice) {
    rxlink::ImpostaPulseLimRx(Finestra(), indice);
}

void ImpLocaliFrequenzaMa(double freqMHz) {
    // The box is rewritten from the number, so it shows the value being sent in the uniform
    // six-decimal form, whatever way the operator typed it.
    if (auto* box = mw::TBFreqMa())
        box->setText(core::NormalizzaSepDec(rxlink::FormattaFreqMa(freqMHz)));
    ImpostaFrequenza(freqMHz, "MAF", Finestra());
    MarkApplied(mw::TBFreqMa());
    // Read after the frequency has gone out, so that the bandwidth shown is the one in use at the
    // new frequency. The abort test stays last and so covers both exchanges.
    RileggiBWIF();
    GestisciAbortMa();
}

void ImpLocaliStepFrequenzaMa(float /*stepMHz*/) {
    MarkApplied(mw::TBFreqMa());
    MarkApplied(mw::TBStepMa());
}

void ImpLocaliHoldTimeMa(float tempoMs) {
    rxlink::ImpostaHoldTimeRx(Finestra(), tempoMs, "MHT");
    MarkApplied(mw::TBHoldTimeMa());
}

void ImpLocaliRFOutMa(int16_t indice) {
    rxlink::ImpostaRFOutRx(Finestra(), indice);
}

void ImpLocaliFiltroZF27Ma(int16_t indice) {
    rxlink::ImpostaFiltroHPZF27(Finestra(), indice);
}

void ImpLocaliAntennaZF27Ma(int16_t flag) {
    rxlink::ImpostaIngressoZF27(Finestra(), flag);
    // The F-variant receivers drive the tracking input of a code-2 front end themselves.
    const auto& id = core::g::IdentitaRxRec;
    // The tracking command is left out just when both conditions hold: front end 2 without the F
    // variant still gets it, and so does the F variant with another front end code.
    if (!(id.FrontEnd == 2 && id.VarianteF == core::True))
        rxlink::ImpostaTrackingZF27(Finestra(), flag);
}

void ImpLocaliLivelloMa(double livello) {
    rxlink::ImpostaLivelloGenRx(Finestra(), livello);
    MarkApplied(mw::TBLevel());
}

void ImpLocaliTrackingMa(int16_t indice) {
    rxlink::ImpostaTrackingRx(Finestra(), indice);
    // The controls follow the index after the command has gone out; a value other than 0 or 1
    // leaves them as they are.
    if (indice == 0) {
        SetEnabled(mw::TBTGFreq(), true);
        SetEnabled(mw::FRMFrequencygen(), true);
        // This test must come after the two enabling calls, because DisabControlFrameGen takes
        // back on these models what they have just enabled.
        const auto& id = core::g::IdentitaRxRec;
        if (id.ModelloLT52 == core::True || id.ModelloTQ60 == core::True)
            DisabControlFrameGen();
    } else if (indice == 1) {
        SetEnabled(mw::TBTGFreq(), false);
        SetEnabled(mw::FRMFrequencygen(), false);
    }
}

void ImpLocaliTGFreqenzaMa(double freqMHz) {
    rxlink::ImpostaFreqTrackingRx(Finestra(), freqMHz);
    MarkApplied(mw::TBTGFreq());
}

// The argument sets the link's current unit, while the combo is set from the stored UnitaMisura.
// Both agree only if the caller has stored the same unit beforehand.
void ImpLocaliUnitMa(int16_t unita) {
    rxlink::ImpostaUnitaCorrente(unita);
    MostraUnitaMa();
}

void MostraUnitaMa() {
    auto* combo = mw::CBXUnitaDiMisura();
    if (!combo)
        return;
    // A stored unit outside the names takes the nearest one, as the combo offers no other.
    const auto& nomi = core::g::TabNomiUnita;
    const int ultimo = static_cast<int>(nomi.size()) - 1;
    const int indice = std::clamp<int>(core::g::ParComuniRec.UnitaMisura, 0, ultimo);
    // Comparing the names first leaves a combo that already shows the right unit untouched; a real
    // index change emits Qt's change signal and runs whatever is connected to it. The index is
    // used directly, so the combo's items must keep the order of TabNomiUnita.
    if (core::Trim(combo->currentText()) != core::Trim(nomi[static_cast<size_t>(indice)]))
        combo->setCurrentIndex(indice);
}

void ImpLocaliTQ70GenPulMa(int16_t acceso) {
    rxlink::ImpostaGenPulPWDTQ70(Finestra(), acceso);
    rxlink::ImpostaGenPulGOUTQ70(Finestra(), acceso);
}

void ImpLocaliTQ70FreqRipMa(int16_t freqHz) {
    rxlink::ImpostaFreqRipTQ70(Finestra(), freqHz);
}

void ImpLocaliTQ70BandMa(int16_t banda) {
    rxlink::ImpostaBandaTQ70(Finestra(), banda);
}

void ImpLocaliTQ70AttImpGenMa(int16_t attDb) {
    rxlink::ImpostaAttGenPulTQ70(Finestra(), attDb);
}

void ImpLocaliLimitMa() {
    // Does nothing until the mode is set up, so a limit entry handled earlier loads no file.
    if (ModoAnMaPronto == core::False)
        return;
    auto& par = core::g::ParComuniRec;
    // Index 0 or 1 here becomes limit slot 1 or 2 in the loader call. With LimitOn {0, 1}, the
    // first pass is skipped and the second name is loaded into slot 2.
    for (int16_t slot = 0; slot <= 1; ++slot) {
        if (par.LimitOn[static_cast<size_t>(slot)] != 1)
            continue;
        // Taken by reference, so the trimmed name also replaces the one in the general settings.
        // An empty path from ChildPath means the name was not accepted, and that slot is passed
        // over.
        QString& nome = par.NomeLimit[static_cast<size_t>(slot)];
        nome = core::Trim(nome);
        // The name comes from a panel file: only a plain file name inside "Limits" is loaded.
        const QString path = platform::ChildPath(core::g::DirBase + "Limits", nome + ".VSL");
        if (!path.isEmpty())
            core::CallInstalled("LeggiFileLimFac", upperCalls().LeggiFileLimFac, path,
                                static_cast<int16_t>(slot + 1));
    }
}

void ImpLocaliLineSwitchSWB9Ma(int16_t linea) {
    // The code depends on the ancillary as well as the line, so the same line number can give
    // different codes. Code 0 is valid and is sent; a negative one means there is nothing to send.
    const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, linea);
    if (codice >= 0)
        rxlink::ImpostaLineaSWB9(Finestra(), codice);
}

void ImpLocaliLineSwitchLT52TQMa(int16_t linea) {
    if (linea != 0) {
        const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, linea);
        if (codice >= 0)
            rxlink::ImpostaLineaLisnLT52(Finestra(), codice);
        // The flag follows the requested line, not the send: it is set for a nonzero line even
        // when the ancillary has no code for it.
        LineaLT52TQAttiva = core::True;
    } else {
        rxlink::ImpostaLineaLisnLT52(Finestra(), 0);
        LineaLT52TQAttiva = core::False;
    }
}

void ImpLocaliLineSwitchLN33Ma(int16_t linea) {
    const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, linea);
    if (codice >= 0)
        rxlink::ImpostaLineaLN33(Finestra(), codice);
}

void ImpLocaliLineSwitchMa(int16_t linea) {
    const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, linea);
    if (codice >= 0)
        rxlink::ImpostaLineaLisn(Finestra(), codice);
}

void ImpLocaliVHSwitchMa(int16_t /*polarizzazione*/) {}

void SetDinRefLevPAPLMa() {
    SetDinRefLevPAPL(OffsetRefLevMa);
}

void SetDinRefLevPAPLAn() {
    SetDinRefLevPAPL(OffsetRefLevAn);
}

} // namespace settings
