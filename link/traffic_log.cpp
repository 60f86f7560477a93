/*
 * Appends receiver traffic to log files picked by command-line switches or by the caller's mode. A
 * command is written at once, while a reply is staged in LogBufferRx and becomes one line when
 * ScriviLogRispostaRx runs, which then empties the buffer. Text lines get their CR LF in Riga;
 * sweep bytes reach Accoda unconverted. Accoda opens the file anew for each call, so no log stays
 * open between lines.
 */
#include "link/traffic_log.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "platform/win1252.h"

#include <QFile>
#include <QTime>

namespace rxlink {

namespace {

const QString kLogComandi = QStringLiteral("LOGCOMANDI.TXT");
const QString kLogRisp = QStringLiteral("LOGRISP.TXT");
const QString kLogCR = QStringLiteral("LOGCR.TXT");
const QString kLogSweep = QStringLiteral("LOGSWEEP.BIN");

// Each writer empties its file the first time it writes in the run.
bool comandiScritti = false;
bool rispostaScritta = false;
bool sweepScritto = false;

// The name is joined on directly, so DirBase has to end with a path separator.
QString PercorsoLog(const QString& name) {
    return core::g::DirBase + name;
}

/// Appends bytes to a log; a log that cannot be opened loses them (the exchange goes on).
void Accoda(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes);
}

QByteArray Riga(const QString& text) {
    return platform::ToAnsi(text) + "\r\n";
}

/// The separator line when the mode changed since the last line, then the line.
void ScriviRiga(const QString& path, const QString& line) {
    QByteArray bytes;
    // The request is shared by the logs: the first line written to either kind of text log uses it
    // up.
    if (SeparatoreLog != 0) {
        bytes += Riga(QString::fromLatin1(kRigaSeparatoreLog));
        SeparatoreLog = 0;
    }
    bytes += Riga(line);
    Accoda(path, bytes);
}

bool LogRisposteAttivo() {
    return core::SwitchPresente(QStringLiteral("/LOGCOMRISP")) ||
           core::SwitchPresente(QStringLiteral("/LOGRISPOSTE"));
}

} // namespace

double SecondiDelGiorno() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString TimeStampLog() {
    if (!core::SwitchPresente(QStringLiteral("/TIMELOG")))
        return {};
    return QLatin1Char('\t') + core::Format(SecondiDelGiorno(), QStringLiteral("0.00")) +
           QLatin1Char('\t');
}

void ImpostaEtichettaLogRx(const QString& etichetta) {
    if (LogRisposteAttivo())
        LogBufferRx.Etichetta = etichetta;
}

void AccodaLogRispostaRx(const QByteArray& ricevuti) {
    if (!LogRisposteAttivo())
        return;
    // Replaces the staged bytes, so the caller has to pass the whole reply so far; passing just
    // the newest chunk would lose the earlier ones.
    LogBufferRx.ByteRicevuti = ricevuti;
    LogBufferRx.TimeStamp = TimeStampLog();
}

void ScriviLogComandoRx(const QString& riga, int16_t modoLog) {
    QString path;
    // The switch wins over the mode: with "/LOGCOMANDI" present, a call with LogComandiRisposte
    // still goes to LOGCOMANDI.TXT.
    if (core::SwitchPresente(QStringLiteral("/LOGCOMANDI")) || modoLog == LogComandi)
        path = PercorsoLog(kLogComandi);
    else if (core::SwitchPresente(QStringLiteral("/LOGCOMRISP")) || modoLog == LogComandiRisposte)
        path = PercorsoLog(kLogCR);
    else
        return;
    if (!comandiScritti) {
        comandiScritti = true;
        core::CancellaFileSenzaErrori(core::AreaProgramma::Programma, path);
    }
    ScriviRiga(path, riga);
}

void ScriviLogRispostaRx(bool marcaErrore, int16_t modoLog) {
    QString path;
    if (core::SwitchPresente(QStringLiteral("/LOGRISPOSTE")) || modoLog == LogRisposte)
        path = PercorsoLog(kLogRisp);
    else if (core::SwitchPresente(QStringLiteral("/LOGCOMRISP")) || modoLog == LogComandiRisposte)
        path = PercorsoLog(kLogCR);
    if (!path.isEmpty() && !LogBufferRx.ByteRicevuti.isEmpty()) {
        // Only LOGRISP.TXT is emptied here; doing the same to LOGCR.TXT would erase the commands
        // logged before the reply.
        if (path.endsWith(kLogRisp) && !rispostaScritta) {
            rispostaScritta = true;
            core::CancellaFileSenzaErrori(core::AreaProgramma::Programma, path);
        }
        QString text = platform::FromAnsi(LogBufferRx.ByteRicevuti);
        // CR and LF each become one blank, so "A", CR, LF, "B" shows two blanks between the
        // letters; those at the ends are trimmed below.
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ScriviRiga(path, QStringLiteral("\t\t") +
                             (marcaErrore ? QStringLiteral("***") : QString()) + core::Trim(text) +
                             LogBufferRx.TimeStamp + LogBufferRx.Etichetta);
    }
    // Runs even when nothing was written, so an old label or time stamp cannot end up on the next
    // reply.
    LogBufferRx = LogBufferRxRec{};
}

void ScriviLogSweepRx(const QByteArray& bytes, bool senzaFineRiga) {
    if (!core::SwitchPresente(QStringLiteral("/LOGSWEEP")))
        return;
    const QString path = PercorsoLog(kLogSweep);
    if (!sweepScritto) {
        sweepScritto = true;
        core::CancellaFileSenzaErrori(core::AreaProgramma::Programma, path);
    }
    Accoda(path, senzaFineRiga ? bytes : bytes + "\r\n");
}

void AccodaRigaLogCR(const QString& riga) {
    // Checks no switch, adds no separator and never empties the file; deciding whether to log is
    // left to the caller.
    Accoda(PercorsoLog(kLogCR), Riga(riga));
}

void ResetTrafficLogsForTests() {
    comandiScritti = rispostaScritta = sweepScritto = false;
    LogBufferRx = LogBufferRxRec{};
    SeparatoreLog = 0;
}

} // namespace rxlink
