#include "modes/manual_frequency.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "modes/manual_factor.h"
#include "modes/manual_input_switch.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/input_link.h"
#include "settings/rules/model_checks.h"
#include "shell/frm_msgbox.h"
#include "shell/mode_calls.h"

#include <array>

namespace modes {

namespace {

using core::False;
using core::True;

/// Below this step (MHz) the step buttons keep the sum at full precision.
constexpr double PassoFine = 0.001;
constexpr float DurataAvvisoMs = 2500;
constexpr float DimensioneAvviso = 20;

/// The step by IF-bandwidth code 1 to 10, MHz.
constexpr std::array<double, 10> StepPerCodiceRBW = {0.1,   0.025,  0.01, 0.0025, 0.001,
                                                     0.005, 0.0001, 0,    0.25,   0.1};

/// The OEM types 2 and 3 and the receivers with link firmware may have switched their RF link.
bool conLinkRF() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    return id.TipoOEM == 2 || id.TipoOEM == 3 || id.ComandiLinkFW != False;
}

/// The tuning range of the band in use: the second pair of its record.
void limitiBanda(double& minMHz, double& maxMHz) {
    minMHz = BandaInUsoMa().FStartMin;
    maxMHz = BandaInUsoMa().FStartMax;
}

/// The frequency `TBFreqMa` stands for. Its text shows six decimals, the stored frequency may
/// hold more: while the box shows the stored frequency, that is the value, not its rounding.
double freqDelBox() {
    const XPText* box = settings::mw::TBFreqMa();
    const double memorizzata = core::g::ParComuniRec.FreqMa;
    if (box && box->text() == core::NormalizzaSepDec(rxlink::FormattaFreqMa(memorizzata)))
        return memorizzata;
    return settings::BoxNumber(box);
}

/// Shows, stores, saves and queues the Manual frequency, and the factors at it.
void memorizzaFreqMa(double freqMHz) {
    if (XPText* box = settings::mw::TBFreqMa())
        box->setText(core::NormalizzaSepDec(rxlink::FormattaFreqMa(freqMHz)));
    core::g::ParComuniRec.FreqMa = freqMHz;
    settings::SalvaPannelloLavoro();
    settings::AccodaImpRx(settings::TabIDParRx.IDParFrequenzaMa, freqMHz);
    for (int16_t k = 0; k < NumFattoriMa; ++k)
        VisualizzaValoreFact(k);
}

void passoFreq(bool su) {
    core::g::RileggiConfigRx = True;
    const double freqMHz = settings::BoxNumber(settings::mw::TBFreqMa());
    const double stepMHz = settings::BoxNumber(settings::mw::TBStepMa());
    double nuova = PassoFrequenza(freqMHz, stepMHz, su);
    double minMHz = 0;
    double maxMHz = 0;
    limitiBanda(minMHz, maxMHz);
    if (!DeterminaLimFreqMa30PLT52(nuova, minMHz, maxMHz))
        return;
    nuova = core::MaxVar(core::MinVar(nuova, maxMHz), minMHz);
    memorizzaFreqMa(nuova);
    settings::AbilitaDisabilitaPreSelMa();
}

} // namespace

void VariazioneFrequenza() {
    const double digitata = freqDelBox();
    double freqMHz = digitata;
    // The link display is refreshed by the input reads only once the frequency has passed.
    rxlink::g::LinkRFRec.AggiornaCHKLink = False;
    double minMHz = 0;
    double maxMHz = 0;
    limitiBanda(minMHz, maxMHz);
    if (!DeterminaLimFreqMa30PLT52(freqMHz, minMHz, maxMHz))
        return;
    rxlink::g::LinkRFRec.AggiornaCHKLink = True;
    settings::ControllaSetLinkMa(freqMHz);
    if (conLinkRF())
        limitiBanda(minMHz, maxMHz);
    freqMHz = core::MaxVar(core::MinVar(freqMHz, maxMHz), minMHz);
    if (shell::FreqDaMarker != False) {
        shell::FreqDaMarker = False;
        ControllaVisMsgBoxFreqL1L2Ma(shell::FreqCatturataMa, minMHz, maxMHz);
    }
    ControllaVisMsgBoxFreqL1L2Ma(digitata, minMHz, maxMHz);
    if (settings::RicevitoreTQ())
        freqMHz = settings::RoundsaFreqTQ60TQ70(freqMHz);

    memorizzaFreqMa(freqMHz);
    if (XPButton* analyzer = settings::mw::CMBAnalyzer())
        analyzer->setText(QStringLiteral("Tune Analyzer @ ") +
                          core::NormalizzaSepDec(core::CStrDbl(freqMHz)) + QStringLiteral(" MHz"));
    settings::AbilitaDisabilitaPreSelMa();
    // The automatic CISPR bandwidth follows the frequency.
    if (const XPCombo* bw = settings::mw::CBXBWIF();
        settings::RicevitoreTQ() && bw && bw->currentText() == QLatin1String("AUTO CISPR"))
        settings::CBXBWIFClick();
}

void CMBFrequencyPiu() {
    passoFreq(true);
}

void CMBFrequencyMeno() {
    passoFreq(false);
}

double PassoFrequenza(double freqMHz, double stepMHz, bool su) {
    const double nuova = su ? freqMHz + stepMHz : freqMHz - stepMHz;
    if (stepMHz < PassoFine)
        return core::Val(core::CStrDbl(nuova));
    return core::Val(core::CStrSng(core::CSng(nuova)));
}

void VariazioneStepFreq() {
    const rxlink::LimFreqModelloRec& banda = BandaInUsoMa();
    const double stepMHz =
        core::MaxVar(core::MinVar(settings::BoxNumber(settings::mw::TBStepMa()), banda.StepFreqMax),
                     banda.StepFreqMin);
    const float step = core::CSng(stepMHz);
    if (XPText* box = settings::mw::TBStepMa())
        box->setText(core::NormalizzaSepDec(core::CStrSng(step)));
    core::g::ParComuniRec.StepFreqMa = step;
    settings::SalvaPannelloLavoro();
    settings::AccodaImpRx(settings::TabIDParRx.IDParStepFreqMa, step);
}

void ControllaVisMsgBoxFreqL1L2Ma(double freqMHz, double minMHz, double maxMHz) {
    if (freqMHz >= minMHz && freqMHz <= maxMHz)
        return;
    shell::TestoMsgBox = QStringLiteral("Frequency range adjusted");
    shell::DurataMsgBox = DurataAvvisoMs;
    shell::DimCarMsgBox = DimensioneAvviso;
    shell::ShowFRMMsgBox(core::mainwin::Window());
}

double DetStepSpanDaRBW(int16_t codice) {
    if (codice < 1 || codice > static_cast<int16_t>(StepPerCodiceRBW.size()))
        return 0;
    return StepPerCodiceRBW[static_cast<size_t>(codice - 1)];
}

} // namespace modes
