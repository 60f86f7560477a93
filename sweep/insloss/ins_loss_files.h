#pragma once

// The files of an insertion-loss measure: the L1/L2 check of the reference pass files, the
// envelope of the measure pass files and the difference Reference - Envelope that becomes the
// measure's result file. The rules are functions of records; the procedures over a measure's
// folder apply them.

#include "core/scan_tab_rec.h"
#include "sweep/insloss/pass_records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace sweep {

/// One point of the L1/L2 reference check; a detector whose lines agree holds -20000 twice.
struct InsLossRowRec {
    double FreqMHz = 0;
    SweepLevRec L1{};
    SweepLevRec L2{};
};

/// The rows the last L1/L2 check found, which the report shows.
inline std::vector<InsLossRowRec> RigheInsLoss;

/// Appends to `righe` one row per record both lines hold (frequency start + k x step) and
/// keeps the levels of the detectors that are on in the range, have a value in both lines and
/// differ by more than `tolleranzaDb` (equal does not count). True when any detector did.
bool ConfrontaRiferimentiL1L2(const core::ScanTabRangeRec& range, const RecordLivelli& l1,
                              const RecordLivelli& l2, float tolleranzaDb,
                              std::vector<InsLossRowRec>& righe);

/// The envelope of the measure files, in sorted order: the first file, then for each further
/// file the larger level of each detector up to the shortest file (-20000 when either has none)
/// and -20000 from there to the longest.
RecordLivelli InviluppoMisure(const std::vector<RecordLivelli>& misure);
/// Reference - envelope per detector up to the shorter of the two (-20000 when either has no
/// value), -20000 from there to the longer.
RecordLivelli DifferenzaInsLoss(const RecordLivelli& riferimento, const RecordLivelli& inviluppo);

/// The envelope file's name: the first four characters of the first measure file's name, "^E"
/// and that name's last four characters (W_01^M-L1.RS0 gives W_01^E.RS0).
QString NomeFileInviluppo(const QString& primaMisura);

/// Ascending by the upper-cased names, stable.
void OrdinaElencoFileInsLoss(QStringList& elenco);

/// The L1/L2 check over a measure's Sub_Measure folder: `RigheInsLoss` rebuilt (a first row of
/// frequency 0 and no values, then the rows of every range whose L1 and L2 reference files are
/// there). True when a point was flagged.
bool ControllaRiferimentiMisura(const QString& cartellaSubMisura, const core::ScanTabRec& tab,
                                float tolleranzaDb);
/// Envelope and difference files of every range that has both reference and measure files:
/// the envelope beside the pass files, the difference over the result file `<cartella><titolo>
/// .RS<r>` from its start (a longer old file keeps its tail).
void GeneraFileDifferenze(const QString& cartellaMisura, const QString& titolo);

} // namespace sweep
