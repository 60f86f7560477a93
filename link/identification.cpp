/*
 * Finds out which receiver is connected and how it is equipped, and leaves the result in
 * `IdentitaRxRec`, `EstensioneRxRec` and the input range variables that the limit rules read.
 * `LeggiConfigRx` leads: `LeggiIDNRx` obtains the reply, `DeterminaModelloRx` turns it into flags,
 * and the flags decide which further questions follow. LT52 and OEM models take a short path of
 * their own, the others may be asked for an extension unit, and TQ receivers are also asked for
 * attenuation and bandwidths. Exchanges can end in an abort, so `AbortRx` is tested before their
 * results are used further.
 */
#include "link/identification.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/freq_limits.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/status_replies.h"
#include "link/transport.h"
#include "link/usb_selection.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/xp_check.h"

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace rxlink {

namespace {

using core::False;
using core::True;

const QString EtichettaFW = QStringLiteral("Reading FW");
const QString EtichettaAnalyzer = QStringLiteral("Read signal analyzer");
const QString EtichettaCalibrazione = QStringLiteral("Read status calibration");

/// Sends of "#?IDN*" after the first before a silent receiver's error frame shows, and
/// retries of an unrecognised or textless reply.
constexpr int16_t RitentativiIDN = 2;
/// Index of the link-command threshold in `SoglieFWTab`.
constexpr int SogliaLinkFW = 7;

/// TQ70 purge after a stop: until this long without a byte, at most the second limit.
constexpr std::chrono::milliseconds SilenzioDopoStopTQ70{50};
constexpr std::chrono::milliseconds MassimoSvuotaTQ70{5000};

bool vero(int16_t f) {
    return f != False;
}

bool abortito() {
    return vero(core::g::AbortRx);
}

bool modelloTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return vero(id.ModelloTQ60) || vero(id.ModelloTQ70);
}

/// Basic's InStr: the 1-based position of `testo` in `risposta`, 0 when absent.
int16_t posizione(const QString& risposta, QLatin1String testo) {
    // `indexOf` gives -1 for a missing text, which the added 1 turns into Basic's 0.
    return static_cast<int16_t>(risposta.indexOf(testo) + 1);
}

/// The position after `prefisso`, or 0 when the reply lacks it.
int16_t dopo(const QString& risposta, QLatin1String prefisso) {
    const int16_t p = posizione(risposta, prefisso);
    // "IDN=VR41-FW -" has 13 characters, so at the start of a reply it gives 14. `LeggiIDNRx` uses
    // that as a 0-based index and thereby also steps over the one character behind the prefix.
    return p == 0 ? 0 : static_cast<int16_t>(p + prefisso.size());
}

// The three names stand for one kind of unit, `TipoEstensione` 1, whose band `ImpostaFreqMaxBanda`
// ends at 6020 MHz.
bool contieneUnita6(const QString& testo) {
    return testo.contains(QLatin1String("TQ06")) || testo.contains(QLatin1String("HX06")) ||
           testo.contains(QLatin1String("VX26"));
}

/// The flags an IDN reply decides; a BCD-reported front end (2) and the 30P family, which
/// "#?BCD*" also reports, survive a parse that does not set them.
void azzeraIdentitaIDN() {
    auto& id = core::g::IdentitaRxRec;
    id.Opzione03P = False;
    id.VarianteF = False;
    id.ModelloLT52 = False;
    id.LT52Var00 = id.LT52Var01 = id.LT52Var02 = id.LT52Var03 = False;
    id.Opzione60P = False;
    id.OEM60 = False;
    id.TipoOEM = 0;
    if (id.FrontEnd != 2)
        id.FrontEnd = 0;
    id.ModelloTQ60 = False;
    id.ModelloTQ70 = False;
    core::g::Opt1TQ = 0;
}

void segnaFrontEndNuovo() {
    // Only the step from 0 to 1 is made here; a state already further on is kept.
    if (core::g::StatoFrontEnd == 0)
        core::g::StatoFrontEnd = 1;
}

/// The ZF27, ZF27F, TQ60 and TQ70 rules, which the OEM edition does not try.
int16_t determinaModelliNuovi(const QString& r) {
    auto& id = core::g::IdentitaRxRec;
    const auto zf27 = QLatin1String("IDN=ZF27-FW -");
    const auto qa9 = QLatin1String("IDN=QA9-FW -");
    // The ZF27F prefix cannot match here, because its F stands where this one has the hyphen.
    if (r.contains(zf27) || r.contains(qa9)) {
        id.FrontEnd = 1;
        segnaFrontEndNuovo();
        AzzeraSoglieFW();
        return r.contains(zf27) ? dopo(r, zf27) : dopo(r, qa9);
    }
    if (const int16_t p = dopo(r, QLatin1String("IDN=ZF27F-FW -")); p > 0) {
        id.VarianteF = True;
        id.FrontEnd = 3;
        segnaFrontEndNuovo();
        AzzeraSoglieFW();
        return p;
    }
    // The second value is the lower end of the conducted input in MHz, 9 kHz for the TQ60 and 10
    // Hz for the TQ70; `DeterminaLimitiFreqRx` uses it through `FreqMinModelloTQ`.
    const std::array<std::pair<QLatin1String, float>, 2> tq = {{
        {QLatin1String("IDN=TQ60-FW - Opt."), 0.009f},
        {QLatin1String("IDN=TQ70-FW - Opt."), 0.00001f},
    }};
    for (size_t i = 0; i < tq.size(); ++i) {
        const int16_t p = dopo(r, tq[i].first);
        if (p == 0)
            continue;
        (i == 0 ? id.ModelloTQ60 : id.ModelloTQ70) = True;
        id.VarianteF = True;
        DeterminaOpt1TQ(r);
        core::g::FreqMinModelloTQ = tq[i].second;
        AzzeraSoglieFW();
        // The option text stands between the prefix and the release.
        return static_cast<int16_t>(p + 2);
    }
    return 0;
}

/// Rewinds the "/LOADINPUT" replay so that it starts again from the head of the file.
void riavvolgiReplay() {
    // The next tick of `Form1` sees the cleared flag and publishes the head of the recording
    // again, which serves as the answer to the repeated question.
    ReplayAvviato = False;
    if (QFile* file = FileReplayRx())
        file->seek(0);
}

// In tabs other than Analyzer and Manual `Ingresso` stays as it is.
void impostaIngressoDaImpostazioni(int16_t tab) {
    auto& id = core::g::IdentitaRxRec;
    const auto& par = core::g::ParComuniRec;
    if (tab == TabModoAnalyzer)
        id.Ingresso = par.IngressoAn;
    else if (tab == TabModoManual)
        id.Ingresso = par.IngressoMa;
}

/// Steps of the LT52 and the OEM models: the input comes from the settings in the Analyzer
/// and Manual tabs, from the receiver elsewhere.
int16_t configuraLT52OEM(QWidget* window, int16_t tab) {
    auto& id = core::g::IdentitaRxRec;
    auto& par = core::g::ParComuniRec;
    // A lambda, so that each return judges `Ingresso` as it stands at that moment: 0 for
    // conducted, 1 otherwise.
    const auto risultato = [&] { return static_cast<int16_t>(id.Ingresso != 1 ? 1 : 0); };
    if (tab == TabModoAnalyzer || tab == TabModoManual) {
        int16_t& ingresso = tab == TabModoAnalyzer ? par.IngressoAn : par.IngressoMa;
        // `LT52Var02` is held to the conducted input. A stored 2 becomes 1 there and a stored 0
        // becomes 1 on each model; through the reference the correction also reaches the settings.
        const int16_t massimo = vero(id.LT52Var02) ? 1 : 2;
        ingresso = std::max<int16_t>(std::min(ingresso, massimo), 1);
        id.Ingresso = ingresso;
        // For these types the limits come from the reported range, so it is read first. The
        // returned input is ignored: the one from the settings stays in force.
        if (id.TipoOEM == 2 || id.TipoOEM == 3) {
            LeggiCondRadRx(window);
            if (abortito())
                return risultato();
            DeterminaLimitiFreqRx(core::g::EstensioneRxRec.EstensionePresente);
        }
    } else {
        id.Ingresso = LeggiCondRadRx(window);
    }
    return risultato();
}

enum class StatoUnita { Spenta, Accesa };

/// "#?BCD*" and what its reply says of the unit; -1 after an abort.
int16_t leggiUnita(QWidget* window) {
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    StatoUnita stato = StatoUnita::Spenta;
    const auto risposta =
        InterrogaRx(window, {QStringLiteral("#?BCD*"), EtichettaAnalyzer, [&](const QString& r) {
                                 // Cleared for each reply examined, so that a refused one leaves
                                 // no family mark behind.
                                 id.Famiglia30P = False;
                                 const QString maiuscola = r.toUpper();
                                 // "OFF" is looked for before "ON"; a reply with neither is
                                 // refused.
                                 if (maiuscola.contains(QLatin1String("OFF")))
                                     stato = StatoUnita::Spenta;
                                 else if (maiuscola.contains(QLatin1String("ON")))
                                     stato = StatoUnita::Accesa;
                                 else
                                     return false;
                                 return true;
                             }});
    // The negative value lets `LeggiConfigRx` tell a missing answer from "no unit" (0).
    if (!risposta)
        return -1;
    const QString r = risposta->toUpper();
    const bool unita30P = r.contains(QLatin1String("30P")) || r.contains(QLatin1String("60P")) ||
                          (r.contains(QLatin1String("OEM")) && EdizioneOEM());
    // When the unit is off, the 30P family works on its conducted input; when it is on, on the
    // radiated one with the extension record.
    if (stato == StatoUnita::Spenta) {
        id.Famiglia30P = unita30P ? True : False;
        if (unita30P)
            id.Ingresso = 1;
        est.EstensionePresente = 0;
        return 0;
    }
    if (unita30P) {
        id.Famiglia30P = True;
        id.Ingresso = 2;
        est.EstensionePresente = 1;
        return 1;
    }
    if (r.contains(QLatin1String("QA9")) || r.contains(QLatin1String("ZF27"))) {
        // This 2 outlives the next IDN parse, so the following configuration read finds a front
        // end and does not ask for the unit again.
        id.FrontEnd = 2;
        est.EstensionePresente = 0;
        return 0;
    }
    id.Famiglia30P = False;
    // The type selects the band in `ImpostaFreqMaxBanda`: 0 ends at 3000 MHz, 1 at 6020 and 2 at
    // 18020.
    if (contieneUnita6(r))
        est.TipoEstensione = 1;
    else if (r.contains(QLatin1String("TQ18")) || r.contains(QLatin1String("HX18")) ||
             r.contains(QLatin1String("VX28")))
        est.TipoEstensione = 2;
    else
        est.TipoEstensione = 0;
    est.EstensionePresente = 1;
    // Needs the release and `VarianteF` from the IDN reply. With link commands the limits depend
    // on the range the receiver reports, hence the input read before they are determined.
    ControllaFWLinkCO6();
    if (vero(id.ComandiLinkFW)) {
        LeggiCondRadRx(window);
        if (abortito())
            return 1;
        DeterminaLimitiFreqRx(est.EstensionePresente);
    }
    return 1;
}

} // namespace

IdentificationHooks& identificationHooks() {
    // Created at the first call and shared by all callers, who may change it through the
    // reference.
    static IdentificationHooks hooks;
    return hooks;
}

bool ApriLinkRx(bool mostraMessaggi) {
    return ApriPortaRx(mostraMessaggi);
}

void AzzeraSoglieFW() {
    // Thresholds 0 to 4 drop to zero; those for the link commands (7) and the long TQ hold times
    // (10) keep the defaults set at the start of the parse.
    std::fill_n(core::g::SoglieFWTab.begin(), 5, 0.0f);
}

void DeterminaOpt1TQ(const QString& risposta) {
    // The switch makes a receiver with the option count as one without it, and
    // `DeterminaLimitiFreqRx` then holds it to the conducted input.
    const bool opzione = risposta.contains(QLatin1String("Opt.1")) &&
                         !core::SwitchPresente(QStringLiteral("/FORZACONDTQ"));
    core::g::Opt1TQ = opzione ? 1 : 0;
}

// The first matching prefix decides, and the result is the index from which `LeggiIDNRx` cuts the
// release; 0 means that no rule fits.
int16_t DeterminaModelloRx(const QString& r) {
    auto& id = core::g::IdentitaRxRec;
    azzeraIdentitaIDN();
    // The defaults come back before the rules run, because a previous model may have zeroed part
    // of the table.
    core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
    const bool oem = EdizioneOEM();

    if (const int16_t p = dopo(r, QLatin1String("IDN=VR41-FW -")); p > 0)
        return p;
    // No flag is set for the 30P: the family comes from the "#?BCD*" reply.
    if (const int16_t p = dopo(r, QLatin1String("IDN=VR41/30P -")); p > 0)
        return p;
    if (const int16_t p = dopo(r, QLatin1String("IDN=VR41/03P -")); p > 0) {
        id.Opzione03P = True;
        return p;
    }
    const auto vr41f = QLatin1String("IDN=VR41F-FW -");
    const auto kp3c = QLatin1String("IDN=KP3C");
    const auto jn55f = QLatin1String("IDN=JN55F");
    if (r.contains(vr41f) || r.contains(kp3c) || r.contains(jn55f)) {
        id.VarianteF = True;
        AzzeraSoglieFW();
        // The normal edition always counts from the VR41F prefix, also when only the other two
        // are there (position 0 + its length, where their release text also begins).
        int16_t p = static_cast<int16_t>(posizione(r, vr41f) + vr41f.size());
        if (oem) {
            // Without the OEM edition `TipoOEM` stays 0, so these models then follow the ordinary
            // path.
            id.TipoOEM = r.contains(vr41f) ? 1 : r.contains(kp3c) ? 2 : 3;
            if (id.TipoOEM > 1)
                p = dopo(r, QLatin1String("FW -"));
        }
        return p;
    }
    const std::array<QLatin1String, 5> lt52 = {
        QLatin1String("IDN=LT52-FW -"), QLatin1String("IDN=LT52/00-FW -"),
        QLatin1String("IDN=LT52/01-FW -"), QLatin1String("IDN=LT52/02-FW -"),
        QLatin1String("IDN=LT52/03-FW -")};
    // Entry 0 is the plain LT52, so the variant is one behind: "IDN=LT52/02-FW -" is entry 3 and
    // sets `varianti[2]`, that is `LT52Var02`.
    for (size_t i = 0; i < lt52.size(); ++i) {
        const int16_t p = dopo(r, lt52[i]);
        if (p == 0)
            continue;
        id.ModelloLT52 = True;
        id.Famiglia30P = True;
        const std::array<int16_t*, 4> varianti = {&id.LT52Var00, &id.LT52Var01, &id.LT52Var02,
                                                  &id.LT52Var03};
        if (i > 0)
            *varianti[i - 1] = True;
        AzzeraSoglieFW();
        return p;
    }
    if (const int16_t p = dopo(r, QLatin1String("IDN=VR41/60P -")); p > 0) {
        id.Famiglia30P = True;
        id.Opzione60P = True;
        AzzeraSoglieFW();
        return p;
    }
    // The OEM edition ends here: a reply without this prefix is unrecognised.
    if (oem) {
        const int16_t p = dopo(r, QLatin1String("IDN=60 OEM -"));
        if (p == 0)
            return 0;
        id.Famiglia30P = True;
        id.OEM60 = True;
        AzzeraSoglieFW();
        return p;
    }
    return determinaModelliNuovi(r);
}

QString LeggiIDNRx(QWidget* window) {
    const bool replay = core::SwitchPresente(QStringLiteral("/LOADINPUT"));
    int16_t tentativi = 0;
    // Silences are counted apart from bad replies, so that one kind does not use up the retries of
    // the other.
    int16_t silenzi = 0;
    for (;;) {
        const QString r = InviaComandoRx(window, TimeOutStandardRx, QStringLiteral("#?IDN*"), true);
        if (r == RispostaErroreRx) {
            if (replay)
                riavvolgiReplay();
            if (abortito()) {
                VisualizzaErroreRx(window, EtichettaFW, false);
                return {};
            }
            // The first two silences pass quietly and the third shows the error frame; the
            // question is repeated until a reply or an abort.
            if (silenzi < RitentativiIDN)
                ++silenzi;
            else
                VisualizzaErroreRx(window, EtichettaFW, true);
            continue;
        }
        VisualizzaErroreRx(window, EtichettaFW, false);
        // Kept whole, because `LeggiConfigRx` compares it with the reply of the TQ receiver last
        // read completely.
        core::g::RispostaIDNRx = r;
        const int16_t p = DeterminaModelloRx(r);
        if (p == 0) {
            if (ControllaTentativiRx(window, EtichettaFW, false, tentativi, RitentativiIDN) == 1)
                return QStringLiteral("---");
            // The pause lets the rest of an unknown reply arrive, so that it is thrown away and
            // not taken for the next answer.
            Delay(0.1f);
            SvuotaBufferRx();
            continue;
        }
        // From "IDN=VR41-FW - 2.10" with CR and LF, index 14 leaves "2.10" plus both; the LF is at
        // 5, so four characters remain. Without an LF the reply is incomplete and is asked for
        // again.
        const QString testo = core::Trim(r.mid(p));
        const qsizetype lf = testo.indexOf(QLatin1Char('\n'));
        if (testo.isEmpty() || lf < 0) {
            if (abortito()) {
                VisualizzaErroreRx(window, EtichettaFW, false);
                return testo;
            }
            if (tentativi < RitentativiIDN)
                ++tentativi;
            else
                VisualizzaErroreRx(window, EtichettaFW, true);
            continue;
        }
        // Without the CR before the LF.
        return testo.left(std::max<qsizetype>(0, lf - 1));
    }
}

// The release must lie above the threshold; an equal one does not count. The flag is only raised
// here, and `LeggiConfigRx` clears it beforehand.
void ControllaFWLinkCO6() {
    if (vero(core::g::IdentitaRxRec.VarianteF) && NumRelFWRx() > core::g::SoglieFWTab[SogliaLinkFW])
        core::g::IdentitaRxRec.ComandiLinkFW = True;
}

void ControllaCalibrazioneRx(QWidget* window) {
    const auto r =
        InterrogaRx(window, {QStringLiteral("#?CAL*"), EtichettaCalibrazione, nullptr, true});
    if (!r)
        return;
    VisualizzaErroreRx(window, EtichettaCalibrazione, false);
    if (r->contains(QLatin1String("CAL=MIS"))) {
        platform::dialogs().MsgBox(
            QStringLiteral("No calibration present or calibration out-of-date"),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
            window);
        // Raised after the message is closed, so that the caller's abort tests end the start of
        // the measurement.
        core::g::AbortRx = True;
    }
}

int16_t LeggiConfigRx(QWidget* window) {
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    const int16_t tab = core::mainwin::CurrentTab();
    constexpr int16_t tabSweep = 1;

    // Without a reread the known equipment stands, but a TQ still takes the input chosen for the
    // tab now open.
    if (!vero(core::g::RileggiConfigRx)) {
        if (modelloTQ())
            impostaIngressoDaImpostazioni(tab);
        return est.EstensionePresente;
    }
    const bool releaseNota =
        !core::g::ReleaseFWRx.isEmpty() && core::g::ReleaseFWRx != QLatin1String("---");
    // In the Sweep tab a TQ whose release is known is not questioned again; "---" is the mark of a
    // failed identification and does not count.
    if (modelloTQ() && tab == tabSweep && releaseNota)
        return est.EstensionePresente;
    // A filled `IDNExtraTQ` means that a TQ was read completely, and its identification is then
    // kept.
    if (core::g::IDNExtraTQ.isEmpty())
        core::g::ReleaseFWRx = LeggiIDNRx(window);

    core::g::IdentitaLetta = True;
    // What an earlier receiver left is put back to defaults before the questions below, which fill
    // in just what their replies contain.
    id.ComandiLinkFW = False;
    FreqMinIngressoRx = FreqMinIngressoDefault;
    FreqMaxIngressoRx = FreqMaxIngressoDefault;
    FreqMinRadRx = FreqMinRadDefault;
    id.Ingresso = 0;
    est.TipoEstensione = 0;

    if (vero(id.ModelloLT52) || id.TipoOEM >= 1)
        return configuraLT52OEM(window, tab);

    Delay(0.5f);
    int16_t risultato = 0;
    // A TQ in the Sweep tab and a receiver with a front end are not asked for a unit; the result
    // stays 0.
    if (!((modelloTQ() && tab == tabSweep) || id.FrontEnd != 0)) {
        risultato = leggiUnita(window);
        if (risultato < 0 || abortito())
            return risultato;
    }
    if (modelloTQ()) {
        auto& par = core::g::ParComuniRec;
        if (par.HoldTimeMa == 0)
            par.HoldTimeMa = par.HoldTimeMaVecchioRx;
    } else if (!vero(id.Famiglia30P)) {
        core::CallInstalled("AzzeraClickFreq30P", identificationHooks().AzzeraClickFreq30P);
    }
    // Placed after the unit question, because that reply can also reveal a front end.
    if (id.FrontEnd > 0)
        ControllaCalibrazioneRx(window);
    if (!modelloTQ())
        return risultato;

    // Needed again: `Ingresso` was zeroed above and the unit reply may have changed it.
    impostaIngressoDaImpostazioni(tab);
    // Attenuation and bandwidths are read once per identification, not at each mode start.
    if (core::g::RispostaIDNRx != core::g::IDNExtraTQ) {
        const std::optional<int16_t> attMax = LeggiAttMaxTQ(window);
        if (!attMax)
            return risultato;
        core::g::AttMaxTQ = *attMax;
        SvuotaBufferRx();
        // Rounds down to a full ten: 35 gives 30.
        core::g::AttMaxTQ10 = static_cast<int16_t>(std::floor(core::g::AttMaxTQ / 10.0) * 10);
        LeggiListaRBWTQ(window);
        // A receiver is marked as read only when both reads were answered: after an abort the
        // next mode start asks again instead of keeping what the abort left.
        if (!abortito())
            core::g::IDNExtraTQ = core::g::RispostaIDNRx;
    }
    return risultato;
}

// Gives 1 for conducted, 2 for radiated and 0 without an answer. A conducted reply leaves the
// reported range untouched; a radiated one renews it.
int16_t LeggiCondRadRx(QWidget* window) {
    auto& id = core::g::IdentitaRxRec;
    auto& link = g::LinkRFRec;
    // In a replay the known input stands, without a question.
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return id.Ingresso;
    // `TipoOEM` 1 uses the "#?CO6*" question as well, but is not asked for its links first.
    const bool comandiLink = id.TipoOEM >= 1 || vero(id.ComandiLinkFW);
    if (id.TipoOEM >= 2 || vero(id.ComandiLinkFW)) {
        LeggiLinkRx(window);
        if (abortito())
            return 0;
    }
    const QString comando = comandiLink ? QStringLiteral("#?CO6*") : QStringLiteral("#?3PR*");
    // Command and word belong together: conducted is "CND" in the reply to "#?CO6*" and "CON" in
    // the other.
    const QLatin1String condotto = comandiLink ? QLatin1String("CND") : QLatin1String("CON");
    int16_t esito = 0;
    const auto risposta = InterrogaRx(window, {comando, EtichettaAnalyzer, [&](const QString& r) {
                                                   const QString maiuscola = r.toUpper();
                                                   if (maiuscola.contains(condotto)) {
                                                       esito = 1;
                                                       return true;
                                                   }
                                                   if (maiuscola.contains(QLatin1String("RAD"))) {
                                                       esito = 2;
                                                       return true;
                                                   }
                                                   // A stream may still be running.
                                                   InviaStopSweepRx();
                                                   Delay(0.1f);
                                                   SvuotaBufferRx();
                                                   return false;
                                               }});
    if (!risposta)
        return 0;
    if (esito == 1)
        return 1;

    const QString& r = *risposta;
    if (const auto range = ParseRadiatedRange(r)) {
        IngressoFMin = range->minMHz;
        IngressoFMax = range->maxMHz;
    } else {
        // The range read for the input before must not pass for this one's: the default range
        // of the configuration read stands in.
        IngressoFMin = FreqMinIngressoDefault;
        IngressoFMax = FreqMaxIngressoDefault;
        qWarning("RF input reply \"%s\" holds no frequency range: %g to %g MHz is assumed",
                 qPrintable(r.trimmed()), IngressoFMin, IngressoFMax);
    }
    const qsizetype aperta = r.indexOf(QLatin1Char('('));
    const qsizetype duePunti = r.indexOf(QLatin1Char(':'));
    // The link number stands between bracket and colon: in "RAD(2:" they are at 3 and 5, so one
    // character from index 4 is read, giving 2.
    if (aperta >= 0 && duePunti > aperta) {
        DeterminaEstensioneDaLink(r);
        link.LinkCorrente = core::CIntOr(core::Val(r.mid(aperta + 1, duePunti - aperta - 1)), 0);
    }
    if (vero(link.AggiornaCHKLink))
        VisualizzaCHKLink();
    const int16_t tab = core::mainwin::CurrentTab();
    // The reported minimum is only ever raised: with the 18 GHz link to 6000.001 in the Analyzer
    // and 6000 in Manual, as in the extension band's record, otherwise to the default minimum.
    if (vero(core::g::EstensioneRxRec.UnitaLink18)) {
        if (tab == TabModoAnalyzer)
            IngressoFMin = std::max(IngressoFMin, 6000.001);
        else if (tab == TabModoManual)
            IngressoFMin = std::max(IngressoFMin, 6000.0);
    } else {
        IngressoFMin = std::max(IngressoFMin, double(FreqMinRadDefault));
    }
    // Cleared first, so that a correction from an earlier simulated unit does not remain.
    CorrezioneSimVX28 = 0;
    if (core::SwitchPresente(QStringLiteral("/SIMVX28")) && contieneUnita6(r)) {
        IngressoFMin = 3000;
        CorrezioneSimVX28 = -1.0f;
    }
    // Copied after all adjustments, so the single-precision values match the final range; the
    // caption is refreshed last.
    FreqMinIngressoRx = core::CSng(IngressoFMin);
    FreqMaxIngressoRx = core::CSng(IngressoFMax);
    VisCaptionFullSpan();
    return 2;
}

void VisualizzaCHKLink() {
    const auto& link = g::LinkRFRec;
    // Does nothing unless `MascheraLink` is 3 and the main window exists.
    if (link.MascheraLink != 3 || core::mainwin::Window() == nullptr)
        return;
    const int16_t tab = core::mainwin::CurrentTab();
    for (int indice = 0; indice < mw::CHKLink.count(); ++indice) {
        XPCheck* box = mw::CHKLink(indice);
        if (!box)
            continue;
        // Boxes 0 and 1 belong to the Analyzer, those from 2 on to Manual; in each pair the even
        // one is link 1. Names go to both pairs, the bold mark of the current link just to the
        // open tab's.
        const bool link1 = indice % 2 == 0;
        box->setText(link1 ? link.NomeLink1 : link.NomeLink2);
        box->setToolTip(link1 ? link.DescrLink1 : link.DescrLink2);
        const bool coppiaDelTab =
            (tab == TabModoAnalyzer && indice < 2) || (tab == TabModoManual && indice >= 2);
        if (coppiaDelTab) {
            QFont font = box->font();
            font.setBold(link.LinkCorrente == (link1 ? 1 : 2));
            box->setFont(font);
        }
    }
}

void InviaStopSweepRx() {
    QString comando = modelloTQ() ? QStringLiteral("#&SAO*") : QStringLiteral("#SSTP*");
    ScriviComandoRx(comando);
    // The other models return as soon as the stop is written; the purge is for the TQ70 alone.
    if (!vero(core::g::IdentitaRxRec.ModelloTQ70) ||
        core::SwitchPresente(QStringLiteral("/NOFLUSHTQ70")))
        return;
    const platform::Deadline massimo(MassimoSvuotaTQ70);
    auto silenzio = std::make_unique<platform::Deadline>(SilenzioDopoStopTQ70);
    while (!massimo.expired() && !silenzio->expired()) {
        // Each arrival restarts the silence: a byte seen at 40 ms moves the earliest end to 90 ms.
        // A stream that does not stop is left after 5 s.
        if (ByteDisponibiliRx() > 0) {
            SvuotaBufferRx();
            silenzio = std::make_unique<platform::Deadline>(SilenzioDopoStopTQ70);
        }
        platform::WaitMs(std::chrono::milliseconds(1));
    }
}

void CompilaCBXDaArray(QComboBox* lista, const QStringList& testi) {
    if (!lista)
        return;
    // Removing from the end keeps the indices of the remaining entries valid.
    for (int i = lista->count() - 1; i >= 0; --i)
        lista->removeItem(i);
    for (const QString& testo : testi)
        lista->addItem(core::Trim(testo));
}

} // namespace rxlink
