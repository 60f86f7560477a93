#pragma once

// The hidden key of the limit and factor lists: Ctrl+Alt+Shift opens the table editor on the
// table the list shows, a moment after the key (deferred actions 4 and 5 of the main window).

#include <cstdint>

class XPCombo;

namespace sweep {

/// The Shift key (code 16) pressed while Shift, Ctrl and Alt are all held (state 7).
bool TastoApreTabella(int16_t keyCode, int16_t shift);

/// Key down on a limit (`limite`) or factor list: with the hidden key, the list's text becomes
/// the table the editor loads and its deferred action is armed with 10 ms; any other key does
/// nothing.
void TastoGiuListaTabella(const XPCombo& combo, bool limite, int16_t keyCode, int16_t shift);

} // namespace sweep
