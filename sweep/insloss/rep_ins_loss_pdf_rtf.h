#pragma once

// The PDF and RTF saves of the insertion-loss report: the reference traces of the measure drawn
// with the limits of its scan table into the report picture, then the picture, the report text
// and Header.TXT handed to the report converter. The text and the picture are the caller's
// intermediate files (core/temporary_folder.h).

#include <QString>
#include <cstdint>

namespace sweep {

/// `target` is the chosen PDF or RTF file (`formato` 1 or 2), `testo` the report text already
/// written, `immagine` where the picture goes. A picture that cannot be written is told, naming
/// the target. The archive's selection, the first two limit slots and `shell::SweepInCorso`
/// are as before when it returns.
void SalvaReportInsLossPDFRTF(const QString& target, const QString& testo, const QString& immagine,
                              int16_t formato);

} // namespace sweep
