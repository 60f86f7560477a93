// The Analyzer tab's entry: the window prepared for the live spectrum, the receiver opened and
// identified, the panel loaded, then the Analyzer loop, which returns when the mode is left.

#include "shell/main_form.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/menu_icons.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/frm_replay.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/ring_buffer.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/dialogs.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/common_panel.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/command_switches.h"
#include "shell/ident_rx_waterfall.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/rs232_tq_check.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

namespace shell {

namespace {

using core::False;
using core::True;

constexpr int NumLBGraf = 4;
constexpr int LunghezzaNomeRxWaterfall = 30;

/// Under "/LOADINPUT" the replayed stream starts again from the recording's head.
void restartReplay() {
    if (QFile* replay = rxlink::FileReplayRx())
        replay->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<rxlink::Form1*>(w))
            continue;
        rxlink::AzzeraRingBufferRx();
        if (auto* timer = w->findChild<QTimer*>(QStringLiteral("TimerSimTQ")))
            timer->start();
    }
}

void enableControl(const char* nome, bool abilitato) {
    if (QWidget* w = WindowControl<QWidget>(nome))
        w->setEnabled(abilitato);
}

} // namespace

void MainForm::AttivaAnalyzer() {
    for (;;) {
        // An abort left over from the mode just left: this dispatch only consumes it.
        if (core::g::AbortRx == True) {
            core::g::AbortRx = False;
            return;
        }
        if (modeCalls().AzzeraGraficoAn)
            modeCalls().AzzeraGraficoAn();
        ImpostaCaption(FindControl<QWidget>(*this, "LBFreqMK"), QStringLiteral("---"));
        ImpostaCaption(FindControl<QWidget>(*this, "LBLevelMK"), QStringLiteral("---"));
        core::CallInstalled("AzzeraMarkerAn", analyzerTabHooks().AzzeraMarkerAn);
        settings::EsitoCambioIngresso = 1;
        if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
            restartReplay();
        rxlink::AbilitaDisabilitaCHKLink(false);
        settings::ControllaClickFreq30P(core::mainwin::TabAnalyzer, QStringLiteral("Analyzer"));
        ImpostaMenuAnMa(core::mainwin::TabAnalyzer);

        MostraFrameComune();
        AcquisizioneAnAttiva = False;
        // The first minimum attenuation and RF-out setting of this entry are always sent.
        settings::MinAttApplicataAn = -1000;
        settings::RFOutApplicatoAn.clear();
        AttivazioneFatta = True;
        settings::ModoAnMaPronto = False;
        settings::ContatoreCheckPreSel = -2;
        for (const char* box : {"TextFreqStart", "TextFreqStop"})
            if (auto* testo = FindControl<XPText>(*this, box))
                testo->setText(QString());
        settings::NumeraSlotAnalyzer();

        if (modeCalls().ImpostaColoriGrafico)
            modeCalls().ImpostaColoriGrafico();
        if (settings::upperCalls().DrawGrid)
            settings::upperCalls().DrawGrid();
        NascondiLBFR();
        // Nothing has been read back yet: the "Actual" hold-time label stays empty.
        if (settings::upperCalls().VisualizzaHTAn)
            settings::upperCalls().VisualizzaHTAn(False, 0);

        settings::IngressoAttivo = 0;
        settings::LoopModoAttivo = True;
        core::g::AbortRx = False;
        if (!rxlink::ApriLinkRx(true)) {
            settings::LoopModoAttivo = False;
            ssTabMode_->setEnabled(true);
            return;
        }
        rxlink::InviaStopSweepRx();
        rxlink::AbortSweepRx(this);
        rxlink::ConfiguraControlliRx(core::mainwin::TabAnalyzer);
        int16_t rifiuto = False;
        ControllaRS232ConTQ(rifiuto);
        // A refusal aborts the entry; an abort already raised (the operator left the tab while
        // the receiver was being read) is kept, not cleared by a receiver that may run here.
        if (rifiuto == True)
            core::g::AbortRx = True;
        settings::AggiornaCaptionMainForm();
        NomeRxWaterfall = settings::DetNomeModelloRx(false).left(LunghezzaNomeRxWaterfall);
        TestoIdentRx = IdentRxWaterfall(core::g::RispostaIDNRx);

        // Refused, or an abort of the configuration read (a front end without calibration):
        // the start ends before the front end's method is switched.
        const auto abbandona = [this] {
            rxlink::VisualizzaErroreRx(this, QStringLiteral("---"), true);
            settings::LoopModoAttivo = False;
            ssTabMode_->setEnabled(true);
        };
        if (core::g::AbortRx == True) {
            abbandona();
            return;
        }
        const int16_t metodo =
            modeCalls().ControllaZF27FFTSwept ? modeCalls().ControllaZF27FFTSwept() : True;
        if (metodo != True) {
            ssTabMode_->setCurrentIndex(core::mainwin::TabSweepsArchive);
            return;
        }
        rxlink::ControllaMILRx(this);
        if (QAction* waterfall = FindControl<QAction>(*this, "MNUWaterfall")) {
            core::SetMenuCaption(*waterfall, QStringLiteral("Start Waterfall|#s_Key41"));
            waterfall->setVisible(true);
        }
        settings::CompilaListaAncillari();
        rxlink::CompilaCBXDaArray(FindControl<XPCombo>(*this, "CBXLisn"),
                                  settings::ListaAncillariRx);
        core::CallInstalled("DisattivaFacRx", modeCalls().DisattivaFacRx,
                            static_cast<QWidget*>(this));

        if (core::g::AbortRx == True) {
            abbandona();
            return;
        }
        CaricaPannelloDiLavoro();
        if (settings::ModoAnMaPronto != True) {
            settings::VisualizzaParComuni(true);
            if (settings::upperCalls().DrawGrid)
                settings::upperCalls().DrawGrid();
            if (settings::upperCalls().VisLimAn)
                settings::upperCalls().VisLimAn();
            settings::ModoAnMaPronto = True;
        }
        rxlink::Delay(0.1f);
        if (QWidget* pict = FindControl<QWidget>(*this, "MainPict"))
            LarghezzaGraficoPixel = pict->width();

        ssTabMode_->setEnabled(true);
        for (int i = 0; i < NumLBGraf; ++i)
            if (QWidget* label = FindControl<QWidget>(*this, "LBGraf", i))
                label->setEnabled(true);
        enableControl("LBFreqTrc", true);
        enableControl("MainPict", true);
        core::CallInstalled("EseguiAnalyzer", modeCalls().EseguiAnalyzer);

        if (QWidget* traccia = FindControl<QWidget>(*this, "LBFreqTrc"))
            traccia->hide();
        if (!settings::RicevitoreTQ() || settings::RiavvioAnTQ != 1)
            return;
        settings::RiavvioAnTQ = 0;
    }
}

} // namespace shell
