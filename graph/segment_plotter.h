#pragma once

// The one segment plotter of the graph, for traces and limit lines of both views, and the
// trace label printed into the picture.

#include <QString>
#include <cstdint>

namespace graph {

/// One segment on `MainPict` in the colour (OLE), kept inside [Ymin, Ymax]; x in the axis
/// units of the current scale, levels in 1/100 dB.
void DisegnaSegmentoGraf(double x1, int16_t livello1, double x2, int16_t livello2,
                         int32_t colore);
/// Prints the caption of `LBFreqTrc` onto `MainPict` at the label's place, erasing `ultimoTesto`
/// (the text printed last) when the caption changed; returns the caption in `ultimoTesto`.
void PrintSweepLBFreqTrc(QString& ultimoTesto);

} // namespace graph
