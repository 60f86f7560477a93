#include "archive/outputs/factor_cursor.h"

#include "core/number_text.h"
#include "tables/lim_fac_interp.h"

namespace archive {

int16_t CursoreFattore::Valore(CopiaFattore& copia, float hz) {
    const tables::LimFacRec& t = copia.tabella;
    const int16_t i = copia.segmento;
    // The interpolation takes the remembered segment first when it holds hz: the same segment,
    // slope and intercept, the memo staying where it is.
    if (interpola_ && i == segmento_ && t.Freq[i] != 0 && t.Freq[i - 1] <= hz && hz <= t.Freq[i])
        return core::CInt(static_cast<double>(hz) * s_ + b_).value_or(0);
    const int16_t prima = copia.segmento;
    const int16_t valore = tables::ValoreFattoreTabella(t, copia.segmento, hz);
    // The memo moves only with a value interpolated on its segment.
    if (copia.segmento != prima)
        interpola_ = true;
    if (interpola_ && copia.segmento != segmento_) {
        const int k = copia.segmento;
        segmento_ = copia.segmento;
        s_ = core::CSng(static_cast<double>(static_cast<float>(t.Liv[k] - t.Liv[k - 1])) /
                        (static_cast<double>(t.Freq[k]) - t.Freq[k - 1]));
        b_ = core::CSng(t.Liv[k] - static_cast<double>(t.Freq[k]) * s_);
    }
    return valore;
}

} // namespace archive
