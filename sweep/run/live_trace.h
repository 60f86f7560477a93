#pragma once

// The running sweep's trace segments on their way to the graph. A stream of many more points
// than the graph has columns puts hundreds of segments into one column: the vertical ones of a
// column are gathered per trace into the one line from their lowest to their highest level,
// which covers the same pixels, so that no peak disappears and a column costs one line. A
// segment that moves to another column draws what its column gathered first, then itself, in
// the order the points gave; what is still gathered is drawn at the end of every batch of
// points, so the trace keeps up with the stream.

#include <array>
#include <cstdint>

namespace sweep {

/// Draws one segment in sweep-view x and drawn level (the level less the unit's offset).
using DisegnaSegmentoTraccia = void (*)(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                        int32_t colore);

class TracciaInCorso {
public:
    /// Two traces per detector index: 2k the compare trace, 2k + 1 the new one, drawn in this
    /// order, as each point draws them.
    static constexpr int NumTracce = 12;

    /// Drawing through the graph's segment plotter, or through `disegna`.
    TracciaInCorso();
    explicit TracciaInCorso(DisegnaSegmentoTraccia disegna);

    /// One segment of trace `traccia` (0..NumTracce - 1).
    void Segmento(int traccia, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t colore);
    /// Draws what the traces gathered and not yet drawn; their columns stay open for the
    /// points that follow.
    void Disegna();

private:
    /// The vertical line a trace gathers in column `x`.
    struct Colonna {
        bool aperta = false;
        /// Gathered since it was last drawn.
        bool nuova = false;
        int16_t x = 0;
        int16_t min = 0;
        int16_t max = 0;
        int32_t colore = 0;
    };
    void DisegnaColonna(Colonna& c);

    DisegnaSegmentoTraccia disegna_;
    std::array<Colonna, NumTracce> colonne_{};
};

} // namespace sweep
