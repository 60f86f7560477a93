#pragma once

// The border of the sweep graph, drawn again over whatever a limit line left on it.

namespace graph {

/// The border's pen, pixels.
inline constexpr int LarghezzaCorniceGrafPx = 2;

/// The border around the frequency bounds (`Xmin`, `Xmax`) and level bounds (`Ymin`, `Ymax`)
/// of `ScalaGrafRec` on `MainPict`, two pixels wide and solid in the grid colour of the active
/// set (the dotted grid's colour when `TipoGriglia` is not 0); the pen is left one pixel wide.
void DisegnaCorniceGraf();

} // namespace graph
