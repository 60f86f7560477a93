// The archive tree of the built program: a worst-line measure of two worst lines over two LISN
// lines, written here from the published layouts, shows its worst groups with their line
// members; clicks, a Ctrl-click and the arrow keys mark the passes shown, a right-click opens
// "Display Measure", and its Erase, after the question, takes only that pass's result files.
// The archive says nothing to the receiver meanwhile.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QFileInfo>
#include <QRect>
#include <QStringList>

namespace program_tests {
namespace {

/// The background of a marked node: blue.
const QString Marked = QStringLiteral("#0000ff");

/// `points` records 1 MHz apart, every one at Peak `level`.
QByteArray FlatResults(int points, int16_t level) {
    QByteArray results;
    for (int k = 0; k < points; ++k) {
        RecordBytes point(LevelRecordSize);
        const std::array<int16_t, 6> levels = {level, NoLevel, NoLevel, NoLevel, NoLevel, NoLevel};
        for (int d = 0; d < 6; ++d)
            point.i16(2 * d, levels[size_t(d)]);
        results += point.bytes();
    }
    return results;
}

const QStringList Passes = {"W_01-L1", "W_01-N", "W_02-L1", "W_02-N"};

class ArchiveTreeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
        writeWorstLineMeasure();
        startReceiver(QStringLiteral("VR41"), {QStringLiteral("userport 1")});
        startProgram();
    }

    /// "Lisn": one row 1 to 10 MHz by 1 MHz with Peak, recorded as two worst lines over the
    /// lines L1 and N, each pass at a Peak level of its own.
    void writeWorstLineMeasure() const {
        RecordBytes table = BenchScanTable(false);
        for (int row = 0; row < 2; ++row)
            for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
                table.f64(est::Row(row, field), 0);
        table.f64(est::Row(0, est::FreqStartRiga), 1);
        table.f64(est::Row(0, est::FreqStopRiga), 10);
        table.f64(est::Row(0, est::FreqStepRiga), 1);
        table.i16(est::ModoWorstLine, 1);
        table.i16(est::NumWorstLine, 2);
        RecordBytes settings = BenchPanel(true);
        settings.i16(eam::SubRangeMisura, 0);
        settings.i16(eam::InsertionLoss, 0);
        const QString folder = QStringLiteral("Sweep/Lisn/");
        writeFile(folder + "Lisn.ZEH", table.bytes() + settings.bytes());
        writeFile(folder + "Lisn.RS0", FlatResults(10, -8000));
        for (qsizetype k = 0; k < Passes.size(); ++k)
            writeFile(folder + "Sub_Measure/" + Passes[k] + ".RS0",
                      FlatResults(10, int16_t(-7000 + 100 * k)));
    }

    /// The nodes as "depth text", and the numbers (from 1) of the marked ones.
    QStringList nodes(QList<int>* marked = nullptr) {
        const QStringList fields = ask(QStringLiteral("tree MainForm/TreeViewFileSweep"))
                                       .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        QStringList shown;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString depth = fields[i].section(QLatin1Char(' '), 0, 0);
            const QString back = fields[i].section(QLatin1Char(' '), 1, 1);
            shown << depth + QLatin1Char(' ') + fields[i].section(QLatin1Char(' '), 2);
            if (marked && back == Marked)
                marked->push_back(int(i + 1));
        }
        return shown;
    }
    QList<int> marked() {
        QList<int> m;
        nodes(&m);
        return m;
    }
    void act(const QString& command) {
        ask(command);
        settle();
    }
};

TEST_F(ArchiveTreeTest, TheTreeGroupsTheLinePassesAndEraseTakesOnlyThePassChosen) {
    ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Lisn");
    EXPECT_TRUE(ask(QStringLiteral("state MainForm/TreeViewFileSweep")).startsWith("visible=1"));
    EXPECT_EQ(nodes(), (QStringList{"0 Envelope", "1 Worst: 1 ", "2 L1", "2 N", "1 Worst: 2 ",
                                    "2 L1", "2 N"}));
    EXPECT_EQ(marked(), QList<int>{1});
    const qsizetype sent = commands().size();

    act(QStringLiteral("clicknode MainForm/TreeViewFileSweep 3"));
    EXPECT_EQ(marked(), QList<int>{3});
    act(QStringLiteral("clicknode MainForm/TreeViewFileSweep 6 ctrl"));
    EXPECT_EQ(marked(), (QList<int>{3, 6}));
    act(QStringLiteral("clicknode MainForm/TreeViewFileSweep 4"));
    EXPECT_EQ(marked(), QList<int>{4});
    // Down steps over the group of worst line 2 to its first member, Up back.
    act(QStringLiteral("key MainForm/TreeViewFileSweep Down"));
    EXPECT_EQ(marked(), QList<int>{6});
    act(QStringLiteral("key MainForm/TreeViewFileSweep Up"));
    EXPECT_EQ(marked(), QList<int>{4});

    // The right-click shows that pass alone and opens the window beside the tree, which it
    // leaves in view on the laptop's screen.
    act(QStringLiteral("clicknode MainForm/TreeViewFileSweep 3 right"));
    EXPECT_EQ(marked(), QList<int>{3});
    const auto place = [this](const QString& control) {
        const QStringList v = ask(QStringLiteral("place ") + control).split(QLatin1Char(' '));
        return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt())
                             : QRect();
    };
    const QRect tree = place(QStringLiteral("MainForm/TreeViewFileSweep"));
    const QRect window = place(QStringLiteral("FrmSelectNode"));
    ASSERT_TRUE(tree.isValid() && window.isValid());
    EXPECT_FALSE(window.intersects(tree)) << "the window at " << window.x() << "," << window.y()
                                          << " covers the tree at " << tree.x() << "," << tree.y();
    EXPECT_TRUE(ask(QStringLiteral("state FrmSelectNode/CMBErase")).startsWith("visible=1"));
    EXPECT_EQ(text(QStringLiteral("FrmSelectNode/CMBErase")), "Erase Worst: 1  L1");
    ask(QStringLiteral("click FrmSelectNode/CMBErase"));
    ASSERT_EQ(waitForBox(), "Are you sure you want to delete Worst: 1  L1 ?");
    answerBox(QStringLiteral("OK"));
    settle();

    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Sweep/Lisn/Sub_Measure/W_01-L1.RS0"))));
    for (qsizetype k = 1; k < Passes.size(); ++k)
        EXPECT_EQ(readFile("Sweep/Lisn/Sub_Measure/" + Passes[k] + ".RS0"),
                  FlatResults(10, int16_t(-7000 + 100 * k)))
            << Passes[k].toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Lisn/Lisn.RS0")), FlatResults(10, -8000));
    EXPECT_EQ(nodes(),
              (QStringList{"0 Envelope", "1 Worst: 1 ", "2 N", "1 Worst: 2 ", "2 L1", "2 N"}));
    EXPECT_EQ(commands().size(), sent) << "the archive asks nothing of the receiver";
    exitProgram();
}

} // namespace
} // namespace program_tests
