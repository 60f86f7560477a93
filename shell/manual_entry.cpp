// The Manual tab's entry: the meter view prepared, the receiver opened and identified, its
// input set, the panel loaded, the Manual settings applied and the reading timer started (or,
// when asked for, the Manual mast-table measurement run in its place).

#include "shell/main_form.h"

#include "core/globals.h"
#include "core/menu_icons.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "platform/xp_combo.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTimer>

namespace shell {

namespace {

using core::False;
using core::True;

constexpr int NumLBTitoloBarMeter = 6;
/// The extension type of the 18 GHz unit (VX28).
constexpr int16_t EstensioneVX28 = 2;

/// The mode was left (a tab click or the exit closed the link): the entry sends nothing more.
bool entryLeft() {
    return core::g::AbortRx == True && rxlink::LinkClosedByProgram();
}

/// Clears the flag when the entry returns, whichever way.
class ClearedOnReturn {
public:
    explicit ClearedOnReturn(bool& flag) : flag_(flag) {}
    ~ClearedOnReturn() { flag_ = false; }
    ClearedOnReturn(const ClearedOnReturn&) = delete;
    ClearedOnReturn& operator=(const ClearedOnReturn&) = delete;

private:
    bool& flag_;
};

} // namespace

void MainForm::AttivaManual() {
    rxlink::RBWInviato = True;
    core::g::EstensioneRxRec.EstensionePresente = -1;
    core::g::RileggiConfigRx = True;
    rxlink::AbilitaDisabilitaCHKLink(false);
    settings::ControllaClickFreq30P(core::mainwin::TabManual, QStringLiteral("Manual"));
    ImpostaMenuAnMa(core::mainwin::TabManual);

    MostraFrameComune();
    for (int i = 0; i < NumLBTitoloBarMeter; ++i)
        ImpostaCaption(FindControl<QWidget>(*this, "LBTitoloBarMeter", i),
                       rxlink::TabNomiDet[size_t(i)].Nome);
    settings::RichiestaImpIniziale = True;
    settings::ModoAnMaPronto = False;
    settings::NumeraSlotManual();

    if (modeCalls().ImpostaColoriManual)
        modeCalls().ImpostaColoriManual();
    ImpostaCaption(FindControl<QWidget>(*this, "LbManual", 0), QString());
    for (const char* pannello : {"MaxLevelPnl", "LevelPnl", "CorrLevelPnl"})
        for (QWidget* item : findChildren<QWidget*>(QString::fromLatin1(pannello)))
            ImpostaCaption(item, QString());

    settings::IngressoAttivo = 0;
    settings::LoopModoAttivo = True;
    core::g::AbortRx = False;
    if (!rxlink::ApriLinkRx(true)) {
        settings::LoopModoAttivo = False;
        timerLoopRead_->stop();
        ssTabMode_->setEnabled(true);
        return;
    }
    manualEntryOwnsLink_ = true;
    const ClearedOnReturn ownsLink(manualEntryOwnsLink_);
    // The operator gave up a setting that failed (or left the tab meanwhile): the dispatcher
    // sees both flags and falls back to the Sweeps Archive.
    const auto refuse = [this] {
        rxlink::ErroreAperturaUSB = True;
        rxlink::ErroreAperturaCOM = True;
        rxlink::VisualizzaErroreRx(this, QStringLiteral("---"), true);
        ssTabMode_->setEnabled(true);
    };
    // Left once the receiver was read: the click already let it go, and the next dispatch
    // enters the tab then selected, as the reading timer's stop path would arm it.
    const auto leave = [this] {
        ssTabMode_->setEnabled(true);
        timerTask_->start();
    };
    rxlink::InviaStopSweepRx();
    rxlink::AbortSweepRx(this);
    core::CallInstalled("DisattivaFacRx", modeCalls().DisattivaFacRx, static_cast<QWidget*>(this));
    rxlink::ConfiguraControlliRx(core::mainwin::TabManual);
    settings::AggiornaCaptionMainForm();
    // An abort of the configuration read (a front end without calibration, a receiver given
    // up, the tab left) ends the start before the front end's method is switched.
    if (core::g::AbortRx == True) {
        refuse();
        return;
    }

    const int16_t metodo =
        modeCalls().ControllaZF27FFTSwept ? modeCalls().ControllaZF27FFTSwept() : True;
    if (metodo != True) {
        ssTabMode_->setCurrentIndex(core::mainwin::TabSweepsArchive);
        timerTask_->start();
        return;
    }
    rxlink::ControllaMILRx(this);
    settings::CompilaListaAncillari();
    rxlink::CompilaCBXDaArray(FindControl<XPCombo>(*this, "CBXLisn"), settings::ListaAncillariRx);
    if (core::g::EstensioneRxRec.TipoEstensione == EstensioneVX28 &&
        core::g::EstensioneRxRec.EstensionePresente == 1) {
        receiver_.optPresel->setChecked(false);
        receiver_.optPresel->setEnabled(false);
    }

    if (core::g::AbortRx == True) {
        refuse();
        return;
    }
    // The models with a switched input get theirs set.
    if (settings::IngressoCommutabile()) {
        const int16_t ingresso = core::g::IdentitaRxRec.Ingresso;
        if (ingresso == 1 || ingresso == 2) {
            rxlink::InviaStopSweepRx();
            rxlink::Delay(0.1f);
            rxlink::SvuotaBufferRx();
            rxlink::ImpostaCondRadRx(this, ingresso == 2 ? 1 : 0);
        }
        settings::ControllaSwitchDemOEMF();
    }
    RelFWNumMa = rxlink::NumRelFWRx();
    CaricaPannelloDiLavoro();
    if (entryLeft()) {
        leave();
        return;
    }
    if (settings::ModoAnMaPronto == True)
        return;

    settings::VisualizzaParComuni(true);
    settings::ImpoInizMa();
    settings::RichiestaImpIniziale = False;
    PrimaLetturaMa = True;
    // A change made in another mode is no reason for the first Manual bars to keep a picture.
    settings::ConservaTracce = False;
    settings::ContaLettDopoImp = 0;

    if (settings::StatoStep2MT <= 0) {
        settings::EseguiImpManual();
        if (entryLeft()) {
            leave();
            return;
        }
        // What the drain left for later belongs to settings already sent whole. It goes
        // rather than staying as dead entries: the reading drains only a queue whose first
        // entry holds a slot, so those would hold back every later setting.
        settings::AzzeraCodaImpRx();
        settings::ModoAnMaPronto = True;
        timerLoopRead_->start();
        ForzaLetturaBatteria = True;
        AttivazioneFatta = True;
        ssTabMode_->setEnabled(true);
        return;
    }
    ForzaLetturaBatteria = True;
    AttivazioneFatta = True;
    ssTabMode_->setEnabled(true);
    if (XPCombo* att = receiver_.cbxAttenuator; !rxlink::ListaAttRx.Caption.isEmpty()) {
        att->setCurrentText(rxlink::ListaAttRx.Caption.first());
        emit att->Click();
    }
    if (modeCalls().EseguiMisuraManualMastTable)
        modeCalls().EseguiMisuraManualMastTable();
    settings::StatoStep2MT = 0;
    ssTabMode_->setCurrentIndex(core::mainwin::TabSweepsArchive);
    timerTask_->start();
}

} // namespace shell
