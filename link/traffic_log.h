#pragma once

// The diagnostic logs of the receiver traffic, in the program folder: LOGCOMANDI.TXT (commands),
// LOGRISP.TXT (replies), LOGCR.TXT (both, in order) and LOGSWEEP.BIN (raw sweep bytes), each
// switched on by its command-line switch. Lines end with CR LF; each file is emptied by the
// first line of the run that goes to it. A log that cannot be written loses the line only.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace rxlink {

/// The reply being received, staged until the exchange ends or the error display writes it.
struct LogBufferRxRec {
    QByteArray ByteRicevuti;
    /// "" or, with "/TIMELOG", TAB + time of day "0.00" + TAB.
    QString TimeStamp;
    /// Written at the end of the next reply line.
    QString Etichetta;
};
inline LogBufferRxRec LogBufferRx;

/// Set by the main window when the mode tab changes: the next logged line is preceded by the
/// separator line, once.
inline int16_t SeparatoreLog = 0;
inline constexpr char kRigaSeparatoreLog[] = "----------------------------";

/// Log modes of the writers' callers: 0 follows the switches; 1, 2, 3 force the command, the
/// reply or the combined log (the positioner drivers use them).
enum ModoLog : int16_t { LogDaSwitch = 0, LogComandi = 1, LogRisposte = 2, LogComandiRisposte = 3 };

/// "" or, with "/TIMELOG", TAB + the time of day in seconds "0.00" + TAB.
QString TimeStampLog();
/// Seconds since midnight, to the millisecond.
double SecondiDelGiorno();

/// With "/LOGCOMRISP" or "/LOGRISPOSTE": the label the next reply line ends with.
void ImpostaEtichettaLogRx(const QString& etichetta);
/// With "/LOGCOMRISP" or "/LOGRISPOSTE": stages a copy of all bytes received so far and stamps
/// the time of this poll.
void AccodaLogRispostaRx(const QByteArray& ricevuti);
/// One command line (the command as written, then its time stamp).
void ScriviLogComandoRx(const QString& riga, int16_t modoLog = LogDaSwitch);
/// The staged reply as one line: TAB TAB, "***" when marked as an error, the text with CR and
/// LF as blanks and trimmed, the time stamp, the label. Nothing when nothing is staged. Empties
/// the staging buffer.
void ScriviLogRispostaRx(bool marcaErrore, int16_t modoLog = LogDaSwitch);
/// With "/LOGSWEEP": appends the raw bytes to LOGSWEEP.BIN, then CR LF unless senzaFineRiga.
void ScriviLogSweepRx(const QByteArray& bytes, bool senzaFineRiga);
/// Appends one line to LOGCR.TXT as it is (the "Delay: " lines).
void AccodaRigaLogCR(const QString& riga);

/// Tests only: forget which logs were written in this run, so the next line empties them again.
void ResetTrafficLogsForTests();

} // namespace rxlink
