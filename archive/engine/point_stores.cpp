/*
 * Keeps what a sweep leaves behind while it is read: the list of visible points, the graph's
 * display points, the merge of several readings into one, and the peak table. Points arrive one at
 * a time with their detector levels, and `LivelloNessuno` marks a detector without a reading
 * throughout. State that must outlive a call is held in the caller's records: `MemoriaIndici` for
 * the last display column, `Accumulo` between `ApriFusione` and `ChiudiFusione`, and `StatoPicchi`
 * for the current peak.
 */
#include "archive/engine/point_stores.h"

#include "core/globals.h"
#include "core/number_text.h"

#include <algorithm>

namespace archive {

namespace {

bool presente(int16_t livello) {
    return livello != LivelloNessuno;
}

// The chosen detector counts only while it has a level here and no lock is ticked; otherwise
// detector 0 stands in, whether or not it has a level itself.
int16_t detRiferimento(const LivelliDet& liv, const DetRiferimento& rif) {
    const int16_t d = rif.scelto;
    if (d >= 0 && d < 6 && liv[size_t(d)] > LivelloNessuno && !rif.lockSpuntato)
        return d;
    return 0;
}

void prendiPuntoIntero(graph::SweepPointRec& q, const LivelliDet& liv, const PuntoLetto& p,
                       int16_t numero) {
    q.FreqMis = p.f;
    q.XMis = numero;
    q.LivDet = liv;
    q.PosMast = p.pos.Mast;
    q.PosTable = p.pos.Table;
}

int16_t inDisplay(int16_t livello, float offset) {
    return core::CIntOr(double(livello) - double(offset), livello);
}

} // namespace

void ElencoPunti::Inizia(std::vector<tables::PuntoSweepVisRec>& lista, int64_t capienza) {
    lista_ = &lista;
    capienza_ = std::max<int64_t>(capienza, 0);
    lista.clear();
    lista.reserve(size_t(capienza_));
    ++core::g::RevisionePuntiSweepVis;
}

tables::PuntoSweepVisRec* ElencoPunti::voceOltre(int64_t indice) {
    if (!lista_ || indice < 0 || indice >= capienza_)
        return nullptr;
    // Skipped indices are filled with default entries. `Inizia` reserved the full capacity, so
    // growing up to it does not reallocate and earlier entry pointers stay valid.
    if (int64_t(lista_->size()) <= indice)
        lista_->resize(size_t(indice + 1));
    return &(*lista_)[size_t(indice)];
}

void ElencoPunti::Completa() {
    if (lista_ && int64_t(lista_->size()) < capienza_)
        lista_->resize(size_t(capienza_));
    ++core::g::RevisionePuntiSweepVis;
}

void AggiornaPuntoGrafSweep(std::vector<graph::SweepPointRec>& punti, int d, const LivelliDet& liv,
                            const PuntoLetto& p, const DetRiferimento& rif, MemoriaIndici& mem) {
    if (!PiuAltoDelPuntoGraf(punti, d, liv, p))
        return;
    graph::SweepPointRec& q = punti[size_t(p.idx)];
    const auto det = size_t(d);
    if (p.idx == 0 && q.Freq == 0) {
        mem.grafico = 0;
    } else if (mem.grafico != p.idx) {
        mem.grafico = p.idx;
        q.Freq = p.f;
        q.FreqMis = p.f;
    } else if (q.Freq != p.f && rif.primoSpuntato >= 0) {
        // With no detector box ticked the display point keeps its frequency.
        const auto k = size_t(rif.primoSpuntato);
        // Another frequency falls on the same column: the first ticked detector decides which one
        // the column shows. A higher stored level keeps the point untouched; on a tie the newer
        // frequency takes over with all its levels.
        if (q.LivDet[k] > liv[k])
            return;
        q.Freq = p.f;
        q.FreqMis = p.f;
        q.LivDet = liv;
    }
    q.LivDet[det] = liv[det];
    q.PosMast = p.pos.Mast;
    q.PosTable = p.pos.Table;
    // Measured position, step, range and frequency below follow the reference detector alone, so
    // the other detectors add just their level and the mast and table positions.
    if (d != detRiferimento(liv, rif))
        return;
    if (p.fileMT || p.rigaTabella) {
        q.FreqMis = p.f;
        q.XMis = p.c;
        if (!punti.empty() && punti[0].LivDet[0] == LivelloNessuno)
            prendiPuntoIntero(punti[0], liv, p, p.c);
    } else {
        q.FreqMis = p.f;
        q.XMis = p.r;
    }
    q.StepMis = p.step;
    q.RangeMis = p.range;
    q.Freq = p.f;
}

void ApriFusione(const LivelliDet& liv, Accumulo& acc) {
    for (size_t d = 0; d < 6; ++d)
        if (presente(liv[d]))
            acc.massimi[d] = acc.minimi[d] = liv[d];
    acc.flag = 1;
}

// Levels take the maximum of the merge, while `precedenti` drops to its minimum less the offset.
// With maximum 520, minimum 480, offset 20, level 500 and previous 470, the level becomes 520 and
// the previous 460.
void ChiudiFusione(LivelliDet& liv, Accumulo& acc, LivelliDet& precedenti, float offset) {
    for (size_t d = 0; d < 6; ++d) {
        if (!presente(acc.massimi[d]) || !presente(liv[d]))
            continue;
        liv[d] = std::max(liv[d], acc.massimi[d]);
        precedenti[d] = std::min(precedenti[d], inDisplay(acc.minimi[d], offset));
    }
    acc.flag = 0;
}

// Each unbroken run of levels fills one entry with its highest point. From state 0 and count 0,
// levels 300, 450, 400, none, 350 leave 450 in entry 0 and 350 in entry 1: the gap sets state 2,
// which advances the count at the next point found.
void AggiornaTabPicchiSweep(std::vector<graph::PiccoSweepRec>& tab,
                            const std::vector<graph::SweepPointRec>& punti, const LivelliDet& liv,
                            double f, double step, int16_t det, const LivelliDet& presenti,
                            StatoPicchi& s, const std::function<int(double f)>& colonnaDi) {
    const int16_t livello = liv[size_t(det)];
    if (livello <= LivelloNessuno) {
        if (s.stato == 1)
            s.stato = 2;
        s.massimo = LivelloNessuno;
        return;
    }
    // Only the column a frequency falls on can hold it as its frequency.
    const auto numeroA = [&](double freq, int16_t& numero) {
        const int i = colonnaDi(freq);
        if (i < 0 || size_t(i) >= punti.size() || punti[size_t(i)].Freq != freq)
            return false;
        numero = punti[size_t(i)].XMis;
        return numero != -1;
    };
    int16_t numero = -1;
    if (!numeroA(f, numero) && !numeroA(f - step, numero))
        return;
    if (s.stato == 2) {
        ++s.conteggio;
        s.stato = 1;
    } else {
        s.stato = 1;
        if (livello <= s.massimo)
            return;
    }
    // A table that is full keeps its first entries.
    if (s.conteggio < 0 || size_t(s.conteggio) >= tab.size())
        return;
    graph::PiccoSweepRec& voce = tab[size_t(s.conteggio)];
    voce.X = numero;
    voce.Freq = f;
    voce.LivDet.fill(LivelloNessuno);
    for (int16_t e : presenti)
        if (e >= 0 && e < 6)
            voce.LivDet[size_t(e)] = liv[size_t(e)];
    s.massimo = livello;
}

void AzzeraTabPicchi(std::vector<graph::PiccoSweepRec>& tab) {
    tab.resize(size_t(graph::MaxPicchiSweep));
    // A zero frequency means an unused entry, so those are not rewritten.
    for (graph::PiccoSweepRec& voce : tab)
        if (voce.Freq != 0)
            voce = graph::PiccoSweepRec();
}

int16_t PrimoDetFinale(const LivelliDet& presenti) {
    // Entry 0 is skipped and the result is the stored detector number, not its place: {0, -1, 3,
    // -1, -1, -1} gives 3.
    for (size_t e = 1; e < presenti.size(); ++e)
        if (presenti[e] > 0)
            return presenti[e];
    return 0;
}

int64_t DimensioneElencoPuntiSweep() {
    double n = 100;
    for (const core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
        if (riga.FreqStartRiga == 0 || riga.FreqStopRiga == 0 || riga.FreqStepRiga == 0)
            continue;
        // A row from 30 to 1000 in steps of 0.5 adds 1940, giving 2040 with the starting 100,
        // which also leaves room for the end point.
        n = core::RoundHalfEven((riga.FreqStopRiga - riga.FreqStartRiga) / riga.FreqStepRiga + n);
    }
    // The cap keeps the conversion within the 64-bit range.
    return n > 0 ? int64_t(std::min(n, 9.0e18)) : 0;
}

} // namespace archive
