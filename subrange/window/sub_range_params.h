#pragma once

// The Sub Range window's display of the final measurement's parameters, and the rule that
// shows or hides its Execute button on the receivers whose stored data serve as the final
// values.

#include <cstdint>

namespace subrange {

class FrmGridSR;

/// Models 7 (VR41F), 25 (TQ60) and 26 (TQ70): the sub-range takes its values from the stored
/// sweep, no final run.
bool ModelloVeloce(int16_t modello);

/// `ControllaVisCMBExecuteSR`: on a fast model, Execute shows while a detector other than Peak
/// is chosen; other models leave it as it is.
void ControllaVisCMBExecuteSR(FrmGridSR& f);
/// `VisualizzaParaSR`: detector captions and states, the limit name, the searched detector, the
/// hold time and tune steps, Execute's caption; the panel file saved.
void VisualizzaParaSR(FrmGridSR& f);

} // namespace subrange
