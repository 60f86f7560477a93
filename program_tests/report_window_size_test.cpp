// Save As RTF brings the main window to its report size for the picture: afterwards the window
// has its state, size and place back, from the Archive, from the report window and after a
// failed save, and a picture saved later is as large as one saved before.

#include "program_tests/program_fixture.h"
#include "program_tests/stored_measures.h"

#include <QDirIterator>
#include <QImage>

namespace program_tests {
namespace {

class ReportWindowSizeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        OneRowMeasure bench;
        bench.name = QStringLiteral("Bench");
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), bench));
        startReceiver();
        startProgram();
        ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Bench");
    }

    /// The report window shows its grid, its build ended.
    bool reportReady(const QString& window) {
        return ask(QStringLiteral("shown ") + window + QStringLiteral("/GridReport")) ==
                   QLatin1String("1") &&
               text(window + QStringLiteral("/CMBExit")) == QLatin1String("Exit");
    }

    /// "X Y WIDTH HEIGHT STATE" of the main window.
    QString mainWindow() { return ask(QStringLiteral("geometry MainForm")); }

    QSize pictureSize(const QString& name) {
        QImage picture;
        EXPECT_TRUE(picture.loadFromData(readFile(QStringLiteral("Sweep/") + name), "BMP"))
            << name.toStdString();
        return picture.size();
    }
};

TEST_F(ReportWindowSizeTest, SaveAsRtfGivesTheWindowBackItsStateSizeAndPlace) {
    const QString start = mainWindow();
    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveImage"), QStringLiteral("Before.BMP")));

    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveAs:2"), QStringLiteral("Bench.RTF")));
    EXPECT_EQ(mainWindow(), start) << "after the Archive's Save As RTF";

    // A document that cannot be written: the box, then the window as it was.
    ask(QStringLiteral("menu MNUSaveAs:2"));
    ASSERT_TRUE(WaitUntil([&] { return !ask(QStringLiteral("filedialog")).isEmpty(); }));
    ask(QStringLiteral("filename ") + path(QStringLiteral("missing/Bench.RTF")));
    // Spoken to again once the report picture is among the export's files: its composition
    // on the window is over.
    ASSERT_TRUE(WaitUntil([&] {
        return QDirIterator(path(QStringLiteral("TMP/Spectrane.tmp")),
                            {QStringLiteral("Bench.TPI")}, QDir::Files,
                            QDirIterator::Subdirectories)
            .hasNext();
    }));
    EXPECT_TRUE(waitForBox().startsWith(QStringLiteral("Cannot write file ")));
    // The window is back before the box tells why.
    EXPECT_EQ(mainWindow(), start) << "while the box of a failed Save As RTF shows";
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(mainWindow(), start) << "after a failed Save As RTF";

    ask(QStringLiteral("menu MNUReport:0"));
    settle();
    ASSERT_TRUE(WaitUntil([&] { return reportReady(QStringLiteral("FrmReport")); }))
        << programOutput().toStdString();
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(QStringLiteral("click FrmReport/CMBSaveAsRTF"),
                                              QStringLiteral("Rep.RTF")));
    EXPECT_EQ(mainWindow(), start) << "after the report window's Save as RTF";
    ask(QStringLiteral("click FrmReport/CMBExit"));
    settle();

    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveImage"), QStringLiteral("After.BMP")));
    EXPECT_EQ(pictureSize(QStringLiteral("After.BMP")), pictureSize(QStringLiteral("Before.BMP")));
    exitProgram();
}

} // namespace
} // namespace program_tests
