#pragma once

// The state of the spectrogram view that the window keeps between its drawings and the readers
// and handlers share: the traces shown, the zoom window and its history, the scroll position,
// the flags that mark changes made by the program, and the colour scale factor.

#include <QString>
#include <cstdint>
#include <vector>

namespace waterfall {

struct StatoVistaWFRec {
    /// Traces in the file (its header), and the smaller of that and `SliderNTracce`.
    int32_t TotaleTracce = 0;
    int32_t TracceMostrate = 0;
    /// Traces in the level arrays after the last preparation.
    int32_t TracceInMemoria = 0;
    /// Highest point index of a loaded trace, after the points reduction.
    int32_t UltimoPunto = 0;

    /// The points shown: first, last, and last - first.
    int32_t PrimoPuntoZoom = 0;
    int32_t UltimoPuntoZoom = 0;
    int32_t SpanZoom = 0;
    /// 0 for the whole trace, +2 a zoom in, -2 a zoom out; -1 asks the next file check to
    /// reset the zoom.
    int16_t ContatoreZoom = 0;
    /// The windows zoomed from, as deep as `ProfonditaZoom`.
    std::vector<int32_t> PilaPrimoZoom;
    std::vector<int32_t> PilaUltimoZoom;
    int16_t ProfonditaZoom = 0;
    /// Where the zoom pointer was last seen on `PictWF2D`, pixels.
    float PosizioneZoomX = 0;

    /// Newest traces skipped (the value of `ScrollWF`), and its value at the last incremental
    /// drawing.
    int32_t PosizioneScroll = 0;
    int32_t PosizioneScrollDisegnata = 0;

    /// The program is setting the sliders, the scroll bar, the trace list: their handlers do
    /// nothing.
    bool SliderDaProgramma = false;
    bool ScrollDaProgramma = false;
    bool ListaDaProgramma = false;
    /// The next full redraw shows the whole trace.
    bool AzzeraZoomAlRidisegno = false;

    /// The measure and scroll position of the last fill of `CBXMarker`.
    QString NomeUltimaLista;
    int32_t ScrollUltimaLista = -1;

    /// Hundredths of the display unit per rescaled unit, and the rescaled upper bound (the
    /// lower is 0).
    float FattoreScala = 1;
    float LimiteSuperioreScalato = 0;
};

inline StatoVistaWFRec VistaWF;

/// The zoom window becomes the whole trace of `ultimoPunto`, counter 0.
void ZoomTuttaTraccia(int32_t ultimoPunto);

} // namespace waterfall
