#pragma once

// `SalvaFileReport`: every PDF or RTF report of the program. The caller has written the report
// text (and maybe the report picture) among its intermediate files (core/temporary_folder.h),
// which go with them; the converter adds the header text, writes the target in the kind its
// extension names through the one writer and shows that it works meanwhile.

#include <QString>
#include <cstdint>

namespace reports {

/// target's extension (any case) "PDF" or "RTF" chooses the output; any other writes nothing
/// and tells the operator. `immagine` is the report picture (empty for none), `testo` the
/// report text, `header` the header text. `titolo` prints the title line and (PDF) the header;
/// `dimensionePDF` and `carta` (0 A4 portrait, 4 A4 landscape) size the PDF, `dimensioneRTF`
/// the RTF; `nome` follows the title text; `rapportoImmagine` is the picture's height / width.
/// The target is replaced in one step: it is the old file or the new one whole. A target that
/// cannot be written is told in one box naming it (core/export_failure.h).
void SalvaFileReport(const QString& target, const QString& immagine, const QString& testo,
                     const QString& header, bool titolo, float dimensionePDF, int16_t carta,
                     float dimensioneRTF, const QString& nome, float rapportoImmagine);

} // namespace reports
