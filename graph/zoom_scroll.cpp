/*
 * Turns wheel turns and scroll bar events into a new visible frequency window, has the sweep
 * redrawn and keeps the bar in step with it. A wheel turn is routed by cursor and zoom mode; the
 * zoom then changes the factor, cuts a window out of the full range and remaps the bar. A bar
 * event shifts the present window by the distance from the bar's last recorded value. Both paths
 * share the sweep settings and the scroll state, whose ignore flag keeps the program's own bar
 * changes from being taken for the operator's. The bar's events must be connected before any of
 * its movements count.
 */
#include "graph/zoom_scroll.h"

#include "core/globals.h"
#include "core/panel_files.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_controls.h"
#include "graph/zoom_window.h"
#include "settings/main_window_state.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/mouse_wheel.h"
#include "shell/sweep_entry.h"
#include "tables/main_window_controls.h"

#include <QPointer>
#include <QSignalBlocker>

namespace graph {

namespace {

// Flags in the shared state are -1 or 0; the checks compare with False, so any nonzero value
// counts as set.
constexpr int16_t True = -1;
constexpr int16_t False = 0;
constexpr int16_t TastoGiu = 40;
constexpr int16_t TastoSu = 38;

FinestraMHz Vis() {
    return {settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz};
}
FinestraMHz Tot() {
    return {settings::FreqGrafSweep.SpanMinMHz, settings::FreqGrafSweep.SpanMaxMHz};
}
// Narrowing to float leaves small tails on values such as 47.3; the next shift rounds them away to
// the step's decimals.
void ImpostaVis(FinestraMHz f) {
    settings::FreqGrafSweep.MinMHz = static_cast<float>(f.min);
    settings::FreqGrafSweep.MaxMHz = static_cast<float>(f.max);
}

// Shifts the window by the bar's movement since the last recorded value. `daChange` tells a Change
// event from a Scroll event, which the shift treats differently when the last value is 0.
void SpostaConBarra(bool daChange) {
    QScrollBar* barra = mw::SBZoomSweep();
    if (!barra)
        return;
    auto& s = core::g::StatoScrollZoom;
    ImpostaVis(SpostaFinestraZoom(Vis(), barra->value(), s.UltimoValScrollZoom, s.PassoScrollZoom,
                                  daChange, Tot()));
    if (!ChiudiReportSeAperto())
        RidisegnaSweepZoom();
    // Recorded after each shift; otherwise the next event would apply the same distance again.
    s.UltimoValScrollZoom = static_cast<float>(barra->value());
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    if (picchi && picchi->isChecked())
        AggiornaMultiMarkerZoom();
}

} // namespace

void PosizionaSBZoomSweep() {
    QScrollBar* barra = mw::SBZoomSweep();
    platform::PictureBox* pict = mw::MainPict();
    if (!barra || !pict)
        return;
    const auto& z = core::g::StatoZoomSweep;
    // Either kind of zoom shows the bar: a wheel factor of 2 or more, or at least one applied
    // rectangle.
    if (!(z.FattoreZoom >= 2 || z.NumZoomB > 0)) {
        barra->hide();
        return;
    }
    auto& s = core::g::StatoScrollZoom;
    const auto& d = core::g::SweepDisegnato;
    const ScrollZoomMap m =
        MappaScrollZoom({d.FreqMinSweep, d.FreqMaxSweep}, Vis(), d.PassoMinSweep);
    s.PassoScrollZoom = m.passo;
    s.NPosScrollZoom = m.nPos;
    {
        // A value the new range clamps is the program's own change: it must not shift the
        // window as an operator's scroll would.
        const QSignalBlocker blocco(barra);
        barra->setRange(m.min, m.max);
    }
    // The flag is set only when the value will differ: setting an equal value emits no signal, and
    // a flag left behind would swallow the operator's next move.
    if (barra->value() != m.valore) {
        s.IgnoraCambioScrollZoom = True;
        barra->setValue(m.valore);
        // A value the range clamps raises no change to clear the flag.
        if (barra->value() != m.valore)
            s.IgnoraCambioScrollZoom = False;
    }
    // Read back from the bar, not from the map, so that after a clamp the next shift starts from
    // the real position.
    s.UltimoValScrollZoom = static_cast<float>(barra->value());
    const int altezza = shell::twips::Height(barra);
    // In twips: the bar's lower edge meets the picture's lower edge.
    shell::twips::Move(barra, 20, shell::twips::Top(pict) + shell::twips::Height(pict) - altezza,
                       shell::twips::Width(pict) - 45, altezza);
    barra->show();
    barra->raise();
    SettaSmallLargeChangeSBZoom(core::g::ParComuniRec.PassoScroll);
}

void SBZoomSweep_Change() {
    auto& s = core::g::StatoScrollZoom;
    if (s.IgnoraCambioScrollZoom != False) {
        s.IgnoraCambioScrollZoom = False;
        return;
    }
    SpostaConBarra(true);
}

// Arms the flag, so the Change that follows the thumb's release is swallowed.
void SBZoomSweep_Scroll() {
    core::g::StatoScrollZoom.IgnoraCambioScrollZoom = True;
    SpostaConBarra(false);
}

void SettaSmallLargeChangeSBZoom(int16_t indice) {
    QScrollBar* barra = mw::SBZoomSweep();
    if (!barra)
        return;
    // An index outside 0 to 2 leaves the single step as it is.
    barra->setSingleStep(SmallChangeZoom(indice, barra->singleStep()));
    barra->setPageStep(10 * barra->singleStep());
}

void SelectZoomScale(int16_t indice) {
    if (indice >= 0 && indice <= 2) {
        for (int16_t i = 0; i < 3; ++i)
            if (QAction* voce = mw::MNUSetpScrol(i); voce && i != indice)
                voce->setChecked(false);
        QAction* scelta = mw::MNUSetpScrol(indice);
        // An item already ticked ends the call here, before the steps are set or the settings
        // saved.
        if (scelta && scelta->isChecked())
            return;
        if (scelta)
            scelta->setChecked(true);
    }
    SettaSmallLargeChangeSBZoom(indice);
    core::g::ParComuniRec.PassoScroll = indice;
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
}

void CheckZoomScale() {
    // A stored value outside the menu leaves the ticks untouched.
    const int16_t scelta = core::g::ParComuniRec.PassoScroll;
    if (scelta < 0 || scelta > 2)
        return;
    for (int16_t i = 0; i < 3; ++i)
        if (QAction* voce = mw::MNUSetpScrol(i))
            voce->setChecked(i == scelta);
}

// Changes the factor by a power of two, then works the window out afresh from the full range, so
// zooming out needs no memory of earlier windows.
void InterceptMousewheelZoom(int16_t keyCode) {
    platform::PictureBox* pict = mw::MainPict();
    // A disabled graph ignores the wheel codes, but -1 still gets through to re-apply the factor.
    if (pict && !pict->isEnabled() && keyCode != -1)
        return;
    auto& z = core::g::StatoZoomSweep;
    auto& s = core::g::StatoScrollZoom;
    // A factor never used yet (0) is 1: doubling it must zoom.
    if (z.FattoreZoom == 0)
        z.FattoreZoom = 1;
    if (keyCode == TastoSu) {
        if (z.FattoreZoom < 1)
            return;
        z.FattoreZoom /= 2;
    } else if (keyCode == TastoGiu) {
        // A second zoom-in arriving while one is still being worked out, for instance from events
        // run during the redraw, is dropped.
        if (s.ZoomRotellaAttivo != False)
            return;
        s.ZoomRotellaAttivo = True;
        if (core::g::SweepDisegnato.NPuntiDisegnati <= 10) {
            // Released on refusal too, or every later zoom-in would be dropped.
            s.ZoomRotellaAttivo = False;
            return;
        }
        z.FattoreZoom *= 2;
    }
    // Zooming out from 1 gives 0.5: the factor goes back to 1 and nothing is redrawn.
    if (z.FattoreZoom < 1) {
        z.FattoreZoom = 1;
        s.ZoomRotellaAttivo = False;
        return;
    }
    if (shell::sweepEntryHooks().NascondiTTTMK)
        shell::sweepEntryHooks().NascondiTTTMK();
    // Must come before `Vis()` is read, because the factor applies to the full range: at factor 4,
    // 10 to 110 MHz gives a width of 25, whereas a window already cut to 50 would give 12.5.
    shell::DetFreqMinMaxScanTab();
    ImpostaVis(FinestraZoomRotella(z.FreqPuntatore, Vis(), z.FattoreZoom,
                                   core::g::SweepDisegnato.PassoMinSweep));
    if (!ChiudiReportSeAperto())
        RidisegnaSweepZoom();
    AggiornaMultiMarkerZoom();
    // After the new window is stored, since the bar's range and value are computed from it.
    PosizionaSBZoomSweep();
    s.ZoomRotellaAttivo = False;
    AbilitaGrafELivRif(true);
    if (pict)
        pict->setFocus();
}

void MouseWheel(int32_t /*keyState*/, int32_t rotation, int32_t x, int32_t y) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    // The first visible box under the point takes the turn and ends the search. Which action
    // follows depends on the main picture's cursor, whichever box was hit.
    for (auto* box : pict->window()->findChildren<platform::PictureBox*>()) {
        const QRect schermo(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (!box->isVisible() || !shell::ControllaPuntoInRect(schermo, x, y))
            continue;
        // A rotation of 0 counts as a zoom-in.
        const int16_t tasto = rotation >= 0 ? TastoGiu : TastoSu;
        if (pict->MousePointer() != platform::VbCustomPointer) {
            if (const auto& passo = shell::modeCalls().InterceptMousewheelSelMeas)
                passo(tasto);
        } else if (core::g::ParComuniRec.ModoZoom == False) {
            InterceptMousewheelZoom(tasto);
        }
        return;
    }
}

void CollegaSBZoomSweep() {
    QScrollBar* barra = mw::SBZoomSweep();
    // The property marks the bar as connected; a second set of connections would handle each event
    // twice.
    if (!barra || barra->property("ZoomCollegato").toBool())
        return;
    barra->setProperty("ZoomCollegato", true);
    // While the thumb is held, value changes are left out here: a drag goes through `sliderMoved`
    // and `sliderReleased` below.
    QObject::connect(barra, &QScrollBar::valueChanged, barra, [b = QPointer(barra)] {
        if (b && !b->isSliderDown())
            SBZoomSweep_Change();
    });
    QObject::connect(barra, &QScrollBar::sliderMoved, barra, [] { SBZoomSweep_Scroll(); });
    // The original raises Change when a thumb drag ends.
    QObject::connect(barra, &QScrollBar::sliderReleased, barra, [] { SBZoomSweep_Change(); });
}

} // namespace graph
