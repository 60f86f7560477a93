#pragma once

#include <cstdint>

namespace rxlink {

/// True while a child window opened from the main window's menus is shown (the colour, aspect
/// and link windows, the frequency table opened over the archive's graph): set by the menu
/// handlers, cleared by those windows when they close. The graph then leaves them the focus.
inline int16_t FinestraOpzioniAperta = 0;

} // namespace rxlink
