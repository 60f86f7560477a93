#pragma once

// The main window's controls that the receiver link uses: the error frame, the mast-table
// buttons the error display hides, and the "Remote" item of the Options menu.

#include <functional>

class QDialog;

namespace shell {

class MainForm;

/// Builds `FRMErrore` with `LBErrore` and `TimerError`, the hidden buttons `CMBStopMT` and
/// `CMBPauseMT`, and `MNURemoteLink` in `MNUOptions`.
void CreaControlliLink(MainForm& form);

/// The "Remote" item: the Options menu is disabled while `FrmRemoteLink` is shown modally and
/// enabled again when it closes.
void MNURemoteLinkClick(MainForm& form);

/// Tests only: runs a modal window in place of its exec(); null restores exec().
void setModalRunnerForTests(std::function<void(QDialog&)> runner);

} // namespace shell
