#pragma once

// The receiver's acknowledgement of a sweep definition, judged from the received bytes: the
// reply and the sweep data arrive on one stream, so the run writes the command raw and this
// reads the reply out of its receive buffer.

#include "sweep/run_calls.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace sweep {

/// Consecutive failed acknowledgements of one pass; lives for the whole program.
inline int16_t ContaErroriSFD = 0;
/// The step (Hz) an F-variant receiver first reported for each scan-table row in this run;
/// 0 = none yet. The run zeroes it when it starts.
inline std::array<float, 10> StepRxRiga{};

/// Results of `ControllaImpostazioneSweep`.
inline constexpr int16_t SweepAccettato = 0;
inline constexpr int16_t SweepDaRinviare = 1;
inline constexpr int16_t SweepFermato = 2;

/// Empties `buffer` and the receive ring's positions and flags, and forgets the stream's markers:
/// what follows starts a new stream.
void AzzeraStream(QByteArray& buffer);

/// The failure text of a refusal number ("set RBW" for 5; "set Sweep" for any unknown one).
QString TestoErroreSFD(int64_t numero);

/// The refusal number after "SFD=ERR" in the reply: the whole number at the start of the text
/// after it (blanks trimmed), 0 when there is none; saturated far beyond any known number.
int64_t NumeroErroreSFD(const QString& risposta);

/// Judges the reply to the sweep definition. Collects bytes into `buffer` for up to 1.0 s,
/// then: 0 accepted (the buffer keeps only what follows the reply and, on an F-variant, its
/// 32-byte step block), 1 send again, 2 the operator stopped during a failure. The error frame
/// of `window` shows the failure from the fourth in a row on.
int16_t ControllaImpostazioneSweep(QByteArray& buffer, QWidget* window, bool attesaAck,
                                   ParArraySweepRec& par);

/// The reply's step block that an F-variant sends after "SFD=OK" CR LF.
inline constexpr int32_t ByteHeaderSFD = 32;

} // namespace sweep
