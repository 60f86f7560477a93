/*
 * Sets the state of the preselector, preamplifier and pulse limiter boxes from the receiver's
 * identity, the input in use, the Analyzer range and the receiver's own report. The Manual and
 * Analyzer entries send radiated conducted/radiated models to one branch; the Analyzer path can go
 * on to compare the box with the reported preselector. A mismatch there arms a shared timer, whose
 * tick restores the box and then stores, saves and queues its value. The sweep view functions work
 * instead from the measurement's model code and the scan table. Box changes made by these rules
 * keep the click handlers out, so storing or sending has to be done explicitly.
 */
#include "settings/rules/frontend_availability.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/setting_commands.h"
#include "link/settings_readback.h"
#include "platform/xp_option.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariant>

namespace settings {

namespace {

using core::True;

/// Analyzer ranges from this frequency up may use the preselector with an extension unit, MHz.
constexpr double FreqMinPreselEstensione = 29.8;
/// Rows up to this stop frequency are measured on the conducted input, MHz.
constexpr double FreqMaxRigaCondotta = 30;
// Compared with `ModelloMisura`, the model code of the measurement; the rules that go by `Id()`
// test its `ModelloLT52` flag instead.
constexpr int16_t CodiceLT52 = 8;

const core::IdentitaRxRec& Id() {
    return core::g::IdentitaRxRec;
}
bool Vero(int16_t flag) {
    return flag != 0;
}
bool Radiato() {
    return Id().Ingresso == 2;
}

/// Shows a value in an option box without running its handlers: the rules decide what the
/// stored settings hold.
void showQuietly(XPOption* box, bool acceso) {
    if (box == nullptr)
        return;
    box->setBlocked(true);
    box->setChecked(acceso);
    // Unblocks whatever the state was before the call, so a caller that has blocked the box itself
    // loses that block here.
    box->setBlocked(false);
}

/// The box shows the stored value and may be used.
void Memorizzato(XPOption* box, int16_t campo) {
    showQuietly(box, campo != 0);
    SetEnabled(box, true);
}

/// The model cannot have the option here: box off and disabled, the stored choice 0.
void NonDisponibile(XPOption* box, int16_t& campo) {
    showQuietly(box, false);
    SetEnabled(box, false);
    campo = 0;
}

/// `OptPulseLim` set by these rules, with its click handler kept out.
void ImpostaPulseLim(bool acceso) {
    AggiornaPLInCorso = True;
    if (XPOption* box = mw::OptPulseLim())
        box->setChecked(acceso);
    AggiornaPLInCorso = 0;
}

// Clears the box but leaves the stored `PulseLimiter` as it was, unlike `NonDisponibile`.
void PulseLimSpentoNascosto() {
    XPOption* box = mw::OptPulseLim();
    showQuietly(box, false);
    if (box)
        box->setVisible(false);
}

void MostraPulseLim(bool visibile) {
    if (XPOption* box = mw::OptPulseLim())
        box->setVisible(visibile);
}

/// Sends the operator's preselector choice again 50 ms from now (`TimerPreTick`).
void ArmaRiapplicaPresel(const XPOption& box) {
    // There is one timer for all requests: arming it again replaces the Tag and restarts the 50
    // ms, so of several quick mismatches just the last choice is sent.
    QTimer& timer = TimerPre();
    timer.setProperty("Tag", core::StrInt(box.isChecked() ? 1 : 0));
    timer.setInterval(IntervalloTimerPreMs);
    timer.start();
}

bool ModelloSenzaPL(int16_t codice) {
    return codice >= 17 && codice <= 19;
}
bool ModelloPL30P(int16_t codice) {
    return codice == 5 || codice == 6 || codice == 9 || codice == 10;
}

/// Option boxes of the conducted/radiated models on their radiated input.
void OpzioniRadiato30P() {
    if (Vero(Id().ModelloLT52))
        AbilitaDisabilitaPSPAPLLT52();
    else
        AbilitaDisabilitaPSPAPL30P();
}

} // namespace

// The boxes are display only here: all three are disabled and the stored choices stay untouched.
// Reached through `OpzioniRadiato30P` the input is 2, so the pulse limiter shows off as well.
void AbilitaDisabilitaPSPAPLLT52() {
    XPOption* presel = mw::OptPresel();
    XPOption* preAmp = mw::OptPreAmp();
    XPOption* pulseLim = mw::OptPulseLim();
    showQuietly(presel, false);
    showQuietly(preAmp, false);
    showQuietly(pulseLim, Id().Ingresso == 1);
    for (XPOption* box : {presel, preAmp, pulseLim})
        SetEnabled(box, false);
}

// Any input other than 2 shows the stored choices. On the radiated input the pulse limiter's
// stored choice is set to 0, so a later return to the conducted input shows it off, not as it was
// before. Nothing is queued here; the corrected fields change in `ParComuniRec` alone.
void AbilitaDisabilitaPSPAPL30P() {
    auto& par = core::g::ParComuniRec;
    const auto& id = Id();
    if (!Radiato()) {
        Memorizzato(mw::OptPresel(), par.Preselettore);
        Memorizzato(mw::OptPreAmp(), par.Preamplificatore);
        Memorizzato(mw::OptPulseLim(), par.PulseLimiter);
        return;
    }
    if (RicevitoreTQ() || Vero(id.OEM60) || id.TipoOEM >= 1) {
        Memorizzato(mw::OptPresel(), par.Preselettore);
        Memorizzato(mw::OptPreAmp(), par.Preamplificatore);
    } else {
        NonDisponibile(mw::OptPresel(), par.Preselettore);
        NonDisponibile(mw::OptPreAmp(), par.Preamplificatore);
    }
    NonDisponibile(mw::OptPulseLim(), par.PulseLimiter);
}

// The radiated rule comes first, so `FrontEnd` counts just when it does not apply. When neither
// applies the boxes stay as they are.
void AbilitaDisabilitaPreSelMa() {
    if (Vero(Id().Famiglia30P) && Radiato())
        OpzioniRadiato30P();
    else if (Id().FrontEnd >= 1)
        PulseLimSpentoNascosto();
}

void AbilitaDisabilitaPreSelAn(QWidget* finestra, int16_t& attesa) {
    if (!Vero(LoopModoAttivo))
        return;
    if (Vero(Id().Famiglia30P) && Radiato()) {
        OpzioniRadiato30P();
        return;
    }
    if (Id().FrontEnd >= 1)
        PulseLimSpentoNascosto();
    if (core::g::EstensioneRxRec.TipoEstensione == 2) {
        XPOption* presel = mw::OptPresel();
        showQuietly(presel, false);
        SetEnabled(presel, false);
        return;
    }
    // The F variants need a few sweeps after entry before they report the preselector.
    if (Vero(Id().VarianteF) && attesa < 2) {
        // Passes that find 0 or 1 count up and leave; the third goes on to the query.
        // `SettaPreSelAnMa` resets `ContatoreCheckPreSel`, so the wait starts again after each
        // preselector change it queues.
        ++attesa;
        return;
    }
    ControllaPreSelAn(finestra);
}

void ControllaPreSelAn(QWidget* finestra) {
    XPOption* box = mw::OptPresel();
    if (box == nullptr)
        return;
    const QString stato =
        RicevitoreTQ() ? ParAnTQRec.Presel : rxlink::LeggiPreselettoreRx(finestra);
    const auto& par = core::g::ParComuniRec;
    const bool estensione = core::g::EstensioneRxRec.EstensionePresente == 1;
    // Both ends must reach the limit: 20 to 40 MHz does not count as high, 29.8 to 40 MHz does.
    const bool rangeAlto =
        par.FreqStartAn >= FreqMinPreselEstensione && par.FreqStopAn >= FreqMinPreselEstensione;

    if (stato.contains(QLatin1String("***"))) {
        PreselNonDisponibile = True;
        showQuietly(box, false);
        SetEnabled(box, false);
        return;
    }
    const bool on = stato.contains(QLatin1String("ON"));
    // A reply with neither word, such as an empty one, says nothing about the state: the box and
    // `PreselNonDisponibile` keep their values.
    if (!on && !stato.contains(QLatin1String("OFF")))
        return;
    PreselNonDisponibile = 0;
    if (!estensione) {
        // The receiver disagrees with the operator's choice: send it again.
        if (box->isChecked() != on)
            ArmaRiapplicaPresel(*box);
        SetEnabled(box, true);
    } else if (rangeAlto) {
        // With an extension unit in the high range the receiver's report wins and the box follows
        // it; without one the operator's choice wins and is sent again.
        showQuietly(box, on);
        SetEnabled(box, true);
    } else {
        // Below 29.8 MHz the extension unit's preselector must stay off.
        showQuietly(box, false);
        // `showQuietly` kept the handler out, so it is called by hand, and just while the receiver
        // still reports ON, to avoid repeating it on every pass.
        if (on)
            OptPreselClick();
        SetEnabled(box, false);
    }
}

void SettaPreSelAnMa() {
    const int16_t valore = CheckValue(mw::OptPresel());
    core::g::ParComuniRec.Preselettore = valore;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParPresel, valore);
    ContatoreCheckPreSel = 0;
}

QTimer& TimerPre() {
    // The static initialiser runs once, so the tick is connected once. The application object must
    // exist by the first call, since it becomes the timer's parent.
    static QTimer* const timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        QObject::connect(t, &QTimer::timeout, t, TimerPreTick);
        return t;
    }();
    return *timer;
}

void TimerPreTick() {
    QTimer& timer = TimerPre();
    // A `QTimer` repeats by default; this stop makes it one-shot. It must precede
    // `setInterval(0)`, which on a running timer would restart it with no delay.
    timer.stop();
    timer.setInterval(0);
    // A "***" report that arrived during the 50 ms cancels the re-apply.
    if (Vero(PreselNonDisponibile))
        return;
    const double valore = core::Val(timer.property("Tag").toString());
    // `SettaPreSelAnMa` reads the box, so the box must hold the Tag value before that call.
    showQuietly(mw::OptPresel(), valore != 0);
    SettaPreSelAnMa();
}

// Rows with start 0 count as unfilled. The stop frequency alone decides the input: 0.15 to 30 MHz
// is conducted, 20 to 40 MHz radiated, and a table with both rows gives `ScanTabCondRad`.
int16_t ControllaPresenzaCondRad() {
    bool condotta = false;
    bool radiata = false;
    for (const auto& riga : core::g::ScanTabRec.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        if (riga.FreqStopRiga <= FreqMaxRigaCondotta)
            condotta = true;
        else
            radiata = true;
    }
    if (condotta && radiata)
        return ScanTabCondRad;
    if (condotta)
        return ScanTabCondotta;
    return radiata ? ScanTabRadiata : ScanTabVuota;
}

// At 30 MHz or below the limiter is ticked, above it cleared: 30 gives on, 30.5 off. The LT52
// follows this regardless of the stored choice; codes 5, 6, 9 and 10 follow it when `PulseLimiter`
// is 1 and otherwise keep their tick. Codes outside these groups leave the box alone.
void VisPLSweepArchiveSuFreq(double freq) {
    const int16_t codice = core::g::ParComuniRec.ModelloMisura;
    const bool perFreq = freq <= FreqMaxRigaCondotta;
    if (codice == CodiceLT52) {
        MostraPulseLim(true);
        ImpostaPulseLim(perFreq);
    } else if (ModelloPL30P(codice)) {
        MostraPulseLim(true);
        if (core::g::ParComuniRec.PulseLimiter == 1)
            ImpostaPulseLim(perFreq);
    } else if (ModelloSenzaPL(codice)) {
        MostraPulseLim(false);
    }
}

void VisPLSweepArchiveIniz() {
    if (!InSweepsArchiveTab()) {
        MostraPulseLim(true);
        return;
    }
    if (ModelloSenzaPL(core::g::ParComuniRec.ModelloMisura)) {
        MostraPulseLim(false);
        return;
    }
    switch (ControllaPresenzaCondRad()) {
    case ScanTabCondotta:
        MostraPulseLim(true);
        break;
    case ScanTabRadiata:
        ImpostaPulseLim(false);
        MostraPulseLim(true);
        break;
    // No single state fits a table with both kinds of row, so the box is hidden;
    // `VisPLSweepArchiveSuFreq` can show it again for one row's frequency.
    case ScanTabCondRad:
        MostraPulseLim(false);
        break;
    default:
        break;
    }
}

// Applies to `FrontEnd` 0 with a mixed table. OEM types skip ranges above 30 MHz. The value sent
// is what the box shows, not the stored `PulseLimiter`, and it goes straight to the link rather
// than through the queue.
void ControllaImpPLCondRad(double freq) {
    if (Id().FrontEnd != 0 || ControllaPresenzaCondRad() != ScanTabCondRad)
        return;
    if (Id().TipoOEM >= 1 && freq > FreqMaxRigaCondotta)
        return;
    rxlink::ImpostaPulseLimRx(core::mainwin::Window(), CheckValue(mw::OptPulseLim()));
}

} // namespace settings
