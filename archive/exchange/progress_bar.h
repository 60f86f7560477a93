#pragma once

// The Dravin bars the downloads, the conversions and the import and export window show their
// progress on, set through the control's properties.

#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace archive {

/// The five colours of a bar, 0xBBGGRR.
using ColoriBarra = std::array<int32_t, 5>;

/// ValueMin 0, ValueMax and Value 0, in that order; the colours when given. A null bar (the
/// control library missing) is left alone.
void PreparaBarra(QWidget* barra, double massimo, const ColoriBarra* colori = nullptr);
void ValoreBarra(QWidget* barra, double valore);
void DidascaliaBarra(QWidget* barra, const QString& testo);

/// An OLE colour: r + 256 g + 65536 b.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

} // namespace archive
