#pragma once

// "Load Panels As" and "Save Panels As": a named panel of Panels/ becomes the working copy
// Panels/Untitled.EAM, or the working set-up is saved under a name and becomes it.

class QWidget;

namespace core {

/// "Load Panels As": the operator picks a panel of Panels/, which is copied over the working
/// copy and read; "Untitled" reloads the working copy. The options file then names the panel.
/// A copy that fails leaves the working copy, the settings and the panel name as they were and
/// tells the operator.
void RichiamafinestraCarica(QWidget* parent = nullptr);

/// "Save Panels As": the settings are written under the typed name, that panel is copied over
/// the working copy and read back, and the options file names it; the name Untitled writes the
/// working copy only. A copy that fails leaves the working copy, the settings and the panel
/// name as they were and tells the operator.
void RiciamafinestraSalva(QWidget* parent = nullptr);

} // namespace core
