/*
 * Turns a report request into one PDF document. The text is read first, so an unreadable one ends
 * the call before a writer exists; then the writer is set up and opened, fonts and pictures are
 * loaded under names, and the layout places them by those names through a thin adapter. The
 * document counts as written only when closing it succeeds, and each failing return fills both
 * `errore` and `esito`.
 */
#include "reports/converter/pdf_report.h"

#include "core/path_names.h"
#include "reports/converter/pdf_layout.h"
#include "reports/converter/report_files.h"
#include "writers/pdf_creator.h"

#include <QtDebug>
#include <cerrno>

namespace reports {

namespace {

constexpr int32_t ScalaCentimetri = 3;

/// The layout's pages written by the writer.
class PaginaPDF : public PaginaReport {
public:
    explicit PaginaPDF(writers::clsPDFCreator& pdf) : pdf_(pdf) {}
    void InizioPagina() override { pdf_.BeginPage(); }
    void FinePagina() override { pdf_.EndPage(); }
    void Testo(float x, float y, const QString& testo, const QString& font, float punti,
               int32_t align) override {
        pdf_.DrawText(x, y, testo, font, punti, align);
    }
    void Immagine(const QString& nome, float x, float y, float larghezza, float altezza) override {
        pdf_.DrawImg(nome, x, y, larghezza, altezza);
    }

private:
    // Held by reference only: the writer has to outlive the adapter, as it does in
    // `CreaReportPDF`.
    writers::clsPDFCreator& pdf_;
};

/// The picture's samples as the writer takes them: rows bottom first, red, green, blue.
QByteArray CampioniRGB(const QImage& immagine) {
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB888);
    QByteArray campioni;
    const qsizetype perRiga = qsizetype(rgb.width()) * 3;
    campioni.reserve(perRiga * rgb.height());
    // `QImage` keeps the top row first and pads each line to 4 bytes, so rows are taken from the
    // last up and cut at `perRiga`: a width of 5 gives 15 bytes of a 16-byte line.
    for (int riga = rgb.height() - 1; riga >= 0; --riga)
        campioni.append(reinterpret_cast<const char*>(rgb.constScanLine(riga)), perRiga);
    return campioni;
}

} // namespace

bool CreaReportPDF(const RichiestaReportPDF& r, const QString& pdf, const QImage& logo,
                   QString& errore, platform::WriteResult& esito) {
    const std::optional<QStringList> testo = LeggiRigheTesto(r.testo);
    if (!testo) {
        errore = QStringLiteral("Cannot read ") + r.testo;
        esito = {platform::WriteResult::Fault::Open, EIO};
        return false;
    }
    ContenutoReportPDF contenuto;
    contenuto.titolo = r.titolo;
    contenuto.nome = r.nome;
    // A header that is not found or cannot be read leaves the list empty, and the layout then
    // prints no header section.
    if (const QString header = TrovaHeader(r.header); !header.isEmpty())
        contenuto.header = LeggiRigheTesto(header).value_or(QStringList());
    contenuto.testo = *testo;
    contenuto.dimensione = r.dimensione;
    contenuto.carta = r.carta;
    contenuto.rapportoImmagine = r.rapportoImmagine;

    writers::clsPDFCreator writer;
    writer.putTitle(core::DetNomeFileSenzaExt(r.testo));
    writer.putScaleMode(ScalaCentimetri);
    writer.putPaperSize(r.carta);
    writer.putMargin(0);
    // Landscape comes from paper size 4 alone.
    writer.putOrientation(0);
    writer.putEncodeASCII85(false);
    QString nomeFile = pdf;
    if (!writer.InitPDFFile(nomeFile)) {
        errore = writer.ErrorText();
        esito = writer.FileResult();
        return false;
    }
    // The layout draws its text with `Fnt1` and `Fnt3`, so these names have to match its
    // constants.
    writer.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
    writer.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 2);
    writer.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0);
    writer.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    if (!r.immagine.isEmpty()) {
        // A refused picture leaves this false, so the layout neither reserves room for `Img1` nor
        // draws it.
        contenuto.immagine = writer.LoadImgFromBMPFile(QStringLiteral("Img1"), r.immagine, false);
        if (!contenuto.immagine)
            qWarning() << "Report picture left out:" << writer.ErrorText();
    }
    writer.LoadImgFromArray(QStringLiteral("Img2"), CampioniRGB(logo), QByteArray(), logo.width(),
                            logo.height(), 24, false);
    PaginaPDF pagine(writer);
    ImpaginaReportPDF(contenuto, pagine);
    if (!writer.ClosePDFFile()) {
        errore = writer.ErrorText();
        esito = writer.FileResult();
        return false;
    }
    return true;
}

} // namespace reports
