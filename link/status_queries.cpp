/*
 * Asks the receiver for single pieces of state and turns each text reply into a number, a string
 * or shared state. Simple queries go through `InterrogaRx` with a test that accepts or refuses the
 * reply; the others run their own loop around `InviaComandoRx`, with three quiet retries before
 * the error frame shows and an exit on `AbortRx`. The link reply fills `g::LinkRFRec`, whose mask,
 * ranges and current link then decide whether `ImpostaLinkPerFreq` switches. `LeggiLinkRx`
 * therefore has to run before a switch by frequency can happen. `ImpostaLinkRx` records the new
 * link when the receiver confirms it.
 */
#include "link/status_queries.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/main_window_controls.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/status_replies.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace rxlink {

namespace {

/// Failed sends of a query before its error frame shows.
constexpr int16_t RitentativiPrimaDelFrame = 3;
/// The first value of the battery reply is kept only from this voltage on.
constexpr double SecondoValoreBatteriaMin = 2.0;

// Compares with False, not with True, so a flag holding some other value still counts as set.
bool vero(int16_t flag) {
    return flag != core::False;
}

bool abortito() {
    return vero(core::g::AbortRx);
}

int16_t flag(bool b) {
    return b ? core::True : core::False;
}

bool modelloTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return vero(id.ModelloTQ60) || vero(id.ModelloTQ70);
}

/// "#?MIL*" and "#?CRA*" answer key + "=N/A" or key + "=OK".
int16_t leggiAbilitazione(QWidget* window, const QString& chiave, const QString& etichetta) {
    if (modelloTQ())
        return core::True;
    const QString nonDisponibile = chiave + QStringLiteral("=N/A");
    const QString disponibile = chiave + QStringLiteral("=OK");
    bool abilitata = false;
    const auto risposta = InterrogaRx(window, {QStringLiteral("#?") + chiave + QStringLiteral("*"),
                                               etichetta, [&](const QString& r) {
                                                   const QString maiuscola = r.toUpper();
                                                   // The return value says whether the reply is
                                                   // accepted, not whether the feature is on: "N/A" is
                                                   // a full answer and returns true with `abilitata`
                                                   // false. A reply with neither text is refused.
                                                   if (maiuscola.contains(nonDisponibile)) {
                                                       abilitata = false;
                                                       return true;
                                                   }
                                                   abilitata = maiuscola.contains(disponibile);
                                                   return abilitata;
                                               }});
    return flag(risposta && abilitata);
}

/// The text between `da` (exclusive) and `a` (exclusive); to the end when `a` is negative.
QString traPosizioni(const QString& testo, qsizetype da, qsizetype a) {
    // With "A,12;B", `da` = 1 and `a` = 4 the result is mid(2, 2) = "12".
    return a < 0 ? testo.mid(da + 1) : testo.mid(da + 1, a - da - 1);
}

QString senzaBlank(QString testo) {
    return testo.remove(QLatin1Char(' '));
}

// The comparison respects case, so a unit named in small letters is not recognised.
bool contieneUnita6(const QString& testo) {
    return testo.contains(QLatin1String("TQ06")) || testo.contains(QLatin1String("HX06")) ||
           testo.contains(QLatin1String("VX26"));
}

bool contieneUnita18(const QString& testo) {
    return testo.contains(QLatin1String("TQ18")) || testo.contains(QLatin1String("HX18")) ||
           testo.contains(QLatin1String("VX28"));
}

void avvisaRecordLinkIlleggibile(const QString& r) {
    qWarning("Link reply \"%s\" holds a link without a frequency range: that link is taken as "
             "not calibrated",
             qPrintable(r.trimmed()));
}

/// One record of the link reply from its "LNK=" at `inizio`: false when uncalibrated or
/// malformed (the link's fields are then left as they are, and a malformed one is logged).
bool decodificaRecordLink(const QString& r, qsizetype inizio, double& fMin, double& fMax,
                          QString& nome) {
    // For "LNK=1;30,6000;(TQ06)" the first ";" is at 5, the "," at 8 and the next ";" at 13, which
    // gives 30, 6000 and the name TQ06.
    const qsizetype puntoVirgola = r.indexOf(QLatin1Char(';'), inizio);
    // An uncalibrated link is a normal answer and leaves without a warning; the malformed cases
    // below are logged.
    if (puntoVirgola >= 0 && r.mid(puntoVirgola + 1, 3).toUpper() == QLatin1String("UNC"))
        return false;
    // The -1 is passed on, so a missing ";" ends in the same branch as a missing ",".
    const qsizetype virgola = puntoVirgola < 0 ? -1 : r.indexOf(QLatin1Char(','), puntoVirgola + 1);
    if (virgola < 0) {
        avvisaRecordLinkIlleggibile(r);
        return false;
    }
    const qsizetype fineMax = r.indexOf(QLatin1Char(';'), virgola + 1);
    const double min = core::Val(traPosizioni(r, puntoVirgola, virgola));
    const double max = core::Val(senzaBlank(traPosizioni(r, virgola, fineMax)));
    // An empty range is a garbled record, not a link that covers nothing.
    if (!(max > min)) {
        avvisaRecordLinkIlleggibile(r);
        return false;
    }
    fMin = min;
    fMax = max;
    // The name is optional: without a closed pair of brackets `nome` keeps its value and the
    // record still counts as calibrated.
    const qsizetype aperta = r.indexOf(QLatin1Char('('), virgola);
    const qsizetype chiusa = aperta < 0 ? -1 : r.indexOf(QLatin1Char(')'), aperta);
    if (aperta >= 0 && chiusa > aperta)
        nome = r.mid(aperta + 1, chiusa - aperta - 1);
    return true;
}

// Both ends belong to the range, so a frequency on the border of two adjoining links is covered by
// both.
bool ingressoLinkRF(double freqMHz, double fMin, double fMax) {
    return freqMHz >= fMin && freqMHz <= fMax;
}

} // namespace

// The hooks are created at the first call and shared from then on; a caller installs one by
// assigning to the member of the returned reference.
StatusHooks& statusHooks() {
    static StatusHooks hooks;
    return hooks;
}

int16_t LeggiAbilitazioneMIL(QWidget* window) {
    return leggiAbilitazione(window, QStringLiteral("MIL"),
                             QStringLiteral("Read Enabling Filtres MIL"));
}

int16_t LeggiAbilitazioneRmsAvg(QWidget* window) {
    return leggiAbilitazione(window, QStringLiteral("CRA"),
                             QStringLiteral("Read Enabling Rms-Avg"));
}

void ControllaMILRx(QWidget* window) {
    const int16_t prima = DisponibileMIL;
    if (NumRelFWRx() < core::g::SoglieFWTab[0])
        DisponibileMIL = core::False;
    else
        DisponibileMIL = LeggiAbilitazioneMIL(window);
    // The mode's bandwidth list was built before the answer: its Mil filters follow it, so
    // that the list offers what the coupled choice of a filter assumes.
    const int16_t tab = core::mainwin::CurrentTab();
    // An aborted query also reads as False, so it too can bring about this rebuild when the
    // filters were available before.
    if (DisponibileMIL != prima && (tab == TabModoAnalyzer || tab == TabModoManual))
        CompilaBWIFRx(tab);
}

// The default for old firmware is the opposite of the one in `ControllaMILRx`: the detector counts
// as present there, the MIL filters as absent.
void ControllaRmsAvgRx(QWidget* window) {
    if (NumRelFWRx() < core::g::SoglieFWTab[1])
        DisponibileRmsAvg = core::True;
    else
        DisponibileRmsAvg = LeggiAbilitazioneRmsAvg(window);
}

std::optional<int16_t> LeggiUserPortRx(QWidget* window) {
    const QString etichetta = QStringLiteral("Read User Port");
    // Stops counting at 3: failures one to three are quiet, the fourth and later ones show the
    // error frame.
    int16_t tentativi = 0;
    for (;;) {
        const QString r = InviaComandoRx(window, TimeOutStandardRx, QStringLiteral("#?UPP*"), true);
        if (r != RispostaErroreRx) {
            VisualizzaErroreRx(window, etichetta, false);
            // A reply that does not name UPP is a failed try and is asked again; one with "UPP"
            // but no "=" gives 0. "UPP=12" gives 12.
            if (r.contains(QLatin1String("UPP"))) {
                const qsizetype uguale = r.indexOf(QLatin1String("UPP="));
                // A value that is no integer reads as its leading number (0 when none).
                return uguale < 0 ? 0 : core::CIntOr(core::Val(r.mid(uguale + 4)), 0);
            }
        } else if (tentativi >= RitentativiPrimaDelFrame && statusHooks().StopSweepRichiesto &&
                   statusHooks().StopSweepRichiesto()) {
            // A requested stop is honoured from the fourth failed try on, and just when that try
            // timed out. The frame is taken down before leaving, as at the other exits.
            VisualizzaErroreRx(window, etichetta, false);
            return std::nullopt;
        }
        if (abortito()) {
            VisualizzaErroreRx(window, etichetta, false);
            return std::nullopt;
        }
        if (tentativi < RitentativiPrimaDelFrame)
            ++tentativi;
        else
            VisualizzaErroreRx(window, etichetta, true);
    }
}

std::optional<QString> LeggiHoldTimeRx(QWidget* window) {
    const QString etichetta = QStringLiteral("Read Hold Time");
    int16_t tentativi = 0;
    for (;;) {
        const QString r = InviaComandoRx(window, TimeOutStandardRx, QStringLiteral("#?UHT*"), true);
        if (r != RispostaErroreRx) {
            VisualizzaErroreRx(window, etichetta, false);
            const qsizetype uguale = r.indexOf(QLatin1String("UHT="));
            // Unlike the user port query, a reply without the key ends this one at once and is not
            // asked again.
            if (uguale < 0)
                return std::nullopt;
            return core::Trim(r.mid(uguale + 4));
        }
        if (abortito()) {
            VisualizzaErroreRx(window, etichetta, false);
            return std::nullopt;
        }
        // The pause and the emptied buffer keep a late answer to this try from being read as the
        // answer to the next. From the fourth failure on the query is sent again without either.
        if (tentativi < RitentativiPrimaDelFrame) {
            ++tentativi;
            if (vero(core::g::IdentitaRxRec.VarianteF))
                Delay(0.7f);
            SvuotaBufferRx();
        } else {
            VisualizzaErroreRx(window, etichetta, true);
        }
    }
}

// Tries three forms, from the fullest to the barest. "BAT=12.4,3.1;2" gives "12.4", "3.1" and
// state 2; "BAT=12.4;1" gives "12.4", an empty second value and state 1; "BAT=80" gives "80" and
// state 1.
void DecodificaBatteriaRx(const QString& r, QString& primoValore, QString& secondoValore,
                          int16_t& stato) {
    primoValore.clear();
    secondoValore.clear();
    const qsizetype chiave = r.indexOf(QLatin1String("BAT="));
    // Without the key both texts come back empty, while `stato` keeps what the caller passed in.
    if (chiave < 0)
        return;
    const qsizetype v = chiave + 4;
    const auto statoDopo = [&](qsizetype puntoVirgola) {
        // Reads a single character, so ";12" gives state 1, and a character that is no digit gives
        // 0.
        return core::CIntOr(core::Val(r.mid(puntoVirgola + 1, 1)), 0);
    };
    // The comma has to be looked for before the semicolon: a reply with two values can hold both,
    // and the semicolon branch would take "12.4,3.1" as the first value.
    if (const qsizetype virgola = r.indexOf(QLatin1Char(','), v); virgola >= 0) {
        primoValore = r.mid(v, virgola - v);
        const qsizetype puntoVirgola = r.indexOf(QLatin1Char(';'), virgola + 1);
        const QString secondo = traPosizioni(r, virgola, puntoVirgola);
        // The threshold is applied to the second value: below 2.0 it stays empty, while the first
        // is kept whatever it is. The separator is normalised for the comparison alone; the text
        // is stored as received.
        if (core::Val(core::NormalizzaSepDec(secondo)) >= SecondoValoreBatteriaMin)
            secondoValore = secondo;
        stato = puntoVirgola < 0 ? 0 : statoDopo(puntoVirgola);
        return;
    }
    if (const qsizetype puntoVirgola = r.indexOf(QLatin1Char(';'), v); puntoVirgola >= 0) {
        primoValore = r.mid(v, puntoVirgola - v);
        stato = statoDopo(puntoVirgola);
        return;
    }
    const qsizetype cr = r.indexOf(QLatin1Char('\r'), v);
    primoValore = senzaBlank(cr < 0 ? r.mid(v) : r.mid(v, cr - v));
    // A lone value carries no state and is given 1, whereas two values without a ";" give 0.
    stato = 1;
}

std::optional<BatteryReading> LeggiBatteriaRx(QWidget* window) {
    const auto r =
        InterrogaRx(window, {QStringLiteral("#?BAT*"), QStringLiteral("Read battery"), nullptr});
    if (!r)
        return std::nullopt;
    // `stato` starts at 0 here, and that is what a reply without "BAT=" leaves in it.
    BatteryReading lettura;
    DecodificaBatteriaRx(*r, lettura.primoValore, lettura.secondoValore, lettura.stato);
    return lettura;
}

std::optional<int16_t> LeggiAttMaxTQ(QWidget* window) {
    const auto r = InterrogaRx(window, {QStringLiteral("#?MAA*"), QStringLiteral("Read Att MAX TQ"),
                                        [](const QString& risposta) {
                                            return ParseMaxAttenuationReply(risposta).has_value();
                                        }});
    if (!r)
        return std::nullopt;
    // The same parser has already accepted this reply in the test above, so a value is present.
    return ParseMaxAttenuationReply(*r);
}

std::optional<int16_t> LeggiAttRx(QWidget* window) {
    const QString etichetta = QStringLiteral("Read Att");
    // A time-out counts as trouble as much as a bad value: the receiver may have lost settings.
    bool travagliata = false;
    int16_t tentativi = 0;
    for (;;) {
        const QString r = InviaComandoRx(window, TimeOutStandardRx, QStringLiteral("#?MAT*"), true);
        // Declared inside the loop so that a failed try cannot hand on a value from an earlier
        // one.
        std::optional<int16_t> valore;
        if (r != RispostaErroreRx) {
            // Any answer takes the frame down, even one whose value proves unreadable; the end of
            // the loop shows it again once the quiet retries are used up.
            VisualizzaErroreRx(window, etichetta, false);
            valore = ParseAttenuationReply(r);
        }
        if (valore) {
            // One failed try is enough: a time-out followed by a good value raises the request, a
            // good value at the first try does not.
            if (travagliata)
                core::CallInstalled("AlzaRichiestaImpIniziale",
                                    statusHooks().AlzaRichiestaImpIniziale);
            VisAttAuto(*valore);
            VisualizzaErroreRx(window, etichetta, false);
            return *valore;
        }
        travagliata = true;
        if (abortito()) {
            VisualizzaErroreRx(window, etichetta, false);
            return std::nullopt;
        }
        if (tentativi < RitentativiPrimaDelFrame)
            ++tentativi;
        else
            VisualizzaErroreRx(window, etichetta, true);
    }
}

void DecodificaLinkRx(const QString& r) {
    auto& link = g::LinkRFRec;
    // The mask is built anew but the ranges are not cleared. An uncalibrated link keeps its
    // earlier range, so the mask has to be checked before a range is trusted.
    link.MascheraLink = 0;
    QString nome1;
    QString nome2;
    const qsizetype primo = r.indexOf(QLatin1String("LNK="));
    if (primo >= 0) {
        if (decodificaRecordLink(r, primo, link.Link1FMin, link.Link1FMax, nome1))
            link.MascheraLink |= 1;
        // Starts past the first key, which would otherwise be found again. Two calibrated records
        // give 1 | 2 = 3.
        const qsizetype secondo = r.indexOf(QLatin1String("LNK="), primo + 4);
        if (secondo >= 0 && decodificaRecordLink(r, secondo, link.Link2FMin, link.Link2FMax, nome2))
            link.MascheraLink |= 2;
    }
    // Has to come before the switch below, which works out `FreqMinRadRx` from these minima.
    if (core::SwitchPresente(QStringLiteral("/SIMVX28"))) {
        if (contieneUnita6(nome1))
            link.Link1FMin = 3000;
        if (contieneUnita6(nome2))
            link.Link2FMin = 3000;
    }
    const auto abilita = [](bool si) { AbilitaDisabilitaCHKLink(si); };
    switch (link.MascheraLink) {
    case 1:
        // The default is a floor: a link from 20 MHz gives 28, a link from 800 MHz gives 800.
        FreqMinRadRx = core::CSng(std::max(link.Link1FMin, double(FreqMinRadDefault)));
        abilita(false);
        break;
    case 2:
        FreqMinRadRx = core::CSng(std::max(link.Link2FMin, double(FreqMinRadDefault)));
        abilita(false);
        break;
    case 3:
        // With both links usable the lower minimum counts, again not below 28: 800 and 6000 give
        // 800. This is the one case that enables the check boxes.
        FreqMinRadRx = core::CSng(
            std::max(double(FreqMinRadDefault), std::min(link.Link1FMin, link.Link2FMin)));
        abilita(true);
        break;
    default:
        // With no calibrated link `FreqMinRadRx` keeps its earlier value.
        abilita(false);
        break;
    }
    // A reply without a name leaves the earlier caption in place; the tool tip text is empty then,
    // because `LeggiLinkRx` clears it before asking.
    if (!nome1.isEmpty()) {
        link.DescrLink1 = QStringLiteral("LINK1");
        link.NomeLink1 = nome1;
    }
    if (!nome2.isEmpty()) {
        link.DescrLink2 = QStringLiteral("LINK2");
        link.NomeLink2 = nome2;
    }
}

void LeggiLinkRx(QWidget* window) {
    const QString etichetta = QStringLiteral("Read Link");
    int16_t tentativi = 0;
    for (;;) {
        // Cleared at each try, since the decoder sets these texts for named links and does not
        // empty them.
        g::LinkRFRec.DescrLink1.clear();
        g::LinkRFRec.DescrLink2.clear();
        // Lets leftovers of earlier traffic arrive and drops them, so that they are not taken for
        // one of the two reply lines.
        Delay(0.1f);
        SvuotaBufferRx();
        const QString r =
            InviaComandoRxDueRighe(window, TimeOutStandardRx, QStringLiteral("#?LNK*"), true);
        if (r != RispostaErroreRx) {
            VisualizzaErroreRx(window, etichetta, false);
            // Any reply other than the error text ends the query; one without "LNK=" leaves the
            // mask at 0, so no link counts as calibrated.
            DecodificaLinkRx(r);
            return;
        }
        if (abortito()) {
            VisualizzaErroreRx(window, etichetta, false);
            return;
        }
        if (tentativi < RitentativiPrimaDelFrame)
            ++tentativi;
        else
            VisualizzaErroreRx(window, etichetta, true);
    }
}

// For link 2, a reply with "LNK=2" confirms the switch, while "LNK=1" or "SERR" is refused. A
// reply without "LNK=" is accepted but changes neither `LinkCorrente` nor the unit flags.
void ImpostaLinkRx(QWidget* window, int16_t link) {
    const QString numero = core::StrInt(link);
    InterrogaRx(window,
                {QStringLiteral("#SLNK") + numero + QStringLiteral("*"), QStringLiteral("Set Link"),
                 [&](const QString& r) {
                     if (r.toUpper().contains(QLatin1String("SERR")))
                         return false;
                     const qsizetype chiave = r.indexOf(QLatin1String("LNK="));
                     if (chiave < 0)
                         return true;
                     // Compares one character, so the link number must have a single digit.
                     if (r.mid(chiave + 4, 1) != numero)
                         return false;
                     DeterminaEstensioneDaLink(r);
                     g::LinkRFRec.LinkCorrente = link;
                     return true;
                 },
                 true});
}

// With link 1 at 30 to 6000, link 2 at 6000 to 18000 and link 1 in use, 8000 gives 2, while 5000
// and 20000 give 0. The mask is not checked here; a caller must know that both ranges are valid.
int16_t DeterminaLinkPerFreq(double freqMHz) {
    const auto& link = g::LinkRFRec;
    const bool in1 = ingressoLinkRF(freqMHz, link.Link1FMin, link.Link1FMax);
    const bool in2 = ingressoLinkRF(freqMHz, link.Link2FMin, link.Link2FMax);
    if (link.LinkCorrente == 1)
        return !in1 && in2 ? 2 : 0;
    if (link.LinkCorrente == 2)
        return !in2 && in1 ? 1 : 0;
    return 0;
}

void ImpostaLinkPerFreq(double startMHz, double stopMHz, int16_t linkVoluto, QWidget* window) {
    const auto& id = core::g::IdentitaRxRec;
    const auto& link = g::LinkRFRec;
    if (!(id.TipoOEM >= 2 || vero(id.ComandiLinkFW)) || link.MascheraLink != 3)
        return;
    // 0 means no switch and no traffic, which is also the result when the wanted link is already
    // in use or the current link is not known.
    int16_t nuovo = 0;
    if (linkVoluto < 1) {
        // When the current link is neither 1 nor 2 this gives 1, which is why the condition below
        // tests the current link too. One end of the range is enough: 5000 to 8000 leaves link 1
        // when 8000 is covered by link 2 alone.
        const int16_t altro = link.LinkCorrente == 1 ? 2 : 1;
        if ((link.LinkCorrente == 1 || link.LinkCorrente == 2) &&
            (DeterminaLinkPerFreq(startMHz) == altro || DeterminaLinkPerFreq(stopMHz) == altro))
            nuovo = altro;
    } else if (linkVoluto == 1 && link.LinkCorrente == 2) {
        nuovo = 1;
    } else if (linkVoluto == 2 && link.LinkCorrente == 1) {
        nuovo = 2;
    }
    if (nuovo == 0)
        return;
    ImpostaLinkRx(window, nuovo);
    // After an abort the input and the limits stay as they were; otherwise both are refreshed,
    // because the other link covers another range.
    if (abortito())
        return;
    LeggiCondRadRx(window);
    DeterminaLimitiFreqRx(core::g::EstensioneRxRec.EstensionePresente);
}

// Writes both flags each time, so a reply that names no known unit clears them both.
void DeterminaEstensioneDaLink(const QString& risposta) {
    auto& est = core::g::EstensioneRxRec;
    est.UnitaLink6 = flag(contieneUnita6(risposta));
    est.UnitaLink18 = flag(contieneUnita18(risposta));
}

} // namespace rxlink
