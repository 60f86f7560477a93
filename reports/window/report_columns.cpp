/*
 * Builds the column list of a report grid from a plain settings record, without touching the grid.
 * The column count is computed first, then the columns are filled from left to right: number,
 * frequency, level and limits, positions, factors. Names are cut to the column width through a
 * measuring function supplied by the caller. The settings come from the global records, and the
 * same list later drives both the headings and the cell texts.
 */
#include "reports/window/report_columns.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_export.h"
#include "graph/marker_readout.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"

namespace reports {

namespace {

constexpr QChar CR(13);
constexpr int LarghezzaNomi = 2000;
constexpr int16_t AncillareMastTable = 5;

QString unitaTra(const QString& unita) {
    return QStringLiteral("[") + unita + QStringLiteral("]");
}

/// A limit or factor name shown whole when it fits its 2000-twip column with 100 to spare.
QString nomeAdattato(const LarghezzaTesto& larghezza, const QString& nome) {
    // The name is cut at its first null character before measuring, so padding from a fixed-length
    // record does not count as width.
    const QString t = core::TagliaAlChr0(nome);
    if (larghezza(t) + 100 <= LarghezzaNomi)
        return t;
    return TroncaNomeColonna(larghezza, t, LarghezzaNomi);
}

} // namespace

QString NomeDetector(int16_t d) {
    // An index outside the name table gives an empty name, so a heading can still be built for an
    // unset detector.
    if (d < 0 || d >= int16_t(rxlink::TabNomiDet.size()))
        return QString();
    return rxlink::TabNomiDet[size_t(d)].Nome;
}

QString TroncaNomeColonna(const LarghezzaTesto& larghezza, const QString& testo, float maxWidth) {
    // With "..." 150 twips wide and a maximum of 2000, the limit is 1700: the first prefix to
    // reach it loses its last character and gets the dots. If the first character already reaches
    // it, only "..." remains. Text that stays below it gets the dots too, so callers must test
    // first whether the name fits.
    const double d = 2 * larghezza(QStringLiteral("..."));
    for (qsizetype k = 1; k <= testo.size(); ++k)
        if (larghezza(testo.left(k)) >= maxWidth - d)
            return testo.left(k - 1) + QStringLiteral("...");
    return testo + QStringLiteral("...");
}

std::vector<ColonnaReport> ColonneReport(const ImpostazioniColonne& s,
                                         const LarghezzaTesto& larghezza) {
    int nLim = 0;
    for (bool l : s.limite)
        nLim += l ? 1 : 0;
    int nFac = 0;
    for (bool f : s.fattore)
        nFac += f ? 1 : 0;
    const bool full = s.layout == LayoutReport::DSDFull;
    // The full layout has number and frequency plus level, limit and delta per line: 5 columns for
    // one line, 8 for two. The others have three fixed columns plus two per line. Two limits,
    // positions and three factors in the single layout give 7 + 2 + 3 = 12.
    int cols = full ? (nLim == 1 ? 5 : 8) : 3 + 2 * nLim;
    cols += (s.mastTable ? 2 : 0) + nFac;

    std::vector<ColonnaReport> c(static_cast<size_t>(cols));
    c[0] = {RuoloColonna::Numero, -1, QString(), 500};
    c[1] = {RuoloColonna::Frequenza, -1, QStringLiteral("Frequency") + CR + QStringLiteral("[MHz]"),
            1500};
    const QString unita = unitaTra(s.unita);
    if (s.layout == LayoutReport::Singolo)
        c[2] = {RuoloColonna::Livello, s.detReport, NomeDetector(s.detReport) + CR + unita, 1000};
    else if (s.layout == LayoutReport::DSD)
        c[2] = {RuoloColonna::Livello, 0, NomeDetector(0) + CR + unita, 1000};
    else
        c[2].larghezza = 1000;

    // Each next column; the full layout's first level column takes column 2 over.
    size_t col = full ? 1 : 2;
    // Moves on before returning, so `col` is the last column filled. The calls below must not
    // outnumber the columns counted above, as the access is not range checked.
    const auto prossima = [&]() -> ColonnaReport& {
        ++col;
        return c[col];
    };
    for (int16_t i = 0; i < 2; ++i) {
        if (!s.limite[size_t(i)])
            continue;
        const QString det = NomeDetector(s.detDSD[size_t(i)]);
        if (full)
            prossima() = {RuoloColonna::Livello, s.detDSD[size_t(i)], det + CR + unita, 1200};
        prossima() = {RuoloColonna::Limite, i,
                      QStringLiteral("Limit [") + s.unita + QStringLiteral("]") + CR +
                          nomeAdattato(larghezza, s.nomeLimite[size_t(i)]),
                      LarghezzaNomi};
        // The two-limit layouts name the detector in the heading, because each line can be judged
        // with a different one.
        const QString delta =
            s.layout == LayoutReport::Singolo
                ? QStringLiteral("Delta") + CR + QStringLiteral("[dB]")
                : QStringLiteral("Delta") + CR + det + CR + QStringLiteral("[dB]");
        prossima() = {RuoloColonna::Delta, i, delta, 1000};
    }
    if (s.mastTable) {
        prossima() = {RuoloColonna::Mast, -1, QStringLiteral("Mast ") + CR + QStringLiteral("[cm]"),
                      1200};
        prossima() = {RuoloColonna::Table, -1,
                      QStringLiteral("Table ") + CR + QStringLiteral("[Deg]"), 1200};
    }
    // The index kept is the factor's slot from 0 to 6, which the cell texts use to find the factor
    // in the row.
    for (int16_t j = 0; j < 7; ++j)
        if (s.fattore[size_t(j)])
            prossima() = {RuoloColonna::Fattore, j,
                          QStringLiteral("Factor [dB]") + CR +
                              nomeAdattato(larghezza, s.nomeFattore[size_t(j)]),
                          LarghezzaNomi};
    return c;
}

int PosizionaLBColorLim(int gridLeft, const std::vector<int>& larghezze, bool primoLimite,
                        int lastCol) {
    // With the grid at 0 and widths 500, 1500 and 1000 the first swatch lands at 3000 + 1300 =
    // 4300. For the other one the caller's `lastCol` decides how many widths are added; columns
    // beyond the list are ignored.
    const int ultima = primoLimite ? 2 : lastCol;
    int left = gridLeft + 1300;
    for (int k = 0; k <= ultima && k < int(larghezze.size()); ++k)
        left += larghezze[size_t(k)];
    return left;
}

ImpostazioniColonne ImpostazioniCorrenti(LayoutReport layout) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const core::ParStandRec& opz = core::g::ParStandRec;
    ImpostazioniColonne s;
    s.layout = layout;
    for (size_t i = 0; i < 2; ++i) {
        s.limite[i] = par.LimitOn[i] == 1;
        s.nomeLimite[i] = par.NomeLimit[i];
    }
    // Factors follow the selection made for display, while limits come from the sweep's common
    // parameters.
    for (size_t j = 0; j < 7; ++j) {
        s.fattore[j] = settings::FacSelTab.On[j] == 1;
        s.nomeFattore[j] = settings::FacSelTab.Nome[j];
    }
    // Position columns need both the ancillary and a selected mast-table node; either one alone
    // leaves them out.
    s.mastTable = par.Accessorio == AncillareMastTable && graph::TipoNodoMTSel >= 1;
    s.detReport = opz.DetectorReport;
    s.detDSD = {opz.Detector1ReportDSD, opz.Detector2ReportDSD};
    s.unita = settings::DetTestoUnitaLivello();
    return s;
}

} // namespace reports
