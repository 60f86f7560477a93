#pragma once

// The command table of the nine positioner models as texts: what each command reads, byte for
// byte, with the model's terminator (none, LF or NUL) and number forms. The select that must go
// first is the caller's (commands.h); these functions only build text.

#include "masttable/driver/device_models.h"

#include <QString>
#include <cstdint>

namespace masttable {

enum class ComandoMT {
    Stop,
    MuoviTable, ///< to an angle, whole degrees 0..359
    MuoviMast,  ///< to a height, whole cm
    Posizione,
    LeggiPol,
    PolVert,
    PolOriz,
    Busy,
    LimiteInf,
    LimiteSup,
};

/// The command's text for model `c`: `valore` is the target of a move, `asse` the axis of the
/// commands that take one, `polarizzazione` the configured one (the FC06_1's mast limits
/// depend on it). Empty where the model has no such command (MOCK, the SCU's polarisation, an
/// axis the FC06_1 or the CO limits do not know).
QString TestoComandoMT(Controllore c, ComandoMT comando, int16_t valore, int16_t asse,
                       int16_t polarizzazione);

/// The axis a command selects before it goes out: the turntable for its move, the mast for its
/// move and the polarisation, `asse` for the others.
int16_t AsseSelezionato(ComandoMT comando, int16_t asse);

/// The number forms of the command texts, locale-free: S is the text with a blank for the sign
/// of a non-negative number (" 90"), F the pattern "000.0" with a point ("090.0", "-090.0"), I
/// the plain integer.
QString TestoS(int valore);
QString TestoF(int valore);
QString TestoI(int valore);

} // namespace masttable
