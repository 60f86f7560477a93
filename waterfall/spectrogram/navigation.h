#pragma once

// Moving through the spectrogram: the 2-D zoom with its history, the trace scroll bar (its
// redraw deferred by 50 ms out of the bar's event), the four sliders with the budget of 100,000
// cells, the view switch, the deferred trace-list selection, and the zoom pointer of the
// spectrogram (middle button or Z; with it the arrow keys and the wheel zoom).

#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// At most this many cells (traces shown times points per trace).
inline constexpr int64_t MaxCelleWF = 100000;

/// Connects the scroll bar, the sliders, the view options, the timers and the spectrogram's
/// mouse and keys.
void CollegaNavigazioneWF(FrmWaterfall& w);

/// `EseguiZoomWF2D`: 38 zooms out, 40 zooms in, then the redraw; other codes only redraw.
void EseguiZoomWF2D(FrmWaterfall& w, int16_t tasto);
/// The zoom window after key `tasto` with the pointer at `x` on a picture `larghezza` wide.
void CalcolaZoomWF2D(int16_t tasto, float x, int larghezza);
/// `EseguiScorBarWF`: the scroll position applied to the view shown.
void EseguiScorBarWF(FrmWaterfall& w);

void ScrollWFChange(FrmWaterfall& w);
void TimerProgressBarTimer(FrmWaterfall& w);
void SliderRefLevelWFChange(FrmWaterfall& w);
void SliderDynamicsColorWFChange(FrmWaterfall& w);
void SliderNTracceChange(FrmWaterfall& w);
void SliderPuntiTracciaChange(FrmWaterfall& w);
void Opt2dClick(FrmWaterfall& w);
void Opt3dClick(FrmWaterfall& w);
void TimerClickCBXMKTimer(FrmWaterfall& w);

/// The points slider's index for `tracce` traces shown: the first from `indice` on that keeps
/// the cells within the budget (the last index when none does).
int IndicePuntiEntroBudgetWF(int indice, int32_t tracce, int32_t puntiFile);
/// The traces shown for points factor index `indice`: `tracce` lowered until the cells fit.
int32_t TracceEntroBudgetWF(int indice, int32_t tracce, int32_t puntiFile);

void PictWF2DMouseDown(FrmWaterfall& w, int pulsante, double x, double y);
void PictWF2DMouseMove(FrmWaterfall& w, double x);
void PictWF2DKeyDown(FrmWaterfall& w, int tasto);

} // namespace waterfall
