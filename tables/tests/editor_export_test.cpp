// The table editor's export of frequency tables and mast-table lists as text, PDF and RTF.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/temporary_folder.h"
#include "core/testing/registered_window.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/export_text.h"
#include "tables/editor/export_writer.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/tests/editor_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace tables {
namespace {

// The day, month, hour, minute and second all have one digit, so the expected "07/03/2026
// 09:05:03" shows both the padding with zeros and the day standing before the month.
QDateTime Momento() {
    return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3));
}

// Fills only what a plain frequency table needs and leaves the other fields at their defaults, so
// a test that wants the detector line or the mast columns sets those fields on the returned copy.
// Levels are in hundredths, and -20000 is the stored value that is written as "---" instead of as
// -200.00.
TabellaExportTXT Tabella(const QString& separatore) {
    TabellaExportTXT t;
    t.Titolo = QStringLiteral("Bench");
    t.Momento = Momento();
    t.Separatore = separatore;
    t.UnitaLivello = QStringLiteral("dB\u00b5V");
    t.LivelloVuoto = -20000;
    return t;
}

// Leaves the mast and table arrays empty, as suits a list without positions. A test of a mast list
// must fill both itself, one element for each frequency.
ArrayExportTab Dati(QVector<double> frequenze, QVector<int16_t> livelli) {
    ArrayExportTab d;
    d.Frequenze = std::move(frequenze);
    d.Livelli = std::move(livelli);
    return d;
}

// Because the text ends in CR LF, the split yields one empty element after the last line, and
// removing it makes the size equal to the number of lines written. Latin-1 and Windows-1252 agree
// on byte B5, so the micro sign decodes correctly. The check on the ending doesn't stop the test,
// and even an empty text splits into one element that can be removed.
QStringList Righe(const QByteArray& testo) {
    EXPECT_TRUE(testo.endsWith("\r\n"));
    QStringList righe = QString::fromLatin1(testo).split(QStringLiteral("\r\n"));
    righe.removeLast();
    return righe;
}

// Compares the whole byte sequence, so the column widths count too. The frequency takes 13
// characters, as long as its caption, with the whole part aligned to the widest one: 30 becomes "
// 30" beside 1000. The level takes 10 characters and has no zero before the point, so 50
// hundredths give ".50".
TEST(EditorExportWriter, FrequencyTableWithTabsOutsideTheArchive) {
    const QByteArray testo =
        TestoTabellaTXT(Tabella("\t"), Dati({30, 150.005, 1000}, {4000, -150, 50}));
    // Every line ends in CR LF and the unit is written in Windows-1252.
    EXPECT_EQ(testo, QByteArray("Bench 07/03/2026 09:05:03\r\n"
                                "\r\n"
                                " \tFrequency MHz\tLevel dB\xb5V\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "1\t  30         \t40.00     \r\n"
                                "2\t 150.005     \t-1.50     \r\n"
                                "3\t1000         \t.50       \r\n"));
}

// The detector stands under the level caption, on the line with index 3, which is otherwise empty.
// With tabs the index cell is empty and the frequency cell is 13 blanks; with a semicolon as
// separator the line holds only the 13 blanks and the name, because caption lines use the
// separator itself just for tabs.
TEST(EditorExportWriter, ArchiveTabNamesTheDetectorOnTheSecondCaptionLine) {
    TabellaExportTXT tab = Tabella("\t");
    tab.RigaDetector = true;
    tab.Detector = QStringLiteral("Peak");
    EXPECT_EQ(Righe(TestoTabellaTXT(tab, Dati({30}, {0}))).at(3),
              QStringLiteral("\t             \tPeak      "));

    TabellaExportTXT virgola = Tabella(";");
    virgola.RigaDetector = true;
    virgola.Detector = QStringLiteral("Quasi-Peak");
    EXPECT_EQ(Righe(TestoTabellaTXT(virgola, Dati({30}, {0}))).at(3),
              QStringLiteral("             Quasi-Peak"));
}

// Covers both ends of the 16-bit range, a value below one, zero and the empty level. The decimal
// mark is a point, so the comma used as separator can't split a level.
TEST(EditorExportWriter, LevelTexts) {
    const QStringList righe = Righe(TestoTabellaTXT(
        Tabella(","), Dati({1, 2, 3, 4, 5, 6, 7}, {4000, -150, 50, 0, -20000, 32767, -32768})));
    const QStringList attesi{".00", "40.00", "-1.50", ".50", ".00", "---", "327.67", "-327.68"};
    // Six lines stand before the points, at indexes 0 to 5, so point k is at 5 + k: the first,
    // 4000, is at index 6 and must read "40.00". The first element of `attesi` only fills index 0
    // and is not compared.
    for (int k = 1; k < attesi.size(); ++k)
        EXPECT_EQ(righe.at(5 + k).section(',', 2).trimmed(), attesi[k]) << k;
}

// Captions of a list separated by commas are joined with blanks, while the rows below them do use
// the comma. The mast and table captions come from the settings, and each has 9 characters, the
// width of the cells under it.
TEST(EditorExportWriter, MastListWithCommasSeparatesCaptionsByBlanks) {
    TabellaExportTXT t = Tabella(",");
    t.ListaMast = true;
    t.CaptionMast = QStringLiteral("Height cm");
    t.CaptionTavola = QStringLiteral("Angle deg");
    ArrayExportTab d = Dati({30, 200}, {4000, -20000});
    d.AltezzeMast = {5, 400};
    d.AngoliTavola = {1200, 90};
    const QStringList righe = Righe(TestoTabellaTXT(t, d));
    EXPECT_EQ(righe.at(2), QStringLiteral("  Frequency MHz Level dB\u00b5V Height cm Angle deg"));
    EXPECT_EQ(righe.at(3), QString());
    // The widest frequency here is 200, so 30 gets one blank in front and not the two it has
    // beside 1000. The mast height is padded to three digits, 5 becoming "005", and the longer
    // 1200 is written whole.
    EXPECT_EQ(righe.at(6), QStringLiteral("1, 30          ,40.00     ,005      ,1200     "));
    // No level: the positions are not shown either.
    EXPECT_EQ(righe.at(7), QStringLiteral("2,200          ,---       ,---      ,---      "));
    // Six head lines and two points: nothing follows the last row.
    EXPECT_EQ(righe.size(), 8);
}

// The index column is as wide as the largest index. With 202 points it has three characters, so
// the fifth row starts with "  5" and the caption line with three blanks, where a list of three
// points has one. 202 is also the number of points the editor's list can hold.
TEST(EditorExportWriter, FullListHasAThreeCharacterIndexColumn) {
    QVector<double> frequenze;
    QVector<int16_t> livelli;
    for (int k = 1; k <= 202; ++k) {
        frequenze.append(k * 10.0);
        livelli.append(0);
    }
    const QStringList righe = Righe(TestoTabellaTXT(Tabella("\t"), Dati(frequenze, livelli)));
    // A fatal check, since the `at()` calls below need these rows to exist. Row k is at index 5 +
    // k, so 6 + 4 is the fifth point, 50 MHz.
    ASSERT_EQ(righe.size(), 6 + 202);
    EXPECT_EQ(righe.at(2), QStringLiteral("   \tFrequency MHz\tLevel dB\u00b5V"));
    EXPECT_EQ(righe.at(6 + 4), QStringLiteral("  5\t  50         \t.00       "));
    EXPECT_EQ(righe.last(), QStringLiteral("202\t2020         \t.00       "));
}

// With no point to measure, the index column is still one character wide, and the six head lines
// are written up to the last CR LF.
TEST(EditorExportWriter, EmptyListWritesTitleAndCaptionsOnly) {
    const QStringList righe = Righe(TestoTabellaTXT(Tabella("\t"), Dati({}, {})));
    EXPECT_EQ(righe, QStringList({"Bench 07/03/2026 09:05:03", "",
                                  " \tFrequency MHz\tLevel dB\u00b5V", "", "", ""}));
}

// An entry with frequency 0 is free, so of the whole working list only the two filled entries
// reach the arrays, in list order. The argument decides whether the positions are taken as well:
// with false both position arrays stay empty, even though the entries hold values.
TEST(EditorExportWriter, ArraysTakeTheEntriesWithAFrequency) {
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0] = {30, 4000, 100, 45};
    core::g::FreqTabMTRec.Voci[1] = {40, -150, 200, 90};
    const ArrayExportTab mast = ArrayDaFreqTabMT(true);
    EXPECT_EQ(mast.Frequenze, QVector<double>({30, 40}));
    EXPECT_EQ(mast.Livelli, QVector<int16_t>({4000, -150}));
    EXPECT_EQ(mast.AltezzeMast, QVector<int16_t>({100, 200}));
    EXPECT_EQ(mast.AngoliTavola, QVector<int16_t>({45, 90}));
    const ArrayExportTab tabella = ArrayDaFreqTabMT(false);
    EXPECT_EQ(tabella.Frequenze.size(), 2);
    EXPECT_TRUE(tabella.AltezzeMast.isEmpty());
    EXPECT_TRUE(tabella.AngoliTavola.isEmpty());
}

using platform::MsgResult;
using platform::testing::fakeDialogs;

// A file that can't be opened reads as empty. A comparison with the expected text then fails as it
// should, but an empty result doesn't prove that the file exists.
QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The main window's mode tabs and detector list, and an editor over a three-point list.
class EditorExport : public testing::EditorStateTest {
protected:
    // Prepares what the export reads from the main window and the records. The base set-up must
    // come first, because it resets the records and sets the working folder used below. A fatal
    // failure inside it only leaves that function, hence the wrapper that stops here too.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorStateTest::SetUp());
        core::g::TabNomiUnita[1] = QStringLiteral("dB\u00b5V ");
        core::g::ParComuniRec.UnitaMisura = 1;
        core::g::ParStandRec.SeparatoreTXT = 0;
        // The name is filled up to 200 characters with NULs. The PDF title must come out as "Run
        // 7", without the filling and without the extension.
        core::g::ParStandRec.NomeMisura = QStringLiteral("Run 7.EST").leftJustified(200, QChar(0));
        core::g::FreqTabMTRec.Voci[0] = {30, 4000, 100, 45};
        core::g::FreqTabMTRec.Voci[1] = {150.005, -150, 5, 0};
        core::g::FreqTabMTRec.Voci[2] = {1000, 50, 400, 1200};
        editorCalls().OffsetCampioniGraf = [] { return 0.0f; };
        editorCalls().ColonnaDetMultiMKTab = [] { return int16_t{0}; };
        editorCalls().CompilaMultiMKDaTabFreq = [] {};

        // The editor's code reaches these controls by object name, so the names must stay as they
        // are. The index of the current tab matters: with 0, the archive, the export adds the
        // detector line, and with 1 it doesn't.
        auto* tabs = new QTabWidget(&main);
        tabs->setObjectName("SSTabMode");
        for (const char* tab : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, tab);
        tabs->setCurrentIndex(1);
        auto* detector = new XPCombo(&main);
        detector->setObjectName("CBXDetectorMeasSweep");
        detector->addItem(QStringLiteral("Peak"));
        detector->setCurrentIndex(0);
        (new XPCheck(&main))->setObjectName("CHKShowHighestPeaks");
        core::mainwin::Register(&main);
        QFile header(core::g::DirBase + "Header.TXT");
        ASSERT_TRUE(header.open(QIODevice::WriteOnly));
        header.write("Lab 3\r\n");
    }
    // The window may already be gone, in which case the pointer is null and the delete does
    // nothing. It is destroyed before the calls are cleared, so it can't run into empty ones.
    // Clearing them also drops the lambdas that refer to locals of a finished test. The check for
    // unused answers has to precede `clear()`, which would discard them.
    void TearDown() override {
        delete editor.data();
        editorCalls() = {};
        EditorStateTest::TearDown();
        fakeDialogs().verifyAllConsumed();
        fakeDialogs().clear();
    }

    // The tab and the kind are set before the window is built, because opening it already fills
    // the grid according to them. The window is only tracked by the pointer, not owned, so
    // `TearDown` or the test itself deletes it.
    void Apri(int16_t tipo, int tab = 1) {
        qobject_cast<QTabWidget*>(main.findChild<QTabWidget*>("SSTabMode"))->setCurrentIndex(tab);
        core::g::TipoTabellaEditor = tipo;
        editor = new FrmTableLimFacFT;
        editor->show();
    }
    QString Target(const QString& nome) const { return core::g::DirBase + nome; }
    /// The table lines of a file, the title line's date and time checked and dropped.
    QStringList RigheSenzaOra(const QByteArray& testo, const QString& titolo) {
        QStringList righe = QString::fromLatin1(testo).split(QStringLiteral("\r\n"));
        const qsizetype riga =
            righe.indexOf(QRegularExpression("^" + titolo + R"( \d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)"));
        EXPECT_GE(riga, 0) << testo.toStdString();
        // The check above doesn't stop the test, and -1 is no valid index.
        if (riga >= 0)
            righe[riga] = titolo;
        return righe;
    }

    core::testing::RegisteredWindow main;
    QPointer<FrmTableLimFacFT> editor;
};

TEST_F(EditorExport, TextExportWritesHeaderAndTableThenClosesTheEditor) {
    Apri(2);
    fakeDialogs().expectSaveFile(Target("Bench.TXT"));
    QTest::mouseClick(editor->CMBSaveFTAsText, Qt::LeftButton);

    // The header file is copied in front of the table. Its "Lab 3" and CR LF are followed by a
    // lone CR and another CR LF, which the split turns into the element "\r". The empty element at
    // the end comes from the last CR LF, which `RigheSenzaOra` keeps, unlike `Righe`.
    EXPECT_EQ(RigheSenzaOra(Leggi(Target("Bench.TXT")), "Bench"),
              QStringList({"Lab 3", "\r", "Bench", "", " \tFrequency MHz\tLevel dB\u00b5V", "", "",
                           "", "1\t  30         \t40.00     ", "2\t 150.005     \t-1.50     ",
                           "3\t1000         \t.50       ", ""}));
    const auto& richiesta = fakeDialogs().calls().first().request;
    EXPECT_EQ(richiesta.title, QStringLiteral("Save As Text"));
    EXPECT_EQ(richiesta.filters, QStringList({"Text File (*.TXT)"}));
    // The folder "Table" is created even though the chosen target lies outside it.
    EXPECT_TRUE(QDir(core::g::DirBase + "Table").exists());
    // Closing hides the window but must not have destroyed it by the time the click returns. The
    // kind goes back to -1, which stands for no open editor.
    ASSERT_FALSE(editor.isNull() || editor->isVisible());
    EXPECT_EQ(core::g::TipoTabellaEditor, -1);
}

TEST_F(EditorExport, CancelledDialogWritesNothingAndStillCloses) {
    Apri(2);
    fakeDialogs().expectSaveFile(std::nullopt);
    QTest::mouseClick(editor->CMBSaveFTAsText, Qt::LeftButton);
    EXPECT_EQ(QDir(core::g::DirBase + "Table").entryList(QDir::Files), QStringList());
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
}

// With this state set, the export of a mast-table list hides the editor only for a while and then
// shows it again, whereas the other exports leave it closed.
TEST_F(EditorExport, DuringAMastTableTestTheEditorComesBackWhereItWas) {
    settings::StatoStep2MT = 1;
    Apri(3);
    editor->move(210, 130);
    // Reads the position back instead of comparing with 210, 130, since a window system may adjust
    // a requested move.
    const QPoint dove = editor->pos();
    fakeDialogs().expectSaveFile(Target("List.TXT"));
    QTest::mouseClick(editor->CMBSaveFTAsText, Qt::LeftButton);
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), dove);
    const QStringList righe = RigheSenzaOra(Leggi(Target("List.TXT")), "List");
    // Two elements from the header, six head lines, three points and the empty one at the end. The
    // captions are therefore at index 4 and the second point at index 9.
    ASSERT_EQ(righe.size(), 12);
    EXPECT_EQ(righe.at(4), QStringLiteral(" \tFrequency MHz\tLevel dB\u00b5V\tMast cm\tTable Deg"));
    EXPECT_TRUE(righe.at(9).startsWith("2\t 150.005     \t-1.50     \t005"))
        << righe.at(9).toStdString();
}

// Checks the chain behind a PDF: the picture is saved first and gives back a value, the report
// text is written beside it, and the converter receives both paths, the header's path and that
// value.
TEST_F(EditorExport, PdfHandsTheReportTextAndPictureToTheConverter) {
    // Filled inside the converter's stub and checked after the click. The window counts as visible
    // and the options as wrong from the start, so a converter that is never called makes the test
    // fail.
    struct Chiamata {
        QStringList percorsi;
        QByteArray tpt;
        bool finestraVisibile = true;
        QString titolo;
        float valoreImmagine = 0;
        bool opzioni = false;
    } chiamata;
    bool immagineChiesta = false;
    // The operator's own files of the intermediate names beside the target stay as they are.
    ASSERT_TRUE(platform::WriteWholeFile(Target("Bench.TPT"), "the operator's text"));
    ASSERT_TRUE(platform::WriteWholeFile(Target("Bench.TPI"), "the operator's picture"));
    editorCalls().SalvaImmagineReport = [&](const QString& percorso, const QString& testo,
                                            bool header, float& valore, int16_t opzione,
                                            int16_t formato) {
        immagineChiesta = percorso.startsWith(core::CartellaTemporanea()) &&
                          percorso.endsWith("/Bench.TPI") && testo.isEmpty() && !header &&
                          opzione == 0 && formato == 1;
        // This value has to arrive at the converter as `valoreImmagine`.
        valore = 2.5f;
        return platform::WriteWholeFile(percorso, "picture");
    };
    editorCalls().SalvaFileReport = [&](const QString& target, const QString& immagine,
                                        const QString& testo, const QString& header, bool f1,
                                        float v1, int16_t v2, float v3, const QString& titolo,
                                        float valoreImmagine, bool f2, bool f3) {
        chiamata.percorsi = {target, immagine, testo, header};
        // The text must be read during the call, because the intermediate file is deleted once the
        // export ends.
        chiamata.tpt = Leggi(testo);
        chiamata.finestraVisibile = editor && editor->isVisible();
        chiamata.titolo = titolo;
        chiamata.valoreImmagine = valoreImmagine;
        chiamata.opzioni = f1 && v1 == 10 && v2 == 0 && v3 == 10 && f2 && f3;
    };
    Apri(2, 0);
    fakeDialogs().expectSaveFile(Target("Bench.PDF"));
    QTest::mouseClick(editor->CMBSaveFTAsPDF, Qt::LeftButton);

    EXPECT_TRUE(immagineChiesta);
    ASSERT_EQ(chiamata.percorsi.size(), 4);
    EXPECT_EQ(chiamata.percorsi[0], Target("Bench.PDF"));
    EXPECT_EQ(QFileInfo(chiamata.percorsi[1]).path(), QFileInfo(chiamata.percorsi[2]).path());
    EXPECT_EQ(QFileInfo(chiamata.percorsi[2]).fileName(), "Bench.TPT");
    // The header is passed on as a path of its own, which is why the report text starts with the
    // title and not with "Lab 3".
    EXPECT_EQ(chiamata.percorsi[3], core::g::DirBase + "Header.TXT");
    // The intermediate files go with the export.
    EXPECT_FALSE(QFileInfo::exists(chiamata.percorsi[2]));
    EXPECT_EQ(Leggi(Target("Bench.TPT")), "the operator's text");
    EXPECT_EQ(Leggi(Target("Bench.TPI")), "the operator's picture");
    EXPECT_FALSE(chiamata.finestraVisibile);
    EXPECT_EQ(chiamata.titolo, QStringLiteral("Run 7"));
    EXPECT_EQ(chiamata.valoreImmagine, 2.5f);
    EXPECT_TRUE(chiamata.opzioni);
    // No header copy in the report text; the detector line of the archive tab.
    const QStringList righe = RigheSenzaOra(chiamata.tpt, "Bench");
    ASSERT_GE(righe.size(), 9);
    EXPECT_EQ(righe.at(0), QStringLiteral("Bench"));
    EXPECT_EQ(righe.at(2), QStringLiteral(" \tFrequency MHz\tLevel dB\xb5V"));
    EXPECT_EQ(righe.at(3), QStringLiteral("\t             \tPeak      "));
    EXPECT_EQ(fakeDialogs().calls().first().request.title, QStringLiteral("Save As PDF"));
}

// The folder "missing" doesn't exist, so opening the target fails with ENOENT, and its system text
// follows the path after a CR. The editor closes as it does after a successful export.
TEST_F(EditorExport, AnUnwritableTargetIsReported) {
    Apri(2);
    fakeDialogs().expectSaveFile(Target("missing/Bench.TXT"));
    fakeDialogs().expectMsgBox("Cannot write file " + Target("missing/Bench.TXT") + "\r" +
                                   QString::fromLocal8Bit(std::strerror(ENOENT)),
                               MsgResult::OK);
    QTest::mouseClick(editor->CMBSaveFTAsText, Qt::LeftButton);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
}

// Calls the export directly, because its buttons are not shown for these two kinds. It must return
// before it asks for a file and leave the window open. Each round deletes its window, since `Apri`
// creates a new one and would lose track of the old.
TEST_F(EditorExport, LimitsAndFactorsAreNotExported) {
    for (const int16_t tipo : {0, 1}) {
        Apri(tipo);
        SalvaFreqTableTXTPDFRTF(*editor, 0, true);
        EXPECT_TRUE(fakeDialogs().calls().isEmpty()) << tipo;
        EXPECT_TRUE(editor->isVisible());
        delete editor.data();
    }
}

} // namespace
} // namespace tables
