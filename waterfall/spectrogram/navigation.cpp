/*
 * Turns the user's actions on the window into a new view state and then into a redraw.
 * CollegaNavigazioneWF ties each control's signal to a handler; a handler that redraws takes the
 * drawing lock first, gives up if it is refused, changes VistaWF or the other slider, and calls
 * the painting code. Scrolling outside a recording is split in two: the lock taken in
 * ScrollWFChange is given back only in TimerProgressBarTimer. Flags in VistaWF mark values set by
 * the program, so that the signals they raise do not start a second redraw.
 */
#include "waterfall/spectrogram/navigation.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/do_events.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/spectrogram/preparation.h"
#include "waterfall/view_state.h"
#include "waterfall/views_least.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/level_window.h"
#include "waterfall/window/window_life.h"

#include <QPointer>
#include <algorithm>

namespace waterfall {

namespace {

constexpr int16_t TastoZoomOut = platform::KeyArrowUp;
constexpr int16_t TastoZoomIn = platform::KeyArrowDown;
constexpr int16_t TastoZ = 90;
// A window spanning this many points or fewer is not zoomed in further.
constexpr int SpanMinimoZoom = 4;
constexpr int PulsanteCentrale = platform::VbMiddleButton;
constexpr int IntervalloScorrimento = 50;

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

// Limited before the conversion, because a value outside the int16_t range must not reach the
// cast.
int16_t N16(float x) {
    return int16_t(std::clamp<double>(core::RoundHalfEven(double(x)), INT16_MIN, INT16_MAX));
}

int32_t N(double x) {
    return int32_t(core::RoundHalfEven(x));
}

// setValue raises valueChanged before it returns, so the flag has to be on around the call: the
// trace and point handlers return at once while it is set. Without it, fitting one slider to the
// budget would enter the other's handler in the middle of the redraw.
void impostaSlider(QSlider& slider, int valore) {
    VistaWF.SliderDaProgramma = true;
    slider.setValue(valore);
    VistaWF.SliderDaProgramma = false;
}

int32_t puntiFile() {
    return UltimoPuntoFileWF + 1;
}

/// The marker's redraw after a change of the view (the marker is not built yet).
void ridisegnaMarker2D(FrmWaterfall& w) {
    if (MarkerVisibileWF != 1)
        return;
    // The flag a mouse press sets and its release clears is raised for this one call, so the
    // marker is placed as if the button were held.
    MarkerAttivoWF = core::True;
    PosizionaMarkerWF2D(w, PosXMarkerWF2D, 0);
    MarkerAttivoWF = core::False;
    // The index is turned round: with 30 traces shown, 0 becomes 29 and 29 becomes 0.
    VisualizzaDatiTracciaWF(w, VistaWF.TracceMostrate - 1 - DetIndiceRigaMarkerWF(w));
}

void captionSalvaTraccia(FrmWaterfall& w) {
    if (MarkerVisibileWF != 1)
        return;
    // The leading digits of the list entry are the trace number; toInt drops their zeros, and
    // gives 0 for a text that is no number.
    const QString cifre = w.CBXMarker->currentText().left(CifreTracceWF);
    w.CMBSaveTracWF->setText(QStringLiteral("Save Trace ") + QString::number(cifre.toInt()));
}

/// The level sliders' common handling: `quale` 0 the reference, 1 the dynamics.
void sliderLivello(FrmWaterfall& w, QSlider& slider, int16_t quale) {
    if (!w.FinestraWFPronta)
        return;
    // A refused lock drops the change here; the slider keeps its new position but nothing is
    // redrawn.
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    VariazioneTBWF(w, quale);
    // While recording, the full redraw is left out.
    if (!registrando() && MisuraMostrataEsiste()) {
        RidisegnaWFTotale(w);
        captionSalvaTraccia(w);
    }
    // Released before the focus is set, since Qt gives no focus to a control that is still
    // disabled.
    blocco.rilascia();
    if (MarkerVisibileWF == 0 && slider.isVisible()) {
        slider.setFocus();
        w.TimerSetFocusPict->stop();
    }
}

} // namespace

// Called when the number of traces changes: the traces stay and the points give way. With 500
// traces of 1001 points, a factor of 5 leaves 200 points and exactly 100,000 cells, which still
// fits. The product is taken in 64 bits so that it cannot overflow.
int IndicePuntiEntroBudgetWF(int indice, int32_t tracce, int32_t punti) {
    const int ultimo = std::max(int(PassiPuntiWF.size()) - 1, 0);
    int k = std::clamp(indice, 0, ultimo);
    while (k < ultimo && int64_t(punti / FattorePuntiWF(k)) * tracce > MaxCelleWF)
        ++k;
    return k;
}

// The opposite case, for a change of the points: 500 traces of 300 points come down to 333, or
// 99,900 cells. The result does not go below 1 unless `tracce` already was, and the points count
// as at least 1 when the division gives 0.
int32_t TracceEntroBudgetWF(int indice, int32_t tracce, int32_t punti) {
    const int64_t p = std::max<int64_t>(punti / FattorePuntiWF(indice), 1);
    int32_t n = tracce;
    while (n > 1 && int64_t(n) * p > MaxCelleWF)
        --n;
    return n;
}

// Zooming in halves the window around the pointer and saves the old one at the current depth;
// zooming out goes down one depth and takes back the window saved there. From points 0 to 1000,
// with the pointer on 500, the window becomes 250 to 750, and the next zoom out restores 0 to
// 1000. ContatoreZoom moves by 2 a step, and at 0 there is nothing to zoom out of.
void CalcolaZoomWF2D(int16_t tasto, float x, int larghezza) {
    StatoVistaWFRec& v = VistaWF;
    const int32_t ultimo = v.UltimoPunto;
    if (tasto == TastoZoomOut) {
        if (v.ContatoreZoom == 0)
            return;
        v.ContatoreZoom = int16_t(v.ContatoreZoom - 2);
        // Depth 0 with the counter above 0 comes about when a zoom in reached the minimum span,
        // since that step does not keep its depth. The whole trace is shown then.
        if (v.ProfonditaZoom == 0) {
            ZoomTuttaTraccia(ultimo);
        } else {
            --v.ProfonditaZoom;
            v.PrimoPuntoZoom = v.PilaPrimoZoom[size_t(v.ProfonditaZoom)];
            v.UltimoPuntoZoom = v.PilaUltimoZoom[size_t(v.ProfonditaZoom)];
        }
        // A saved window may reach past the present last point, so both ends are brought back into
        // the trace.
        v.PrimoPuntoZoom = std::max(v.PrimoPuntoZoom, 0);
        v.UltimoPuntoZoom = std::min(v.UltimoPuntoZoom, ultimo);
        v.SpanZoom = v.UltimoPuntoZoom - v.PrimoPuntoZoom;
    } else if (tasto == TastoZoomIn) {
        if (v.SpanZoom <= SpanMinimoZoom)
            return;
        v.ContatoreZoom = int16_t(v.ContatoreZoom + 2);
        const float utile = float(larghezza - MargineSinistroWF - MargineDestroWF);
        // The pointer's place in the plot as a point: 400 pixels into a plot 800 wide, with a span
        // of 1000, is 500 points after the first one shown. A pointer over a margin can give a
        // point outside the window, hence the limits on the next line.
        int32_t c =
            N16((x - float(MargineSinistroWF)) / utile * float(v.SpanZoom)) + v.PrimoPuntoZoom;
        c = std::clamp(c, 0, ultimo);
        const size_t profondita = size_t(std::max<int16_t>(v.ProfonditaZoom, 0));
        // The two stacks grow together, so one depth is valid in both; entries above the current
        // depth are overwritten.
        if (v.PilaPrimoZoom.size() <= profondita) {
            v.PilaPrimoZoom.resize(profondita + 1);
            v.PilaUltimoZoom.resize(profondita + 1);
        }
        v.PilaPrimoZoom[profondita] = v.PrimoPuntoZoom;
        v.PilaUltimoZoom[profondita] = v.UltimoPuntoZoom;
        const double quarto = double(v.SpanZoom) / 4.0;
        // Near an end of the trace the window is cut, not moved: around point 100 with a span of
        // 1000 it runs from 0 to 350, and the span is taken from the result.
        v.PrimoPuntoZoom = std::max(N(double(c) - quarto), 0);
        v.UltimoPuntoZoom = std::min(N(quarto + double(c)), ultimo);
        v.SpanZoom = v.UltimoPuntoZoom - v.PrimoPuntoZoom;
        ++v.ProfonditaZoom;
        if (v.SpanZoom <= SpanMinimoZoom)
            --v.ProfonditaZoom;
    }
}

void EseguiZoomWF2D(FrmWaterfall& w, int16_t tasto) {
    CalcolaZoomWF2D(tasto, VistaWF.PosizioneZoomX, w.PictWF2D->width());
    PulisciPictWF2D(w);
    RidisegnaWF2D(w, false);
    if (MarkerVisibileWF == 1) {
        // A copy, so the zoom position stays what the pointer set.
        float x = VistaWF.PosizioneZoomX;
        MarkerAttivoWF = core::True;
        PosizionaMarkerWF2D(w, x, 0);
        MarkerAttivoWF = core::False;
        VisualizzaDatiTracciaWF(w, VistaWF.TracceMostrate - 1 - DetIndiceRigaMarkerWF(w));
    }
}

// In 2-D the picture is shifted and only the bands that came into view are painted; in 3-D
// everything is drawn again.
void EseguiScorBarWF(FrmWaterfall& w) {
    if (w.Opt_2d->isChecked()) {
        AggiungiTracciaWF2D(w, false);
        ridisegnaMarker2D(w);
    } else {
        VisualizzaWF3D(w, false);
        if (MarkerVisibileWF == 1)
            PosizionaMarkerWF3D(w, 0);
    }
    captionSalvaTraccia(w);
}

// The bar is disabled first, so it cannot move again before its redraw. Outside a recording the
// redraw waits for the timer, with the lock held meanwhile; a recording redraws here and takes no
// lock.
void ScrollWFChange(FrmWaterfall& w) {
    if (VistaWF.ScrollDaProgramma)
        return;
    w.ScrollWF->setEnabled(false);
    if (registrando()) {
        EseguiScorBarWF(w);
        w.ScrollWF->setEnabled(true);
        return;
    }
    // Refused: the bar stays disabled until the lock's holder gives the states back.
    if (!DisabControlWFDuranteDisegno(w))
        return;
    w.TimerProgressBar->start(IntervalloScorrimento);
}

void TimerProgressBarTimer(FrmWaterfall& w) {
    // Stopped before the work, so that one scroll gives one redraw even if the timer repeats.
    w.TimerProgressBar->stop();
    EseguiScorBarWF(w);
    AbControlWFDuranteDisegno(w);
    // ScrollWFChange disabled the bar before it took the lock, so it is enabled here separately.
    w.ScrollWF->setEnabled(true);
}

void SliderRefLevelWFChange(FrmWaterfall& w) {
    sliderLivello(w, *w.SliderRefLevelWF, 0);
}

void SliderDynamicsColorWFChange(FrmWaterfall& w) {
    sliderLivello(w, *w.SliderDynamicsColorWF, 1);
}

// The sliders and the scroll bar are all brought to their final values before the redraw, which
// reads them.
void SliderNTracceChange(FrmWaterfall& w) {
    if (VistaWF.SliderDaProgramma || !w.FinestraWFPronta)
        return;
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    QSlider& tracce = *w.SliderNTracce;
    // A 2-D band lies between two traces, so one trace would show nothing.
    if (w.Opt_2d->isChecked() && tracce.value() < 2)
        impostaSlider(tracce, 2);
    // A new number of traces starts again from the newest. The position last drawn is set to 0 as
    // well, because the next scroll shifts the picture by the difference from it.
    if (w.ScrollWF->value() != 0) {
        VistaWF.ScrollDaProgramma = true;
        w.ScrollWF->setValue(0);
        VistaWF.ScrollDaProgramma = false;
        VistaWF.PosizioneScroll = 0;
        VistaWF.PosizioneScrollDisegnata = 0;
    }
    QSlider& punti = *w.SliderPuntiTraccia;
    const int indice = IndicePuntiEntroBudgetWF(punti.value(), tracce.value(), puntiFile());
    if (indice != punti.value())
        impostaSlider(punti, indice);
    if (w.Opt_2d->isChecked())
        PulisciPictWF2D(w);
    RidisegnaWFTotale(w);
    captionSalvaTraccia(w);
    blocco.rilascia();
    if (MarkerVisibileWF == 0)
        tracce.setFocus();
}

void SliderPuntiTracciaChange(FrmWaterfall& w) {
    if (VistaWF.SliderDaProgramma || !w.FinestraWFPronta)
        return;
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    QSlider& tracce = *w.SliderNTracce;
    // Here the number of traces is lowered to fit the points chosen, and set without running its
    // own handler.
    const int32_t n =
        TracceEntroBudgetWF(w.SliderPuntiTraccia->value(), tracce.value(), puntiFile());
    if (n != tracce.value())
        impostaSlider(tracce, n);
    if (w.Opt_2d->isChecked())
        PulisciPictWF2D(w);
    RidisegnaWFTotale(w);
    blocco.rilascia();
    if (MarkerVisibileWF == 0)
        w.SliderPuntiTraccia->setFocus();
}

void Opt2dClick(FrmWaterfall& w) {
    if (!registrando())
        w.setWindowTitle(QStringLiteral("Spectrogram"));
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    if (VistaWF.UltimoPuntoZoom != VistaWF.UltimoPunto)
        ZoomTuttaTraccia(VistaWF.UltimoPunto);
    VisualizzaControlliWF(w);
    // The events run by DoEvents can close the window, so the guarded pointer is tested before `w`
    // is used again.
    const QPointer<FrmWaterfall> finestra(&w);
    platform::DoEvents();
    if (finestra == nullptr)
        return;
    RidisegnaWF2D(w, false);
    ridisegnaMarker2D(w);
    blocco.rilascia();
    w.PictWF2D->setFocus();
}

void Opt3dClick(FrmWaterfall& w) {
    if (!registrando())
        w.setWindowTitle(QStringLiteral("Waterfall"));
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    VisualizzaControlliWF(w);
    VisualizzaWF3D(w, false);
    if (MarkerVisibileWF == 1)
        PosizionaMarkerWF3D(w, 0);
    blocco.rilascia();
    w.PictWF3D->setFocus();
}

// Makes the selection left in TagClickCBXMK, then gives back the controls.
void TimerClickCBXMKTimer(FrmWaterfall& w) {
    w.TimerClickCBXMK->stop();
    w.CBXMarker->setCurrentText(w.TagClickCBXMK);
    AbControlWFDuranteDisegno(w);
}

void PictWF2DMouseDown(FrmWaterfall& w, int pulsante, double x, double) {
    platform::PictureBox& p = *w.PictWF2D;
    // The middle button switches the zoom pointer on or off, but not during a recording. Switching
    // it on notes the place, so a zoom works even if the mouse does not move afterwards.
    if (pulsante == PulsanteCentrale && !registrando()) {
        if (p.MousePointer() == platform::VbCustomPointer) {
            p.SetMousePointer(platform::VbArrow);
        } else {
            p.SetMousePointer(platform::VbCustomPointer);
            VistaWF.PosizioneZoomX = float(x);
        }
        return;
    }
    MarkerAttivoWF = core::True;
    float posizione = float(x);
    PosizionaMarkerWF2D(w, posizione, 0);
}

void PictWF2DMouseMove(FrmWaterfall& w, double x) {
    // With the zoom pointer on, the centre of the next zoom follows the mouse; the marker call is
    // made at every move.
    if (w.PictWF2D->MousePointer() == platform::VbCustomPointer)
        VistaWF.PosizioneZoomX = float(x);
    float posizione = float(x);
    PosizionaMarkerWF2D(w, posizione, 0);
}

void PictWF2DKeyDown(FrmWaterfall& w, int tasto) {
    platform::PictureBox& p = *w.PictWF2D;
    if (tasto == TastoZ) {
        p.SetMousePointer(p.MousePointer() == platform::VbCustomPointer
                              ? platform::VbArrow
                              : platform::VbCustomPointer);
        return;
    }
    // Without the marker only the zoom keys act, and only with the zoom pointer on.
    if (MarkerVisibileWF == 0 && (tasto == TastoZoomOut || tasto == TastoZoomIn) &&
        p.MousePointer() == platform::VbCustomPointer) {
        // The lock is held until the end of this block, so a key that comes while a drawing runs
        // is dropped.
        BloccoDisegnoWF blocco(w);
        if (blocco.ottenuto())
            EseguiZoomWF2D(w, int16_t(tasto));
    }
}

void CollegaNavigazioneWF(FrmWaterfall& w) {
    FrmWaterfall* f = &w;
    for (QSlider* s :
         {w.SliderRefLevelWF, w.SliderDynamicsColorWF, w.SliderNTracce, w.SliderPuntiTraccia})
        // A drag acts once the thumb is let go; keys and clicks act at once.
        s->setTracking(false);
    w.ScrollWF->setTracking(false);
    // The window is the context object of every connection, so Qt removes them with it and no
    // handler runs on a destroyed window.
    QObject::connect(w.ScrollWF, &QScrollBar::valueChanged, f, [f] { ScrollWFChange(*f); });
    QObject::connect(w.TimerProgressBar, &QTimer::timeout, f, [f] { TimerProgressBarTimer(*f); });
    QObject::connect(w.SliderRefLevelWF, &QSlider::valueChanged, f,
                     [f] { SliderRefLevelWFChange(*f); });
    QObject::connect(w.SliderDynamicsColorWF, &QSlider::valueChanged, f,
                     [f] { SliderDynamicsColorWFChange(*f); });
    QObject::connect(w.SliderNTracce, &QSlider::valueChanged, f, [f] { SliderNTracceChange(*f); });
    QObject::connect(w.SliderPuntiTraccia, &QSlider::valueChanged, f,
                     [f] { SliderPuntiTracciaChange(*f); });
    QObject::connect(w.Opt_2d, &XPOption::Click, f, [f] { Opt2dClick(*f); });
    QObject::connect(w.Opt_3d, &XPOption::Click, f, [f] { Opt3dClick(*f); });
    QObject::connect(w.TimerClickCBXMK, &QTimer::timeout, f, [f] { TimerClickCBXMKTimer(*f); });
    QObject::connect(
        w.PictWF2D, &platform::PictureBox::MouseDown, f,
        [f](int pulsante, int, double x, double y) { PictWF2DMouseDown(*f, pulsante, x, y); });
    QObject::connect(w.PictWF2D, &platform::PictureBox::MouseMove, f,
                     [f](int, int, double x, double) { PictWF2DMouseMove(*f, x); });
    // Ends what PictWF2DMouseDown began, whichever button is released.
    QObject::connect(w.PictWF2D, &platform::PictureBox::MouseUp, f,
                     [] { MarkerAttivoWF = core::False; });
    QObject::connect(w.PictWF2D, &platform::PictureBox::KeyDown, f,
                     [f](int tasto, int) { PictWF2DKeyDown(*f, tasto); });
}

} // namespace waterfall
