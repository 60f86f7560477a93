#pragma once

// The spectrogram's frame and axes: the margins cleared, the first and last frequency of the
// zoom window below the picture, and on its left the trace numbers with a tick each and a label
// whose tooltip tells the trace's time.

#include <QString>
#include <cstdint>
#include <vector>

namespace waterfall {

class FrmWaterfall;

/// The trace-axis spacing for `mostrate` traces shown, and the rows kept free above the last
/// label: 1 and 0 up to 11, 5 and 3 up to 50, else 10 and 4.
struct PassoEtichetteWF {
    int32_t passo;
    int32_t righeLibere;
};
PassoEtichetteWF DetPassoEtichetteWF(int32_t mostrate);

/// The rows and texts of the trace axis, in drawing order, for `n` rows (the value of
/// `SliderNTracce`), the file's total and the scroll position.
struct EtichettaTracciaWF {
    int32_t riga;
    QString testo;
};
std::vector<EtichettaTracciaWF> EtichetteAsseTracceWF(int32_t n, int32_t totale, int32_t scroll,
                                                      bool registrando);

/// `DisegnaCorniceWF2D`.
void DisegnaCorniceWF2D(FrmWaterfall& w);
void DisegnaAsseFreqWF2D(FrmWaterfall& w);
void DisegnaAsseTracceWF2D(FrmWaterfall& w);
void DisegnaEtichettaTracciaWF2D(FrmWaterfall& w, int32_t riga, const QString& testo,
                                 int32_t indice);
/// The frequency label of point `punto` of the view: the mask widened to show it, " M" after.
QString EtichettaFreqWF(int32_t punto);

} // namespace waterfall
