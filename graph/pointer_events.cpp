/*
 * Routes the mouse, key and resize events of the main picture by the tab shown. In the archive
 * they go to the sweep handlers; on the Analyzer they become a requested frequency in
 * StatoMarkerAn, and MuoviMarkerHoldWhenDone is then called to act on it. The request has to be
 * stored before that call. A resize redraws the view of the current tab, and on the Analyzer it
 * depends on whether a finished trace is held.
 */
#include "graph/pointer_events.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/text_entry.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/main_window_controls.h"
#include "graph/marker_state.h"
#include "graph/scale.h"
#include "graph/sweep_pointer_events.h"
#include "settings/main_window_state.h"
#include "shell/mode_calls.h"

namespace graph {

namespace {

constexpr int16_t True = core::True;
constexpr int16_t False = core::False;
constexpr int KeyLeft = 37;
constexpr int KeyRight = 39;
/// The right arrow steps a little less than a point, so that the snap finds the next one.
constexpr double FrazionePassoDestra = 0.9;

// isHidden looks only at the widget's own flag, so a marker whose parent is not visible at the
// moment still counts as shown.
bool SimboloMostrato(int k) {
    const QWidget* simbolo = mw::Marker(k);
    return simbolo != nullptr && !simbolo->isHidden();
}

bool InAnalyzer() {
    return core::mainwin::CurrentTab() == core::mainwin::TabAnalyzer;
}

bool InArchivio() {
    return core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive;
}

void TogliBordiLB() {
    if (const auto& bordi = shell::modeCalls().ImpBordoTutteLB)
        bordi(False);
}

void FuocoAlGrafico() {
    if (platform::PictureBox* pict = mw::MainPict())
        pict->setFocus();
}

/// The frequency of the last point received: the one before the first drawn position left at
/// 0; none when the trace fills the array or has no point yet.
bool UltimaFreqRicevuta(double& freq) {
    const auto& punti = core::g::TracceAnalyzer.PuntiTracciaAn;
    for (size_t j = 0; j < punti.size(); ++j) {
        if (punti[j].FreqDisegno == 0.0) {
            if (j == 0)
                return false;
            freq = punti[j - 1].FreqPunto;
            return true;
        }
    }
    return false;
}

void FrecciaAn(int keyCode, double passo) {
    const auto& mk = core::g::StatoMarkerAn;
    // With marker 1 off the key does nothing at all; even the focus stays where it is.
    if (core::g::ParComuniRec.MarkerAn[0] != 1)
        return;
    if (keyCode == KeyLeft) {
        // The left step stops at the start of the graph: from 100 MHz with a step of 1 and a start
        // of 99.5, the request is 99.5, not 99.
        MouseMovePictKD(1, core::MaxVar(core::g::ScalaAnRec.FreqStartGraf, mk.FreqMK1 - passo));
        MuoviMarkerHoldWhenDone();
        TogliBordiLB();
    } else {
        double ultima = 0;
        if (UltimaFreqRicevuta(ultima)) {
            // The right step stops at the last point received, not at the end of the graph, so the
            // marker cannot run ahead of a sweep in progress. From 100 MHz with a step of 1 the
            // request is 100.9.
            MouseMovePictKD(1, core::MinVar(ultima, mk.FreqMK1 + FrazionePassoDestra * passo));
            MuoviMarkerHoldWhenDone();
            TogliBordiLB();
        }
    }
    // The focus returns to the graph even when no point was available, so the next arrow key
    // arrives here again.
    FuocoAlGrafico();
}

} // namespace

void MouseMovePict(int16_t bottone, int16_t, double x, double) {
    // While this counter is above 0, pointer requests are dropped. Arrow keys go through
    // MouseMovePictKD, which has no such test.
    if (StatoRiposMarkerAn > 0)
        return;
    const auto& scala = core::g::ScalaAnRec;
    // A pointer outside the span is pulled to its nearer edge. The lambda delays the conversion
    // until a marker really needs it.
    const auto richiesta = [&] {
        return core::MinVar(core::MaxVar(DetFreqDaXGraf(x), scala.FreqStartGraf),
                            scala.FreqStopGraf);
    };
    auto& mk = core::g::StatoMarkerAn;
    if (SimboloMostrato(0) && bottone == platform::VbLeftButton)
        mk.FreqRichiestaMK[0] = richiesta();
    if (SimboloMostrato(1) && bottone == platform::VbRightButton)
        mk.FreqRichiestaMK[1] = richiesta();
}

// Callers must limit `freq` themselves, as FrecciaAn does on both sides.
void MouseMovePictKD(int16_t bottone, double freq) {
    auto& mk = core::g::StatoMarkerAn;
    if (SimboloMostrato(0) && bottone == platform::VbLeftButton)
        mk.FreqRichiestaMK[0] = freq;
    if (SimboloMostrato(1) && bottone == platform::VbRightButton)
        mk.FreqRichiestaMK[1] = freq;
}

// A press does nothing on the Analyzer, so this request is what places the marker on a plain click
// without a drag.
void RilascioPulsanteAn(int16_t bottone, double x) {
    MouseMovePict(bottone, 0, x, 0);
    MuoviMarkerHoldWhenDone();
    core::g::StatoMarkerAn.MarkerPiazzato = True;
}

void MainPictMouseDown(int bottone, int, double x, double y) {
    if (InArchivio())
        SweepArchivioMouseDown(bottone, x, y);
}

void MainPictMouseMove(int bottone, int shift, double x, double y) {
    if (InArchivio())
        SweepArchivioMouseMove(bottone, x, y);
    if (!InAnalyzer())
        return;
    // With no button held this changes no request, yet the two calls after it still run on every
    // move.
    MouseMovePict(int16_t(bottone), int16_t(shift), x, y);
    MuoviMarkerHoldWhenDone();
    TogliBordiLB();
}

void MainPictMouseUp(int bottone, int, double x, double y) {
    if (InArchivio())
        SweepArchivioMouseUp(bottone, x, y);
    else if (InAnalyzer())
        RilascioPulsanteAn(int16_t(bottone), x);
}

void MainPictDblClick() {
    if (InArchivio())
        SweepArchivioDblClick();
}

void MainPictKeyDown(int keyCode, int) {
    // A step of -1 disables the keys in both views, before either handler sees them.
    const double passo = DetStepSweepLoc();
    if (passo == -1.0)
        return;
    if (InArchivio())
        SweepArchivioKeyDown(keyCode);
    else if (InAnalyzer() && (keyCode == KeyLeft || keyCode == KeyRight))
        FrecciaAn(keyCode, passo);
}

void MainPictLostFocus() {
    RiprendiFocusGraf = True;
}

void MainPictResize() {
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == core::mainwin::TabSweepsArchive || tab == core::mainwin::TabSweep) {
        MainPictResizeSweep(tab);
        return;
    }
    if (!InAnalyzer() || ImmagineGrafInCorso != False)
        return;
    // A held trace can be redrawn from what is stored, and the markers are placed after it.
    // Otherwise only the grid and limit lines are drawn, with the two flags raised beforehand.
    if (core::g::ParComuniRec.HoldWhenDone == 1) {
        RidisegnaGraf();
        PosizionaMarker();
    } else {
        settings::RidisegnaAn = True;
        MantieniMaxHold = True;
        DrawGrid();
        VisLimAn();
    }
    // Reached only after an Analyzer redraw; the early returns above leave the flag as it was.
    AttesaRidisegnoResize = False;
}

} // namespace graph
