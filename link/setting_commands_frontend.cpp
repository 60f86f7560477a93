// The receiver's front end and detector: hold time, IF bandwidth, preselector, preamplifier,
// pulse limiter, attenuation, dynamics, display, demodulator and volume.

#include "link/setting_commands.h"
#include "link/setting_commands_detail.h"
#include "link/vocabulary.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace rxlink {

using detail::InviaImpostazione;

namespace {

/// The 18 GHz extension unit has no preselector command.
constexpr int16_t TipoEstensioneVX28 = 2;

/// The OEM models' volume curve: volume ^ (ln(volume) / ln(10)), with the divisor as the
/// firmware expects it; 10 stays 10, 50 becomes 770, 100 becomes 9999.
int16_t VolumeOEM(int16_t volume) {
    // Zero is handled apart because its logarithm is not finite.
    if (volume == 0)
        return 0;
    const double v = volume;
    // For 50 the exponent is 3.912 / 2.3026 = 1.699, and 50 ^ 1.699 is about 770. The curve leaves
    // the 16-bit range from volume 134 up (133 gives about 32,400); 0 is the fallback passed for a
    // result that does not convert.
    return core::CIntOr(std::pow(v, std::log(v) / 2.3026), 0);
}

} // namespace

void ImpostaHoldTimeRx(QWidget* form, float tempoMs, const QString& tag) {
    InviaImpostazione(form, "#S" + tag + TestoDecimaleSngRx(tempoMs) + "*", "set Hold Time", tag);
}

// RBWInviato tells the caller whether a request went out, not whether it was acknowledged.
// UltimoCodiceRBWRx is only compared here, so repeating a new code sends it again until the caller
// stores it.
void ImpostaRBWRx(QWidget* form, int16_t codice) {
    RBWInviato = core::True;
    if (codice == UltimoCodiceRBWRx) {
        RBWInviato = core::False;
        return;
    }
    InviaImpostazione(form, "#SRBW" + TestoInteroRx(codice) + "*", "set BW IF", "RBW");
}

void ImpostaPreSelRx(QWidget* form, int16_t indice, const QString& tag) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaPreSelRx", indice);
    // Tested after the index, so a bad index is logged even with the unit that takes no
    // preselector command.
    if (core::g::EstensioneRxRec.TipoEstensione == TipoEstensioneVX28)
        return;
    InviaImpostazione(form, "#S" + tag + *parola + "*", "set Preselector", tag);
}

void ImpostaPreSel7M5Rx(QWidget* form, int16_t n) {
    InviaImpostazione(form, "#SHIS" + TestoInteroRx(n) + "*", "Pre Sel 7.5 MHz", "HIS");
}

void ImpostaDisplayRx(QWidget* form, int16_t scelta) {
    // Choice 1 is "display off".
    const std::optional<QString> parola =
        ParolaOnOffRx(static_cast<int16_t>(std::abs(static_cast<int>(scelta) - 1)));
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaDisplayRx", scelta);
    if (core::SwitchPresente(QStringLiteral("/NOSETDISP")))
        return;
    InviaImpostazione(form, "#SCRN" + *parola + "*", "Display " + *parola, "CRN");
}

void ImpostaPreAmpRx(QWidget* form, int16_t indice, const QString& tag) {
    const QString valore = DetValorePreAmp(indice);
    if (valore.isEmpty())
        return detail::ValoreFuoriTabella("ImpostaPreAmpRx", indice);
    // Switching on, or to low noise, always passes through off.
    if (valore != QLatin1String("OFF"))
        InviaImpostazione(form, "#S" + tag + "OFF*", "set Preamplifier", tag);
    // With tag "APA", index 1 sends "#SAPAOFF*" and then "#SAPAON*" or "#SAPALN*"; index 0 sends a
    // single "#SAPAOFF*". The second command goes out whatever the reply to the first.
    InviaImpostazione(form, "#S" + tag + valore + "*", "set Preamplifier", tag);
}

void ImpostaPulseLimRx(QWidget* form, int16_t indice) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaPulseLimRx", indice);
    // This test precedes the extension test, so in the Sweep tab the word is kept even with an
    // extension unit. Slot 0 is the pulse limiter's place in the command ImpostaParSweepTQ joins.
    if (detail::TQInTabSweep(core::mainwin::CurrentTab())) {
        ParSweepTQ[0] = *parola;
        return;
    }
    if (core::g::EstensioneRxRec.EstensionePresente != 0)
        return;
    InviaImpostazione(form, "#SPLM" + *parola + "*", "set Pulse Limiter", "PLM");
}

void ImpostaAttRx(QWidget* form, int16_t indice, const QString& tag) {
    const auto& valori = ListaAttRx.Valori;
    // An empty list refuses every index, so no attenuation can be sent before ListaAttRx is
    // filled.
    if (indice < 0 || indice >= valori.size())
        return detail::ValoreFuoriTabella("ImpostaAttRx", indice);
    InviaImpostazione(form, "#S" + tag + TestoInteroRx(valori[indice]) + "*", "set Attenuator",
                      tag);
}

void ImpostaDinRefLevRx(QWidget* form, int16_t dinamicaDb, int16_t livRifDb) {
    if (detail::RxTQ())
        return;
    const auto& par = core::g::ParComuniRec;
    // Dynamics are held to 80-120 dB: 60 is sent as 80.
    const int d = std::max(std::min<int>(dinamicaDb, 120), 80);
    int r = livRifDb;
    // An extension unit replaces the pulse limiter and preamplifier corrections with a single
    // offset, 45 with the preamplifier at 1 and 35 otherwise. Without one the two corrections add
    // up: level 100 with both on becomes 100 - 10 + 20 = 110.
    if (core::g::EstensioneRxRec.EstensionePresente != 0) {
        r += par.Preamplificatore == 1 ? 45 : 35;
    } else {
        if (par.PulseLimiter == 1)
            r -= 10;
        if (par.Preamplificatore == 1)
            r += 20;
    }
    // Clamped after the corrections, so the level sent stays within 65-145: 110 with an extension
    // unit and preamplifier gives 155, sent as 145.
    r = std::max(std::min(r, 145), 65);
    InviaImpostazione(form,
                      "#SDIS" + TestoInteroRx(static_cast<int16_t>(d)) + ";" +
                          TestoInteroRx(static_cast<int16_t>(r)) + "*",
                      "Dynamics - Ref Level", "DIS");
}

void ImpostaMinAttRx(QWidget* form, int16_t indice) {
    if (indice < 0 || indice >= static_cast<int16_t>(TabMinAttRx.size()))
        return detail::ValoreFuoriTabella("ImpostaMinAttRx", indice);
    InviaImpostazione(form, "#STAT" + TestoInteroRx(TabMinAttRx[indice]) + "*", "set Min Att",
                      "TAT");
}

void ImpostaVolumeRx(QWidget* form, int16_t volume) {
    if (core::g::ParComuniRec.DemodulatoreMa == 0)
        return;
    // Only the OEM models use the curve: volume 50 goes out as "#SDMV770*" there and as "#SDMV50*"
    // elsewhere.
    const int16_t v = detail::RxOEM() ? VolumeOEM(volume) : volume;
    InviaImpostazione(form, "#SDMV" + TestoInteroRx(v) + "*", "Set Volume", "DMV");
}

void ImpostaDemodulatoreRx(QWidget* form, int16_t modo) {
    QString valore;
    if (detail::RxLT52() || detail::RxOEM() || detail::RxTQ()) {
        static const std::array<QString, 3> modi = {"OFF", "AM", "FM"};
        if (modo >= 0 && modo < static_cast<int16_t>(modi.size()))
            valore = modi[modo];
    } else if (const std::optional<QString> parola = ParolaOnOffRx(modo)) {
        // These receivers have no FM command.
        valore = *parola;
    }
    // An empty text marks a mode neither branch accepted: 2 is "FM" in the first branch but has no
    // word in the second, so it is logged and not sent.
    if (valore.isEmpty())
        return detail::ValoreFuoriTabella("ImpostaDemodulatoreRx", modo);
    InviaImpostazione(form, "#SDMD" + valore + "*", "Set Switch Demodulator", "DMD");
}

// The code goes out as given, with no table check, so the caller must pass one the receiver knows.
void ImpostaDetectorRx(QWidget* form, int16_t codice) {
    InviaImpostazione(form, "#SADT" + TestoInteroRx(codice) + "*", "set Detector", "ADT");
}

} // namespace rxlink
