#pragma once

// The rules of a typed target in the run window: a change of one unit is ignored and one of two
// becomes three (positioner moves of two or less count as arrived), the mast height stays within
// its bounds, and the turntable angle within its window, which may run through 0 degrees.

#include <QString>
#include <cstdint>

namespace masttable {

/// The step adjustment of a typed value against the current target.
int16_t ControllaDifMinMaxMT(int16_t corrente, int16_t digitato);

/// What a typed box gives: the accepted target, the box's new text ("000"), whether the target
/// changed, and the side of a window through 0 degrees the angle was taken on.
struct TargetDigitatoMT {
    int16_t Valore = 0;
    QString Testo;
    bool Variato = false;
    bool LatoFine = false;
};

/// The typed mast height: a text that is no 16-bit integer stands for the current target.
TargetDigitatoMT ControllaMinMaxMast(const QString& testo, int16_t corrente, int16_t inizio,
                                     int16_t fine);
/// The typed turntable angle within start..stop; `latoFine` says on which side of a window
/// through 0 degrees the last angle was taken, so that a jog may cross 0 in its direction.
TargetDigitatoMT ControllaMinMaxTable(const QString& testo, int16_t corrente, int16_t inizio,
                                      int16_t fine, bool latoFine);

/// The text of a jog from the box's text: its value plus `passo`, as "000".
QString TestoJogMT(const QString& testo, int passo);

} // namespace masttable
