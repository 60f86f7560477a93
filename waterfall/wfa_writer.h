#pragma once

// The writer of a waterfall recording: the new file, each Analyzer trace appended with its time
// stamp and the settings it was taken with, and the header's count and levels after it. A record
// is on disk before the header counts it, so a recording cut short at any moment leaves a header
// that counts whole records only.

#include "waterfall/wfa_file.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace waterfall {

/// `StatoRegWFRec`: what the writer keeps of the file being recorded.
struct StatoRegWFRec {
    int16_t LivMin = 0;
    int16_t LivMax = 0;
    int32_t UltimoPunto = 0;
    double FreqStart = 0;
    double FreqStop = 0;
    float Passo = 0;
    int16_t IndiceRBW = 0;
};
inline StatoRegWFRec StatoRegWF;

/// The mast and table positions a trace record keeps; the mast-table run window fills them.
struct PosizioniMastTableRec {
    int16_t Mast = 0;
    int16_t Tavola = 0;
};

/// The path of the recording: "Waterfall/" + the trimmed name of the next recording + ".WFA".
QString PercorsoRegistrazioneWF();
/// "Waterfall/" + name + ".WFA" below the program folder; empty for a name that is no plain
/// file name.
QString PercorsoFileWF(const QString& nome);

/// `InizFileWaterfall`: creates "Waterfall/", trims the next recording's name in place and
/// deletes the file of that name.
void InizFileWaterfall();

/// `SalvaFileWaterfall`: the Analyzer's current trace as trace k of the recording. False, with
/// nothing written, when the first trace has no point, when the start, stop, step or IF
/// bandwidth differ from the file's, or when a later trace is shorter than the file's. A failed
/// write asks "Cannot save file " + CR + path with Retry (the whole trace again) and Cancel.
bool SalvaFileWaterfall(int32_t& k);

/// The levels to store of a trace in the Analyzer's unit with offset `offset` (hundredths of
/// dB): each value + offset, rounded half to even; an empty point stays -32000 in any unit.
int16_t LivelloDaMemorizzareWF(int16_t valore, float offset);

/// `DetStDAndT`: "dd/MM/yyyy hh:mm:ss.cc" of the date and the seconds since midnight; hundredths
/// that round to 1.00 are ".99".
QString DetStDAndT(const QDate& data, double secondiDaMezzanotte);
QString DetStDAndT();

/// `DetByteDatiZF27WF`: 0 without a ZF27 front end; else 1 to 4 from its input and its HP
/// 150 kHz filter, 0 for another combination.
uint8_t DetByteDatiZF27WF(int16_t frontEnd, int16_t ingresso, int16_t filtro);
/// `DetByteTQ70PreampWF`: the TQ70's preamplifier mode + 1, 0 for another receiver.
uint8_t DetByteTQ70PreampWF(int16_t modelloTQ70, int16_t bassoRumore);
/// The line field of a record: -1 for ancillaries 0 and 5; for 3 the first polarisation set,
/// else the first LISN line set; -1 when none is.
int16_t DetLineaWF(int16_t accessorio, const std::array<int16_t, 4>& linee,
                   const std::array<int16_t, 2>& antenne);

/// The settings part of a trace record as they stand now.
InfoTracciaWFRec InfoTracciaCorrente();

} // namespace waterfall
