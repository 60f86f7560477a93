#pragma once

// The main-window controls of the highest-peak symbols and hints: the design instance (0) of
// each detector's symbol label array, children of `MainPict` (the further instances are loaded
// at run time and kept by the symbols themselves); the hint box and its template; the three
// hint timers; the highest-peak count box of the Sweeps Archive tab; and the hint's state.

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_text.h"

#include <QLabel>
#include <QTimer>
#include <array>
#include <cstdint>

namespace graph {

/// The hint's state (the label last hovered is `MultiMKPuntato`). The symbols' entries hold
/// peak list indexes, which name the symbol whatever instance marks it.
struct StatoPictMouseRec {
    int16_t PictMouseVisibile = 0;
    /// -1 none.
    float UltimoMKMostrato = -1;
    int16_t DetSimboloMouse = 0;
    std::array<int16_t, 6> IndiceSimboloMouse{};
    /// -1 none.
    std::array<int16_t, 6> UltimoSimboloMostrato{-1, -1, -1, -1, -1, -1};
};
inline StatoPictMouseRec StatoPictMouse;

namespace mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

inline const ControlArray<QLabel> LBSymbolP{"LBSymbolP", 1, Layer::Graph};
inline const ControlArray<QLabel> LBSymbolQP{"LBSymbolQP", 1, Layer::Graph};
inline const ControlArray<QLabel> LBSymbolR{"LBSymbolR", 1, Layer::Graph};
inline const ControlArray<QLabel> LBSymbolA{"LBSymbolA", 1, Layer::Graph};
inline const ControlArray<QLabel> LBSymbolRA{"LBSymbolRA", 1, Layer::Graph};
inline const ControlArray<QLabel> LBSymbolCA{"LBSymbolCA", 1, Layer::Graph};

/// The symbol arrays by detector index (order of `TabNomiDet`).
inline const std::array<const ControlArray<QLabel>*, 6> LBSymbol{
    &LBSymbolP, &LBSymbolQP, &LBSymbolR, &LBSymbolA, &LBSymbolRA, &LBSymbolCA};

/// 0 the template holding the hint picture (never shown), 1 the hint box.
inline const ControlArray<platform::PictureBox> PictMouse{"PictMouse", 2, Layer::Graph};
/// 0 hides the hint; 1 shows it for a highest-peak label; 2 for a detector symbol.
inline const ControlArray<QTimer> TimerShowHidePictMouse{"TimerShowHidePictMouse", 3, Layer::Graph};

} // namespace mw

} // namespace graph
