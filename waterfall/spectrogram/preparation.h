#pragma once

// The traces the spectrogram shows: read from the shown measure by the trace reader, the
// sliders and the trace list set from the file, the levels rescaled into the colour window.

#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// The load modes of `PreparaTracceWF2D`.
enum class ModoCaricoWF : int16_t {
    /// Every trace shown, into a trace-information array sized anew.
    Completo = 0,
    /// The two newest traces (the recording strip).
    UltimeDue = 1,
    /// Every trace shown, into the array as it is (scrolling).
    ScorrimentoNuove = 2,
    ScorrimentoVecchie = 3,
};

/// `PreparaTracceWF2D`: false, with the level arrays empty, when the file is not a measure to
/// show (the file check says so).
bool PreparaTracceWF2D(FrmWaterfall& w, bool azzeraPunti, ModoCaricoWF modo);

/// `CompilaCBXMarkerWF`: the trace list, newest first: number, three blanks, time stamp.
void CompilaCBXMarkerWF(FrmWaterfall& w);

/// The factor of the points slider's value (1 without a list).
int32_t FattorePuntiWF(int valoreSlider);

} // namespace waterfall
