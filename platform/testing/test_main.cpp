#include "platform/app_font.h"
#include "platform/dialogs.h"
#include "platform/open_document.h"
#include "platform/program_end.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/opened_documents.h"
#include "platform/testing/program_ended.h"
#include "platform/testing/test_clock.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

/// Each test starts with no scripted dialog and the clock's usual grace, and ends with every
/// scripted one shown.
class FakeDialogsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        platform::testing::fakeDialogs().clear();
        platform::testing::openedDocuments().clear();
        platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        platform::testing::fakeDialogs().verifyAllConsumed();
    }
};

} // namespace

int main(int argc, char** argv) {
    // No test needs a display, and none may open a window on one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The windows are measured in the font the program draws them with.
    platform::InstallApplicationFont(app);

    platform::setDialogs(&platform::testing::fakeDialogs());
    // Time-outs run on the test clock: a silent receiver costs no real seconds.
    platform::setClock(&platform::testing::testClock());
    platform::setDocumentOpener(
        [](const QString& path) { platform::testing::openedDocuments() << path; });
    platform::setEndProgramHandler([] { throw platform::testing::ProgramEnded(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FakeDialogsListener);
    return RUN_ALL_TESTS();
}
