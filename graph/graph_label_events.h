#pragma once

// The graph labels `LBGraf`(0..3) as shortcuts: a click puts the input focus in the entry box
// the label shows (start, stop, centre frequency, level unit); the pointer over a label frames it.

#include <cstdint>

namespace graph {

void LBGraf_Click(int16_t indice);
void LBGraf_MouseMove(int16_t indice);

/// Connects the labels' clicks and pointer moves; once, after the window has registered.
void CollegaEventiLBGraf();

} // namespace graph
