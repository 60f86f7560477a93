#pragma once

// Saves through the program's own save dialog with the name it proposes, as an operator who
// only presses Save does.

#include "program_tests/program_fixture.h"

namespace program_tests {

class ProposedSaveTest : public ProgramTest {
protected:
    /// `act` (a driver command that opens a save dialog); gives the name the dialog proposes,
    /// empty (and a failure) when no dialog came.
    QString openSaveDialog(const QString& act);
    /// The name the save dialog on its way proposes, as openSaveDialog.
    QString proposedName();
    /// The operator presses Save on the name shown, as typed there.
    void pressSave(const QString& shownName);
    /// `act`, then Save on the proposal; gives the proposal.
    QString saveAsProposed(const QString& act);
    /// Waits until `relativePath` holds bytes; false when it never does.
    bool waitForFile(const QString& relativePath);
};

} // namespace program_tests
