#pragma once

// `CreaReportPDF`: the PDF route of the report converter, one `clsPDFCreator` per document.

#include "platform/atomic_file.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace reports {

/// What the PDF route is given, as `SalvaFileReport` hands it on.
struct RichiestaReportPDF {
    QString immagine; ///< the report picture (BMP); empty for none
    QString testo;    ///< the report text
    QString header;   ///< the header text; left out when missing
    bool titolo = true;
    float dimensione = 10;
    int16_t carta = 0;
    QString nome;
    float rapportoImmagine = 1;
};

/// Writes the report whole into the file `pdf` with the logo `logo` on every page. False, with
/// the reason in `errore` and what the write came to in `esito`, when the text cannot be read
/// or the file not written. A picture that the BMP reader refuses is left out.
bool CreaReportPDF(const RichiestaReportPDF& richiesta, const QString& pdf, const QImage& logo,
                   QString& errore, platform::WriteResult& esito);

} // namespace reports
