#pragma once

// The Options menu's commands: the option ticks stored in the general settings and saved at
// once, the zoom step and mode, the ZF27 method, the TQ70 items and the windows it opens.

namespace shell {

class MainForm;

/// Connects every Options item to its command.
void CollegaMenuOpzioni(MainForm& form);

/// `MNUorderForDate`: refills the lists sorted by the new rule, keeping the texts of the first
/// two limit combos.
void MNUorderForDateClick(MainForm& form);

} // namespace shell
