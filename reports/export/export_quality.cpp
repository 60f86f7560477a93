/*
 * Turns typed text into a JPEG quality; the 16-bit conversion comes before the clamp, so 40000
 * gives no value instead of 100.
 */
#include "reports/export/export_quality.h"

#include "core/number_text.h"
#include "core/text_entry.h"

#include <cmath>

namespace reports {

std::optional<int16_t> QualitaDigitata(const QString& testo) {
    const std::optional<int16_t> q = core::CInt(std::abs(core::Val(core::NormalizzaSepDec(testo))));
    if (!q)
        return std::nullopt;
    return int16_t(core::MinVar(core::MaxVar(*q, QualitaJPGMinima), QualitaJPGMassima));
}

} // namespace reports
