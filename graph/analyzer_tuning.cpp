#include "graph/analyzer_tuning.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/marker_state.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"
#include "shell/analyzer_tab_controls.h"

namespace graph {

namespace {

constexpr int16_t KeypadTempo = 1;

} // namespace

double FreqSintoniaManual(bool marker1, const QString& testoCentro, double freqMK1,
                          const QString& formato, double centroRange) {
    // Before the first trace the marker has no frequency and, while the mode's entry fills
    // them, the boxes are empty: the tuning then takes the Analyzer's own centre, never 0 MHz.
    if (marker1 && freqMK1 > 0)
        return core::Val(core::NormalizzaSepDec(core::Format(freqMK1, formato)));
    const double centro = core::Val(core::NormalizzaSepDec(testoCentro));
    return centro > 0 ? centro : centroRange;
}

void CMBManualClick() {
    auto& par = core::g::ParComuniRec;
    const auto& mk = core::g::StatoMarkerAn;
    const XPText* centro = settings::mw::TextFreqCenter();
    par.FreqMa =
        FreqSintoniaManual(par.MarkerAn[0] != 0, centro != nullptr ? centro->text() : QString(),
                           mk.FreqMK1, mk.FormatoFreqMK, (par.FreqStartAn + par.FreqStopAn) / 2);
    // The Manual panel fill then chooses the bandwidth last applied to the receiver.
    if (!rxlink::ListaRBWRx.isEmpty())
        settings::TestoBWIFScelto = rxlink::ListaRBWRx.value(
            rxlink::DetIDListaRBW(rxlink::UltimoCodiceRBWRx, core::mainwin::CurrentTab()));
    const auto& id = core::g::IdentitaRxRec;
    if (id.ModelloLT52 != 0 || id.TipoOEM >= 1) {
        if (par.FreqMa > settings::FreqMaxCondottoMHz)
            par.IngressoMa = 2;
        else if (core::CSng(par.FreqMa) < rxlink::FreqMinRadRx)
            par.IngressoMa = 1;
    }
    settings::SalvaPannelloLavoro();
    shell::ManualeDaSintonia = core::True;
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setCurrentIndex(core::mainwin::TabManual);
}

void CollegaHoldTimeAn() {
    XPText* box = settings::mw::TBHoldTimeAn();
    if (box == nullptr)
        return;
    QObject::connect(box, &XPText::Change, box,
                     [box] { box->setBackColor(settings::ColoreBoxModificato); });
    QObject::connect(box, &XPText::DblClick, box, [box] {
        core::ApriKeyboardTB(*box, KeypadTempo);
        settings::VariazioneHoldTimeParCom(*box);
    });
    QObject::connect(box, &QLineEdit::returnPressed, box,
                     [box] { settings::VariazioneHoldTimeParCom(*box); });
    // The colour comes back only with the read-back hold time, so leaving a red box applies it
    // once more.
    QObject::connect(box, &XPText::LostFocus, box, [box] {
        if (box->backColor() != settings::ColoreFinestraBox)
            settings::VariazioneHoldTimeParCom(*box);
    });
}

} // namespace graph
