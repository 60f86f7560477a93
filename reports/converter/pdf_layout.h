#pragma once

// The layout of a PDF report (centimetres, origin at the lower-left corner of the page): the
// page furniture (page number, logo, the title line on page 1), the header section wrapped at
// 90 characters, the picture section and the text section, with their page breaks. The layout
// hands every page and every element to a `PaginaReport`; the PDF route writes them, tests
// record them.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace reports {

/// The places of one paper size: 0 A4 portrait, 4 A4 landscape.
struct LayoutCarta {
    float xPag;        ///< right end of the page number
    float xL;          ///< left edge of title, header and text lines
    float yTop;        ///< the title line and the logo's top edge
    float yPag;        ///< the page number
    float yStart;      ///< header lines and picture are counted from here
    float yTesto;      ///< report text lines are counted from here
    int righeImmagine; ///< lines the picture check reserves
};

/// The places of paper size 4, and of 0 for any other value.
LayoutCarta DetLayoutCarta(int16_t carta);

/// What a report is made of.
struct ContenutoReportPDF {
    bool titolo = true;         ///< the title line (and the header section) are printed
    QString nome;               ///< printed after "ZORVIK VESKOR REPORT: "
    QStringList header;         ///< the header text's lines; none when there is no header
    bool immagine = false;      ///< a report picture is given
    float rapportoImmagine = 1; ///< its height / width
    QStringList testo;          ///< the report text's lines
    float dimensione = 10;      ///< points of header and text lines
    int16_t carta = 0;
};

/// Where the layout puts what it lays out.
class PaginaReport {
public:
    virtual ~PaginaReport() = default;
    virtual void InizioPagina() = 0;
    virtual void FinePagina() = 0;
    /// align 1 right-aligned at x, 0 left-aligned.
    virtual void Testo(float x, float y, const QString& testo, const QString& font, float punti,
                       int32_t align) = 0;
    /// The picture named `nome` with its top-left corner at (x, y).
    virtual void Immagine(const QString& nome, float x, float y, float larghezza,
                          float altezza) = 0;
};

/// Lays the whole report out on `pagine`, from the first page start to the last page end.
void ImpaginaReportPDF(const ContenutoReportPDF& contenuto, PaginaReport& pagine);

} // namespace reports
