#pragma once

// The highest-peak count `TBNumOFPeaks`, the show or hide of the highest-peak labels, and the
// hover hint: a fixed picture, shown 2.5 s after the pointer rests on a highest-peak label or a
// peak symbol, telling that a click opens the Analyzer (left) or Manual mode (right) there.

#include "graph/peak_symbol_controls.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace graph {

inline constexpr int HintTimerHide = 0;
inline constexpr int HintTimerLabel = 1;
inline constexpr int HintTimerSymbol = 2;

/// The count a box text commits: its leading number, made positive and rounded half to even,
/// 0 beyond 16 bits, then kept within 1..100.
int16_t NumeroPicchiDaTesto(const QString& testo);
/// Whether leaving the box commits: its text's number differs from the count.
bool NumOFPeaksCambiato(const QString& testo, int16_t numero);
/// Enter, the keypad or a changed box: the count stored, written back, the labels shown.
void CommitTBNumOFPeaks();
/// The highest-peak labels shown or hidden as `CHKShowHighestPeaks` says.
void ShowHighestPeaks();

/// The hint picture (100 x 62 pixels): a mouse with arrows to ANALYZER and MANUAL.
QImage ImmagineSuggerimento();
/// A background counts as dark when at least two of red, green and blue are below 128.
bool SfondoScuro(int32_t ole);
/// Where the hint goes under a label (picture user units): centred on it, one hint height
/// below its top.
struct PosizioneSuggerimento {
    double left = 0;
    double top = 0;
};
PosizioneSuggerimento PosizionaSuggerimento(double left, double top, double width, double hintWidth,
                                            double hintHeight);

void PaintPictMouse();
/// Timer 1: the hint for the highest-peak label last hovered.
void ShowPictMouseHP();
/// Timer 2: the hint for the symbol last hovered.
void ShowPictMouseSR();
/// Timer 0: the hint hidden; the last shown indexes stay.
void NascondiPictMouse();

/// The pointer on the bare graph: the hint hidden, its timers stopped and the last shown
/// label and symbols forgotten, so that each may show its hint again.
void AzzeraSuggerimenti();

/// Connects the count box and the three hint timers; run once the window is registered.
void CollegaControlliPicchi();

} // namespace graph
