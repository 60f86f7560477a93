#pragma once

// The Manual view's colours onto the main window.

namespace modes {

/// `ColoreSfondoMa` as the background of the meter panel, its tick pictures and its labels;
/// `ColoreEtichetteMa` as the labels' caption and border colour.
void ImpostaColoriManual();

} // namespace modes
