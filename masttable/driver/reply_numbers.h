#pragma once

// How a positioner's reply is read: the number at its start (blanks, tabs and line feeds
// skipped, "." the decimal point, no number 0), rounded to a whole number with halves to even;
// and what the position and polarisation replies mean per model.

#include "masttable/driver/device_models.h"

#include <QString>
#include <cstdint>

namespace masttable {

/// The reply's number; a number beyond 16 bits reads as 0 and is logged with the reply.
int16_t NumeroRispostaMT(const QString& risposta);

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
