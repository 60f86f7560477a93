#include "reports/blocks/test_comment.h"

#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/file_names.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_size.h"
#include "reports/blocks/picture_text.h"
#include "reports/converter/report_files.h"

#include <cmath>

namespace reports {

namespace {

/// Characters that, with no blank before the overflow, move to the next line with the one that
/// did not fit.
constexpr qsizetype Ritorno = 10;

/// The number of leading characters after which the text no longer fits: the smallest n whose
/// first n characters are at least `spazio` wide (the text as a whole does not fit).
qsizetype PrimoTroppoLargo(const QString& testo, double spazio,
                           const std::function<double(const QString&)>& larghezza) {
    const auto troppo = [&](qsizetype n) { return larghezza(testo.left(n)) >= spazio; };
    // Widening steps first, so that a long text is measured only as far as one line reaches.
    qsizetype basso = 0;
    qsizetype alto = 1;
    while (alto < testo.size() && !troppo(alto)) {
        basso = alto;
        alto = std::min(alto * 2, testo.size());
    }
    while (alto - basso > 1) {
        const qsizetype meta = (basso + alto) / 2;
        if (troppo(meta))
            alto = meta;
        else
            basso = meta;
    }
    return alto;
}

} // namespace

QStringList SpezzaRigaSuSpazio(const QString& testo, double spazio,
                               const std::function<double(const QString&)>& larghezza) {
    if (larghezza(testo) < spazio)
        return {testo};
    QStringList righe;
    QString resto = testo;
    // Each turn takes at least one character, so a room of no width ends too.
    while (!resto.isEmpty() && larghezza(resto) >= spazio) {
        const qsizetype n = PrimoTroppoLargo(resto, spazio, larghezza);
        const qsizetype spazioBianco = resto.left(n).lastIndexOf(QLatin1Char(' '));
        if (spazioBianco >= 1) {
            righe << core::Trim(resto.left(spazioBianco));
            resto = core::Trim(resto.mid(spazioBianco));
            continue;
        }
        // With no blank: more than ten characters gathered go without their last ten; fewer
        // (a very narrow room) without the one that did not fit, yet at least one, and the
        // rest goes on to the next line.
        const qsizetype presi = n > Ritorno ? n - Ritorno : std::max<qsizetype>(n - 1, 1);
        righe << resto.left(presi);
        resto = core::Trim(resto.mid(presi));
    }
    // Blanks left after the last cut make no line of their own.
    if (!resto.isEmpty() || righe.isEmpty())
        righe << resto;
    return righe;
}

QStringList SpezzaRigaPict(const QString& testo, const platform::PictureBox& pict, float x) {
    const double spazio = pict.ScaleWidth() - (x - pict.ScaleLeft());
    return SpezzaRigaSuSpazio(testo, spazio,
                              [&pict](const QString& t) { return pict.TextWidth(t); });
}

void StampaTestCommentSuPict(float& y, float x, platform::PictureBox& pict, const QString& percorso,
                             int16_t& righe, int32_t passoTwips) {
    const double riga = AltezzaRiga(pict);
    y = float(y + riga);
    const QString trovato = platform::FindIgnoringCase(core::DetDirDaPercorso(percorso),
                                                       QStringLiteral("Test Comment.TXT"));
    if (trovato.isEmpty())
        return;
    const std::optional<QStringList> testo = LeggiRigheTesto(trovato);
    if (!testo)
        return;
    const int passoPixel = PixelDaTwips(passoTwips);
    for (const QString& sorgente : *testo) {
        for (const QString& pezzo : SpezzaRigaPict(sorgente, pict, x)) {
            y = float(y + riga);
            pict.SetCurrentY(y);
            pict.SetCurrentX(x);
            CresciPict(pict, 0, passoPixel);
            pict.Print(pezzo);
            ++righe;
        }
    }
}

} // namespace reports
