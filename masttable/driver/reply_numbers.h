#pragma once

// How a positioner's reply is read: the number at its start (blanks, tabs and line feeds
// skipped, "." the decimal point, no number 0), rounded to a whole number with halves to even;
// and what the position and polarisation replies mean per model.

#include "masttable/driver/device_models.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace masttable {

/// The reply's number; a number beyond 16 bits reads as 0 and is logged with the reply.
int16_t NumeroRispostaMT(const QString& risposta);

/// The reply's number when it holds one: digits at its start (after the blanks, tabs and line
/// feeds, a sign or a "."), rounded to a whole number that fits 16 bits. Nothing for a reply
/// without a number (an empty one among them) or one beyond 16 bits: no such reply is a
/// position or a state.
std::optional<int16_t> NumeroValidoRispostaMT(const QString& risposta);

/// The most the axes can report, in program units: the turntable's degrees and the mast's cm
/// (the ranges of their travel limits).
inline constexpr int16_t MaxPosizioneTableMT = 359;
inline constexpr int16_t MaxPosizioneMastMT = 999;

/// A position reply of `asse` in program units when it is a position of the axis's range:
/// 0..359 degrees for the turntable (0), 0..999 cm for the mast (1); nothing otherwise.
std::optional<int16_t> PosizioneRispostaMT(Controllore c, const QString& risposta, int16_t asse);

/// A busy reply's number when it is a state, 0 or 1.
std::optional<int16_t> StatoRispostaMT(const QString& risposta);

/// A position as read from the controller, in the program's units: degrees 0..359 for the
/// turntable (`asse` 0), cm for the mast (1). The FC06_1 reads the turntable 180 degrees down
/// and the mast in mm; the NCD reads the turntable as -180..+179 (-360 is 0).
int16_t ConvertiPosizioneMT(Controllore c, int16_t posizione, int16_t asse);

/// The polarisation a query's number means, 0 vertical and 1 horizontal: the 2090 answers it
/// so; the Maturo and CO answer 1 for vertical; the FC06_1 answers 0 for horizontal and another
/// number for vertical.
int16_t PolarizzazioneDaRispostaMT(Controllore c, int16_t numero);

/// 1 when the busy reply says the motion is complete: the 2090's "*OPC?" answers 1 then, the
/// others answer 1 while moving; MOCK is never complete.
int16_t MotoCompletoDaRispostaMT(Controllore c, int16_t numero);

} // namespace masttable
