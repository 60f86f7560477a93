#pragma once

class QWidget;

namespace core {

/// Builds the receiver error frame on a window: the hidden frame `FRMErrore` holding the label
/// `LBErrore`, and the timer `TimerError` (500 ms), whose tick swaps the label's two gradient
/// colours and, once `AbortRx` is set, has the link clear the frame. The link shows and clears
/// the frame by finding these controls by name.
void CreaFrameErrore(QWidget* window);

} // namespace core
