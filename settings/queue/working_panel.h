#pragma once

// The working panel: every setting handler saves the general settings here at once, so a
// crash or a power cut never loses the operator's last change.

namespace settings {

/// Saves `core::g::ParComuniRec` as DirBase + "Panels/Untitled.EAM" (nothing while
/// `SospendiSalvaEAM` is set; a failed write asks Retry or Cancel).
void SalvaPannelloLavoro();

} // namespace settings
