/*
 * Applies Analyzer settings one at a time. A typical member hands its value to a send procedure,
 * then raises the change flag and, where the graph is affected, calls the redraw hooks of the
 * upper layer. The dispatcher calls these members while it walks the queue, so one walk may raise
 * the flag several times before the next sweep. Some members also keep shared state in step, such
 * as the LISN line flags and the preselector check counter. The last functions stand apart: two
 * only queue a frequency, and two build and send frequency commands without touching the flag.
 */
#include "settings/queue/analyzer_members.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/manual_appliers.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/frontend_availability.h"
#include "settings/upper_calls.h"

#include <algorithm>

namespace settings {

namespace {

constexpr int kLunghezzaNomeLimit = 60;

QWidget* Form() {
    return core::mainwin::Window();
}

/// Every member but the queue helpers raises the flag, acknowledged or not: the sweep being
/// read was taken with the old setting.
void Segnala() {
    ImpCambiataAn = core::True;
}

void Ridisegna() {
    // Each hook is tested by itself, so one that is not installed skips only its own part. The
    // grid is drawn before the limit lines.
    const UpperCalls& u = upperCalls();
    if (u.DrawGrid)
        u.DrawGrid();
    if (u.VisLimAn)
        u.VisLimAn();
}

void SegnalaERidisegna() {
    Segnala();
    Ridisegna();
}

void AbilitaBoxFreqGen(bool abilita) {
    SetEnabled(mw::TBTGFreq(), abilita);
    SetEnabled(mw::FRMFrequencygen(), abilita);
}

/// The shape of the LISN line members: a line the LISN model lacks sends nothing.
template <class Imposta> void LineaLisn(int16_t posizione, Imposta imposta) {
    const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, posizione);
    // Code 0 is a real line and is sent; only a negative code means that the model has no such
    // line. The flag and the redraw follow in both cases.
    if (codice >= 0)
        imposta(Form(), codice);
    SegnalaERidisegna();
}

void InviaFrequenza(const QString& comando, const QString& tag, QWidget* window) {
    // The tag names the command and is also expected in the reply, so an "OK" without it is not
    // enough.
    rxlink::InviaComandoSetRx(window != nullptr ? window : Form(), comando,
                              QStringLiteral("set Frequency"), {tag, QStringLiteral("OK")}, true);
}

} // namespace

void ImpLocaliBWIFAn(int16_t codice) {
    rxlink::ImpostaRBWRx(Form(), codice);
    // The code is remembered before the abort test, so it is updated even when the send was given
    // up.
    rxlink::UltimoCodiceRBWRx = codice;
    rxlink::RileggiVisRBW(CurrentTab());
    // An abort skips both the flag and the redraw, since the Analyzer loop is being ended and no
    // further sweep is to be prepared.
    if (core::g::AbortRx == core::False) {
        SegnalaERidisegna();
        return;
    }
    rxlink::VisualizzaErroreRx(Form(), QStringLiteral("---"), false);
    LoopModoAttivo = core::False;
}

void ImpLocaliAttAn(int16_t indice) {
    rxlink::ImpostaAttRx(Form(), indice, QStringLiteral("AAT"));
    SegnalaERidisegna();
}

void ImpLocaliMinAttAn(int16_t indice) {
    rxlink::ImpostaMinAttRx(Form(), indice);
    SegnalaERidisegna();
}

void ImpLocaliRLDynAn(int16_t dinamicaDb, int16_t livRifDb) {
    rxlink::ImpostaDinRefLevRx(Form(), dinamicaDb, livRifDb);
    SegnalaERidisegna();
}

void ImpLocaliPreselAn(int16_t valore) {
    rxlink::ImpostaPreSelRx(Form(), valore, QStringLiteral("APS"));
    SegnalaERidisegna();
}

void ImpLocaliPreAmpAn(int16_t valore) {
    rxlink::ImpostaPreAmpRx(Form(), valore, QStringLiteral("APA"));
    SegnalaERidisegna();
}

void ImpLocaliPulseLimAn(int16_t valore) {
    rxlink::ImpostaPulseLimRx(Form(), valore);
    SegnalaERidisegna();
}

void ImpLocaliFreqStartStopAn(double startMHz, double stopMHz) {
    ImpostaFreqStartStop(startMHz, stopMHz, QStringLiteral("AFF"), Form());
    // Span and center follow from start and stop, so the one command settles all four boxes.
    for (XPText* box :
         {mw::TextFreqStart(), mw::TextFreqStop(), mw::TextFreqSpan(), mw::TextFreqCenter()})
        MarkApplied(box);
    SegnalaERidisegna();
    // A new range asks for a fresh preselector check; a count of 3 or more is kept.
    if (ContatoreCheckPreSel >= -1 && ContatoreCheckPreSel <= 2)
        ContatoreCheckPreSel = -1;
    // This runs after the reset so that it gets the new count: a count of 2 arrives here as -1,
    // while 3 arrives as 3.
    AbilitaDisabilitaPreSelAn(Form(), ContatoreCheckPreSel);
}

void ImpLocaliHoldTimeAn(float tempoMs) {
    rxlink::ImpostaHoldTimeRx(Form(), tempoMs, QStringLiteral("AHT"));
    // "---" marks a hold time still to be read back from the receiver.
    if (auto* box = mw::TBHoldTimeAn(); box && box->text() != QStringLiteral("---"))
        MarkApplied(box);
    SegnalaERidisegna();
}

void ImpLocaliRFOutAn(int16_t valore) {
    rxlink::ImpostaRFOutRx(Form(), valore);
    // The generator's output, level, tracking and frequency change neither the grid nor the limit
    // lines, so those members raise only the flag.
    Segnala();
}

void ImpLocaliLivelloAn(double livelloDb) {
    rxlink::ImpostaLivelloGenRx(Form(), livelloDb);
    MarkApplied(mw::TBLevel());
    Segnala();
}

void ImpLocaliTrackingAn(int16_t valore) {
    rxlink::ImpostaTrackingRx(Form(), valore);
    if (valore == 0) {
        // The boxes are enabled before the model test, because the reverse order would leave them
        // on for a model without a generator. A value other than 0 or 1 is sent but leaves the
        // boxes as they are.
        AbilitaBoxFreqGen(true);
        const auto& id = core::g::IdentitaRxRec;
        // These models have no generator: their controls go off again.
        if (id.ModelloLT52 != 0 || id.ModelloTQ60 != 0)
            DisabControlFrameGen();
    } else if (valore == 1) {
        AbilitaBoxFreqGen(false);
    }
    Segnala();
}

void ImpLocaliTGFreqenzaAn(double freqMHz) {
    rxlink::ImpostaFreqTrackingRx(Form(), freqMHz);
    MarkApplied(mw::TBTGFreq());
    Segnala();
}

void ImpLocaliDetectorAn(int16_t codice) {
    rxlink::ImpostaDetectorRx(Form(), codice);
    SegnalaERidisegna();
}

void ImpLocaliUnitAn(int16_t unita) {
    rxlink::ImpostaUnitaCorrente(unita);
    // The unit is read from the shared parameters after the setting call, so the combo follows the
    // unit in force rather than the argument.
    const int16_t corrente = core::g::ParComuniRec.UnitaMisura;
    const auto& nomi = core::g::TabNomiUnita;
    const int16_t ultimo = static_cast<int16_t>(nomi.size() - 1);
    // A unit beyond the name table has no name, so it never matches the combo's text.
    const QString nome =
        corrente >= 0 && corrente <= ultimo ? core::Trim(nomi[corrente]) : QString();
    // The combo is moved only when its text differs from the unit's name. The upper bound keeps
    // the index inside the name table: with 5 names and unit 7 the name is empty, and index 4 is
    // selected.
    if (auto* combo = mw::CBXUnitaDiMisura(); combo && core::Trim(combo->currentText()) != nome)
        combo->setCurrentIndex(std::min(corrente, ultimo));
    SegnalaERidisegna();
}

void ImpLocaliCFAn(int16_t) {
    SegnalaERidisegna();
}

void ImpLocaliLineSwitchSWB9An(int16_t posizione) {
    LineaLisn(posizione, rxlink::ImpostaLineaSWB9);
}

void ImpLocaliLineSwitchL2LT52TQAn(int16_t posizione) {
    if (posizione != 0) {
        const int16_t codice = GetLisnCode(core::g::ParComuniRec.Accessorio, posizione);
        if (codice >= 0)
            rxlink::ImpostaLineaLisnLT52(Form(), codice);
        // The receiver's own LISN output is in use: it must go off before another LISN's line.
        AzzeraLineaLisnRx = core::True;
        LineaLT52TQAttiva = core::True;
    } else {
        // Position 0 needs no lookup: code 0 goes straight to the receiver. Both flags are then
        // cleared, because its own LISN output no longer has to be switched off before another
        // LISN is used.
        rxlink::ImpostaLineaLisnLT52(Form(), 0);
        AzzeraLineaLisnRx = core::False;
        LineaLT52TQAttiva = core::False;
    }
    SegnalaERidisegna();
}

void ImpLocaliLineSwitchLN33An(int16_t posizione) {
    LineaLisn(posizione, rxlink::ImpostaLineaLN33);
}

void ImpLocaliLineSwitchAn(int16_t posizione) {
    LineaLisn(posizione, rxlink::ImpostaLineaLisn);
}

void ImpLocaliVHSwitchAn(int16_t) {
    SegnalaERidisegna();
}

void ImpLocaliLimitAn() {
    auto& par = core::g::ParComuniRec;
    const UpperCalls& u = upperCalls();
    // Only the first two limit lines are drawn in the Analyzer.
    for (int i = 0; i < 2; ++i) {
        // A limit that is not shown keeps its stored name untouched and its file is not read.
        if (par.LimitOn[i] != 1)
            continue;
        const QString nome = core::Trim(par.NomeLimit[i]);
        // The name goes back padded with blanks, or cut, to exactly 60 characters: "ABC" gets 57
        // blanks. The path below uses the trimmed text, so the padding never reaches the file
        // name.
        par.NomeLimit[i] = nome.leftJustified(kLunghezzaNomeLimit, QLatin1Char(' '), true);
        // A stored name that is not a plain file name is not opened.
        const QString path =
            platform::ChildPath(core::g::DirBase + QStringLiteral("Limits"), nome + ".VSL");
        // The loader counts its slots from 1, so array index 0 fills slot 1.
        if (!path.isEmpty() && u.LeggiFileLimFac)
            u.LeggiFileLimFac(path, static_cast<int16_t>(i + 1));
    }
    SegnalaERidisegna();
}

void ImpLocaliFiltroZF27An(int16_t valore) {
    rxlink::ImpostaFiltroHPZF27(Form(), valore);
    Segnala();
}

void ImpLocaliAntennaZF27An(int16_t valore) {
    rxlink::ImpostaIngressoZF27(Form(), valore);
    const auto& id = core::g::IdentitaRxRec;
    // Front end 2 on an F variant has no separate tracking input.
    if (!(id.FrontEnd == 2 && id.VarianteF != 0))
        rxlink::ImpostaTrackingZF27(Form(), valore);
    Segnala();
}

void ImpLocaliTQ70GenPulAn(int16_t valore) {
    // One setting takes two commands with the same value, and the flag is raised once after both.
    rxlink::ImpostaGenPulPWDTQ70(Form(), valore);
    rxlink::ImpostaGenPulGOUTQ70(Form(), valore);
    Segnala();
}

void ImpLocaliTQ70FreqRipAn(int16_t valore) {
    rxlink::ImpostaFreqRipTQ70(Form(), valore);
    Segnala();
}

void ImpLocaliTQ70BandAn(int16_t valore) {
    rxlink::ImpostaBandaTQ70(Form(), valore);
    Segnala();
}

void ImpLocaliTQ70AttImpGenAn(int16_t attDb) {
    rxlink::ImpostaAttGenPulTQ70(Form(), attDb);
    Segnala();
}

void ImpLocaliStartFrq(double freqMHz) {
    // In the Analyzer dispatcher a start entry is only held until a stop entry follows in the same
    // run, so a start queued alone changes nothing.
    AccodaImpRx(TabIDParRx.IDParFStart, freqMHz);
}

void ImpLocaliStopFrq(double freqMHz) {
    // On a base-family receiver this entry sends the pair only if `ValidazioneFreqAnFatta` is set,
    // and the dispatcher clears that flag as it does so.
    AccodaImpRx(TabIDParRx.IDParFStop, freqMHz);
}

void ImpostaFreqStartStop(double startMHz, double stopMHz, const QString& tag, QWidget* window) {
    // kHz + "e3", always with "." (a comma would also clash with the pair's separator).
    InviaFrequenza("#S" + tag + rxlink::TestoFreqRx(startMHz) + "," + rxlink::TestoFreqRx(stopMHz) +
                       "*",
                   tag, window);
}

void ImpostaFrequenza(double freqMHz, const QString& tag, QWidget* window) {
    const QString kHz =
        core::NormalizzaSepDec(rxlink::TestoDecimaleRx(core::RoundDecimals(freqMHz * 1000.0, 9)));
    InviaFrequenza("#S" + tag + kHz + "e3*", tag, window);
}

} // namespace settings
