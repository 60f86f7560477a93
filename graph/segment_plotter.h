#pragma once

// The one segment plotter of the graph, for traces and limit lines of both views, and the
// trace label printed into the picture.

#include <QString>
#include <cstdint>

namespace platform {
class PictureBox;
}

namespace graph {

/// A segment as the plotter draws it: x in axis units, levels in 1/100 dB.
struct ClippedSegment {
    float x1 = 0;
    float level1 = 0;
    float x2 = 0;
    float level2 = 0;
    bool operator==(const ClippedSegment&) const = default;
};

/// The segment kept inside [ymin, ymax]: an end beyond a bound moves along the segment to the
/// bound; a segment wholly beyond one bound runs along that bound over its own x range.
ClippedSegment ClipSegment(double x1, int16_t livello1, double x2, int16_t livello2, float ymin,
                           float ymax);

/// One segment on `MainPict` in the colour (OLE), kept inside [Ymin, Ymax]; x in the axis
/// units of the current scale, levels in 1/100 dB. A single point is drawn one pixel wide.
void DisegnaSegmentoGraf(double x1, int16_t livello1, double x2, int16_t livello2, int32_t colore);
/// The same on `pict`, the `MainPict` a caller drawing a trace segment by segment looked up once.
void DisegnaSegmentoGraf(platform::PictureBox& pict, double x1, int16_t livello1, double x2,
                         int16_t livello2, int32_t colore);
/// Prints the caption of `LBFreqTrc` onto `MainPict` at the label's place, erasing `ultimoTesto`
/// (the text printed last) when the caption changed; returns the caption in `ultimoTesto`.
void PrintSweepLBFreqTrc(QString& ultimoTesto);

} // namespace graph
