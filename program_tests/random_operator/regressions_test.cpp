// The random operator's findings, each replayed as the shrunk action list that showed it: the
// session of the whole program must keep every invariant to its end.

#include "program_tests/random_operator/session.h"

#include <gtest/gtest.h>

namespace random_operator {
namespace {

struct Finding {
    const char* name;
    quint64 seed;
    QStringList actions;
};

void PrintTo(const Finding& finding, std::ostream* os) {
    *os << finding.name;
}

class RandomOperatorRegression : public ::testing::TestWithParam<Finding> {};

TEST_P(RandomOperatorRegression, ReplayKeepsEveryInvariant) {
    SessionPlan plan;
    plan.seed = GetParam().seed;
    plan.replay = GetParam().actions;
    const SessionResult result = RunSession(plan);
    EXPECT_FALSE(result.failed) << FailureText(plan, result).toStdString();
}

const Finding Findings[] = {
    // A tab change while the report window's Save As RTF yields to the events closed the
    // report, and the save then showed the deleted window again: a crash.
    {"ReportClosedDuringItsSave",
     1001,
     {QStringLiteral("do tab MainForm/SSTabMode 1"),
      QStringLiteral("do click MainForm/CMBExecuteSweep"), QStringLiteral("wait 3250"),
      QStringLiteral("do click FrmReportDSD/CMBSaveAsRTF"), QStringLiteral("do filename Op2.RTF"),
      QStringLiteral("do tab MainForm/SSTabMode 1"), QStringLiteral("wait 2250")}},
    // "Tune Manual @" while the Analyzer's entry still filled its range boxes, before its
    // first trace: the Manual mode went to 0 MHz (the band's lowest, or 0 sent as it stood).
    {"TuneManualBeforeTheAnalyzerFilledItsRange",
     4,
     {QStringLiteral("do tab MainForm/SSTabMode 2"), QStringLiteral("do click MainForm/CMBManual"),
      QStringLiteral("wait 2000")}},
    // The Click tab's "Load Files As " opened while the Analyzer's "Frequency range adjusted"
    // notice was the active window: the dialog stood on the notice, which went by itself and
    // took the dialog on the stack with it (a free of a stack address).
    {"FileDialogOverANoticeThatGoes",
     100012,
     {QStringLiteral("do tab MainForm/SSTabMode 2"), QStringLiteral("wait 3000"),
      QStringLiteral("do typein MainForm/TextFreqSpan Return ;"),
      QStringLiteral("do tab MainForm/SSTabMode 4"), QStringLiteral("wait 2500"),
      QStringLiteral("wait 2500")}},
    // Tools > Test Comment on the archive's measure that is a link to the operator's folder
    // wrote a new "Test Comment.TXT" there (the session starts on that measure).
    {"TestCommentNotWrittenThroughALinkedMeasure",
     2,
     {QStringLiteral("do menu mnuTestComment"), QStringLiteral("wait 1000")}},
    // A tab change right after the name of the archive's Save As RTF was given, while its
    // picture and text were made: the RTF held the picture and no text, and said nothing.
    {"TabChangedWhileTheArchivesRtfIsMade",
     202,
     {QStringLiteral("do menu MNUSaveAs:2"), QStringLiteral("do filename Linked.RTF"),
      QStringLiteral("do tab MainForm/SSTabMode 3"), QStringLiteral("wait 1500")}},
    // A limit chosen over a downloaded measure saved the panel with that measure's settings:
    // the mast-table run that followed went with the measure's hold time 0, not the operator's.
    {"ArchiveChangeKeepsTheOperatorsHoldTime",
     40004,
     {QStringLiteral("do choose MainForm/ComboLimit:2 CISPR_B"),
      QStringLiteral("do menu MNURetrieve"),
      QStringLiteral("do click FrmLoadswpRemote/CmdLoadAllSweeps"), QStringLiteral("wait 4000"),
      QStringLiteral("do tab MainForm/SSTabMode 1"),
      QStringLiteral("do choose MainForm/CBXLisn Table Mast"),
      QStringLiteral("do choose MainForm/CBXScanTab Short"),
      QStringLiteral("do click MainForm/CMBExecuteSweep"), QStringLiteral("wait 1250"),
      QStringLiteral("do answer Yes"), QStringLiteral("wait 1500")}},
};

INSTANTIATE_TEST_SUITE_P(Findings, RandomOperatorRegression, ::testing::ValuesIn(Findings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace random_operator
