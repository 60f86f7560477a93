#pragma once

// The run window's status while an axis moves: the two position labels, the moving axis's label
// in red and bold with its animated arrow pictures, and the rest state a motion ends with.

#include <QPixmap>
#include <cstdint>

namespace masttable {

class FrmTableMast;

/// The turntable picture shown last: 1..4 turning with growing angle, 5..8 with falling angle;
/// 0 at the program's start.
inline int16_t FotogrammaTableMT = 0;

/// The window's `ImageList1`: 1..4 the turntable turning with growing angle, 5..8 with falling
/// angle, 9 the mast going up, 10 down. Drawn here, 33 x 25 pixels.
QPixmap ImmagineMotoMT(int indice);

/// "Mast: m cm" or "Mast: m / target cm"; "Table: t Deg" or "Table: t / target Deg".
void VisualizzaPosizioniMT(FrmTableMast& finestra, int16_t mast, int16_t targetMast, int16_t table,
                           int16_t targetTable);
/// Marks an axis as moving: `asseMast` True the mast, else the turntable; `crescente` True when
/// the position grows towards the target.
void VisualizzaMotoMT(bool asseMast, bool crescente, FrmTableMast& finestra);
/// The end of an axis's motion: its pictures hidden, its label back in the system button-text
/// colour and not bold.
void FineMotoMT(bool asseMast, FrmTableMast& finestra);

} // namespace masttable
