#pragma once

// The menu states the Sweeps Archive and Click entries set, over what the initial view left.

namespace shell {

/// The Sweeps Archive's states: the archive's File, Options and Tools commands enabled, the
/// receiver's and the live modes' ones disabled, the TQ70 items hidden.
void ImpostaMenuSweepsArchive();

/// The Click tab's states: only Save, Remote, Sort by date and Header Title of the mode items.
void ImpostaMenuClick();

} // namespace shell
