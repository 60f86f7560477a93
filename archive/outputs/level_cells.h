#pragma once

// The level cells of one text export, each made once. A detector level or a factor value is
// stored as a 16-bit number of hundredths of dB, and its cell depends on nothing else than
// that number, the offsets it is read with and the "/NOLIMTRAT" switch: a trace of a million
// points repeats a few thousand values, so each is formatted at its first point only.

#include "core/decimal_digits.h"

#include <array>
#include <cstdint>
#include <vector>

namespace archive {

class CelleLivelloTXT {
public:
    /// The cell of AllineaLivTXT of (valore - sottratto) / 100 dB with the correction, appended
    /// to riga: the text right-aligned in 11 characters, or whole when it is longer.
    void Aggiungi(core::NumberBytes& riga, int16_t valore, float sottratto, float correzione,
                  bool noThreshold);

    static constexpr int Cella = 11;

private:
    /// Room for any level cell of a 16-bit value; a longer one is not kept.
    struct Testo {
        std::array<char, 15> c{};
        int8_t n = -1; ///< -1 while the value has not been met
    };

    std::vector<Testo> testi_; ///< by value + 32768, once the first is met
    float sottratto_ = 0;
    float correzione_ = 0;
    bool noThreshold_ = false;
};

} // namespace archive
