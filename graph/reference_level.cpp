/*
 * Changes the reference level in steps and keeps it within limits that follow from the dynamic
 * range. Each step is added to the shared ParComuniRec, limited, and saved with the working panel;
 * what happens around that depends on the tab. The archive redraws its stored sweep, the Sweep tab
 * redraws its scale, and the Analyzer and Manual tabs queue the new values for the receiver. A
 * change of dynamic range in the archive uses the same redraw and then sets the zoom lines again.
 */
#include "graph/reference_level.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/panel_files.h"
#include "graph/analyzer_state.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_controls.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "tables/main_window_controls.h"

#include <algorithm>

namespace graph {

namespace {

using namespace core::mainwin;

constexpr int16_t PassoRefLevelDb = 5;
constexpr int16_t MassimoNormale = 145;
constexpr int16_t MargineNormale = 150;
constexpr int16_t MassimoInsLoss = 200;
constexpr int16_t MargineInsLoss = 55;
constexpr double HzPerMHz = 1'000'000;

int16_t DinamicaDb() {
    const int16_t indice = core::g::ParComuniRec.Dinamica;
    const auto& tabella = rxlink::TabDinamicaRx;
    // An index outside the table takes its first or last entry, so -1 reads entry 0.
    return tabella[size_t(std::clamp<int>(indice, 0, int(tabella.size()) - 1))].Valore;
}

// Calling an empty std::function throws, so a hook that has not been set is skipped.
void Chiama(const std::function<void()>& call) {
    if (call)
        call();
}

/// The stored sweep redrawn on the new level scale, then its labels and the readout box.
void RidisegnaArchivio() {
    if (const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(core::False, QString(), core::False, core::True);
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    // A missing check box counts as not ticked.
    AggiornaLBMultiMK(picchi != nullptr && picchi->isChecked() ? 1 : 0);
    const platform::PictureBox* box = mw::PictToolTipText();
    if (box == nullptr || box->isHidden() || !MarkerConsentito())
        return;
    // The replacement comes before the readout is refreshed and is not undone here.
    if (VistaBloccata())
        core::g::ParComuniRec.Dinamica = settings::DinamicaCorrente;
    RefreshReadoutAt(XMarkerSweep, -1);
}

} // namespace

LimitiRefLevelRec LimitiRefLevel(int16_t dinamicaDb, bool differenzaInsLoss) {
    // With a dynamic range of 100 dB the difference view allows 45 to 200, the normal view -50 to
    // 145. The lower limit moves with the range, the upper one is fixed.
    if (differenzaInsLoss)
        return {int16_t(dinamicaDb - MargineInsLoss), MassimoInsLoss};
    return {int16_t(dinamicaDb - MargineNormale), MassimoNormale};
}

int16_t LimitaLivello(int16_t livello, const LimitiRefLevelRec& limiti) {
    // The lower limit is applied last, so it wins if the two ever cross.
    return std::max(std::min(livello, limiti.massimo), limiti.minimo);
}

void LimitaRefLevel() {
    auto& par = core::g::ParComuniRec;
    // The wider limits need all three conditions: the archive tab, insertion loss on and the
    // difference view shown.
    const bool differenza = CurrentTab() == TabSweepsArchive && par.InsertionLoss == 1 &&
                            settings::VistaDifferenza != 0;
    par.RefLevel = LimitaLivello(par.RefLevel, LimitiRefLevel(DinamicaDb(), differenza));
}

void VariaRefLevel(int16_t passoDb) {
    auto& par = core::g::ParComuniRec;
    const settings::UpperCalls& su = settings::upperCalls();
    switch (CurrentTab()) {
    case TabSweepsArchive:
        // Runs before the step, so the step is added to whatever level this call leaves.
        Chiama(su.CorreggiRefLev);
        // The sum may pass the limit for a moment: 143 plus 5 gives 148, which the next call
        // brings back to 145 in the normal view.
        par.RefLevel = int16_t(par.RefLevel + passoDb);
        LimitaRefLevel();
        core::RipristinaParVisDaCopia();
        settings::SalvaPannelloLavoro();
        RidisegnaArchivio();
        break;
    case TabSweep:
        par.RefLevel = int16_t(par.RefLevel + passoDb);
        LimitaRefLevel();
        settings::SalvaPannelloLavoro();
        // The frequency span is kept in MHz and handed over in Hz.
        DisegnaScalaGrafSweep(float(settings::FreqGrafSweep.MinMHz * HzPerMHz),
                              float(settings::FreqGrafSweep.MaxMHz * HzPerMHz), mw::MainPict());
        break;
    case TabAnalyzer:
    case TabManual: {
        // The traces are kept and max hold restored across the new scale.
        settings::ConservaTracce = core::True;
        settings::RiavvioTracceAn = core::True;
        par.RefLevel = int16_t(par.RefLevel + passoDb);
        LimitaRefLevel();
        // A level at its bound is still queued: the pair always goes out together.
        const settings::TabIDParRxRec& t = settings::TabIDParRx;
        settings::AccodaImpRx(t.IDParDinamica, par.Dinamica);
        settings::AccodaImpRx(t.IDParRefLevel, par.RefLevel);
        settings::SalvaPannelloLavoro();
        break;
    }
    // On other tabs the buttons have no effect and nothing is saved.
    default:
        break;
    }
}

void RidisegnaDinamicaArchivio() {
    // The offsets of the earlier readout are zeroed before the redraw, which may write the box
    // again.
    YFineBloccoTTT = 0;
    OffsetLineaTTT = 0;
    RidisegnaArchivio();
    // The zoom lines follow the redraw, each edge positioned before it is sized.
    PosYLineLBINIZ();
    DimLineLBZoomIniz();
    PosYLineLBFIN();
    DimLineLBZoomFin();
    Chiama(settings::upperCalls().PosizionaPBTimerSweep);
}

void CMBRefLevelPiuClick() {
    VariaRefLevel(PassoRefLevelDb);
}

void CMBRefLevelMenoClick() {
    // Negation promotes to int, so the result is cast back to the parameter's type.
    VariaRefLevel(int16_t(-PassoRefLevelDb));
}

} // namespace graph
