/*
 * Turns stored points into line segments, one detector at a time, and keeps what the next point
 * needs to join on. For each point `DisegnaPuntoTraccia` reads the previous levels without
 * changing them, so `AggiornaPrecedenti` has to follow it, not precede it. Group counts are
 * cleared at the start of a row, and `SegmentoFinale` adds the closing stretch at its end. Every
 * segment passes through the tracer in use, so replacing that one object redirects all drawing.
 */
#include "archive/engine/trace_drawing.h"

#include "core/number_text.h"
#include "graph/segment_plotter.h"

#include <algorithm>

namespace archive {

namespace {

class TracciatoreGrafico final : public TracciatoreArchivio {
public:
    void Segmento(double x1, int16_t livello1, double x2, int16_t livello2,
                  int32_t colore) override {
        graph::DisegnaSegmentoGraf(x1, livello1, x2, livello2, colore);
    }
};

// Returned by reference so that setter and getter share one pointer; null stands for the graph's
// tracer.
TracciatoreArchivio*& tracciatoreImpostato() {
    static TracciatoreArchivio* tracciatore = nullptr;
    return tracciatore;
}

void segmento(double x1, int16_t l1, double x2, int16_t l2, int32_t colore) {
    TracciatoreArchivioInUso().Segmento(x1, l1, x2, l2, colore);
}

/// The falling edge to the bottom one column after the group's last point.
void chiudiGruppo(GruppoDet& g, int32_t colore) {
    g.conteggio = 0;
    // Drawn before the level is reset below, because the edge starts from it.
    segmento(g.colonna, int16_t(g.livello), g.colonna + 1, LivelloNessuno, colore);
    g.aperto = false;
    g.livello = LivelloNessuno;
}

// With n = 1 the first point rises from the bottom, the second and third join on, and the count of
// 3 = 2 * 1 + 1 draws the falling edge and closes the group. A join takes its column from the
// group but its level from `precedente`, so the previous levels must be updated between points.
void disegnaGruppo(GruppoDet& g, int16_t precedente, int16_t x, int16_t xLo, int16_t lev, int16_t n,
                   int32_t colore) {
    if (g.conteggio == 0) {
        segmento(xLo, LivelloNessuno, x, lev, colore);
        g.conteggio = 1;
    } else {
        segmento(g.colonna, precedente, x, lev, colore);
        ++g.conteggio;
    }
    g.aperto = true;
    g.colonna = x;
    g.livello = lev;
    if (g.conteggio == 2 * n + 1) {
        g.conteggio = 0;
        segmento(x, lev, x + 1, LivelloNessuno, colore);
        g.aperto = false;
        g.livello = LivelloNessuno;
    }
}

} // namespace

TracciatoreArchivio& TracciatoreGraficoArchivio() {
    static TracciatoreGrafico grafico;
    return grafico;
}

TracciatoreArchivio& TracciatoreArchivioInUso() {
    TracciatoreArchivio* t = tracciatoreImpostato();
    return t ? *t : TracciatoreGraficoArchivio();
}

// Only the pointer is kept, so the object must outlive its use here or be replaced by null first.
void ImpostaTracciatoreArchivio(TracciatoreArchivio* tracciatore) {
    tracciatoreImpostato() = tracciatore;
}

// The subtraction runs in double and cannot wrap at 16 bits. Callers test for -20000 beforehand,
// since the offset would turn that marker into an ordinary level.
int16_t LivelloDisplay(int16_t livello, float offset) {
    return core::CIntOr(double(livello) - double(offset), livello);
}

void DisegnaPuntoTraccia(const LivelliDet& liv, const PuntoLetto& p, const RigaTraccia& riga,
                         bool aggiornaDisplay, float offset, StatoTracce& t,
                         tables::PuntoSweepVisRec* voce, std::vector<graph::SweepPointRec>& punti,
                         const DetRiferimento& rif, MemoriaIndici& mem) {
    ScriviVocePunto(voce, liv, p);
    const int16_t x = p.r;
    // The neighbouring columns stop at the edges of the plot: at x = 0 the rising edge becomes
    // vertical.
    const auto xLo = int16_t(std::max(x - 1, 0));
    const auto xHi = int16_t(std::min(x + 1, int(riga.ultimaColonna)));
    for (int d = 0; d < 6; ++d) {
        const auto det = size_t(d);
        GruppoDet& g = t.gruppi[det];
        if (liv[det] == LivelloNessuno) {
            // A count of 0 on an open group means a new row has begun; no edge is then drawn from
            // the old row's column.
            if (g.aperto && g.conteggio != 0)
                chiudiGruppo(g, t.colore[det]);
            continue;
        }
        // Comes before the test for drawn detectors, so a hidden detector still updates its
        // display point.
        if (aggiornaDisplay)
            AggiornaPuntoGrafSweep(punti, d, liv, p, rif, mem);
        if (t.disegna[det] != 1)
            continue;
        const int16_t lev = LivelloDisplay(liv[det], offset);
        if (riga.gruppi && riga.n > 0) {
            disegnaGruppo(g, t.precedenti[det], x, xLo, lev, riga.n, t.colore[det]);
        } else if (riga.gruppi) {
            // With no steps on each side, each point is a peak of its own: at x = 50 it rises from
            // column 49 and falls to column 51.
            segmento(xLo, LivelloNessuno, x, lev, t.colore[det]);
            segmento(x, lev, xHi, LivelloNessuno, t.colore[det]);
        } else if (riga.k > 0 && t.precedenti[det] != LivelloNessuno) {
            segmento(riga.xPrev, t.precedenti[det], x, lev, t.colore[det]);
        }
    }
}

// A missing level leaves the earlier one in place, so a later point can still join to it.
void AggiornaPrecedenti(const LivelliDet& liv, float offset, StatoTracce& t) {
    for (size_t d = 0; d < 6; ++d)
        if (liv[d] != LivelloNessuno && t.disegna[d] == 1)
            t.precedenti[d] = LivelloDisplay(liv[d], offset);
}

void SegmentoFinale(const LivelliDet& liv, int16_t xPrev, int16_t xStop, bool passiDaTabella,
                    int16_t passiPerFreq, float offset, const StatoTracce& t) {
    if (passiDaTabella && passiPerFreq == 0)
        return;
    for (size_t d = 0; d < 6; ++d)
        if (liv[d] != LivelloNessuno && t.precedenti[d] != LivelloNessuno)
            segmento(xPrev, t.precedenti[d], xStop, LivelloDisplay(liv[d], offset), t.colore[d]);
}

// Only the count is cleared; that is enough to make the next point start from the bottom.
void AzzeraConteggiGruppi(StatoTracce& t) {
    for (GruppoDet& g : t.gruppi)
        g.conteggio = 0;
}

} // namespace archive
