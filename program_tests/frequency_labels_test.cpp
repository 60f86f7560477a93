// The frequency labels of the Sweeps Archive's graph in the built program, before any visit to
// the Sweep tab: a stored measure's graph captions them at the start and again after another
// mode in which the window changed size, and no lookup of the window misses a control.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/stored_measures.h"

namespace program_tests {
namespace {

class FrequencyLabelsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        OneRowMeasure misura;
        misura.name = QStringLiteral("CE_150k_30M");
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), misura));
        startReceiver();
        startProgram();
    }

    /// The eleven labels' captions, item 0 first.
    QStringList captions() {
        QStringList testi;
        for (int i = 0; i <= 10; ++i)
            testi << text(QStringLiteral("MainForm/LBFr:%1").arg(i));
        return testi;
    }
};

TEST_F(FrequencyLabelsTest, AStoredMeasuresGraphCaptionsItsLabelsAlsoAfterAResizeInAnotherMode) {
    // 0.15 to 30 MHz: the start, the decades 1 and 10 MHz, the stop on the third label; 9 is
    // the empty centred caption and 10 the bench's unit.
    const QStringList attese{QStringLiteral("150 k"), QStringLiteral("1 M"), QStringLiteral("10 M"),
                             QStringLiteral("30 M"),  QString(), QString(), QString(), QString(),
                             QString(), QString(), QStringLiteral("dB\u00B5A")};
    EXPECT_EQ(captions(), attese);

    // The Manual view does not lay out the graph: back in the archive the graph changes size
    // before the archive's entry has shown its labels again.
    openTab(Manual);
    ask(QStringLiteral("resize 900 700"));
    settle();
    openTab(Archivio);
    EXPECT_EQ(captions(), attese);
    exitProgram();

    const QString log = QString::fromLocal8Bit(readFile(QStringLiteral("program.log")));
    EXPECT_FALSE(log.contains(QStringLiteral("no control"))) << log.toStdString();
}

} // namespace
} // namespace program_tests
