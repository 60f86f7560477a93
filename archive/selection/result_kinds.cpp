/*
 * Turns result-set titles into display texts, file codes and tree pictures by searching them for
 * markers. Two private searches do the groundwork: one finds the kind by its code or short name,
 * the other the line name at the end. `DetCaptionFileRisultato` sorts titles by form, and the
 * order of its tests matters because one title can carry several markers.
 */
#include "archive/selection/result_kinds.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "sweep/run/pass_label.h"

namespace archive {

namespace {

// Also the highest kind `DetTestoTipoRisultato` accepts.
constexpr int16_t TipoEnvelope = 3;
constexpr int16_t IconaDifferenza = 8;
constexpr int16_t IconaRisultato = 3;
constexpr int16_t IconaInviluppo = 1;

/// The first kind whose code (or short name) the text holds; -1 for none.
int16_t primoTipo(const QString& testo, bool nomeBreve) {
    for (int16_t t = 0; t < int16_t(rxlink::TipoRisultatoTab.size()); ++t) {
        const auto& voce = rxlink::TipoRisultatoTab[size_t(t)];
        if (testo.contains(nomeBreve ? voce.NomeBreve : voce.CodiceFile))
            return t;
    }
    return -1;
}

/// The first line name (trimmed) the text ends with; "" for none.
QString lineaFinale(const QString& testo) {
    for (const QLatin1String& nome : rxlink::TabNomiLinee) {
        // Trimmed because padding in the table would keep the name from matching the end of the
        // text.
        const QString linea = core::Trim(nome);
        if (testo.endsWith(linea))
            return linea;
    }
    return {};
}

QString captionWorst(const QString& titolo, int16_t modoWorst) {
    // Only the two characters after "W_" are read, so "W_12" gives worst number 12.
    return sweep::DetCaptionWorst(int32_t(core::Val(titolo.mid(2, 2))), modoWorst);
}

bool titoloPosizione(const QString& titolo) {
    const QString u = titolo.toUpper();
    for (const char* chiave : {"PSM", "PST", "MEM", "MET"})
        if (u.contains(QLatin1String(chiave)))
            return true;
    return false;
}

} // namespace

QString DetTestoTipoRisultato(int16_t tipo, int16_t stile) {
    if (tipo < 0 || tipo > TipoEnvelope)
        return {};
    const auto& voce = rxlink::TipoRisultatoTab[size_t(tipo)];
    switch (stile) {
    case StileLungo:
        return voce.NomeLungo;
    case StileBreve:
        return voce.NomeBreve;
    case StileCodice:
        return voce.CodiceFile;
    default:
        return {};
    }
}

QString DetCaptionTipoRisultato(const QString& titolo, int16_t stile) {
    const QString linea = lineaFinale(titolo);
    return DetTestoTipoRisultato(primoTipo(titolo, false), stile) +
           (linea.isEmpty() ? QString() : QLatin1Char(' ') + linea);
}

QString ConvertiTipoRisultato(const QString& testo, int16_t stile) {
    const QString linea = lineaFinale(testo);
    return DetTestoTipoRisultato(primoTipo(testo, true), stile) +
           (linea.isEmpty() ? QString() : QLatin1Char('-') + linea);
}

int16_t DetIconaTipoRisultato(const QString& titolo) {
    // Tested before the codes, since this entry is recognised by its whole word; the match is
    // case-sensitive.
    if (titolo.contains(QLatin1String("Difference")))
        return IconaDifferenza;
    const int16_t tipo = primoTipo(titolo, false);
    if (tipo < 0 || tipo == TipoEnvelope)
        return IconaInviluppo;
    return IconaRisultato;
}

QString DetCaptionFileRisultato(const QString& titolo, int16_t modoWorst, int16_t prioritaMT) {
    // Has to come before the dash test: "W_1^M-L1" holds both marks and would otherwise lose its
    // kind text.
    if (titolo.contains(QLatin1Char('^')))
        return DetCaptionTipoRisultato(titolo, StileLungo);
    const qsizetype trattino = titolo.indexOf(QLatin1Char('-'));
    if (trattino >= 0)
        return captionWorst(titolo, modoWorst) + titolo.mid(trattino + 1).toUpper();
    if (!titoloPosizione(titolo))
        return captionWorst(titolo, modoWorst);
    // Fixed places: three characters after a three-letter mark, then four skipped, then three
    // more. "PSM100_PST090" gives 100 and 090. The marks do not decide which value is the mast;
    // `prioritaMT` does, so it must agree with the order in which the title was written.
    const QString a = titolo.mid(3, 3);
    const QString b = titolo.mid(10, 3);
    if (prioritaMT == 0)
        return QStringLiteral("Mast: ") + a + QStringLiteral(" cm   Table: ") + b +
               QStringLiteral(" Deg");
    return QStringLiteral("Table: ") + a + QStringLiteral(" Deg   Mast: ") + b +
           QStringLiteral(" cm");
}

QString DetCaptionFileRisultato(const QString& titolo) {
    return DetCaptionFileRisultato(titolo, core::g::ScanTabRec.ModoWorstLine,
                                   core::g::ParComuniRec.PrioritaMT);
}

} // namespace archive
