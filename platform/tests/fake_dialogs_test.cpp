/*
 * Checks the scripted dialogs that stand in for real ones in tests. A test queues the expected
 * dialogs with their answers, the code under test calls platform::dialogs(), and the fake answers
 * in order and records each call. A wrong dialog is reported as a test failure but still gets an
 * answer, so the caller can carry on.
 */
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::DialogKind;
using platform::testing::fakeDialogs;

TEST(FakeDialogs, IsTheInstalledDialogs) {
    EXPECT_EQ(&platform::dialogs(), &fakeDialogs());
}

TEST(FakeDialogs, AnswersInOrderAndLogsEveryCall) {
    auto& fake = fakeDialogs();
    // The expected text need only be part of the message: the box below also holds a path after
    // it.
    fake.expectMsgBox("Cannot open file", MsgResult::Retry);
    fake.expectOpenFile(QString("/x/Scan.EST"));
    fake.expectColor(QColor(1, 2, 3));
    // std::nullopt stands for a dialog that the operator cancelled.
    fake.expectFolder(std::nullopt);

    auto& d = platform::dialogs();
    EXPECT_EQ(d.MsgBox("Cannot open file \r/x/a.EPN", MsgButtons::RetryCancel, MsgIcon::Exclamation,
                       "Spectrane"),
              MsgResult::Retry);
    EXPECT_EQ(d.OpenFile({"Open", "/x", "Scan.EST", {"Scan tables (*.EST)"}}),
              QString("/x/Scan.EST"));
    EXPECT_EQ(d.ChooseColor("Colour", Qt::red), QColor(1, 2, 3));
    EXPECT_EQ(d.BrowseFolder("Folder", "/x"), std::nullopt);

    // Stops the test if a call is absent, before the entries are read by index.
    ASSERT_EQ(fake.calls().size(), 4);
    const auto& box = fake.calls()[0];
    EXPECT_EQ(box.kind, DialogKind::MsgBox);
    EXPECT_EQ(box.text, "Cannot open file \r/x/a.EPN");
    EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Spectrane");
    EXPECT_EQ(fake.calls()[1].request.filters, QStringList{"Scan tables (*.EST)"});
    EXPECT_EQ(fake.calls()[2].initialColor, QColor(Qt::red));
    EXPECT_EQ(fake.calls()[3].text, "/x");
}

TEST(FakeDialogs, FailsOnAnUnexpectedOrMismatchedDialogAndCancels) {
    auto& fake = fakeDialogs();
    auto& d = platform::dialogs();
    MsgResult answer{};
    // The macro catches the failure that the fake reports and demands this text in it. The answer
    // is Cancel, a button that RetryCancel offers.
    EXPECT_NONFATAL_FAILURE(
        answer = d.MsgBox("Failed loading", MsgButtons::RetryCancel, MsgIcon::Exclamation, ""),
        "unexpected message box \"Failed loading\"");
    EXPECT_EQ(answer, MsgResult::Cancel);

    fake.expectMsgBox("Failed loading", MsgResult::Retry);
    EXPECT_NONFATAL_FAILURE(
        answer = d.MsgBox("Cannot open file", MsgButtons::YesNo, MsgIcon::Exclamation, ""),
        "expected a text with \"Failed loading\"");
    // YesNo has no Cancel button, so the refusing answer is No.
    EXPECT_EQ(answer, MsgResult::No);

    std::optional<QString> path;
    // The entry that did not match is still queued: it is the message box that this save dialog is
    // compared with.
    EXPECT_NONFATAL_FAILURE(path = d.SaveFile({}), "expected a message box, got save-file");
    EXPECT_EQ(path, std::nullopt);
    // Removes that entry, which would otherwise be met before the next one.
    fake.clear();

    // An answer the box does not offer is a fault of the box or of the script.
    fake.expectMsgBox("Overwrite", MsgResult::Cancel);
    EXPECT_NONFATAL_FAILURE(answer =
                                d.MsgBox("Overwrite it?", MsgButtons::YesNo, MsgIcon::Question, ""),
                            "is not a button");
    EXPECT_EQ(answer, MsgResult::No);
}

TEST(FakeDialogs, ReportsAnswersThatNoDialogTook) {
    fakeDialogs().expectSaveFile(QString("/x/y"));
    EXPECT_NONFATAL_FAILURE(fakeDialogs().verifyAllConsumed(), "save-file dialog was never shown");
    // Reporting an unused answer also removes it, so this second call must raise no failure.
    fakeDialogs().verifyAllConsumed(); // the queue is empty now
}

TEST(ProgramEnd, EndsTheTestRunObservably) {
    EXPECT_THROW(platform::EndProgram(), platform::testing::ProgramEnded);
}
