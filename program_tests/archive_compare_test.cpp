// The archive's compare box of the built program, then its outputs: after a measure has been
// compared over a locked one and the box unticked, the report window's PDF, the RTF and the
// picture are all of the measure the combo shows.

#include "program_tests/bench_records.h"
#include "program_tests/proposed_saves.h"
#include "program_tests/stored_measures.h"

#include <QImage>
#include <QRegularExpression>

namespace program_tests {
namespace {

const QString Riferimento = QStringLiteral("CE_150k_30M_000");
const QString Confrontata = QStringLiteral("CE_150k_30M");
/// The other measure's name where it stands alone, not as the start of the reference's.
const QRegularExpression NomeConfrontata(QStringLiteral("CE_150k_30M(?!_000)"));

class ArchiveCompareTest : public ProposedSaveTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\n");
        // Two measures of one range, taken on two days at two levels.
        OneRowMeasure riferimento;
        riferimento.name = Riferimento;
        riferimento.taken = QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0));
        riferimento.peak = 40;
        OneRowMeasure confrontata;
        confrontata.name = Confrontata;
        confrontata.taken = QDateTime(QDate(2024, 5, 20), QTime(15, 30, 0));
        confrontata.peak = 55;
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), riferimento));
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), confrontata));
        startReceiver();
        startProgram();
    }

    void choose(const QString& measure) {
        ask(QStringLiteral("choose MainForm/CBXSweepsArchive ") + measure);
        settle();
    }

    /// The archive's picture of what it shows, saved as Sweep/<name>.BMP.
    QImage picture(const QString& name) {
        const QString file = name + QStringLiteral(".BMP");
        openSaveDialog(QStringLiteral("menu MNUSaveImage"));
        pressSave(file);
        EXPECT_TRUE(waitForFile(QStringLiteral("Sweep/") + file)) << file.toStdString();
        return QImage(path(QStringLiteral("Sweep/") + file), "BMP");
    }

    bool reportReady() {
        return ask(QStringLiteral("state FrmReport/GridReport")).startsWith("visible=1") &&
               text(QStringLiteral("FrmReport/CMBExit")) == QLatin1String("Exit");
    }
};

TEST_F(ArchiveCompareTest, AfterAComparisonEveryOutputIsOfTheMeasureTheComboShows) {
    choose(Riferimento);
    ask(QStringLiteral("click MainForm/CHKLock"));
    settle();
    ASSERT_TRUE(isChecked(QStringLiteral("MainForm/CHKLock")));
    choose(Confrontata);
    ask(QStringLiteral("click MainForm/CHKLock"));
    settle();
    ASSERT_FALSE(isChecked(QStringLiteral("MainForm/CHKLock")));
    ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), Riferimento);

    // The picture first, while the graph is as the unlock left it.
    const QImage dopoConfronto = picture(QStringLiteral("AfterCompare"));

    // File > Report: the report window's PDF, with the name it proposes.
    ask(QStringLiteral("menu MNUReport:0"));
    settle();
    ASSERT_TRUE(WaitUntil([&] { return reportReady(); })) << programOutput().toStdString();
    const QString pdfProposto = saveAsProposed(QStringLiteral("click FrmReport/CMBSaveAsPDF"));
    EXPECT_EQ(pdfProposto, QStringLiteral("Report_") + Riferimento + QStringLiteral(".PDF"));
    ASSERT_TRUE(waitForFile(QStringLiteral("Sweep/") + pdfProposto));
    ask(QStringLiteral("click FrmReport/CMBExit"));
    settle();

    // File > Save As RTF, with its proposal.
    const QString rtfProposto = saveAsProposed(QStringLiteral("menu MNUSaveAs:2"));
    EXPECT_EQ(rtfProposto, Riferimento + QStringLiteral(".RTF"));
    ASSERT_TRUE(waitForFile(QStringLiteral("Sweep/") + rtfProposto));

    // The same pictures as of each measure chosen on its own: the reference's, and not the other.
    choose(Confrontata);
    const QImage sola = picture(QStringLiteral("Compared"));
    choose(Riferimento);
    const QImage riferimento = picture(QStringLiteral("Reference"));
    exitProgram();

    ASSERT_FALSE(dopoConfronto.isNull());
    ASSERT_FALSE(riferimento.isNull());
    EXPECT_NE(sola, riferimento) << "the two measures make one picture: the test tells nothing";
    EXPECT_EQ(dopoConfronto, riferimento);

    // The PDF's title line: the reference's name and the time its results were taken.
    int code = 0;
    const QString pdf = runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), path("Sweep/" + pdfProposto), QStringLiteral("-")}, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(pdf.contains(Riferimento + QStringLiteral(" 12/03/2024 10:00:00")))
        << pdf.left(600).toStdString();
    EXPECT_FALSE(pdf.contains(NomeConfrontata)) << pdf.left(600).toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("20/05/2024")));

    const QString rtf = runTool(
        QStringLiteral("unrtf"),
        {QStringLiteral("--nopict"), QStringLiteral("--text"), path("Sweep/" + rtfProposto)}, code);
    EXPECT_TRUE(rtf.contains(Riferimento)) << rtf.left(600).toStdString();
    EXPECT_FALSE(rtf.contains(NomeConfrontata)) << rtf.left(600).toStdString();
}

} // namespace
} // namespace program_tests
