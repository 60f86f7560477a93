/*
 * Turns the line and polarisation checks into a stored choice and a queued receiver setting. A
 * change event passes to its click routine unless the matching block flag is raised. The click
 * clears the other checks, stores its own state, falls back to "General" when nothing is left,
 * then saves the panel and queues the index. The block flags keep the checks cleared by code from
 * re-entering this path.
 */
#include "settings/controls/line_controls.h"

#include "core/globals.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_choice.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_texts.h"

#include <QAbstractButton>
#include <QTimer>

namespace settings {

namespace {

using core::True;

constexpr int16_t NumLinee = 4;
constexpr int16_t NumPolarizzazioni = 2;
/// The deferred-action timer entry that writes the line captions again.
constexpr int VoceTimerCaptionLinee = 0;
/// "General" is the first entry of every ancillary list.
constexpr int16_t PosizioneGeneral = 0;

bool ValidoPer(int16_t indice, int16_t numero) {
    return indice >= 0 && indice < numero;
}

/// The check shows 0 while `blocco` keeps its first event out.
void clearCheck(QAbstractButton* check, int16_t& blocco) {
    // `setChecked` signals before it returns, so the flag has to be up around it. It ends at 0
    // whatever it was before, so a caller's own guard would not survive this call.
    if (check != nullptr) {
        blocco = True;
        check->setChecked(false);
        blocco = 0;
    }
}

/// No line or polarisation left: "General" is shown and applied, which queues its own line.
void TornaAGeneral() {
    panel::ShowComboText(mw::CBXLisn(), DetNomeAncillare(AncillareGeneral));
    VisulizzaCHKLisnout();
    ClickLisn(PosizioneGeneral);
}

void AvviaCaptionLinee() {
    // Starting a timer that is already running restarts it, so quick successive changes share one
    // refresh.
    if (QTimer* timer = mw::TimerAggiornaControlli(VoceTimerCaptionLinee))
        timer->start();
}

} // namespace

void CHKLineSwitchChange(int16_t indice) {
    if (BloccoCHKLineSwitch != 0)
        return;
    CHKLineSwitchClick(indice);
    AvviaCaptionLinee();
}

void CHKLineSwitchClick(int16_t indice) {
    if (!InAnalyzerOrManualTab() || !ValidoPer(indice, NumLinee))
        return;
    SelSingolaLineParaComuni(indice);
    core::g::ParComuniRec.Linee[static_cast<size_t>(indice)] =
        CheckValue(mw::CHKLineSwitch(indice));
    SelLisnParaComuni();
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParLineSwitch, indice);
}

void CHKAntennaChange(int16_t indice) {
    if (BloccoCHKAntenna == 0)
        CHKAntennaClick(indice);
}

void CHKAntennaClick(int16_t indice) {
    if (!InAnalyzerOrManualTab() || !ValidoPer(indice, NumPolarizzazioni))
        return;
    // Same order as for the lines: checking index 1 turns {1, 0} into {0, 1}.
    SelSingolaVHParaComuni(indice);
    core::g::ParComuniRec.Antenna[static_cast<size_t>(indice)] = CheckValue(mw::CHKAntenna(indice));
    SelVHParaComuni();
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParVHSwitch, indice);
}

void SelSingolaLineParaComuni(int16_t indice) {
    for (int16_t k = 0; k < NumLinee; ++k) {
        if (k == indice)
            continue;
        // The record is cleared even when the window has no such check.
        core::g::ParComuniRec.Linee[static_cast<size_t>(k)] = 0;
        clearCheck(mw::CHKLineSwitch(k), BloccoCHKLineSwitch);
    }
}

void SelSingolaVHParaComuni(int16_t indice) {
    for (int16_t k = 0; k < NumPolarizzazioni; ++k) {
        if (k == indice)
            continue;
        core::g::ParComuniRec.Antenna[static_cast<size_t>(k)] = 0;
        clearCheck(mw::CHKAntenna(k), BloccoCHKAntenna);
    }
}

void SelLisnParaComuni() {
    for (int16_t linea : core::g::ParComuniRec.Linee)
        if (linea != 0)
            return;
    TornaAGeneral();
}

void SelVHParaComuni() {
    for (int16_t polarizzazione : core::g::ParComuniRec.Antenna)
        if (polarizzazione != 0)
            return;
    TornaAGeneral();
}

} // namespace settings
