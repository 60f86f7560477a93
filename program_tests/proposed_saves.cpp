/*
 * Drives the program's save dialog by driver commands: polls until one is open, reads the name it
 * proposes, sends a name back, and polls the folder for the result.
 */
#include "program_tests/proposed_saves.h"

namespace program_tests {

QString ProposedSaveTest::openSaveDialog(const QString& act) {
    ask(act);
    return proposedName();
}

QString ProposedSaveTest::proposedName() {
    const bool shown = WaitUntil([&] { return !ask(QStringLiteral("filedialog")).isEmpty(); });
    EXPECT_TRUE(shown) << "no save dialog came";
    return shown ? text(QStringLiteral("fileNameEdit")) : QString();
}

void ProposedSaveTest::pressSave(const QString& shownName) {
    ask(QStringLiteral("filename ") + shownName);
    settle();
}

QString ProposedSaveTest::saveAsProposed(const QString& act) {
    const QString proposal = openSaveDialog(act);
    // An empty proposal also stands for a dialog that never came, so no name is sent then.
    if (!proposal.isEmpty())
        pressSave(proposal);
    return proposal;
}

bool ProposedSaveTest::waitForFile(const QString& relativePath) {
    // A file that exists but is still empty counts as not written yet.
    return WaitUntil([&] { return !readFile(relativePath).isEmpty(); });
}

} // namespace program_tests
