// The report converter end to end: fixture report texts, pictures and header texts, as the
// program's callers leave them among their intermediate files, made into PDF and RTF documents
// that the command-line tools read back; the extension rules, the replaced target, what a failed
// write tells, a disk that takes only part of an output (the Analyzer text too), and bad input.

#include "core/globals.h"
#include "core/temporary_folder.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/held_file.h"
#include "reports/converter/report_converter.h"
#include "reports/converter/rtf_writer.h"
#include "reports/tests/report_tools.h"
#include "reports/tests/text_lines.h"
#include "reports/text/text_commands.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace reports::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Each test works in a temporary folder of its own, which also stands as the program's base
// folder, and scripts the message boxes it expects before it converts. The source text and picture
// live among the intermediate files instead, so a listing of the test's folder shows just what the
// conversion put there and what the test wrote there itself.
class ReportOutput : public ::testing::Test {
protected:
    // The base folder ends in a slash because file names are appended straight to it. The fake
    // dialogs are shared by the whole process, so what an earlier test left in them is dropped
    // first.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        fakeDialogs().clear();
    }
    // A box that was expected but never shown fails the test here, so the tests need no check of
    // their own for it.
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    QString P(const QString& nome) const { return dir.filePath(nome); }
    // Both paths come from the same object, so a test that writes a source file by hand and one
    // that goes through Converti() reach the same place.
    QString Tpt() const { return intermedi.percorso("Rep.TPT"); }
    QString Tpi() const { return intermedi.percorso("Rep.TPI"); }

    /// The text and picture written as a caller writes them, then converted into `target`.
    void Converti(const QString& target, const QStringList& testo, bool immagine,
                  float rapporto = 0.5F, int16_t carta = 0, float punti = 10, bool titolo = true) {
        // The sources are written anew for every conversion, so a test can convert several times
        // in a row with different texts.
        ScriviRighe(Tpt(), testo);
        if (immagine)
            ScriviTPI(Tpi(), ImmagineProva(400, int(400 * rapporto)));
        // Without a picture the converter gets an empty path. `rapporto` is the picture's height
        // over its width and shapes the fixture too: 0.5 makes a picture of 400 x 200 pixels. The
        // one size in `punti` fills both size arguments.
        reports::SalvaFileReport(target, immagine ? Tpi() : QString(), Tpt(), P("Header.TXT"),
                                 titolo, punti, carta, punti, "Run 7", rapporto);
    }

    QTemporaryDir dir;
    core::FileIntermedi intermedi;
};

// The expected boxes take the cause from the C library as an errno text, so they hold whatever
// wording the system gives it.
QString Causa(int errore) {
    return QString::fromLocal8Bit(std::strerror(errore));
}

TEST_F(ReportOutput, APdfWithHeaderPictureAndText) {
    // The header yields five pieces: one line, the 200 x's cut into 86 + 86 + 28, and one more
    // line. The picture's place further down depends on that count.
    ScriviRighe(P("Header.TXT"), {"Operator : Ada", QString(200, 'x'), "Temperature 21 \u00b0C"});
    Converti(P("Report.PDF"), {"Frequency MHz\tLevel dB\u00b5V", "0.150\t41.20", "30.000\t12.00"},
             true);
    const QString pdf = P("Report.PDF");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ControllaPDF(pdf);
    // Three text lines would fit under the picture's page, yet with a picture the text starts on a
    // page of its own.
    EXPECT_EQ(NumeroPagine(pdf), 2);
    const QList<QStringList> pagine = PaginePDF(pdf);
    ASSERT_EQ(pagine.size(), 2);
    // Page 1: the title, the header wrapped at 90, the page number.
    const QStringList& uno = pagine[0];
    ASSERT_GE(uno.size(), 6);
    EXPECT_EQ(uno[0], "ZORVIK VESKOR REPORT: Run 7");
    EXPECT_EQ(uno[1], "Operator : Ada");
    EXPECT_EQ(uno[2], QString(86, 'x'));
    EXPECT_EQ(uno[3], QString(86, 'x'));
    EXPECT_EQ(uno[4], QString(28, 'x'));
    EXPECT_EQ(uno[5], QStringLiteral("Temperature 21 \u00b0C"));
    EXPECT_EQ(uno.last(), "pag. 1");
    // Page 2: the text in order, not split.
    const QStringList& due = pagine[1];
    ASSERT_GE(due.size(), 4);
    EXPECT_TRUE(due[0].startsWith("Frequency MHz")) << due[0].toStdString();
    EXPECT_TRUE(due[0].contains(QStringLiteral("dB\u00b5V")));
    EXPECT_TRUE(due[1].startsWith("0.150"));
    EXPECT_TRUE(due[2].startsWith("30.000"));
    EXPECT_EQ(due.last(), "pag. 2");

    // The picture in place: with 5 header pieces its top is 2.8 cm under 27.5, 18 x 9 cm from
    // 1 cm; its upper quarter is blue, the rest red.
    const QImage pagina = PaginaPDF(pdf, 1);
    ASSERT_FALSE(pagina.isNull());
    // The converter's heights count from the foot of the page, the samples from its top: 27.5 -
    // 2.8 = 24.7 cm up is 29.7 - 24.7 = 5.0 cm down.
    const double top = 29.7 - (27.5 - 7 * 0.4);
    // The picture is 9 cm high, so its blue quarter ends 2.25 cm below its top: 1 cm down is blue,
    // 6 cm down is red. The samples at 0.5 cm from the left and 9.5 cm down lie half a centimetre
    // outside its left and lower edges and must be white.
    EXPECT_EQ(PixelCm(pagina, 10, top + 1), QColor(0, 0, 255));
    EXPECT_EQ(PixelCm(pagina, 10, top + 6), QColor(255, 0, 0));
    EXPECT_EQ(PixelCm(pagina, 1.5, top + 8.5), QColor(255, 0, 0));
    EXPECT_EQ(PixelCm(pagina, 0.5, top + 6), QColor(255, 255, 255));
    EXPECT_EQ(PixelCm(pagina, 10, top + 9.5), QColor(255, 255, 255));
    // The logo at the top right: something drawn where the page is otherwise white.
    const QColor logo = PixelCm(pagina, 19.0, 29.7 - 29.0 + 0.5);
    EXPECT_NE(logo, QColor(255, 255, 255));

    // Nothing but the target is written beside it, and the writer left nothing in its folder.
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Header.TXT", "Report.PDF"}));
    // The filter lists plain files only, so a subfolder there does not count.
    EXPECT_EQ(QDir(core::CartellaTemporanea()).entryList(QDir::Files), QStringList());
}

TEST_F(ReportOutput, LowerCaseExtensionsAreWritten) {
    Converti(P("report.pdf"), {"one line"}, false);
    ASSERT_TRUE(QFileInfo::exists(P("report.pdf")));
    ControllaPDF(P("report.pdf"));
    Converti(P("report.rtf"), {"one line"}, false);
    EXPECT_TRUE(QFileInfo::exists(P("report.rtf")));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"report.pdf", "report.rtf"}));
}

TEST_F(ReportOutput, AnUnofferedExtensionWritesNothingButTellsTheOperator) {
    // The box has to be queued before the conversion that shows it. A carriage return parts the
    // path from the reason.
    fakeDialogs().expectMsgBox(P("Report.DOC") + "\rNot written: the file type must be PDF or RTF",
                               MsgResult::OK);
    Converti(P("Report.DOC"), {"one line"}, true);
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls().first().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(FileIn(dir.path()).isEmpty()) << FileIn(dir.path()).join(' ').toStdString();
}

TEST_F(ReportOutput, TextOnlyPortraitPagesAndLandscape) {
    // The title takes one line of page 1, which leaves it 64 text lines against 65 on the next
    // page. 130 lines therefore fill two pages and put a single line on the third.
    Converti(P("Long.PDF"), Righe("Line ", 64 + 65 + 1), false);
    ControllaPDF(P("Long.PDF"));
    const QList<QStringList> pagine = PaginePDF(P("Long.PDF"));
    ASSERT_EQ(pagine.size(), 3);
    // Title, 64 lines, page number.
    EXPECT_EQ(pagine[0].size(), 1 + 64 + 1);
    EXPECT_EQ(pagine[0][1], "Line 1");
    EXPECT_EQ(pagine[0][64], "Line 64");
    EXPECT_EQ(pagine[1].size(), 65 + 1);
    EXPECT_EQ(pagine[1][0], "Line 65");
    EXPECT_EQ(pagine[2][0], "Line 130");

    // Paper 4 is the landscape page: at 8 points it takes 43 lines below the title, so the 44th is
    // the one that must move to page 2.
    Converti(P("Wide.PDF"), Righe("Line ", 44), false, 0.5F, 4, 8);
    ControllaPDF(P("Wide.PDF"));
    const QList<QStringList> larghe = PaginePDF(P("Wide.PDF"));
    ASSERT_EQ(larghe.size(), 2);
    EXPECT_EQ(larghe[0].size(), 1 + 43 + 1);
    EXPECT_EQ(larghe[1][0], "Line 44");
    // A4 landscape.
    const QImage pagina = PaginaPDF(P("Wide.PDF"), 1);
    EXPECT_GT(pagina.width(), pagina.height());
}

TEST_F(ReportOutput, TheTargetIsReplacedWholeWithItsPermissions) {
    ScriviByte(P("Report.PDF"), "old");
    // Owner-only access differs from what a new file usually gets, so the check below tells
    // permissions carried over from the old target apart from default ones.
    ASSERT_TRUE(QFile::setPermissions(P("Report.PDF"), QFile::ReadOwner | QFile::WriteOwner));
    Converti(P("Report.PDF"), {"new"}, false);
    EXPECT_TRUE(ReadAll(P("Report.PDF")).startsWith("%PDF"));
    // The mask leaves out Qt's 0x0700 bits, which describe the current user's access and may be
    // set beside the owner's.
    constexpr int Bits = 0x7077; // owner, group, other
    EXPECT_EQ(int(QFile::permissions(P("Report.PDF"))) & Bits,
              int(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Report.PDF"}));
}

TEST_F(ReportOutput, AFolderThatTakesNoFileIsToldOnceNamingTheTarget) {
    // A folder that is not there takes no file, whoever runs the test: one box, naming the
    // chosen file and the cause, never a temporary.
    for (const char* nome : {"missing/Report.PDF", "missing/Report.RTF"}) {
        const QString target = P(nome);
        fakeDialogs().expectMsgBox("Cannot write file " + target + QChar(13) + Causa(ENOENT),
                                   MsgResult::OK);
        Converti(target, {"one"}, true);
        EXPECT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls().first().text,
                  "Cannot write file " + target + QChar(13) + Causa(ENOENT));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(FileIn(dir.path()).isEmpty());
        // The recorded calls go too; without this the second name would find two calls where
        // exactly one is expected.
        fakeDialogs().clear();
    }
}

TEST_F(ReportOutput, OnlyATargetAnotherProgramHoldsIsAlreadyOpen) {
    for (const char* nome : {"Held.PDF", "Held.RTF"}) {
        const QString target = P(nome);
        ScriviByte(target, "the viewer's document");
        // The lock lasts to the end of the round, so the document is read back below while it is
        // still held.
        const platform::testing::HeldFile viewer(target, platform::testing::HeldFile::RecordLock);
        ASSERT_TRUE(viewer.held());
        fakeDialogs().expectMsgBox(target + QChar(13) + "Is already open", MsgResult::OK);
        Converti(target, {"one"}, false);
        // The calls of both rounds add up here, so the latest one is looked at.
        EXPECT_EQ(fakeDialogs().calls().constLast().text, target + QChar(13) + "Is already open");
        EXPECT_EQ(ReadAll(target), "the viewer's document");
    }
}

/// While it lives no file of this process grows past `bytes`, as on a full disk.
class LimiteFile {
public:
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with EFBIG instead, and the code under test gets an error it can
    // report.
    explicit LimiteFile(rlim_t bytes) : segnale_(std::signal(SIGXFSZ, SIG_IGN)) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &prima_), 0);
        rlimit stretto = prima_;
        // Only the soft limit goes down. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        stretto.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &stretto), 0);
    }
    ~LimiteFile() {
        ::setrlimit(RLIMIT_FSIZE, &prima_);
        // The signal's handling comes back after the limit, so no write meets the narrow limit
        // with the default action in force.
        std::signal(SIGXFSZ, segnale_);
    }
    // A copy would put the limit and the signal back a second time, possibly while the other
    // object still needs them.
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

private:
    rlimit prima_{};
    void (*segnale_)(int);
};

TEST_F(ReportOutput, ASmallOutputTheDiskTakesOnlyPartOfKeepsTheOldFileAndSaysSo) {
    // Both outputs are far smaller than a write buffer: only the final flush meets the limit.
    ScriviByte(P("Report.RTF"), "OLD");
    ScriviRighe(Tpt(), Righe("line ", 40));
    // EFBIG is the errno of the file size limit; a disk that is really full gives ENOSPC.
    fakeDialogs().expectMsgBox("Cannot write file " + P("Report.RTF") + QChar(13) + Causa(EFBIG),
                               MsgResult::OK);
    {
        // The limit holds for every file of the process, so the old target and the source text are
        // written before it starts and the block ends before the checks.
        const LimiteFile limite(300);
        reports::SalvaFileReport(P("Report.RTF"), {}, Tpt(), P("Header.TXT"), true, 10, 0, 10,
                                 "Run 7", 0.5F);
    }
    EXPECT_EQ(ReadAll(P("Report.RTF")), QByteArray("OLD"));

    ScriviByte(P("Trace.TXT"), "OLD");
    core::g::ParComuniRec.FreqStartAn = 0.15;
    core::g::ParComuniRec.FreqStopAn = 1;
    fakeDialogs().expectMsgBox("Cannot write file " + P("Trace.TXT") + QChar(13) + Causa(EFBIG),
                               MsgResult::OK);
    {
        const LimiteFile limite(300);
        // The Analyzer's writer also reports the failure to its caller, besides showing the box.
        EXPECT_FALSE(
            reports::SaveAsTextAnalyzer(P("Trace.TXT"), std::vector<int16_t>(20, 1000), false));
    }
    EXPECT_EQ(ReadAll(P("Trace.TXT")), QByteArray("OLD"));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Report.RTF", "Trace.TXT"})) << "no temporary";
}

TEST_F(ReportOutput, AnRtfWithHeaderPictureAndText) {
    // Braces, a backslash and a degree sign are exactly what has to be escaped; they must come
    // back unchanged when the document is read.
    ScriviRighe(P("Header.TXT"), {"Operator : Ada {lab} \\ 21\u00b0C", QString(120, 'y')});
    Converti(P("Report.RTF"), {"Frequency MHz\tLevel", "0.150\t41.20 {x}"}, true, 0.5F, 0, 7);
    const QString rtf = P("Report.RTF");
    ASSERT_TRUE(QFileInfo::exists(rtf));
    const QByteArray bytes = ReadAll(rtf);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(bytes.contains("Courier New"));
    // RTF counts font sizes in half-points, so 7 becomes 14.
    EXPECT_TRUE(bytes.contains("\\fs14 ")) << "7 points";
    // The picture at its own size: 400 x 200 pixels, 15 twips each.
    EXPECT_TRUE(bytes.contains("\\pict\\pngblip\\picw400\\pich200\\picwgoal6000\\pichgoal3000"));
    const QStringList righe = RigheRTF(rtf);
    const QString testo = righe.join('\n');
    // Header block (no wrapping), then the text; the picture stands between them.
    const qsizetype titolo = testo.indexOf("ZORVIK VESKOR REPORT: Run 7");
    const qsizetype operatore = testo.indexOf("Operator : Ada {lab} \\ 21");
    const qsizetype lunga = testo.indexOf(QString(120, 'y'));
    const qsizetype frequenza = testo.indexOf("Frequency MHz");
    const qsizetype valori = testo.indexOf("0.150");
    // A text that is not found gives -1. With the title at 0 or later, each following "greater
    // than" proves both that its text is there and that it stands in order.
    EXPECT_GE(titolo, 0) << testo.toStdString();
    EXPECT_GT(operatore, titolo);
    EXPECT_GT(lunga, operatore);
    EXPECT_GT(frequenza, lunga);
    EXPECT_GT(valori, frequenza);
    EXPECT_TRUE(testo.contains("41.20 {x}"));
    const qsizetype pict = bytes.indexOf("\\pict");
    EXPECT_GT(pict, bytes.indexOf("yyyy"));
    EXPECT_LT(pict, bytes.indexOf("Frequency MHz"));
    // The picture decodes as what was given.
    const qsizetype inizio = bytes.indexOf("\r\n", pict) + 2;
    const QByteArray esadecimali = bytes.mid(inizio, bytes.indexOf('}', inizio) - inizio);
    const QImage letta = QImage::fromData(QByteArray::fromHex(esadecimali), "PNG");
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), QSize(400, 200));
    // The blue quarter covers rows 0 to 49 of 200, so row 10 is blue and row 150 red.
    EXPECT_EQ(letta.pixelColor(200, 10), QColor(0, 0, 255));
    EXPECT_EQ(letta.pixelColor(200, 150), QColor(255, 0, 0));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Header.TXT", "Report.RTF"}));
}

TEST_F(ReportOutput, AnRtfWithoutHeaderHasNoTitleLine) {
    // `titolo` keeps its default of true, so it is the absent Header.TXT that drops the title. The
    // PDF differs: it prints its title without a header file as well.
    Converti(P("Plain.RTF"), {"only text"}, false);
    const QString testo = RigheRTF(P("Plain.RTF")).join('\n');
    EXPECT_FALSE(testo.contains("ZORVIK"));
    EXPECT_TRUE(testo.contains("only text"));
}

// --- Bad input -------------------------------------------------------------------------------

TEST_F(ReportOutput, BinaryAndTruncatedTextsMakeCleanDocuments) {
    QByteArray binario;
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator rng(1);
    for (int i = 0; i < 5000; ++i)
        binario += char(rng.bounded(256));
    ScriviByte(P("Header.TXT"), binario.left(3000));
    ScriviByte(Tpt(), binario);
    reports::SalvaFileReport(P("Bin.PDF"), {}, Tpt(), P("Header.TXT"), true, 10, 0, 10, "Run", 1);
    ControllaPDF(P("Bin.PDF"));
    ScriviByte(Tpt(), binario);
    reports::SalvaFileReport(P("Bin.RTF"), {}, Tpt(), P("Header.TXT"), true, 10, 0, 10, "Run", 1);
    ASSERT_TRUE(QFileInfo::exists(P("Bin.RTF")));
    const QByteArray rtf = ReadAll(P("Bin.RTF"));
    // No byte of the text reached the document unescaped: every group opened is closed.
    int livello = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // The character after a backslash is skipped, so escaped braces and backslashes do not
        // count as groups.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        livello += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(livello, 0) << i;
    }
    EXPECT_EQ(livello, 0);
    // A text cut in the middle of a line end.
    ScriviByte(Tpt(), "first\r\nsecond\r");
    // With `titolo` false neither the title nor the header is printed, although Header.TXT is
    // still there: just the two lines and the page number remain.
    reports::SalvaFileReport(P("Cut.PDF"), {}, Tpt(), P("Header.TXT"), false, 10, 0, 10, "Run", 1);
    ControllaPDF(P("Cut.PDF"));
    EXPECT_EQ(RighePDF(P("Cut.PDF")), QStringList({"first", "second", "pag. 1"}));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Bin.PDF", "Bin.RTF", "Cut.PDF", "Header.TXT"}));
}

TEST_F(ReportOutput, HundredThousandCharacterLines) {
    ScriviRighe(P("Header.TXT"), {QString(100000, 'h')});
    Converti(P("Huge.PDF"), {QString(100000, 't'), "after"}, false);
    ControllaPDF(P("Huge.PDF"));
    // The header wraps into 1162 pieces of 86 characters and one of 68: 64 on page 1, 65 on
    // each of 17 more; the text line stays one line, on a page of its own after them.
    EXPECT_EQ(NumeroPagine(P("Huge.PDF")), 19);
    Converti(P("Huge.RTF"), {QString(100000, 't'), "after"}, false);
    // Joining with nothing keeps the count right even if the reading tool breaks the long line.
    const QString testo = RigheRTF(P("Huge.RTF")).join(QString());
    // The title has only capital T's and the header only h's, so neither adds to the count.
    EXPECT_EQ(testo.count('t'), 100000 + 1) << "the line and the t of 'after'";
}

TEST_F(ReportOutput, ACutPictureIsLeftOutOfAClearDocument) {
    ScriviTPI(Tpi(), ImmagineProva());
    // The whole picture file stays in `tpi`, so the second cut, to 30 bytes, is made from intact
    // data and not from the half.
    QByteArray tpi = ReadAll(Tpi());
    ScriviByte(Tpi(), tpi.left(tpi.size() / 2));
    ScriviRighe(Tpt(), {"text"});
    reports::SalvaFileReport(P("Cut.PDF"), Tpi(), Tpt(), P("Header.TXT"), true, 10, 0, 10, "Run",
                             0.5F);
    ControllaPDF(P("Cut.PDF"));
    EXPECT_TRUE(RighePDF(P("Cut.PDF")).contains("text"));
    ScriviByte(Tpi(), tpi.left(30));
    ScriviRighe(Tpt(), {"text"});
    reports::SalvaFileReport(P("Cut.RTF"), Tpi(), Tpt(), P("Header.TXT"), true, 10, 0, 10, "Run",
                             0.5F);
    EXPECT_FALSE(ReadAll(P("Cut.RTF")).contains("\\pict"));
    EXPECT_TRUE(RigheRTF(P("Cut.RTF")).join(' ').contains("text"));
    EXPECT_EQ(FileIn(dir.path()), QStringList({"Cut.PDF", "Cut.RTF"}));
}

/// A text of random Windows-1252 bytes with line ends among them.
QByteArray TestoCasuale(QRandomGenerator& rng, int massimo) {
    // The length runs from 0 to `massimo` - 1, so empty texts occur. Carriage returns and line
    // feeds are drawn independently, which gives lone ones, pairs and reversed pairs.
    QByteArray b(int(rng.bounded(massimo)), Qt::Uninitialized);
    for (char& c : b)
        c = rng.bounded(8) == 0 ? '\r' : rng.bounded(10) == 0 ? '\n' : char(rng.bounded(256));
    return b;
}

TEST_F(ReportOutput, FuzzTextsAndHeadersMakeCleanPdfs) {
    QRandomGenerator rng(35101);
    for (int prova = 0; prova < 25; ++prova) {
        ScriviByte(P("Header.TXT"), TestoCasuale(rng, 4000));
        ScriviByte(Tpt(), TestoCasuale(rng, 8000));
        const QString target = P(QStringLiteral("F%1.PDF").arg(prova));
        // The title is on or off, the size runs from 4 to 15 points, and the paper is 0 or 4,
        // portrait or landscape.
        reports::SalvaFileReport(target, {}, Tpt(), P("Header.TXT"), rng.bounded(2) == 0,
                                 float(4 + rng.bounded(12)), int16_t(rng.bounded(2) * 4), 10, "F",
                                 1);
        SCOPED_TRACE(prova);
        ControllaPDF(target);
        QFile::remove(target);
    }
}

// --- RTF escaping ----------------------------------------------------------------------------

/// The text of TestoRTF's output read back as an RTF reader reads a run of text.
QString LeggiTestoRTF(const QByteArray& rtf, bool& parolaControllo) {
    // Only the escapes for backslash, braces, hex bytes and tab are undone. A bare brace or any
    // other backslash sequence sets `parolaControllo`, since a reader would take it as markup and
    // not as text.
    QByteArray bytes;
    parolaControllo = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}') {
            parolaControllo = true;
            continue;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A backslash at the very end has no partner; the 0 matches no escape, so it counts as a
        // control word.
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : 0;
        if (d == '\\' || d == '{' || d == '}') {
            bytes += d;
            ++i;
        } else if (d == '\'') {
            bytes += char(QByteArray::fromHex(rtf.mid(i + 2, 2)).at(0));
            // Together with the loop's own step this passes the four characters of an escape such
            // as \'b5.
            i += 3;
        } else if (rtf.mid(i, 5) == "\\tab ") {
            bytes += '\t';
            // The space belongs to the control word as its delimiter, so all five characters are
            // passed and no space enters the text.
            i += 4;
        } else {
            parolaControllo = true;
        }
    }
    return platform::FromAnsi(bytes);
}

TEST(RtfEscaping, SpecialCharactersAndHighBytes) {
    EXPECT_EQ(reports::TestoRTF(u"a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(reports::TestoRTF(u"x\ty"), "x\\tab y");
    EXPECT_EQ(reports::TestoRTF(u"dB\u00b5V"), "dB\\'b5V");
    // The euro sign is U+20AC but byte 80 in Windows-1252, so this shows that the code page's byte
    // is written and not part of the code point.
    EXPECT_EQ(reports::TestoRTF(u"\u20ac"), "\\'80");
    EXPECT_EQ(reports::TestoRTF(u"\\par"), "\\\\par");
    // RTF readers ignore a raw line feed, so it has to travel as a hex byte to survive.
    EXPECT_EQ(reports::TestoRTF(QString(QChar(10))), "\\'0a");
}

TEST(RtfEscaping, FuzzTheTextReadsBackAsGivenAndNeverAsAControlWord) {
    QRandomGenerator rng(35111);
    for (int prova = 0; prova < 5000; ++prova) {
        QByteArray b(int(rng.bounded(200)), Qt::Uninitialized);
        for (char& c : b) {
            const quint32 scelta = rng.bounded(6);
            // About one character in six is drawn from the four that have escapes of their own,
            // far more often than plain random bytes would give.
            c = scelta == 0 ? "\\{}\t"[rng.bounded(4)] : char(rng.bounded(256));
        }
        const QString testo = platform::FromAnsi(b);
        bool parola = false;
        const QByteArray rtf = reports::TestoRTF(testo);
        EXPECT_EQ(LeggiTestoRTF(rtf, parola), testo) << prova;
        EXPECT_FALSE(parola) << prova;
        // Control bytes and bytes from 128 up must all have become escapes, so the output stays
        // within 7-bit characters from the space upward.
        for (const char c : rtf)
            ASSERT_TRUE(uint8_t(c) >= 32 && uint8_t(c) < 128) << prova;
    }
}

} // namespace
