#include "reports/converter/pdf_layout.h"

#include "reports/converter/line_split.h"

namespace reports {

namespace {

/// Line pitch: 2.5 lines a centimetre.
constexpr double LineePerCm = 2.5;
/// A line at this height or lower goes to a new page.
constexpr double FondoPagina = 1.5;
/// The picture moves to a new page when the reserved lines would end this low.
constexpr double FondoRiservaImmagine = 2.0;
/// Header lines are wrapped at this many characters.
constexpr int LarghezzaHeader = 90;
constexpr float XImmagine = 1.0F;

const QString FontNumeri = QStringLiteral("Fnt1");
const QString FontTesto = QStringLiteral("Fnt3");

class Impaginatore {
public:
    Impaginatore(const ContenutoReportPDF& c, PaginaReport& p)
        : c_(c), pagine_(p), l_(DetLayoutCarta(c.carta)) {}

    void esegui() {
        inizioPagina();
        int k = 0;
        const bool conHeader = c_.titolo && !c_.header.isEmpty();
        if (conHeader)
            for (const QString& riga : c_.header)
                for (const QString& pezzo : SpezzaRiga(riga, LarghezzaHeader))
                    riga_(k, l_.yStart, pezzo);
        if (c_.immagine)
            immagine(k);
        if (c_.immagine || conHeader) {
            pagine_.FinePagina();
            inizioPagina();
            k = 0;
        }
        for (const QString& riga : c_.testo)
            riga_(k, l_.yTesto, riga);
        pagine_.FinePagina();
    }

private:
    void inizioPagina() {
        ++pagina_;
        pagine_.InizioPagina();
        pagine_.Testo(l_.xPag, l_.yPag, QStringLiteral("pag. ") + QString::number(pagina_),
                      FontNumeri, 12, 1);
        if (pagina_ == 1 && c_.titolo)
            pagine_.Testo(l_.xL, l_.yTop, QStringLiteral("ZORVIK VESKOR REPORT: ") + c_.nome,
                          FontTesto, 15, 0);
        pagine_.Immagine(QStringLiteral("Img2"), l_.xPag - 2.5F, l_.yTop, 2.0F, 1.0F);
    }

    /// Line k + 1 of a section counted from `inizio`; at the page's foot a new page, where the
    /// line stands at `inizio` itself.
    void riga_(int& k, float inizio, const QString& testo) {
        ++k;
        double y = inizio - k / LineePerCm;
        if (y <= FondoPagina) {
            pagine_.FinePagina();
            inizioPagina();
            k = 0;
            y = inizio;
        }
        pagine_.Testo(l_.xL, float(y), testo, FontTesto, c_.dimensione, 0);
    }

    void immagine(int& k) {
        int c = k + 1;
        if (l_.yStart - c / LineePerCm - l_.righeImmagine / LineePerCm <= FondoRiservaImmagine) {
            pagine_.FinePagina();
            inizioPagina();
            c = 1;
        }
        k = c + 1;
        const double y = l_.yStart - k / LineePerCm;
        const double r = c_.rapportoImmagine;
        double larghezza = l_.xPag - 2.5;
        double altezza = larghezza * r;
        if (r > 1) {
            altezza = l_.xPag - 5.0;
            larghezza = altezza / r;
        }
        // A picture taller than the room down to the page's foot is scaled into it, its ratio
        // kept; the width rule alone would run it off the page.
        const double spazio = y - FondoPagina;
        if (altezza > spazio) {
            larghezza *= spazio / altezza;
            altezza = spazio;
        }
        pagine_.Immagine(QStringLiteral("Img1"), XImmagine, float(y), float(larghezza),
                         float(altezza));
    }

    const ContenutoReportPDF& c_;
    PaginaReport& pagine_;
    const LayoutCarta l_;
    int pagina_ = 0;
};

} // namespace

LayoutCarta DetLayoutCarta(int16_t carta) {
    if (carta == 4)
        return {29.0F, 1.2F, 20.5F, 1.0F, 20.0F, 19.0F, 25};
    return {20.5F, 1.0F, 29.0F, 1.2F, 27.5F, 27.5F, 28};
}

void ImpaginaReportPDF(const ContenutoReportPDF& contenuto, PaginaReport& pagine) {
    Impaginatore(contenuto, pagine).esegui();
}

} // namespace reports
