#pragma once

// The coupling between the menus and the running mode: while an Analyzer acquisition runs, an
// opened menu holds the shown trace; in the Manual tab the periodic reading pauses while the
// highlight rests on a command that opens a window, and runs again otherwise.

namespace shell {

class MainForm;

/// Connects the top menus' opening to the Analyzer hold of an LT52 or TQ60 (always) and, unless
/// the command line holds "NOMENUEVENT", every menu's highlight and opening to the menu-select
/// rules.
void AgganciaMenuSelect(MainForm& form);

/// Takes the menu-select rules off the menus again; without them installed, nothing.
void SganciaMenuSelect(MainForm& form);

/// In the Manual tab: a stopped `TimerLoopRead` is started and `ForzaLetturaBatteria` set.
/// Every command that opens a window or a file from the menus calls it first.
void RiattivaLetturaManuale();

} // namespace shell
