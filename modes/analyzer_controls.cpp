/*
 * Turns changes of the window's boxes and buttons into stored settings, queue entries and flags,
 * which the acquisition loop picks up between its steps. ChangeHoldWhenDone is the centre of the
 * hold logic: the box's own handler and the Max Hold handler both end in it, and it keeps the
 * frozen controls' enabled states in the one file-wide record StatiControlliHold.
 * CollegaControlliAnalyzer must have run before the Analyzer's boxes and button reach their
 * handlers.
 */
#include "modes/analyzer_controls.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "modes/analyzer_state.h"
#include "modes/main_window_controls.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"

#include <QVariant>
#include <vector>

namespace modes {

namespace {

using core::False;
using core::True;

/// The enabled states Hold When Done saved, one per place of the hold list.
struct StatiControlliHoldRec {
    // False until the first tick, so an untick before that restores nothing. A restore leaves it
    // true, and another untick then applies the same states again.
    bool salvato = false;
    std::vector<bool> abilitati;
};
StatiControlliHoldRec StatiControlliHold;

template <class T> void aggiungiArray(std::vector<QWidget*>& lista, const T& array, int fino) {
    for (int i = 0; i < fino; ++i)
        lista.push_back(array(i));
}

/// The controls Hold When Done freezes, in their order; a place whose control the window
/// lacks holds null.
std::vector<QWidget*> listaHold() {
    // Saved states are matched to controls by index alone. Saving and restoring must therefore see
    // the same order, and a missing control must keep its place as null instead of being left out.
    std::vector<QWidget*> l = {
        mw::CMBMarkerCenter(), mw::TextFreqStart(),    mw::TextFreqStop(), mw::TextFreqCenter(),
        mw::TextFreqSpan(),    mw::CMBFullSpan(),      mw::FRMHoldTime(),  mw::TBHoldTimeAn(),
        mw::OptRFOut(),        mw::OptTracking(),      mw::TBLevel(),      mw::TBTGFreq(),
        mw::FRMFrequencygen(), mw::CBXUnitaDiMisura(), mw::CBXBWIF(),      mw::ChKCoupled(),
        mw::CBXAttenuator(),   mw::CBXMinAtt(),        mw::CBXDinamica(),  mw::CMBRefLevelPiu(),
        mw::CMBRefLevelMeno(), mw::OptPresel(),        mw::OptPreAmp(),    mw::OptPulseLim(),
        mw::CBXLisn()};
    aggiungiArray(l, mw::CHKLineSwitch, mw::CHKLineSwitch.count());
    aggiungiArray(l, mw::CHKAntenna, mw::CHKAntenna.count());
    for (int i = 0; i < 2; ++i) {
        l.push_back(mw::ComboLimit(i));
        l.push_back(mw::ChkLimit(i));
    }
    for (int i = 0; i < mw::ComboFact.count(); ++i) {
        l.push_back(mw::ComboFact(i));
        l.push_back(mw::ChkFact(i));
    }
    return l;
}

// A box the window lacks counts as unticked, so the handlers store 0 for it.
bool spuntato(const XPCheck* box) {
    return box != nullptr && box->isChecked();
}

/// Connects `handler` to `signal` of `control` once per control.
template <class C, class S, class H> void collegaUnaVolta(C* control, S signal, H handler) {
    // The mark is a dynamic property of the control itself, so it disappears with the control and
    // the controls of a new window are connected afresh. Without it, a second Analyzer entry would
    // make each handler run twice per change.
    static const char* const Marca = "collegatoAnalyzer";
    if (control == nullptr || control->property(Marca).toBool())
        return;
    control->setProperty(Marca, true);
    QObject::connect(control, signal, control, handler);
}

} // namespace

void ChangeHoldWhenDone() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.HoldWhenDone = spuntato(settings::mw::ChkHoldWhenDone()) ? 1 : 0;
    // A hold that an open menu made is over once the box is unticked, by whoever unticks it
    // (Start Waterfall, Max Hold, the mode's exit): left raised, it would end every sweep at
    // its first level, and only the held pass, which no longer runs, would lower it.
    if (par.HoldWhenDone == 0)
        shell::HoldDaMenuAn = 0;
    settings::SalvaPannelloLavoro();
    const std::vector<QWidget*> lista = listaHold();
    if (par.HoldWhenDone == 1) {
        StatiControlliHold.salvato = true;
        StatiControlliHold.abilitati.assign(lista.size(), false);
        // All states are read before the first control is disabled: isEnabled() is also false for
        // a widget whose parent is disabled, so saving and disabling in one loop could record a
        // false state.
        for (size_t i = 0; i < lista.size(); ++i)
            StatiControlliHold.abilitati[i] = lista[i] != nullptr && lista[i]->isEnabled();
        for (QWidget* w : lista)
            if (w)
                w->setEnabled(false);
        return;
    }
    if (!StatiControlliHold.salvato)
        return;
    // Both sizes bound the loop because the control arrays' counts may have changed since the
    // save; places beyond the shorter list are left alone.
    for (size_t i = 0; i < lista.size() && i < StatiControlliHold.abilitati.size(); ++i)
        if (lista[i])
            lista[i]->setEnabled(StatiControlliHold.abilitati[i]);
}

void ChkHoldWhenDone_Click() {
    XPCheck* box = settings::mw::ChkHoldWhenDone();
    const bool tenuto = spuntato(box);
    RidisegnoHoldAn = tenuto ? True : False;
    ChangeHoldWhenDone();
    if (!settings::RicevitoreTQ())
        return;
    // On these receivers a tick gives state 1. An untick after a completed trace gives 2, which
    // the loop's inner pass turns into a stream restart; without a completed trace the state stays
    // 1 and no restart is asked for.
    if (!tenuto) {
        if (TracciaAnAggiornata == True && StatoHoldTQ == 1)
            StatoHoldTQ = 2;
        // The loop enables it again once the stream has been set up and a trace came in.
        if (box)
            box->setEnabled(false);
    } else {
        StatoHoldTQ = 1;
    }
}

void ChkMaxHold_Change() {
    core::ParComuniRec& par = core::g::ParComuniRec;
    graph::MantieniMaxHold = False;
    par.MaxHoldAn = spuntato(settings::mw::ChkMaxHold()) ? 1 : 0;
    settings::SalvaPannelloLavoro();
    settings::RidisegnaAn = True;
    graph::DrawGrid();
    graph::VisLimAn();
    if (XPCheck* hold = settings::mw::ChkHoldWhenDone())
        hold->setChecked(false);
    // Called explicitly so that the hold is stored as ended and the controls restored even if the
    // box was already unticked or does not exist.
    ChangeHoldWhenDone();
}

// ControllaVarParAn polls this flag after handling events and lowers it as it leaves its wait.
void CMBChangeSettigs_Click() {
    CambioSettingsPremuto = True;
}

void CHKMAxHoldInf_Click() {
    const bool spunta = spuntato(settings::mw::CHKMAxHoldInf());
    settings::AccodaImpRx(settings::TabIDParRx.IDParMaxHoldInf,
                          int16_t{spunta ? int16_t(1) : int16_t(0)});
    if (QWidget* caption = mw::LBCapMa(3))
        caption->setVisible(!spunta);
    if (QWidget* box = mw::TBMaxHoldMa())
        box->setVisible(!spunta);
}

void CMBLogData_Click() {
    shell::LogDataOraMa = True;
}

void CheckLoopDataLog_Click() {
    CheckLoopDataLog_Change();
}

void CheckLoopDataLog_Change() {
    const bool spunta = spuntato(settings::mw::CheckLoopDataLog());
    if (QWidget* log = mw::CMBLogData())
        log->setEnabled(!spunta);
    // The Manual reading writes the first loop line at its next reading.
    if (spunta)
        shell::ProssimoLogMa = -1;
    core::g::ParComuniRec.LogDatiMa = spunta ? 1 : 0;
    settings::SalvaPannelloLavoro();
}

// The Manual panel's handlers are not connected here.
void CollegaControlliAnalyzer() {
    collegaUnaVolta(settings::mw::ChkHoldWhenDone(), &XPCheck::Change, ChkHoldWhenDone_Click);
    collegaUnaVolta(settings::mw::ChkMaxHold(), &XPCheck::Change, ChkMaxHold_Change);
    collegaUnaVolta(mw::CMBChangeSettigs(), &XPButton::Click, CMBChangeSettigs_Click);
}

void PosizionaCMBChangeSettigs(XPButton& pulsante) {
    platform::PictureBox* grafico = graph::mw::MainPict();
    QWidget* contenitore = pulsante.parentWidget();
    if (grafico == nullptr || contenitore == nullptr)
        return;
    const graph::ScalaAnRec& scala = core::g::ScalaAnRec;
    // The middle of the level axis, counted down from LivBase by half the range. With LivBase 100,
    // DinamicaRid 80 and OffsetScala 0 the level is 60.
    const double livello =
        scala.LivBase - scala.DinamicaRid / 2.0 + core::g::ScalaGrafRec.OffsetScala;
    const QPointF centro = grafico->ToPixels(graph::DetXGrafDaFreq(scala.FreqCentroGraf), livello);
    // The point goes through the common window because mapTo and mapFrom need an ancestor, and the
    // graph need not be an ancestor of the button's parent.
    const QPoint inContenitore = grafico->mapTo(contenitore->window(), centro.toPoint());
    const QPoint origine = contenitore->mapFrom(contenitore->window(), inContenitore);
    pulsante.move(origine.x() - pulsante.width() / 2, origine.y() - pulsante.height() / 2);
    // Raised above its siblings, since one of them could otherwise cover it.
    pulsante.raise();
}

// Afterwards an untick leaves the controls as they are until a new tick has saved their states.
void AzzeraStatiControlliHold() {
    StatiControlliHold = {};
}

} // namespace modes
