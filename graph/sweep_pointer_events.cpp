/*
 * Routes mouse, key and resize events of the sweep graph to the marker, the zoom and the hover
 * hints. A left press goes to the sweep marker. With ModoZoom non-zero (mode B), the middle button
 * opens and drags the two limit lines of the zoom module, and its release decides whether they
 * stay. Press, move and release share the pointer position, the zoom state and the flag that
 * restores the zoom cursor. A resize of the archive graph redraws the frame at once and leaves the
 * stored sweep, the marker labels and the readout to a timer.
 */
#include "graph/sweep_pointer_events.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_symbol_controls.h"
#include "graph/picture_labels.h"
#include "graph/pointer_events.h"
#include "graph/scale.h"
#include "graph/sweep_event_controls.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_controls.h"
#include "graph/zoom_scroll.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/command_switches.h"
#include "shell/mode_calls.h"
#include "tables/editor/open_editor.h"
#include "tables/main_window_controls.h"
#include "tables/sub_range_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

namespace graph {

namespace {

constexpr int16_t True = core::True;
constexpr int16_t False = core::False;
constexpr int KeyZ = 90;
constexpr int IntervalloResizeMs = 100;
constexpr double HzPerMHz = 1'000'000;
// Step between label tops as a multiple of label height; the part above 1 leaves a gap of a tenth
// of a height.
constexpr double PassoLBZoom = 1.1;
constexpr int SpazioRelease = 10;

bool zoomB() {
    return core::g::ParComuniRec.ModoZoom != 0;
}

// isHidden looks at the widget's own state, so a shown label still counts as visible while its
// parent is off screen.
bool visibile(const QWidget* w) {
    return w != nullptr && !w->isHidden();
}

// Any cursor other than the custom one, not just the arrow, turns into the zoom cursor.
void alternaCursoreZoom(platform::PictureBox& pict) {
    pict.SetMousePointer(pict.MousePointer() == platform::VbCustomPointer
                             ? platform::VbArrow
                             : platform::VbCustomPointer);
}

// The settings hold MHz and the frame takes Hz: 30 MHz is passed as 30,000,000.
void disegnaCornice() {
    DisegnaScalaGrafSweep(float(settings::FreqGrafSweep.MinMHz * HzPerMHz),
                          float(settings::FreqGrafSweep.MaxMHz * HzPerMHz), mw::MainPict());
}

void ridisegnaArchivio() {
    if (const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(False, QString(), False, True);
}

int16_t valoreHighestPeaks() {
    const XPCheck* check = tables::mw::CHKShowHighestPeaks();
    return check != nullptr && check->isChecked() ? 1 : 0;
}

/// The frequency a zoom label shows, MHz; its design text "---" counts as 0.
double freqLBZoom(const QWidget* label) {
    const QString testo = LabelCaption(label);
    const double v = core::Val(core::NormalizzaSepDec(testo));
    // The labels switch unit with the frequency, so a kHz text is brought back to MHz: "150 kHz"
    // gives 0.15.
    return testo.contains(QStringLiteral("kHz")) ? v / 1000 : v;
}

// Puts label 0 just above the plot and label 1 one step higher. With Ymax 100 and a height of 10
// the tops land at 111 and 122.
void impilaLBZoom() {
    QWidget* lb0 = mw::LBZoom(0);
    QWidget* lb1 = mw::LBZoom(1);
    if (lb0 == nullptr || lb1 == nullptr)
        return;
    const double h0 = LabelHeight(lb0);
    SetLabelTop(lb0, core::g::ScalaGrafRec.Ymax + PassoLBZoom * h0);
    SetLabelTop(lb1, LabelTop(lb0) + PassoLBZoom * h0);
}

/// The release text of a stored measure, trimmed in its field as well.
QString release(QString& campo) {
    campo = core::Trim(campo);
    return campo;
}

void suggerimentoGrafico(platform::PictureBox& pict) {
    // The empty text also removes a tip that an earlier move had set.
    if (NascondiInfoGraf != False) {
        pict.setToolTip(QString());
        return;
    }
    auto& par = core::g::ParComuniRec;
    pict.setToolTip(release(par.ReleaseSWMisura) + QString(SpazioRelease, QLatin1Char(' ')) +
                    release(par.ReleaseFWMisura) + shell::DetStInfoComUSB() +
                    shell::DetStInfoMacchina() + shell::DetStSR());
}

// Forgets what the pointer last rested on, with -1 as "none" for both the symbols and the marker
// frequency. Stopping the timers keeps a pending tick from acting on the hint after this reset.
void azzeraHover() {
    StatoPictMouse.UltimoSimboloMostrato.fill(-1);
    core::g::MultiMKTab.ValMKSel = -1;
    if (platform::PictureBox* hint = mw::PictMouse(1))
        hint->hide();
    for (int i = 0; i < mw::TimerShowHidePictMouse.count(); ++i)
        if (QTimer* t = mw::TimerShowHidePictMouse(i))
            t->stop();
    StatoPictMouse.PictMouseVisibile = False;
}

/// The readout moved back inside the new plot and written again at the marker.
void riportaReadout() {
    platform::PictureBox* box = mw::PictToolTipText();
    platform::PictureBox* pict = mw::MainPict();
    if (!visibile(box) || pict == nullptr || !MarkerConsentito())
        return;
    const auto& s = core::g::ScalaGrafRec;
    const double margine = 0.05 * (s.Xmax - s.Xmin);
    // Scale units per pixel; the floor of 1 avoids a division by zero while the picture has no
    // size. The level axis can run upwards and make sy negative, hence the abs on the box height.
    const double sx = pict->ScaleWidth() / std::max(pict->width(), 1);
    const double sy = pict->ScaleHeight() / std::max(pict->height(), 1);
    double left = pict->ScaleLeft() + box->x() * sx;
    const double larghezza = box->width() * sx;
    const double altezza = std::abs(box->height() * sy);
    double top = pict->ScaleTop() + box->y() * sy;
    // The box may overhang the right edge by 5% of the plot width. For a plot from 0 to 1000 the
    // limit is 1050, so a box 200 wide at 900 moves to 850.
    if (left + larghezza > s.Xmax + margine)
        left = s.Xmax + margine - larghezza;
    // The box's upper edge is its highest level: it reaches below the plot when its lower
    // edge does.
    if (top - altezza < s.Ymin)
        top = s.Ymin + altezza;
    // Inverse of the conversion above, back from scale units to widget pixels.
    box->move(int(std::lround((left - pict->ScaleLeft()) / sx)),
              int(std::lround((top - pict->ScaleTop()) / sy)));
    RefreshReadoutAt(XMarkerSweep, -1);
}

// One filter per multi-marker label. It carries the label's index because the marker handlers take
// an index, not a widget. The label is its parent, so the filter is destroyed with it.
class EventiLBMultiMK final : public QObject {
public:
    EventiLBMultiMK(QObject* parent, int16_t indice) : QObject(parent), indice_(indice) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Enter is handled like a move, so hovering starts as soon as the pointer reaches the
        // label.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            LBMultiMK_MouseMove(indice_);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            LBMultiMK_MouseDown(indice_, int16_t(platform::PictureBox::VbButtons(mouse->button())));
            // The press is consumed and the label's own press handling does not run; the other
            // events pass through.
            return true;
        }
        return false;
    }

private:
    int16_t indice_;
};

} // namespace

// The right button does nothing here except record the level; its actions wait for the release.
void SweepArchivioMouseDown(int bottone, double x, double y) {
    YPuntatoreArchivio = float(y);
    platform::PictureBox* pict = mw::MainPict();
    if (bottone == platform::VbLeftButton) {
        XMarkerLock = float(x);
        MouseDownMarkerSweep(float(x));
    } else if (bottone == platform::VbMiddleButton) {
        if (!zoomB()) {
            if (pict != nullptr)
                alternaCursoreZoom(*pict);
        } else {
            ZoomFStartFstopMD(float(x));
            // Stacking moves the label tops, and each line ends at its label's top, so both lines
            // are measured again afterwards.
            impilaLBZoom();
            DimLineLBZoomIniz();
            DimLineLBZoomFin();
        }
    }
}

void SweepArchivioMouseMove(int bottone, double x, double y) {
    if (zoomB() && bottone == platform::VbMiddleButton)
        ZoomFStartFstopMM(float(x));
    azzeraHover();
    if (platform::PictureBox* pict = mw::MainPict())
        suggerimentoGrafico(*pict);
    MouseMovePictSweepArc(int16_t(bottone), float(x), float(y), -1);
}

void SweepArchivioMouseUp(int bottone, double x, double) {
    platform::PictureBox* pict = mw::MainPict();
    if (zoomB() && bottone == platform::VbMiddleButton) {
        // The width is read from the label texts, so it has their displayed precision. Up to two
        // measuring steps count as no selection: with a step of 0.05 MHz, 30.00 to 30.05 is
        // dropped and 30.00 to 30.20 stays.
        const double larghezza = std::abs(freqLBZoom(mw::LBZoom(1)) - freqLBZoom(mw::LBZoom(0)));
        if (larghezza <= 2 * core::g::SweepDisegnato.PassoMinSweep) {
            NascondiLineZoomMK();
            // The scroll bar stays if an earlier zoom is still in force.
            if (core::g::StatoZoomSweep.NumZoomB == 0)
                if (QScrollBar* barra = mw::SBZoomSweep())
                    barra->hide();
        } else {
            // Consumed a few lines below, so the zoom cursor comes back within this same release.
            RipristinaCursoreZoom = True;
        }
    }
    XPuntatoreMK = float(x);
    NascondiInfoGraf = True;
    if (RipristinaCursoreZoom != False) {
        RipristinaCursoreZoom = False;
        if (pict != nullptr)
            pict->SetMousePointer(platform::VbCustomPointer);
    }
    if (bottone != platform::VbRightButton)
        return;
    // While the lines are up, a right release only discards them and leaves the readout and the
    // markers alone. Without lines it undoes the zoom, hides the readout and rebuilds the marker
    // labels.
    if (visibile(mw::LBZoom(0)) && zoomB()) {
        CancelZoomMK();
        return;
    }
    if (zoomB())
        CancelZoomMK();
    core::g::StatoScrollZoom.TTTMKVisibileScroll = False;
    NascondiTTTMK();
    AggiornaLBMultiMK(valoreHighestPeaks());
}

void SweepArchivioKeyDown(int keyCode) {
    platform::PictureBox* pict = mw::MainPict();
    if (pict == nullptr)
        return;
    const bool cursoreZoom = pict->MousePointer() == platform::VbCustomPointer;
    // While the locked and the compared sweep are shown together, the left and right keys walk the
    // locked one.
    const bool corrente = !VistaBloccata();
    switch (keyCode) {
    case KeyZ:
        alternaCursoreZoom(*pict);
        break;
    case platform::KeyArrowUp:
    case platform::KeyArrowDown:
        // The arrow cursor steps the result sets; the zoom cursor zooms in mode A only.
        if (!cursoreZoom) {
            if (const auto& passo = shell::modeCalls().InterceptMousewheelSelMeas)
                passo(int16_t(keyCode));
        } else if (!zoomB()) {
            InterceptMousewheelZoom(int16_t(keyCode));
            // Set again after the zoom step, so that the next up or down key still zooms instead
            // of stepping the result sets.
            pict->SetMousePointer(platform::VbCustomPointer);
        }
        break;
    case platform::KeyArrowLeft:
        if (visibile(mw::PictToolTipText()))
            KeyDownMarkerSweep_37(corrente);
        break;
    case platform::KeyArrowRight:
        if (visibile(mw::PictToolTipText()))
            KeyDownMarkerSweep_39(corrente);
        break;
    case platform::KeyEnter:
        SweepArchivioDblClick();
        break;
    default:
        break;
    }
}

void SweepArchivioDblClick() {
    tables::InserisciFreqGrafEditor(FreqPuntoMK);
    tables::PickFrmGridSR();
}

void MainPictResizeSweep(int16_t tab) {
    if (ImmagineGrafInCorso != False)
        return;
    if (tab == core::mainwin::TabSweepsArchive) {
        if (shell::AttivazioneFatta != False) {
            disegnaCornice();
            if (ArchivioPronto != False) {
                // The labels still stand where the old size put them; they stay hidden until the
                // timer has redrawn the sweep.
                NascondiLBMultiMK();
                if (QTimer* timer = mw::TimerResizeMainPict()) {
                    timer->setInterval(IntervalloResizeMs);
                    // Starting a running QTimer restarts it, so each further resize event pushes
                    // the tick back.
                    timer->start();
                }
            }
        }
        PosizionaSBZoomSweep();
        if (zoomB() && visibile(mw::LBZoom(0)) && visibile(mw::LBZoom(1))) {
            // The lines are stored in scale units, so only their pixel geometry has to be rebuilt.
            // Each label returns to its base height before the vertical placement works from it,
            // and the line is measured last because it ends at the label's top.
            const auto& z = core::g::StatoZoomSweep;
            PosXLineLBINIZ(z.XLineaZoomIniz);
            PosXLineLBFIN(z.XLineaZoomFin);
            const double ymax = core::g::ScalaGrafRec.Ymax;
            SetLabelTop(mw::LBZoom(0), ymax + PassoLBZoom * LabelHeight(mw::LBZoom(0)));
            PosYLineLBINIZ();
            DimLineLBZoomIniz();
            SetLabelTop(mw::LBZoom(1), ymax + PassoLBZoom * LabelHeight(mw::LBZoom(1)));
            PosYLineLBFIN();
            DimLineLBZoomFin();
        }
    } else if (tab == core::mainwin::TabSweep) {
        // This tab gets only its frame and starts no timer, so the pending mark is cleared at
        // once.
        disegnaCornice();
        AttesaRidisegnoResize = False;
    }
}

void TimerResizeMainPictTimer() {
    // The size seen at the previous tick.
    static int larghezza = 0;
    static int altezza = 0;
    platform::PictureBox* pict = mw::MainPict();
    QTimer* timer = mw::TimerResizeMainPict();
    if (pict == nullptr) {
        if (timer != nullptr)
            timer->stop();
        return;
    }
    // A picture being composed lets events run with the graph at its own size: the redraw
    // waits for the graph's size to come back, or it would paint over the picture's block.
    if (ImmagineGrafInCorso != False)
        return;
    // The redraw needs two ticks with the same size. Going from 800 to 900 wide, the first tick
    // stores 900 and returns, and the next finds it unchanged and goes on.
    if (pict->width() != larghezza || pict->height() != altezza) {
        larghezza = pict->width();
        altezza = pict->height();
        return;
    }
    if (timer != nullptr)
        timer->stop();
    // The sweep comes first because its redraw refills the point tables that the marker labels and
    // the readout are taken from.
    ridisegnaArchivio();
    AggiornaLBMultiMK(valoreHighestPeaks());
    riportaReadout();
    AttesaRidisegnoResize = False;
}

// A second call would connect the press and the double click again, and each would then be handled
// twice.
void CollegaEventiSweep() {
    if (platform::PictureBox* pict = mw::MainPict()) {
        QObject::connect(pict, &platform::PictureBox::MouseDown, pict, MainPictMouseDown);
        QObject::connect(pict, &platform::PictureBox::DblClick, pict, MainPictDblClick);
    }
    for (int16_t i = 0; i < NumLBMultiMK; ++i)
        if (DiamondLabel* label = mw::LBMultiMK(i)) {
            // Without tracking, Qt reports moves only while a button is held, and hovering would
            // go unnoticed.
            label->setMouseTracking(true);
            label->installEventFilter(new EventiLBMultiMK(label, i));
        }
}

} // namespace graph
