/*
 * Turns one stored report row into the texts shown beside its row number. A snapshot of the
 * display settings is taken first and passed to every helper, so the cells of a row are built from
 * the same offsets and margin. For each row the limit cells of both lines are worked out once,
 * then the column list is walked and each role picks its text. An empty text means "no value" and
 * is left to the code that writes the grid.
 */
#include "reports/window/report_cells.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "core/text_export.h"
#include "link/vocabulary.h"
#include "scantab/rows.h"
#include "settings/rules/model_texts.h"

#include <algorithm>

namespace reports {

namespace {

/// The offset that writes a value without the levels' floor.
constexpr float SenzaSoglia = -1000;
// Marks a detector that has no level in the row; the comparison is exact, so the stored value must
// be this very number.
constexpr float NessunLivello = -20000;

/// The highest stop frequency of the used scan-table rows.
float FreqStopMaxScanTab() {
    // Starting from 0 means that a table without used rows gives a reference of 0.
    double massimo = 0;
    for (const core::ScanTabRangeRec& r : core::g::ScanTabRec.RigheScanTab)
        if (scantab::RigaUsata(r))
            massimo = std::max(massimo, r.FreqStopRiga);
    return float(massimo);
}

QString testoPosizione(int16_t p) {
    return core::FormattaPosMTTXT(p);
}

} // namespace

// Reads the global records once. The result does not follow later changes, so it has to be taken
// again when the unit, margin or shown sweep changes.
ImpostazioniCelle ImpostazioniCelleCorrenti() {
    ImpostazioniCelle s;
    s.riferimentoFreq = FreqStopMaxScanTab();
    s.offsetLivello = float(rxlink::OffsetUnitaRx.OffsetA);
    // With a total offset of 0 the threshold is 163.83; with an offset of 107 it becomes 270.83,
    // and a limit of 270.83 or more counts as no limit.
    s.sogliaNoLimite = 16383.0f / 100 + rxlink::OffsetUnitaRx.OffsetTotale;
    s.senzaSoglia = core::SwitchPresente(QStringLiteral("/NOLIMTRAT"));
    s.margine = core::g::ParStandRec.MargineReport;
    s.differenzaInsLoss =
        core::g::ParComuniRec.InsertionLoss == 1 && settings::VistaDifferenza != 0;
    return s;
}

QString TestoLivello(const ImpostazioniCelle& s, float livello) {
    return core::AllineaLivTXT(livello, s.offsetLivello, s.senzaSoglia);
}

QString TestoNonLivello(const ImpostazioniCelle& s, float valore) {
    return core::AllineaLivTXT(valore, SenzaSoglia, s.senzaSoglia);
}

QString TestoFrequenza(const ImpostazioniCelle& s, double frequenza) {
    return core::AllineaFreqTXT(s.riferimentoFreq, frequenza);
}

CelleLimite CelleLimiteReport(const ImpostazioniCelle& s, float livello, float limite) {
    // Written as a negated "less than" so that a NaN limit also ends here as no limit.
    if (!(limite < s.sogliaNoLimite))
        return {};
    // With limit 40, margin 6 and level 35 the delta is -5, and 34 <= 35 puts the row within the
    // margin. The delta is filled whether or not the row is within it.
    return {TestoLivello(s, limite), TestoNonLivello(s, livello - limite),
            limite - s.margine <= livello};
}

CelleLimite CelleLimiteDSD(const ImpostazioniCelle& s, float livello, float limite) {
    if (!(limite < s.sogliaNoLimite) || livello == NessunLivello)
        return {};
    CelleLimite c;
    // For an insertion-loss difference low values are the critical ones: with limit 10 and margin
    // 2, a level of 12 or less qualifies, where the normal test would take 8 or more.
    c.inMargine =
        s.differenzaInsLoss ? limite + s.margine >= livello : limite - s.margine <= livello;
    c.limite = TestoLivello(s, limite);
    // Outside the margin the limit is still shown but the delta stays empty, unlike the
    // single-detector report.
    if (c.inMargine)
        c.delta = TestoNonLivello(s, livello - limite);
    return c;
}

QString TestoFattore(const ImpostazioniCelle& s, const archive::FattoreRigaRec& f) {
    if (f.Stato == archive::FattoreValido)
        return TestoNonLivello(s, f.Valore);
    if (f.Stato == archive::FattoreMancante)
        return QStringLiteral("UNKNOWN");
    return QString();
}

namespace {

/// The cells after the number column; `livello`(column) the level a level column shows,
/// `limite`(i) the limit cells of line i.
template <class Livello, class Limite, class Riga>
QStringList celle(const std::vector<ColonnaReport>& colonne, const ImpostazioniCelle& s,
                  const Riga& r, Livello livello, Limite limite) {
    QStringList t;
    // Each column must add exactly one text, since text c - 1 belongs to column c. A role that
    // added nothing would shift the cells after it to the left.
    for (size_t c = 1; c < colonne.size(); ++c) {
        const ColonnaReport& k = colonne[c];
        switch (k.ruolo) {
        case RuoloColonna::Frequenza:
            t << TestoFrequenza(s, r.Frequenza);
            break;
        case RuoloColonna::Livello:
            t << livello(k);
            break;
        case RuoloColonna::Limite:
            t << limite(k.indice).limite;
            break;
        case RuoloColonna::Delta:
            t << limite(k.indice).delta;
            break;
        case RuoloColonna::Mast:
            t << testoPosizione(r.Mast);
            break;
        case RuoloColonna::Table:
            t << testoPosizione(r.Table);
            break;
        case RuoloColonna::Fattore:
            t << TestoFattore(s, r.Fattore[size_t(k.indice)]);
            break;
        case RuoloColonna::Numero:
        case RuoloColonna::Vuota:
            t << QString();
            break;
        }
    }
    return t;
}

/// Limit line i has its columns in the grid (it is enabled).
bool colonneLimite(const std::vector<ColonnaReport>& colonne, int16_t i) {
    // The column list stands for the enabled limit lines here, so the judgement agrees with what
    // the grid shows.
    return std::any_of(colonne.begin(), colonne.end(), [i](const ColonnaReport& k) {
        return k.ruolo == RuoloColonna::Limite && k.indice == i;
    });
}

} // namespace

QStringList RigaCelle(const std::vector<ColonnaReport>& colonne, const ImpostazioniCelle& s,
                      const archive::RigaReportRec& r) {
    std::array<CelleLimite, 2> lim;
    for (size_t i = 0; i < 2; ++i)
        lim[i] = CelleLimiteReport(s, r.Livello, r.Limite[i]);
    return celle(
        colonne, s, r, [&](const ColonnaReport&) { return TestoLivello(s, r.Livello); },
        [&](int16_t i) -> const CelleLimite& { return lim[size_t(i)]; });
}

QStringList RigaCelleDSD(const std::vector<ColonnaReport>& colonne, const ImpostazioniCelle& s,
                         const std::array<int16_t, 2>& detDSD, const archive::RigaReportDSDRec& r,
                         bool& inMargine) {
    const auto livello = [&](int16_t d) {
        // A detector index outside 0 to 5 reads as a missing level, which gives empty limit cells
        // and no margin.
        return d >= 0 && d < 6 ? r.Livello[size_t(d)] : NessunLivello;
    };
    std::array<CelleLimite, 2> lim;
    inMargine = false;
    for (size_t i = 0; i < 2; ++i) {
        lim[i] = CelleLimiteDSD(s, livello(detDSD[i]), r.Limite[i]);
        // Both lines are worked out, but a line without columns cannot make the row qualify. One
        // enabled line within its margin is enough.
        inMargine = inMargine || (colonneLimite(colonne, int16_t(i)) && lim[i].inMargine);
    }
    return celle(
        colonne, s, r, [&](const ColonnaReport& k) { return TestoLivello(s, livello(k.indice)); },
        [&](int16_t i) -> const CelleLimite& { return lim[size_t(i)]; });
}

} // namespace reports
