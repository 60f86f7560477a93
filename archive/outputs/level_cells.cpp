/*
 * Keeps formatted level cells in a table indexed by the stored 16-bit value, so a repeated value
 * costs only a copy of its bytes.
 */
#include "archive/outputs/level_cells.h"

#include "core/text_export.h"

#include <cstring>
#include <limits>

namespace archive {

void CelleLivelloTXT::Aggiungi(core::NumberBytes& riga, int16_t valore, float sottratto,
                               float correzione, bool noThreshold) {
    // Texts made under other offsets or another switch are no longer the cells.
    if (testi_.empty() || sottratto != sottratto_ || correzione != correzione_ ||
        noThreshold != noThreshold_) {
        // All 65536 entries are dropped here, so alternating offsets on one object would format
        // every cell again.
        testi_.assign(size_t(std::numeric_limits<uint16_t>::max()) + 1, Testo{});
        sottratto_ = sottratto;
        correzione_ = correzione;
        noThreshold_ = noThreshold;
    }
    // Value -32768 is at index 0, value 0 at 32768 and value 32767 at 65535.
    Testo& t = testi_[size_t(int32_t(valore) - std::numeric_limits<int16_t>::min())];
    if (t.n < 0) {
        const auto dB = float((double(valore) - double(sottratto)) / 100);
        core::NumberBytes testo;
        core::AggiungiLivTXT(testo, dB, correzione, noThreshold);
        core::NumberBytes cella;
        if (testo.size() < Cella)
            cella.resize(Cella - testo.size(), ' ');
        cella.append(testo.constData(), testo.size());
        // Over 15 bytes the cell goes straight to the row and n stays -1.
        if (cella.size() > qsizetype(t.c.size())) {
            riga.append(cella.constData(), cella.size());
            return;
        }
        std::memcpy(t.c.data(), cella.constData(), size_t(cella.size()));
        t.n = int8_t(cella.size());
    }
    riga.append(t.c.data(), t.n);
}

} // namespace archive
