#pragma once

// The Manual data log "Log_Data_Manual.txt" in the program folder: one record appended on
// request or every loop time, a heading line first whenever the frequency, the shown detectors
// or the loop time changed; and the loop time of the timed log.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace modes {

/// The log file's name in `DirBase`.
inline const QString ManualLogFile = QStringLiteral("Log_Data_Manual.txt");

/// The date and time that start a value line, "dd/mm/yyyy hh:mm:ss" (24 hours) of the wall
/// clock.
QString TestoDataOraLog(const QDateTime& adesso);

/// The heading line (without its line end) over value lines whose date and time text has
/// `larghezzaDataOra` characters: that many blanks and one more, the column titles `colonne`
/// (a Tab and a title each), a Tab, "Freq.: " `frequenza` " MHz", and with the timed log on a
/// Tab, "loop Time: " `tempoLoopS` " s".
QString RigaIntestazioneLog(int larghezzaDataOra, const QString& colonne, const QString& frequenza,
                            bool logATempo, int16_t tempoLoopS);

/// Appends one record: the heading line when it is due (`ScriviIntestLogMa`), then the value
/// line of the last reading (`RigaLogMa`), each ending CR LF. A file that cannot be opened or
/// written is reported in the log and left as it was; the heading then stays due.
void SalvaFileLogDataManual();

/// Applies the text of `TBTimeLoopDataLog`: the loop time in whole seconds, 1 to 32700, raised
/// to the Manual hold time, stored and saved; a new loop time makes the next record start with
/// a heading.
void VariazioneTimeLoopDataLogMa();

} // namespace modes
