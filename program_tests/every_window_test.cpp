// Every window the operator opens from the Sweeps Archive over a measured sweep, on the bench
// laptop's 1024 x 768 screen and on a 1600 x 1000 one: each shows and closes again, and the
// operator driver finds in none of them a caption cut or covered, a control that a screen reader
// hears by its control name or not at all, or a window off the screen (the fixture fails the
// test on any it writes down). The IEC 62493 box and the positioners' window, which need a table
// of their own, and the windows of the other modes are looked at alike by their own tests.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QSize>

namespace program_tests {
namespace {

struct Screen {
    const char* name;
    QSize size;
};

class EveryWindowTest : public ProgramTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screen = GetParam().size;
        startReportBench();
    }

    bool shown(const QString& window) { return ask(QStringLiteral("shown ") + window) == "1"; }

    /// The window the act opens, shown and then closed by its close box.
    void openAndClose(const QString& act, const QString& window) {
        SCOPED_TRACE(window.toStdString());
        ask(act);
        ASSERT_TRUE(WaitUntil([&] { return shown(window); })) << act.toStdString();
        settle();
        ask(QStringLiteral("close ") + window);
        ASSERT_TRUE(WaitUntil([&] { return !shown(window); }));
        settle();
    }
};

TEST_P(EveryWindowTest, EachWindowShowsWholeAndReadsAsItShows) {
    ASSERT_NO_FATAL_FAILURE(executeSweep());
    settle();
    // The bench's panel asks for the two-detector report once the run has stored the sweep.
    ASSERT_TRUE(WaitUntil([&] { return shown(QStringLiteral("FrmReportDSD")); }));
    ASSERT_TRUE(WaitUntil([&] { return text(QStringLiteral("FrmReportDSD/CMBExit")) == "Exit"; }));
    ask(QStringLiteral("close FrmReportDSD"));
    ASSERT_TRUE(WaitUntil([&] { return !shown(QStringLiteral("FrmReportDSD")); }));
    settle();

    const struct {
        const char* act;
        const char* window;
    } windows[] = {
        {"menu MNUReport:0", "FrmReport"},
        {"menu MNUReport:1", "FrmReportDSD"},
        {"menu MNUReport:2", "FrmReportDSD"},
        {"menu MNUMakeTabSubRange", "FrmGridSR"},
        {"menu MNUMakeLimits", "FrmTableLimFacFT"},
        {"menu MNUImportExport:1", "FrmImportExport"},
        {"menu MNUSavePanel", "FrmLoadSave"},
        {"menu MNUAspect", "FrmAspect"},
        {"menu MNUColors", "FrmColors"},
        {"menu MNUExport", "FRMExport"},
        {"menu MNURemoteLink", "FrmRemoteLink"},
    };
    for (const auto& w : windows)
        ASSERT_NO_FATAL_FAILURE(
            openAndClose(QString::fromLatin1(w.act), QString::fromLatin1(w.window)));
    exitProgram();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindowTest,
                         ::testing::Values(Screen{"Laptop", QSize(1024, 768)},
                                           Screen{"Desktop", QSize(1600, 1000)}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace program_tests
