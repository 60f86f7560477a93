#pragma once

// The Options menu's colour and aspect windows: modeless, owned by the main window, which keeps
// running its mode. The Options menu stays disabled while one is open.

namespace shell {

class FrmAspect;
class FrmColors;
class MainForm;

/// "Colors": disables `MNUOptions`, raises the child-window flags and shows `FrmColors`; the
/// menu is enabled again when the window closes. Returns the shown window.
FrmColors* MostraFrmColors(MainForm& form);

/// "Aspect": the same steps with `FrmAspect`.
FrmAspect* MostraFrmAspect(MainForm& form);

} // namespace shell
