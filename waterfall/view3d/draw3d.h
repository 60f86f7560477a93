#pragma once

// The 3-D view on `PictWF3D`: the model rebuilt from the file, one frame drawn off screen (a
// QImage of the picture's size standing in for the memory device context) and copied onto the
// picture in one piece, the pens, the edge repaint, the position labels and the statistics.

#include <QImage>
#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// An OLE colour of its red, green and blue.
constexpr int32_t RgbWF(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

inline constexpr int32_t ColorePennaModelloWF3D = RgbWF(0, 0, 255);
inline constexpr int32_t ColorePennaAsseXWF3D = RgbWF(0, 0, 255);
inline constexpr int32_t ColorePennaAsseYWF3D = RgbWF(0, 240, 15);
inline constexpr int32_t ColorePennaRossaWF3D = RgbWF(255, 0, 0);

/// The drawing resources and the statistics of the last frames.
struct Disegno3DRec {
    /// `DCMemoriaWF3D`: the off-screen picture.
    QImage DCMemoriaWF3D;
    /// The brush `PennelloSfondoWF3D`, an OLE colour.
    int32_t ColoreSfondo = 0;
    int32_t SegmentiSaltati = 0;
    int32_t TempoTrasformazioneWF3D = 0;
    int32_t TempoDisegnoWF3D = 0;
    int32_t FpsWF3D = 0;
    int32_t FpsMaxWF3D = 0;
    int64_t UltimoFpsWF3D = 0;
};

inline Disegno3DRec DisegnoWF3D;

/// `VisualizzaWF3D`: the model rebuilt from the shown measure and drawn; nothing happens when
/// the file is not a measure to show.
void VisualizzaWF3D(FrmWaterfall& w, bool azzera);
/// `PreparaTracceWF3D`: the traces on show and the vertex grid; false for a file left out. A
/// single point per trace or a level window of no height builds no model.
bool PreparaTracceWF3D(FrmWaterfall& w, bool azzera);
/// `DisegnaWF3D`: one frame.
void DisegnaWF3D(FrmWaterfall& w);
/// The frame's drawing on the off-screen picture: cleared, the model transformed, projected
/// and drawn with the trace in row `rigaMarcata` in red (none below 0), the axes. `inizio`
/// (the frame's start tick) becomes the start of the drawing stage. The skipped segments.
int32_t DisegnaFrameWF3D(QImage& immagine, int32_t rigaMarcata, int64_t& inizio);
/// `ImpostaColoriWF3D`: the background of the current colour set.
void ImpostaColoriWF3D(FrmWaterfall& w);
/// `CancellaBordoWF3D`: the picture's edges in the background colour, the bottom one at h.
void CancellaBordoWF3D(FrmWaterfall& w, float h);
/// `AzzeraVistaWF3D`: the default angles, the maximum frame rate cleared.
void AzzeraVistaWF3D(FrmWaterfall& w);
/// `InizPosWF3D`: camera, origin and the initial matrix, at the window's load.
void InizPosWF3D(FrmWaterfall& w);
/// `AggiornaEtichetteWF3D`: the position labels and the statistics.
void AggiornaEtichetteWF3D(FrmWaterfall& w);
/// The milliseconds of the clock in use.
int64_t TickWF3D();

} // namespace waterfall
