#pragma once

// The numbers of the level-versus-time plot, free of any window: the time of day of a trace,
// the times of a whole series (a trace earlier in the day than the one before it was taken
// after midnight), and the level range of the grid.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace waterfall {

inline constexpr int32_t CentesimiGiornoWF = 24 * 360000;

/// `ConvertiOraInCentesimi`: hh:mm:ss.cc as hundredths of a second since midnight. A field
/// whose separator is missing counts 0, a field that is no number counts as far as its digits
/// go; the result stays within 32 bits.
int32_t ConvertiOraInCentesimi(const QString& ora);

/// The times of the traces from their time-stamp texts (the part after the first blank),
/// never decreasing: a trace earlier in the day than its predecessor counts a day later.
std::vector<int32_t> CentesimiSerieWF(const QStringList& orari);

/// `ArrotondaLivScalaWFTime`: one end of the grid, a multiple of 1000.
int16_t ArrotondaLivScalaWFTime(int32_t livello, bool superiore);

struct ScalaLivelliWFTime {
    int32_t Minimo = 0;
    int32_t Massimo = 0;
};
/// The grid's ends from the file's extremes (hundredths of dBm) less the unit's offset, widened
/// to 80 dB at least.
ScalaLivelliWFTime ScalaLivelliFileWFTime(int32_t livMin, int32_t livMax, float offset);

/// The text after the first blank (the whole text without one).
QString OraDaTimeStamp(const QString& timeStamp);

} // namespace waterfall
