#pragma once

// Which detectors the Manual IF bandwidth allows: the filter mode of the bandwidth in use, from
// the codes of the four CISPR filters of the connected receiver.

#include "link/rbw_lists.h"

#include <cstdint>

namespace modes {

/// Detector ids the filter modes leave out.
inline constexpr int16_t IdDetQPeak = 1;
inline constexpr int16_t IdDetRmsAvg = 4;

/// The codes of the CISPR filters; -1 for one that does not count (a 9 kHz filter above
/// 30.1 MHz, a filter a newer receiver does not list).
struct CodiciCispr {
    int16_t f1MHz = -1;
    int16_t f200Hz = -1;
    int16_t f9kHz = -1;
    int16_t f120kHz = -1;
};

/// The codes for a receiver of the base family (fixed) or a newer one (`listaTQ`, by name), at
/// the Manual frequency with the stored input (1 conducted, 2 radiated, 0 not read).
CodiciCispr CodiciCisprPer(bool ricevitoreTQ, const rxlink::ListaRBWTQRec& listaTQ,
                           double freqMaMHz, float freqLimiteCondMHz, int16_t ingresso);

/// 1 for a 200 Hz, 9 kHz or 120 kHz CISPR code, 2 for the 1 MHz one, 3 for any other.
int16_t ModoFiltroDaCodice(int16_t codice, const CodiciCispr& cispr);

/// Whether filter mode `modo` reads detector `id`: mode 2 leaves QPeak out, mode 3 QPeak and
/// Rms-Avg; any other mode reads every detector.
bool DetLettoNelModo(int16_t modo, int16_t id);

} // namespace modes
