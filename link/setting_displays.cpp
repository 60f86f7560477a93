/*
 * Keeps the bandwidth, attenuator, detector, link and span controls of the main window in step
 * with the receiver. A reading is shown, stored in `TestoBWIFLetto` or `AttLettaRx`, and a timer
 * is armed; the matching check later compares it with the choice held in `ParComuniRec` and, if
 * they differ, fires the combo's event again. Both checks end in `finishCheck`, with a retry
 * counter of their own that lasts from one run to the next. `ListaRBWRx` has to be filled before
 * the bandwidth routines run, because they turn codes and names into indexes of that list.
 */
#include "link/setting_displays.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/freq_limits.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/settings_readback.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "platform/app_font.h"
#include "platform/xp_controls.h"

#include <QTimer>
#include <algorithm>
#include <array>

namespace rxlink {

namespace {

// Windows system colour codes, not RGB: the high bit marks an index, 5 for the window background
// and 15 for the button face. The cast is needed because the values exceed the positive range of
// int32_t.
constexpr int32_t ColoreFinestra = static_cast<int32_t>(0x80000005);
constexpr int32_t ColoreFacciaPulsante = static_cast<int32_t>(0x8000000F);
constexpr int TentativiMax = 10;
constexpr int LunghezzaTestoBWIF = 20;
const QString TestoErroreAzzerato = QStringLiteral("---");

// Anything other than `core::False` counts as set, not just the usual -1.
bool isTrue(int16_t flag) {
    return flag != core::False;
}

bool isTQModel() {
    const auto& id = core::g::IdentitaRxRec;
    return isTrue(id.ModelloTQ60) || isTrue(id.ModelloTQ70);
}

// Cuts or pads to exactly `n` characters: with 20, a name of 9 characters gets 11 blanks after it.
QString fixedWidthText(const QString& testo, int n) {
    return testo.left(n).leftJustified(n, QLatin1Char(' '));
}

// Starting a timer that is already running restarts it, so a second reading within the interval
// puts the check off instead of adding another.
void armTimer(int entry, int intervalloMs) {
    if (QTimer* t = mw::TimerAggiornaControlli(entry)) {
        t->setInterval(intervalloMs);
        t->start();
    }
}

// An option already chosen is left alone, and a missing one is ignored.
void selectOption(XPOption* opt) {
    if (opt != nullptr && !opt->isChecked())
        opt->setChecked(true);
}

bool isSelected(XPOption* opt) {
    return opt != nullptr && opt->isChecked();
}

void enableControl(QWidget* w, bool stato) {
    if (w != nullptr)
        w->setEnabled(stato);
}

QString withSpanLine(const QString& min, const QString& max) {
    return QStringLiteral("Full Span") + QChar(13) + QLatin1Char('(') + min +
           QStringLiteral(" - ") + max + QStringLiteral(") MHz");
}

/// Re-applies a choice as the operator's own, through the combo's second event.
void reapply(XPCombo* combo) {
    if (combo != nullptr)
        emit combo->Click();
}

/// The checks compare what the running Analyzer or Manual mode reads back. One that falls due
/// once its mode was left does nothing: a choice re-applied there would save the working panel
/// with what the new tab holds in memory only (the Sweep tab's limit selections).
bool inModoLive() {
    const int16_t tab = core::mainwin::CurrentTab();
    return tab == TabModoAnalyzer || tab == TabModoManual;
}

/// The common end of both checks: agreed values clear the frame; disagreeing ones are
/// re-applied, from the tenth retry on with the error shown (unless the operator aborted).
void finishCheck(bool uguali, int16_t& tentativi, XPCombo* combo, const QString& etichetta) {
    QWidget* w = core::mainwin::Window();
    if (uguali) {
        tentativi = 0;
        VisualizzaErroreRx(w, TestoErroreAzzerato, false);
        return;
    }
    // Counts up without a message: the first ten disagreeing checks take the counter from 0 to 10
    // and re-apply the choice each time. The eleventh finds 10 and goes on to the error frame.
    if (tentativi < TentativiMax) {
        ++tentativi;
        reapply(combo);
        return;
    }
    // After an abort the frame is cleared and the choice is not re-applied, which ends the cycle
    // of retries.
    if (isTrue(core::g::AbortRx)) {
        VisualizzaErroreRx(w, TestoErroreAzzerato, false);
        return;
    }
    // The counter stays at 10 here, so further failures show the error at once until a check
    // agrees and resets it.
    VisualizzaErroreRx(w, etichetta, true);
    reapply(combo);
}

} // namespace

// One object, built on first use and returned by reference, so a function put in by one caller is
// seen by the later ones.
SorgentiDisplayRx& sorgentiDisplayRx() {
    static SorgentiDisplayRx sorgenti;
    return sorgenti;
}

void RicompilaCBXBWIF() {
    if (core::mainwin::Window() == nullptr)
        return;
    const int16_t tab = core::mainwin::CurrentTab();
    XPCombo* combo = mw::CBXBWIF();
    if ((tab != TabModoAnalyzer && tab != TabModoManual) || combo == nullptr)
        return;
    auto& par = core::g::ParComuniRec;
    // The index is looked up before the combo is emptied, since the shown name is lost with its
    // entries. A name missing from the new list gives -1, which is replaced by entry 0 below.
    par.IndiceBWIF = static_cast<int16_t>(ListaRBWRx.indexOf(combo->currentText()));
    if (par.IndiceBWIF < 0) {
        par.IndiceBWIF = 0;
        par.TestoBWIF = fixedWidthText(ListaRBWRx.value(0), LunghezzaTestoBWIF);
    }
    // Entries are removed from the last to the first, so the indexes still to be visited do not
    // shift.
    for (int i = combo->count() - 1; i >= 0; --i)
        combo->removeItem(i);
    combo->addItems(ListaRBWRx);
    combo->setCurrentIndex(par.IndiceBWIF);
    // With an empty list this becomes -1.
    UltimoIdxRBW = static_cast<int16_t>(ListaRBWRx.size() - 1);
}

void RileggiVisRBW(int16_t tabModo) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return;
    QWidget* w = core::mainwin::Window();
    const auto& leggi = sorgentiDisplayRx().LeggiRBWRx;
    // The code is stored before the abort test, so after an abort it holds whatever the read
    // returned, while the window and the check timer stay as they were.
    UltimoCodiceRBWRx = leggi ? leggi(w) : LeggiRBWRx(w);
    if (isTrue(core::g::AbortRx)) {
        VisualizzaErroreRx(w, TestoErroreAzzerato, false);
        return;
    }
    const int16_t idx = DetIDListaRBW(UltimoCodiceRBWRx, tabModo);
    // An index outside the list gives an empty name, not an error.
    const QString nome = ListaRBWRx.value(idx);

    XPFrame* frame = mw::FRMBWIF();
    XPCombo* combo = mw::CBXBWIF();
    if (frame != nullptr) {
        // Long names get a smaller font: "120 kHz-C" has 9 characters and keeps size 8, while a
        // name of 10 or more gets size 7.
        frame->setFont(nome.size() < 10 ? platform::NamedFont(QStringLiteral("MS Sans Serif"), 8)
                                        : platform::NamedFont(QStringLiteral("Small Fonts"), 7));
    }
    const auto& par = core::g::ParComuniRec;
    if (tabModo == TabModoAnalyzer) {
        if (frame != nullptr)
            frame->setTitle(QStringLiteral("BW IF ") + nome);
        // Both flags are up only while the program moves the combo, so its handlers do not take
        // the reading for a choice of the operator. They must be lowered again, or real choices
        // would be ignored too.
        BloccoEventiBWIF = core::True;
        SaltaApplicaBWIF = core::True;
        if (combo != nullptr)
            combo->setCurrentIndex(idx);
        BloccoEventiBWIF = core::False;
        SaltaApplicaBWIF = core::False;
    } else if (tabModo == TabModoManual) {
        NomeBWIFMa = nome;
        if (XPText* box = mw::TBFreqMa()) {
            // The typed frequency is parsed and written back with six decimals, so 30 becomes
            // 30.000000 with the decimal separator in use.
            const double freq = core::Val(core::NormalizzaSepDec(box->text()));
            box->setText(core::NormalizzaSepDec(FormattaFreqMa(freq)));
            box->setBackColor(ColoreFinestra);
        }
        if (frame != nullptr)
            frame->setTitle(QStringLiteral("BW IF ") + nome);
        AbilitaDisabilitaDetMa(UltimoCodiceRBWRx);
        if (core::g::EstensioneRxRec.EstensionePresente == 1 && par.DemodulatoreMa == 1 &&
            combo != nullptr)
            combo->setCurrentIndex(idx);
    }
    // With entry 0 chosen, the text to compare is entry 0 itself and not the name read back. The
    // check then does not contest the bandwidth the receiver reports.
    const bool entrata0 =
        (tabModo == TabModoAnalyzer || tabModo == TabModoManual) && par.IndiceBWIF == 0;
    TestoBWIFLetto = entrata0 ? ListaRBWRx.value(0) : nome;
    armTimer(mw::TimerVerificaBWIF, 1000);
}

void VisAttAuto(int16_t attDb) {
    // The title changes only for a value listed from entry 1 on; entry 0 is passed over, being the
    // AUTO choice.
    const auto& valori = ListaAttRx.Valori;
    for (qsizetype i = 1; i < valori.size(); ++i) {
        if (valori[i] == attDb) {
            if (XPFrame* frame = mw::FRMAttenuator())
                frame->setTitle(QStringLiteral("Att. ") + core::StrInt(attDb));
        }
    }
    // Stored even when the value is not in the list, so the check still compares what the receiver
    // reported.
    AttLettaRx = attDb;
    armTimer(mw::TimerVerificaAtt, 500);
}

void AbilitaDisabilitaDetMa(int16_t codice) {
    XPFrame* frame = mw::FRMDetManual();
    auto caption = [frame](const QString& testo) {
        if (frame != nullptr)
            frame->setTitle(testo);
    };
    // Written first as the default; it stays unless the hold time or an accepted filter replaces
    // it below.
    caption(QStringLiteral("No cisp filter selected"));

    const auto& id = core::g::IdentitaRxRec;
    const auto& par = core::g::ParComuniRec;
    // Codes that allow the detectors on models other than TQ. On TQ models they are replaced by
    // codes looked up by filter name, because these come from the list in use.
    std::array<int16_t, 4> cispr{9, 10, 7, 6};
    if (isTQModel()) {
        cispr.fill(0);
        bool trovato = false;
        const std::array<QString, 3> nomi{QStringLiteral("1 MHz-C"), QStringLiteral("120 kHz-C"),
                                          QStringLiteral("200 Hz-C")};
        for (int k = 0; k < 3; ++k) {
            const qsizetype i = ListaRBWTQ.Nomi.indexOf(nomi[k]);
            if (i >= 0) {
                cispr[k] = ListaRBWTQ.Codici.value(i);
                trovato = true;
            }
        }
        const qsizetype i9 = ListaRBWTQ.Nomi.indexOf(QStringLiteral("9 kHz-C"));
        if (i9 >= 0) {
            trovato = true;
            const auto& sorg = sorgentiDisplayRx();
            const float freqMinRad = sorg.FreqMinRadRx ? sorg.FreqMinRadRx() : FreqMinRadRx;
            // Above 30.1 MHz the 9 kHz filter is ruled out. Up to there its code is accepted,
            // except from `freqMinRad` upwards when `Ingresso` is neither 1 nor 2. At 10 MHz with
            // input 1 it is accepted; at 50 MHz it is not, whatever the input.
            if (par.FreqMa > 30.1)
                cispr[3] = -1;
            else if (!(par.FreqMa >= freqMinRad && id.Ingresso != 1 && id.Ingresso != 2))
                cispr[3] = ListaRBWTQ.Codici.value(i9);
        }
        // Tested only when the list holds at least one of the four named filters. A hold time of
        // 999 clears the accepted codes and moves the choice to option 1; 1000 passes.
        if (trovato && par.HoldTimeMa < 1000) {
            caption(QStringLiteral("Hold Time < 1000 ms"));
            cispr.fill(-1);
            selectOption(mw::OptDetManual(1));
        }
    }

    const bool abilitato = std::find(cispr.begin(), cispr.end(), codice) != cispr.end();
    if (abilitato)
        caption(QStringLiteral("Detector"));
    else if (isTrue(id.ModelloTQ60))
        selectOption(mw::OptDetManual(1));
    // All options follow the filter first; the RMS and average test below can then only take
    // options away, so this order has to stay.
    for (int i = 0; i < mw::OptDetManual.count(); ++i)
        enableControl(mw::OptDetManual(i), abilitato);
    enableControl(frame, abilitato);
    if (!abilitato)
        return;

    const auto& sorg = sorgentiDisplayRx();
    const bool rmsAvg =
        sorg.DisponibileRmsAvg ? sorg.DisponibileRmsAvg() : DisponibileRmsAvg != core::False;
    enableControl(mw::OptDetManual(0), rmsAvg);
    enableControl(mw::OptDetManual(2), rmsAvg);
    if (rmsAvg)
        return;
    // An option just disabled must not stay selected: 0 moves to 3 and 2 moves to 1, both of which
    // remain enabled.
    if (isSelected(mw::OptDetManual(0)))
        selectOption(mw::OptDetManual(3));
    if (isSelected(mw::OptDetManual(2)))
        selectOption(mw::OptDetManual(1));
}

void AbilitaDisabilitaCHKLink(bool abilitaLink) {
    if (core::mainwin::Window() == nullptr)
        return;
    for (int i = 0; i < mw::CHKLink.count(); ++i) {
        XPCheck* check = mw::CHKLink(i);
        if (check == nullptr)
            continue;
        check->setEnabled(abilitaLink);
        // Enabling leaves font and colour as they are; only disabling removes the bold type and
        // the mark.
        if (abilitaLink)
            continue;
        QFont font = check->font();
        font.setBold(false);
        check->setFont(font);
        // The colour that marks a link; the face colour is the unmarked state.
        check->setProperty("BackColor", ColoreFacciaPulsante);
    }
}

// Goes through the models in order and the first match decides, so moving a test changes the
// caption of models that satisfy more than one. Input 2 selects the spans starting at 30 MHz.
std::optional<QString> CaptionFullSpan() {
    const auto& id = core::g::IdentitaRxRec;
    const auto& est = core::g::EstensioneRxRec;
    const auto& par = core::g::ParComuniRec;
    // The smaller distance from 1000 MHz tells which side the sweep lies on. From 900 to 1200
    // gives 100 and 200, so the upper span is shown; from 30 to 1000 gives 970 and 0, so the lower
    // one. Equal distances count as upper.
    const double d1 = 1000 - par.FreqStartAn;
    const double d2 = par.FreqStopAn - 1000;
    const bool ingresso2 = id.Ingresso == 2;
    const QString basso = QStringLiteral("0.009");
    const QString trenta = QStringLiteral("30");

    if ((est.TipoEstensione == 0 || est.EstensionePresente == 0) && !isTrue(id.Opzione60P) &&
        !isTrue(id.OEM60) && !isTrue(id.LT52Var03) && id.TipoOEM == 0)
        return QStringLiteral("Full Span");
    if (isTrue(id.Opzione03P))
        return ingresso2 ? withSpanLine(trenta, QStringLiteral("300"))
                         : withSpanLine(basso, trenta);
    if (isTrue(id.Famiglia30P) || isTQModel())
        return ingresso2 ? withSpanLine(trenta, QStringLiteral("3000"))
                         : withSpanLine(basso, trenta);
    if (est.TipoEstensione == 1 || isTrue(id.Opzione60P) || isTrue(id.OEM60) || id.TipoOEM >= 1 ||
        isTrue(id.ComandiLinkFW) || isTrue(id.LT52Var03)) {
        if (isTrue(id.LT52Var03)) {
            if (d1 <= d2)
                return withSpanLine(QStringLiteral("1000"), QStringLiteral("3000"));
            return ingresso2 ? withSpanLine(trenta, QStringLiteral("1000"))
                             : withSpanLine(basso, trenta);
        }
        if (!isTrue(id.Opzione60P)) {
            if (id.TipoOEM < 2 && !isTrue(id.ComandiLinkFW))
                return std::nullopt;
            // The limits come from the table, row 1 with the extension present and row 0
            // otherwise, so this caption follows changes made there.
            const auto& lim = LimitiFreqRxTab[est.EstensionePresente == 1 ? 1 : 0];
            return withSpanLine(core::StrDbl(lim.FStartMin), core::StrDbl(lim.FStopMax));
        }
        if (d1 <= d2)
            return withSpanLine(QStringLiteral("1000"), QStringLiteral("6000"));
        return ingresso2 ? withSpanLine(trenta, QStringLiteral("1000"))
                         : withSpanLine(QStringLiteral("0.00001"), trenta);
    }
    if (est.TipoEstensione == 2)
        return withSpanLine(QStringLiteral("6000"), QStringLiteral("18000"));
    return std::nullopt;
}

void VisCaptionFullSpan() {
    if (core::mainwin::Window() == nullptr)
        return;
    // Without a value the button keeps its present text.
    if (const std::optional<QString> caption = CaptionFullSpan()) {
        if (XPButton* button = mw::CMBFullSpan())
            button->setText(*caption);
    }
}

QString FormattaFreqMa(double freqMHz) {
    return core::Format(freqMHz, QStringLiteral(".000000"));
}

int16_t TrovaIDInArray(const QComboBox* lista, const QString& testo, const QStringList& array) {
    if (array.isEmpty())
        return -1;
    // The search stops at the shorter of combo and array; a null combo counts as empty and gives
    // -1.
    const qsizetype fine = std::min<qsizetype>(lista ? lista->count() : 0, array.size());
    // A match at position 3 returns 2, one less than its place in the array.
    for (qsizetype i = 0; i < fine; ++i) {
        if (array[i] == testo)
            return static_cast<int16_t>(i - 1);
    }
    return -1;
}

void VerificaBWIFLetto() {
    if (!inModoLive())
        return;
    // The list name is trimmed before the comparison, so blanks around it do not count as a
    // difference.
    const QString scelto = core::Trim(ListaRBWRx.value(core::g::ParComuniRec.IndiceBWIF));
    finishCheck(scelto == TestoBWIFLetto, TentativiVerificaBWIF, mw::CBXBWIF(),
                QStringLiteral("set BW IF"));
}

void VerificaAttLetta() {
    if (!inModoLive())
        return;
    const int16_t indice = core::g::ParComuniRec.Attenuatore;
    // "AUTO" is never compared: it counts as agreeing, which also clears an earlier error.
    const QString scelto = core::Trim(ListaAttRx.Caption.value(indice));
    // The comparison is between texts, so the list captions have to match the form `core::StrInt`
    // gives the number.
    finishCheck(indice == 0 || scelto == core::StrInt(AttLettaRx), TentativiVerificaAtt,
                mw::CBXAttenuator(), QStringLiteral("set Attenuator"));
}

} // namespace rxlink
