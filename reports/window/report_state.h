#pragma once

// The flags the report windows share with their row builders: a build running, a stop asked
// (Exit, or the close box while building), the close box used while building, and the
// program's own pick of a detector option.

#include <cstdint>

namespace reports {

inline int16_t AnnullaReport = 0;
inline int16_t CompilazioneReportInCorso = 0;
inline int16_t ChiusuraFrmReport = 0;
inline int16_t SelezioneOptDetInCorso = 0;

} // namespace reports
