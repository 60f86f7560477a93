#pragma once

// Before a run moves anything the mast is opened and the antenna brought to the configured
// polarisation; while an axis moves its position and motion state are read in one call; every
// wait ends on the five stop conditions. And the two geometry helpers of the mast picture.

#include <QIcon>
#include <cstdint>
#include <optional>

class QWidget;

namespace masttable {

/// True (-1) when one of `AbortRx`, the sweep run's stop, `StopMT`, `PausaMT` and
/// `FlagErroreDispositivoMT` is True (-1); else 0.
int16_t DetInterruzioneMT();
/// True (-1) when all five are 0 (any other value counts); else 0.
int16_t DetNessunaInterruzioneMT();

/// Waits `secondi` keeping the windows alive; ends at once on a stop condition.
void AttesaMT(float secondi);

/// Opens the mast and brings the antenna to `Polarizzazione` (the query, then the command of
/// the other polarisation and 2 s when the reading differs); then shows the configured
/// polarisation as the icon of `finestra` when one is given. An interruption stops the mast and
/// leaves the icon as it was. `modello` is `DetModelloMT`'s result, not used.
void InizDispositivoMT(int16_t modello, QWidget* finestra);

/// The position of `asse` (into `PosLettaMT`) and whether its motion is complete: 1 when it
/// is, 0 while it moves (always 0 for MOCK). `modo` 2 is the one used; the window is not used.
/// A reply that is no position or state of the axis leaves `PosLettaMT` as it was and gives 0,
/// with `FlagErroreDispositivoMT` raised (LeggiPosizioneMT).
int16_t AttendiFineMotoMT(int16_t modo, int16_t asse, QWidget* finestra);

/// The position of `asse` in program units, queried from its controller. A reply that is no
/// position of the axis's range (no number, one beyond 16 bits, a position off the axis) is a
/// failed reply: the query is sent again three times 0.5 s apart, then "DEVICE ERROR" with
/// `FlagErroreDispositivoMT` raised, and nothing; nothing too when a stop condition ended it.
std::optional<int16_t> LeggiPosizioneMT(int16_t asse);

/// The range `inferiore`..`superiore` widened to hold `valore`, the lower bound not below 0.
void DetIntervalloMT(int16_t inferiore, int16_t superiore, int16_t valore, int16_t& risultatoInf,
                     int16_t& risultatoSup);

/// Where `valore` (cm) stands in a mast picture `altezzaPicture` twips high whose range
/// `inferiore`..`superiore` fills it between 1200 twips from the bottom and 1200 from the top:
/// the vertical position and the scale in twips per cm.
void DetScalaPictMastMT(int16_t inferiore, int16_t superiore, int16_t valore, float altezzaPicture,
                        float& posizione, float& scala);

/// The run window's polarisation pictures: horizontal and vertical.
QIcon IconaPolarizzazioneMT(bool orizzontale);

} // namespace masttable
