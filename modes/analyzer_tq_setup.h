#pragma once

// The newer receivers' (TQ60, TQ70) Analyzer stream start: after the parameter block
// ("#SAFD ...*", settings/queue/analyzer_block_tq.h) the stream is started with "#SANR*",
// acknowledged with "#TQ&ANR=OK*" and a parameter line "#TQ&ANH " + fields + CR LF that
// reports the settings the receiver took; the stream frames may follow the CR LF at once.

#include <QString>
#include <cstdint>

class QWidget;

namespace modes {

/// Starts the stream, retrying until the receiver reports the requested parameters or
/// `AbortRx` is set: the stream's point count, -1 after an abort (the error frame cleared).
/// From the fourth failed exchange "Enter An. Mode TQ", from the fourth mismatch its name,
/// stands in the window's error frame while it retries.
void AttivaAnTQ(QWidget* finestra, int32_t& risultato);

/// Writes `comando` (after a purge when asked) and waits for `token1` and then `token2`:
/// `risposta` becomes the text from `token2` up to its CR LF, and what follows the CR LF opens
/// the stream's ring; "Error" when `timeoutS` passed without a byte or three times it since
/// the command. From 5 s a countdown bar shows the wait.
void GetVR41ReplyUCTQ(float timeoutS, QWidget* finestra, const QString& comando, bool svuota,
                      const QString& token1, const QString& token2, QString& risposta);

/// Checks the reported parameter line against the ones requested: `errore` empty when all
/// match, else the name of the first mismatch ("F Start TQ", "F Stop TQ", "ID Det TQ", "RBW
/// TQ", "Preamplifier TQ", "Preselector TQ", "Pulse limiter TQ"); `punti` the stream's point
/// count. When all match, the header state takes the reported start, stop and step.
void DetParaAnLettiTQ(const QString& risposta, QString& errore, int32_t& punti);

} // namespace modes
