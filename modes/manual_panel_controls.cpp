#include "modes/manual_panel_controls.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/span_entry.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "modes/analyzer_controls.h"
#include "modes/main_window_controls.h"
#include "modes/manual_frequency.h"
#include "modes/manual_input_switch.h"
#include "modes/manual_loop.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"

#include <QTabWidget>

namespace modes {

namespace {

using core::False;
using core::True;

constexpr int16_t KeypadFrequenza = 0;

/// The IF-bandwidth name of the receiver's current code in the current tab's list; empty when
/// the list has no entry for it.
QString nomeRBWCorrente() {
    const int16_t i = rxlink::DetIDListaRBW(rxlink::UltimoCodiceRBWRx, core::mainwin::CurrentTab());
    return rxlink::ListaRBWRx.value(i);
}

void collegaStepMa(XPText& box) {
    QObject::connect(&box, &XPText::Change, &box,
                     [&box] { box.setBackColor(settings::ColoreBoxModificato); });
    QObject::connect(&box, &XPText::DblClick, &box, [&box] {
        core::ApriKeyboardTB(box, KeypadFrequenza);
        VariazioneStepFreq();
    });
    QObject::connect(&box, &QLineEdit::returnPressed, &box, VariazioneStepFreq);
    QObject::connect(&box, &XPText::LostFocus, &box, [&box] {
        if (box.backColor() != settings::ColoreFinestraBox)
            VariazioneStepFreq();
    });
}

} // namespace

void CentraGammaSuFreqMa(double freqMaMHz, double& startMHz, double& stopMHz, double startMinMHz,
                         double stopMaxMHz) {
    if (startMHz < startMinMHz) {
        startMHz = startMinMHz;
        stopMHz = freqMaMHz + (freqMaMHz - startMinMHz);
    } else if (stopMHz > stopMaxMHz) {
        stopMHz = stopMaxMHz;
        startMHz = freqMaMHz - (stopMaxMHz - freqMaMHz);
    }
}

int16_t IngressoAnPerGamma(double startMHz, double stopMHz, int16_t attuale, float sogliaMHz) {
    if (stopMHz > settings::FreqMaxCondottoMHz || startMHz > settings::FreqMaxCondottoMHz)
        return 2;
    if (!(core::CSng(stopMHz) >= sogliaMHz && core::CSng(startMHz) >= sogliaMHz))
        return 1;
    return attuale;
}

void CMBAnalyzer_Click() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    // The Analyzer panel fill chooses the bandwidth last applied to the receiver.
    const QString nomeRBW = nomeRBWCorrente();
    if (!nomeRBW.isEmpty())
        settings::TestoBWIFScelto = nomeRBW;
    const double span =
        DetStepSpanDaRBW(rxlink::UltimoCodiceRBWRx) * graph::DeterminaKMoltStepSpan(nomeRBW);
    par.FreqStartAn = par.FreqMa - span / 2;
    par.FreqStopAn = par.FreqMa + span / 2;

    const rxlink::LimFreqModelloRec& banda = BandaInUsoMa();
    settings::LimitiAnRec limiti{banda.FStartMin, banda.FStartMax, banda.FStartMin,
                                 banda.FStartMax};
    settings::DeterminaLimFStartFStopAnVX26(limiti, par.FreqStartAn, par.FreqStopAn);
    CentraGammaSuFreqMa(par.FreqMa, par.FreqStartAn, par.FreqStopAn, limiti.FStartMin,
                        limiti.FStopMax);

    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (id.ModelloLT52 != False || id.TipoOEM >= 1)
        par.IngressoAn = IngressoAnPerGamma(par.FreqStartAn, par.FreqStopAn, par.IngressoAn,
                                            rxlink::FreqMinRadRx);
    settings::SalvaPannelloLavoro();
    // Raised only while the tab change leaves the Manual mode: a reading that ends meanwhile
    // does not send the window to the Sweeps Archive.
    CambioModoDaTasto = True;
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setCurrentIndex(core::mainwin::TabAnalyzer);
    CambioModoDaTasto = False;
}

void CMBFrequencyPM_Click(int16_t indice) {
    if (indice == 0)
        CMBFrequencyPiu();
    else
        CMBFrequencyMeno();
}

void CollegaControlliManual() {
    if (XPText* step = settings::mw::TBStepMa())
        collegaStepMa(*step);
    for (int i = 0; i < mw::CMBFrequencyPM.count(); ++i)
        if (XPButton* pulsante = mw::CMBFrequencyPM(i))
            QObject::connect(pulsante, &XPButton::Click, pulsante,
                             [i] { CMBFrequencyPM_Click(static_cast<int16_t>(i)); });
    if (XPButton* analyzer = settings::mw::CMBAnalyzer())
        QObject::connect(analyzer, &XPButton::Click, analyzer, CMBAnalyzer_Click);
    // The operator's click queues the infinite max hold: a panel that sets the box queues
    // nothing, its whole list is sent at the mode entry.
    if (XPCheck* infinito = settings::mw::CHKMAxHoldInf())
        QObject::connect(infinito, &XPCheck::Click, infinito, CHKMAxHoldInf_Click);
    // Every change of the loop log, the panel's too, sets the Log Data button to match.
    if (XPCheck* ciclo = settings::mw::CheckLoopDataLog()) {
        QObject::connect(ciclo, &XPCheck::Change, ciclo, CheckLoopDataLog_Change);
        QObject::connect(ciclo, &XPCheck::Click, ciclo, CheckLoopDataLog_Click);
    }
    if (auto* log = qobject_cast<XPButton*>(mw::CMBLogData()))
        QObject::connect(log, &XPButton::Click, log, CMBLogData_Click);
}

} // namespace modes
