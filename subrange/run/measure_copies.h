#pragma once

// The measure files the sub-range final measurement copies, completes and removes: the
// temporary copy in TMP/, the copy of a measure under a new name, and the completion of the new
// measure's result files from the copy. A measure's own files are those whose extension is
// "ZEH" or begins with "RS", "TM" or "AD".

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace subrange {

/// True for a measure's own file (header, results, positions, "AD").
bool FileProprioMisura(const QString& nome);

/// `CreaCopiaTMPPerSR`: the current measure's own files and its Sub_Measure files copied into
/// DirBase + "TMP/" + the measure's folder.
void CreaCopiaTMPPerSR();
/// `CancellaCopiaTMPPerSR`: the own files of TMP/<cartella> and the files of its Sub_Measure
/// deleted, then those folders and TMP/ removed when empty; every error ignored. `cartella` is
/// the folder name (a closing "/" allowed) and must be one path component; links are never
/// followed.
void CancellaCopiaTMPPerSR(const QString& cartella);
/// `CopiaMisuraFTDaFast`: the measure folder `sorgente` copied as `destinazione` (own files
/// renamed, Sub_Measure, Factors and Limits copied) and made the current measure; false (and
/// nothing copied) when either is no single folder name or the new measure's folder cannot be
/// a real folder of Sweep/ (a link of its name goes alone: nothing is copied where it leads).
bool CopiaMisuraFTDaFast(const QString& sorgente, const QString& destinazione);

/// The records of `target` completed from those of `copia` (12-byte level records): one record
/// per record of the copy; where the target has none it takes the copy's first level and
/// -21999 for the other detectors, else a first level -20000 takes the copy's and every other
/// -20000 becomes -21999. Records beyond the copy's stay as they are.
QByteArray CompletaRecordSR(const QByteArray& copia, const QByteArray& target);

/// `CopiaPiccoInSubRange`: the new (current) measure's result files completed from the
/// temporary copy of measure `nomeCopiato`, for the result sets `elenco` (entry 0 the measure's
/// own files, then its Sub_Measure sets) and every used row of the scan table. Each file is
/// replaced whole. A file that cannot be read or written asks "Failed loading" with Retry and
/// Cancel; Cancel ends the program.
void CopiaPiccoInSubRange(const QString& nomeCopiato, const QStringList& elenco);

} // namespace subrange
