#pragma once

// Enter in a window's boxes: the original windows had no default button, so Enter in a text box
// commits that box and the window stays. A Qt dialog makes one of its buttons the default, which
// takes every Enter a box leaves to its window; this turns that off for one dialog.

class QDialog;

namespace platform {

/// An Enter (Return or the keypad's Enter) that reaches `dialog` from a box presses no button:
/// the box's own handler has seen it, and the window stays open. A focused button still takes
/// Enter itself.
void EnterStaysInItsBox(QDialog& dialog);

} // namespace platform
