// The correlation utility as a user runs it: the built tralmet in a scratch program folder
// whose Sweep/ holds X, Y and Z written here from the sweep layout, the operator's choices in
// its window, Start, and OUT's files checked against the correlation model written in the
// tests; a start on a folder that is not there; runs killed at random moments; and Tools >
// Correlation from spectrane.

#include "correl/tests/measure_bytes.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QThread>
#include <random>

namespace program_tests {
namespace {

using correl_testing::Header;
using correl_testing::Livelli;
using correl_testing::Model;
using correl_testing::Points;

/// Levels of a row that vary with the point and the detector; detector 4 has no value in
/// every third point.
std::vector<Livelli> RowLevels(int count, int16_t base, int16_t step) {
    std::vector<Livelli> points;
    for (int k = 0; k < count; ++k) {
        Livelli l{};
        for (int d = 0; d < 6; ++d)
            l[size_t(d)] = int16_t(base + step * k + 97 * d);
        if (k % 3 == 0)
            l[4] = correl_testing::NoValue;
        points.push_back(l);
    }
    return points;
}

class CorrelationTest : public ProgramTest {
protected:
    /// Row 0: 30 to 31 MHz by 0.25 (five points, the last one at the stop); row 1: 100 to
    /// 200 MHz by `step` over `points` points.
    void writeMeasures(int points = 11, double step = 10) {
        header = Header({{30, 31, 0.25, {1, 1, 1, 1, 1, 1}},
                         {100, 100 + step * (points - 1), step, {1, 0, 1, 0, 0, 0}}})
                     .bytes();
        for (int i = 0; i < 3; ++i) {
            const QString name = names[i];
            rows[i][0] = RowLevels(5, int16_t(4000 - 700 * i), 37);
            rows[i][1] = RowLevels(points, int16_t(2500 + 300 * i), int16_t(-3 + i));
            writeFile("Sweep/" + name + "/" + name + ".ZEH", header);
            writeFile("Sweep/" + name + "/" + name + ".RS0", Points(rows[i][0]));
            writeFile("Sweep/" + name + "/" + name + ".RS1", Points(rows[i][1]));
        }
    }

    /// Each row's points but the last, whose next step passes the stop.
    QByteArray expected(const Model& m, int row, double start, double step) const {
        std::vector<Livelli> out;
        for (size_t k = 0; k + 1 < rows[0][row].size(); ++k)
            out.push_back(m.point(start + step * double(k), rows[0][row][k], rows[1][row][k],
                                  rows[2][row][k]));
        return Points(out);
    }

    bool inputsUnchanged() const {
        for (int i = 0; i < 3; ++i) {
            const QString file = "Sweep/" + names[i] + "/" + names[i];
            if (readFile(file + ".ZEH") != header ||
                readFile(file + ".RS0") != Points(rows[i][0]) ||
                readFile(file + ".RS1") != Points(rows[i][1]))
                return false;
        }
        return true;
    }

    QString sweepArgument() const { return "IintDir=" + path("Sweep") + "/"; }

    /// The operator's choices: X, Y and Z, the heights, the options and OUT's name.
    void chooseAll(const QString& out) {
        for (int i = 0; i < 3; ++i)
            ask(QString("choose CBXSweepsArchive:%1 %2").arg(i).arg(names[i]));
        ask("click OptionAntenna:1");
        ask("click OptionCdist:2");
        ask("enter DistanceTxt:1 1.2");
        ask("enter DistanceTxt:0 0.5");
        ask("enter NameFileTxt " + out);
        settle();
    }

    const QStringList names = {"Pos X", "Pos Y", "Pos Z"};
    QByteArray header;
    std::array<std::array<std::vector<Livelli>, 2>, 3> rows;
};

TEST_F(CorrelationTest, TralmetCorrelatesTheThreeMeasuresTheOperatorPicksAndEnds) {
    writeMeasures();
    startTralmet({sweepArgument()});
    ASSERT_TRUE(programRunning()) << programOutput().toStdString();
    EXPECT_EQ(text("CorrelForm"), "VX23 GTEM correlation Rel. 1.08 (12 / 2021)");
    // No remembered measure: each combo shows the first folder.
    EXPECT_EQ(text("CBXSweepsArchive:2"), "Pos X");
    EXPECT_EQ(text("NameFileTxt"), "correlated");

    chooseAll("OpenSite");
    EXPECT_EQ(text("CBXSweepsArchive:1"), "Pos Y");
    EXPECT_EQ(text("DistanceTxt:0"), "0.5 m");
    EXPECT_EQ(text("DistanceTxt:1"), "1.2 m");
    ask("click ButtonStart");
    ASSERT_TRUE(waitForProgramEnd()) << programOutput().toStdString();

    const Model m{1, 2, 0.5f, 1.2f};
    EXPECT_TRUE(SameBytes(expected(m, 0, 30, 0.25), readFile("Sweep/OpenSite/OpenSite.RS0")));
    EXPECT_TRUE(SameBytes(expected(m, 1, 100, 10), readFile("Sweep/OpenSite/OpenSite.RS1")));
    EXPECT_EQ(readFile("Sweep/OpenSite/OpenSite.ZEH"), header);
    EXPECT_EQ(readFile("Sweep/GTEMFILE.OUT"), "OpenSite\r\n");
    EXPECT_TRUE(inputsUnchanged());
    // The choices are kept for the next start, in the Sweep folder.
    const QByteArray pcr = readFile("Sweep/DEFAULT.PCR");
    ASSERT_EQ(pcr.size(), 1292);
    EXPECT_EQ(pcr.mid(400, 200).trimmed(), "Pos X");
    EXPECT_EQ(pcr.mid(800, 200).trimmed(), "Pos Z");
    EXPECT_EQ(pcr.mid(1000, 200).trimmed(), "OpenSite");

    // The next start shows them again.
    startTralmet({sweepArgument()});
    EXPECT_EQ(text("CBXSweepsArchive:2"), "Pos Z");
    EXPECT_EQ(text("NameFileTxt"), "OpenSite");
    EXPECT_TRUE(isChecked("OptionCdist:2"));
    ask("click ButtonExit");
    ASSERT_TRUE(waitForProgramEnd());
    EXPECT_FALSE(QFileInfo::exists(path("Sweep/GTEMFILE.OUT")));
}

TEST_F(CorrelationTest, AFolderThatIsNotThereIsNamedAndNothingIsWritten) {
    startTralmet({"IintDir=" + path("Gone") + "/"});
    // The message box shows the CR as a line break.
    EXPECT_EQ(waitForBox(), "CANNOT FIND the Path of\n" + path("Gone"));
    ask("answer OK");
    ASSERT_TRUE(waitForProgramEnd()) << programOutput().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"program.log"});
}

TEST_F(CorrelationTest, ARunKilledAtAnyMomentLeavesTheInputsAndWholeRecords) {
    // Long rows, so that a run lasts long enough to be cut.
    writeMeasures(20000, 0.005);
    std::mt19937 random(2021);
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE(attempt);
        // A new OUT each time, so that no replace question holds the run back.
        QDir(path("Sweep/Cut")).removeRecursively();
        startTralmet({sweepArgument()});
        ASSERT_TRUE(programRunning());
        chooseAll("Cut");
        ask("click ButtonStart");
        QThread::msleep(20 + random() % 300);
        killProgram();
        EXPECT_TRUE(inputsUnchanged());
        for (int r = 0; r < 2; ++r) {
            const QByteArray out = readFile(QString("Sweep/Cut/Cut.RS%1").arg(r));
            EXPECT_EQ(out.size() % 12, 0) << r << ": " << out.size();
        }
        const qsizetype pcr = readFile("Sweep/DEFAULT.PCR").size();
        EXPECT_TRUE(pcr == 0 || pcr == 1292) << pcr;
    }
    // After the cuts, a start asks nothing and the run completes.
    startTralmet({sweepArgument()});
    ASSERT_TRUE(programRunning());
    EXPECT_EQ(ask("box"), "");
    chooseAll("Cut");
    ask("click ButtonStart");
    // Cut existed from the killed runs: its replacement is asked for.
    EXPECT_EQ(waitForBox(), "Replace existing Cut?");
    ask("answer Yes");
    ASSERT_TRUE(waitForProgramEnd(60000));
    EXPECT_EQ(readFile("Sweep/Cut/Cut.RS1").size(), 19999 * 12);
    EXPECT_EQ(readFile("Sweep/GTEMFILE.OUT"), "Cut\r\n");
}

TEST_F(CorrelationTest, ToolsCorrelationRunsTheUtilityAndKeepsTheMeasureItMade) {
    writeMeasures();
    startReceiver();
    startProgram();
    // The Sweeps Archive, showing a stored measure, offers Tools > Correlation; the operator
    // reaches it through the menu bar (an item the archive left grey would be passed over and
    // the utility never start).
    settle();
    ask("menu MNUCorrel");
    ASSERT_TRUE(useDriverOf("tralmet")) << programOutput().toStdString();
    ASSERT_TRUE(WaitUntil([this] { return ask("state CorrelForm").contains("visible=1"); }));
    chooseAll("FromMenu");
    ask("click ButtonStart");
    // The utility ends; the main window comes back.
    ASSERT_TRUE(useDriverOf("spectrane"));
    ASSERT_TRUE(WaitUntil([this] { return isEnabled("MainForm"); }))
        << programOutput().toStdString();
    settle();
    EXPECT_TRUE(SameBytes(expected(Model{1, 2, 0.5f, 1.2f}, 1, 100, 10),
                          readFile("Sweep/FromMenu/FromMenu.RS1")));
    EXPECT_EQ(readFile("Sweep/GTEMFILE.OUT"), "FromMenu\r\n");
    // The new measure is the current one, and so for the next start.
    EXPECT_EQ(readFile("Panels/Untitled.EPN").mid(epn::NomeMisura, epn::NomeLength).trimmed(),
              "FromMenu");
    exitProgram();
}

} // namespace
} // namespace program_tests
