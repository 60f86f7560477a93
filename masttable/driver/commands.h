#pragma once

// The command operations of the positioner models: each selects the axis on the controller
// first where the model needs it (the Maturo select, the CO and FC06_1 select with its presence
// check) and returns the command's text, which the caller sends next, to the same controller,
// with `InviaComandoMT`.

#include <QString>
#include <cstdint>

namespace masttable {

/// The Maturo select of `asse` ("LD 1 DV" the turntable, "LD 0 DV" the mast); the FCU's goes
/// over the axis's connection and then polls "*IDN?" until a reply or 2 s.
void SelezionaDispositivoMT(int16_t asse);
/// The CO or FC06_1 select of `asse`; a CO that answers "E - D" lacks that axis: its message
/// is shown and `FlagErroreDispositivoMT` raised.
void SelezionaControllaDispositivoMT(int16_t asse);

QString DetComandoStopMT(int16_t asse);
/// To an angle in whole degrees 0..359.
QString DetComandoMoveTableMT(int16_t angolo);
/// To a height in whole cm.
QString DetComandoMoveMastMT(int16_t altezza);
QString DetComandoPosizioneMT(int16_t asse);
QString DetComandoLeggiPolMT();
QString DetComandoPolVertMT();
QString DetComandoPolOrizMT();
QString DetComandoBusyMT(int16_t asse);
QString DetComandoLimiteInfMT(int16_t asse);
QString DetComandoLimiteSupMT(int16_t asse);

/// A position read from the configured controller in program units (reply_numbers.h).
int16_t ConvertiPosizioneMT(int16_t posizione, int16_t asse);

} // namespace masttable
