#pragma once

// The readers of a waterfall file: the validity check with its header fields, the trace reader
// that fills the loaded-file state, the points-reduction list, the frequency mask and the level
// of one frequency over all traces. Each opens the file read-only and closes it again.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace waterfall {

/// `ControllaFileWF`: reads the last point index N and the trace count of the file and says
/// whether it is a measure to show: a header that fits the file (N + 1 points from 1 to
/// 1,000,000, its records inside the file) with two traces or more, or one trace while a
/// recording is live. Otherwise the file is left out, never deleted: with `mostraMessaggio` the
/// box name + CR + "Not valid measure" says so, and the shown measure's name is emptied when it
/// names this file. A missing file reads as no traces; an existing one that cannot be read asks
/// "Cannot open file " + CR + path with Retry and Cancel. Outputs 0 for a file left out.
bool ControllaFileWF(int32_t& tracce, int32_t& ultimoPunto, const QString& path,
                     bool mostraMessaggio);

/// What the measure list asks of a file, without any effect: it can be read, its header fits it
/// with two traces or more, and its trailer is right. For a file that comes from outside.
bool MisuraWFValida(const QString& path);

/// `CaricaTracciaWF`: the header and trace k of `PercorsoMisuraWF` into the loaded-file state;
/// its settings into `InfoTracceWF[slot]`, its levels (less `OffsetUnitaWF`) appended to
/// `LivTracceWF` and `LivTracceIntWF` as one whole row, reduced by the factor at
/// `valoreSliderPunti` when the trace has 10 points or more and the value is 1 or more.
void CaricaTracciaWF(int16_t valoreSliderPunti, int32_t k, int32_t slot, int32_t ultimoPunto);

/// `CostruisciPassiPuntiWF`: the factors 1 .. 10, 20 .. 100, 200 .. 1000 into `PassiPuntiWF`,
/// cut where a factor would leave fewer than 5 points or as many as the one before; returns the
/// highest index kept. For traces of 10 points or more.
int16_t CostruisciPassiPuntiWF(int32_t ultimoPunto);

/// `DetFormatoFreqWF`: the step rounded to 6 decimals as text, each digit a "0".
QString DetFormatoFreqWF(float passoMHz);

/// `LeggiSerieTempoWF`: for each of the `tracce` traces of `PercorsoMisuraWF`, the level at
/// `frequenzaMHz` in dB of the display unit, the trimmed time stamp and the detector code. An
/// index outside the trace takes its nearest point; an empty point gives -320 (the empty mark
/// in dB, not shifted by the unit). The file's whole records come from what the time view keeps
/// (level_over_time.h), the bytes of any other as the file holds them.
void LeggiSerieTempoWF(float frequenzaMHz, int32_t tracce, std::vector<float>& livelli,
                       QStringList& tempi, std::vector<int16_t>& detector);

/// The colour window of the loader: from `CentroWF` and `SpanWF` (dB) less `OffsetUnitaWF`.
void CalcolaFinestraColoriWF();

} // namespace waterfall
