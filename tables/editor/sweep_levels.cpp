/*
 * Fills entries of the working list `core::g::FreqTabMTRec` from the sweep on display and formats
 * the results as cell texts. A context ties the points to their index, column and offset; the
 * index tells where a search in sweep order would stop, and the lookup turns that point's sample
 * into the entry's level. For a mast-table list the lookup can also move an entry onto a sweep
 * point or remove it as a duplicate, so its result has to steer the caller's loop.
 */
#include "tables/editor/sweep_levels.h"

#include "core/call_table.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "tables/editor/editor_calls.h"

#include <algorithm>
#include <cmath>

namespace tables {

namespace {

constexpr int NumVoci = core::FreqTabMTRec::NumVoci;
const QString TestoVuoto = QStringLiteral("---");

core::FreqTabMTEntry& voce(int16_t i) {
    return core::g::FreqTabMTRec.Voci[static_cast<size_t>(i)];
}

bool indiceValido(int16_t i) {
    return i >= 0 && i < NumVoci;
}

/// CInt(s - o) of a point's sample in the column, the difference taken in single precision.
int16_t livelloDaCampione(const ContestoLivelliSweep& sweep, const PuntoSweepVisRec& punto) {
    if (!HaLivelloSweep(punto, sweep.colonna))
        return LivelloVuotoTab(sweep.offset);
    const float campione = punto.Livelli[static_cast<size_t>(sweep.colonna)];
    return LivelloIntero(campione - sweep.offset);
}

} // namespace

int16_t LivelloIntero(double x) {
    if (std::isnan(x))
        return 0;
    // Clamped before the cast, since converting a double outside the int16_t range is undefined;
    // 2.5 rounds to 2 and 40000 gives 32767.
    return static_cast<int16_t>(std::clamp(core::RoundHalfEven(x), -32768.0, 32767.0));
}

int16_t LivelloVuotoTab(float offset) {
    // The marker moves with the offset: at an offset of 500 it is -20500, so a level must be
    // tested with the offset it was written under.
    return LivelloIntero(-20000.0f - offset);
}

int16_t LivelloVuotoTab() {
    return LivelloVuotoTab(
        core::CallInstalled("OffsetCampioniGraf", editorCalls().OffsetCampioniGraf));
}

ContestoLivelliSweep ContestoLivelliSweepVis() {
    const int16_t colonna =
        core::CallInstalled("ColonnaDetMultiMKTab", editorCalls().ColonnaDetMultiMKTab);
    const float offset =
        core::CallInstalled("OffsetCampioniGraf", editorCalls().OffsetCampioniGraf);
    // Both references point at shared data, so the context must be fetched anew once the points or
    // the column change.
    return {core::g::PuntiSweepVis, IndiceLivelliSweepVis(colonna), colonna, offset};
}

bool ControllaFreqPresenteTabMT(double frequenza, int16_t k) {
    for (int16_t i = 0; i < NumVoci; ++i)
        if (i != k && voce(i).Frequenza != 0 && voce(i).Frequenza == frequenza)
            return true;
    return false;
}

void CancellaRecordFreqTabMT(int16_t k) {
    if (!indiceValido(k))
        return;
    auto& voci = core::g::FreqTabMTRec.Voci;
    // For entry 201 this range is empty and just the reset below acts.
    std::move(voci.begin() + k + 1, voci.end(), voci.begin() + k);
    voci.back() = core::FreqTabMTEntry();
}

void SpostaVoceSuPunto(const ContestoLivelliSweep& sweep, int16_t i, int k, int16_t tipo) {
    const PuntoSweepVisRec& punto = sweep.punti[static_cast<size_t>(k)];
    core::FreqTabMTEntry& v = voce(i);
    v.Frequenza = punto.Frequenza;
    v.Livello = livelloDaCampione(sweep, punto);
    if (tipo == 3) {
        v.AltezzaMast = punto.AltezzaMast;
        v.AngoloTavola = punto.AngoloTavola;
    }
}

int16_t AgganciaFreqPuntoVicino(const ContestoLivelliSweep& sweep, int j, int16_t i, int16_t tipo) {
    const double f = voce(i).Frequenza;
    const auto& punti = sweep.punti;
    if (!(core::CSng(f) < core::CSng(punti[static_cast<size_t>(j)].Frequenza)))
        return 1;
    int k = j;
    if (j > 0) {
        // An entry at 100.2 between points at 100 and 101 gives 0.2 and 0.8 and goes to the lower
        // one. That neighbour may have no level, in which case the entry takes the empty level.
        const double sotto = f - punti[static_cast<size_t>(j - 1)].Frequenza;
        const double sopra = punti[static_cast<size_t>(j)].Frequenza - f;
        if (sotto < sopra)
            k = j - 1;
    }
    if (ControllaFreqPresenteTabMT(punti[static_cast<size_t>(k)].Frequenza, i))
        return 2;
    SpostaVoceSuPunto(sweep, i, k, tipo);
    return 0;
}

int16_t ControllaFreqOltreUltimoPunto(const ContestoLivelliSweep& sweep, int16_t i, int16_t tipo,
                                      bool& spostata) {
    const int ultimo = sweep.indice.UltimoConLivello();
    if (ultimo < 0)
        return 1;
    const double frequenzaUltimo = sweep.punti[static_cast<size_t>(ultimo)].Frequenza;
    // Compared in double precision, unlike the index searches. The last point is the last in sweep
    // order, not necessarily the highest.
    if (!(voce(i).Frequenza > frequenzaUltimo))
        return 1;
    if (ControllaFreqPresenteTabMT(frequenzaUltimo, i))
        return 2;
    SpostaVoceSuPunto(sweep, i, ultimo, tipo);
    spostata = true;
    return 1;
}

bool CercaLivelloTabFreq(const ContestoLivelliSweep& sweep, int16_t i) {
    const float f = core::CSng(voce(i).Frequenza);
    const int uguale = sweep.indice.PrimoUgualeConLivello(f);
    const int fine = sweep.indice.PrimoSopraSenzaLivello(f);
    // A missing match is INT_MAX and cannot be below `fine`, so the subscript stays in range. A
    // point above the entry that has a level does not end this search; a match or a point above
    // without a level does.
    if (uguale < fine) {
        voce(i).Livello = livelloDaCampione(sweep, sweep.punti[static_cast<size_t>(uguale)]);
        return true;
    }
    // Every point with a level that the search passed set the level to none.
    if (sweep.indice.PrimoConLivello() < fine)
        voce(i).Livello = LivelloVuotoTab(sweep.offset);
    return false;
}

RisultatoLivelloMT CercaLivelloTabMT(const ContestoLivelliSweep& sweep, int16_t i) {
    RisultatoLivelloMT risultato;
    const float f = core::CSng(voce(i).Frequenza);
    const int uguale = sweep.indice.PrimoUgualeConLivello(f);
    const int sopra = sweep.indice.PrimoSopra(f);
    // No point is both equal and above, so the two agree only when both are `Nessuno`; hence the
    // extra test further down.
    const int fine = std::min(uguale, sopra);
    if (sweep.indice.PrimoConLivello() < fine ||
        (fine != IndiceLivelliSweep::Nessuno &&
         HaLivelloSweep(sweep.punti[static_cast<size_t>(fine)], sweep.colonna)))
        voce(i).Livello = LivelloVuotoTab(sweep.offset);
    if (fine == uguale && fine != IndiceLivelliSweep::Nessuno) {
        // The same frequency: the entry keeps its own, exact one.
        const PuntoSweepVisRec& punto = sweep.punti[static_cast<size_t>(fine)];
        voce(i).Livello = livelloDaCampione(sweep, punto);
        voce(i).AltezzaMast = punto.AltezzaMast;
        voce(i).AngoloTavola = punto.AngoloTavola;
    } else if (fine != IndiceLivelliSweep::Nessuno &&
               HaLivelloSweep(sweep.punti[static_cast<size_t>(fine)], sweep.colonna)) {
        // A point with a level above the entry: it goes onto the nearer neighbour.
        const int16_t esito = AgganciaFreqPuntoVicino(sweep, fine, i, 3);
        if (esito == 2) {
            // The later entries move up, so `i` then names another entry and nothing more may be
            // done with it in this call.
            CancellaRecordFreqTabMT(i);
            return {EsitoLivelloMT::Rimossa, false};
        }
        risultato.spostata = esito == 0;
    }
    if (ControllaFreqOltreUltimoPunto(sweep, i, 3, risultato.spostata) == 2)
        return {EsitoLivelloMT::FineElenco, risultato.spostata};
    return risultato;
}

QString TestoLivelloTabFreq(int16_t livello, bool trovato, float offset, bool archivio) {
    if (livello == LivelloVuotoTab(offset) || !archivio)
        return TestoVuoto;
    if (trovato)
        return core::Format(livello / 100.0, QStringLiteral(".00")) + QLatin1Char(' ');
    // A found level had the offset subtracted when it was stored; for one not found it is taken
    // off here. With an offset of 500, 4250 shows as 37.50 here and as 42.50 when found.
    const float mostrato = (static_cast<float>(livello) - offset) / 100.0f;
    return core::FormatSng(mostrato, QStringLiteral(".00")) + QLatin1Char(' ');
}

std::array<QString, 3> TestiLivelloTabMT(const core::FreqTabMTEntry& voce, float offset,
                                         bool archivio) {
    if (voce.Livello == LivelloVuotoTab(offset))
        return {TestoVuoto, TestoVuoto, TestoVuoto};
    const QString livello =
        core::Format(voce.Livello / 100.0, QStringLiteral(".00")) + QLatin1Char(' ');
    // The level is shown without the archive too; only the mast and table cells depend on it.
    if (!archivio)
        return {livello, TestoVuoto, TestoVuoto};
    return {livello, core::Format(voce.AltezzaMast, QStringLiteral("000")),
            core::Format(voce.AngoloTavola, QStringLiteral("000"))};
}

} // namespace tables
