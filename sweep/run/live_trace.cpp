#include "sweep/run/live_trace.h"

#include "graph/segment_plotter.h"

#include <algorithm>

namespace sweep {

namespace {

void SegmentoGrafico(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colore) {
    graph::DisegnaSegmentoGraf(x1, y1, x2, y2, colore);
}

} // namespace

TracciaInCorso::TracciaInCorso() : TracciaInCorso(SegmentoGrafico) {}

TracciaInCorso::TracciaInCorso(DisegnaSegmentoTraccia disegna) : disegna_(disegna) {}

void TracciaInCorso::DisegnaColonna(Colonna& c) {
    if (c.aperta && c.nuova)
        disegna_(c.x, c.min, c.x, c.max, c.colore);
    c.nuova = false;
}

void TracciaInCorso::Segmento(int traccia, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                              int32_t colore) {
    if (traccia < 0 || traccia >= NumTracce)
        return;
    if (x1 != x2) {
        // The points have moved on: every column they filled is complete, and lies under the
        // segments that leave it.
        for (Colonna& c : colonne_) {
            DisegnaColonna(c);
            c.aperta = false;
        }
        disegna_(x1, y1, x2, y2, colore);
        return;
    }
    Colonna& c = colonne_[size_t(traccia)];
    const int16_t basso = std::min(y1, y2);
    const int16_t alto = std::max(y1, y2);
    // Only a segment that touches the line gathered so far extends it; a gap stays a gap.
    if (c.aperta && c.x == x1 && c.colore == colore && basso <= c.max && alto >= c.min) {
        if (basso < c.min || alto > c.max) {
            c.min = std::min(c.min, basso);
            c.max = std::max(c.max, alto);
            c.nuova = true;
        }
        return;
    }
    DisegnaColonna(c);
    c = {true, true, x1, basso, alto, colore};
}

void TracciaInCorso::Disegna() {
    for (Colonna& c : colonne_)
        DisegnaColonna(c);
}

} // namespace sweep
