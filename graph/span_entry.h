#pragma once

// The Analyzer span entry: centre, span, start and stop boxes, checked against the model.

#include <cstdint>

namespace graph {

/// 1: the span was entered, 2: the centre; writes all four boxes.
void VariazioneFCenterSpanParCom(int16_t tipo);
/// The extension-unit check of the four boxes.
void ControllaFCenterSpanAnVX26();

} // namespace graph
