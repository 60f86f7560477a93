// The measure files the correlation reads beside its run: the headers and their comparison,
// the optional scan-table file with its number of scans, and the small name helpers.

#include "core/globals.h"
#include "core/record_file.h"
#include "correl/correl_checks.h"
#include "correl/sweep_headers.h"
#include "correl/tests/measure_bytes.h"
#include "correl/text_helpers.h"
#include "correl/vsh_file.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace correl {
namespace {

using namespace correl_testing;
using platform::testing::fakeDialogs;

// Fixture for the header, scan-table and cleanup tests. Each test gets its own temporary folder as
// the program's base folder, so percorso() and the writers of measures work on the same Sweep
// folder below it.
class MeasureFilesTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on with an invalid
    // folder as its base.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The base is set with its closing slash, and percorso() then gives base + "Sweep/Run
        // 1/Run 1.ZEH" for the name "Run 1".
        core::g::DirBase = dir.path() + "/";
    }
    QString percorso(const QString& nome) const { return PercorsoHeader(core::g::DirBase, nome); }

    /// Two headers of two used rows, A's as written and B's changed by `cambia`.
    int16_t confronta(const std::function<void(Bytes&)>& cambia) {
        // Both rows have a start other than 0, so both count as used and a change in either can
        // show.
        Bytes a =
            Header({{30, 200, 0.05, {1, 0, 1, 0, 0, 0}}, {200, 1000, 0.1, {1, 1, 0, 0, 0, 0}}});
        Bytes b = a;
        cambia(b);
        WriteMeasure(dir.path() + "/Sweep", "A", a.bytes(), {});
        WriteMeasure(dir.path() + "/Sweep", "B", b.bytes(), {});
        // The tables come from the bytes in memory while the two paths lead to the files just
        // written. The comparison takes its fields from the former, and the lengths can only come
        // from the latter.
        const core::ScanTabRec ta = core::ScanTabRecFromBytes(a.bytes());
        const core::ScanTabRec tb = core::ScanTabRecFromBytes(b.bytes());
        return ConfrontaHeaderSweep(ta, tb, percorso("A"), percorso("B"));
    }

    QTemporaryDir dir;
};

TEST_F(MeasureFilesTest, HeadersDifferInTheComparedFieldsOfTheUsedRowsAndInLength) {
    // Offset of the second row. Most cases change that row, which shows that the comparison does
    // not stop after the first.
    const int r1 = RowSize;
    struct Caso {
        const char* campo;
        std::function<void(Bytes&)> cambia;
        int16_t diversi;
    };
    // Each case changes one thing in a fresh copy of A, with -1 for different and 0 for equal. The
    // start moves by only 0.0000001, so a comparison with a coarser tolerance would fail. Offsets
    // such as Linee + 6, Detector + 10 and Polarizzazione + 2 reach the last element of their
    // arrays, so a loop that ends one short is caught. The cases expecting 0 fix which fields may
    // differ, among them a stop written to row 5, whose start stays 0.
    const std::vector<Caso> casi = {
        {"identical", [](Bytes&) {}, 0},
        {"preselector", [=](Bytes& b) { b.i16(r1 + row::Presel, 1); }, -1},
        {"preamplifier", [=](Bytes& b) { b.i16(r1 + row::Preamp, 2); }, -1},
        {"start", [=](Bytes& b) { b.f64(r1 + row::Start, 200.0000001); }, -1},
        {"stop", [=](Bytes& b) { b.f64(row::Stop, 199); }, -1},
        {"step by table", [=](Bytes& b) { b.i16(r1 + row::StepDaTabella, 1); }, -1},
        {"automatic step", [=](Bytes& b) { b.i16(r1 + row::StepAuto, 1); }, -1},
        {"step", [=](Bytes& b) { b.f64(r1 + row::Step, 0.2); }, -1},
        {"minimum attenuation", [=](Bytes& b) { b.i16(row::MinAtt, 3); }, -1},
        {"margin", [=](Bytes& b) { b.f32(r1 + row::Margine, 6); }, -1},
        {"line", [=](Bytes& b) { b.i16(r1 + row::Linee + 6, 1); }, -1},
        {"smart detector", [=](Bytes& b) { b.i16(r1 + row::SmartDet, 1); }, -1},
        {"detector", [=](Bytes& b) { b.i16(r1 + row::Detector + 10, 1); }, -1},
        {"limit flag", [=](Bytes& b) { b.i16(r1 + row::LimitOn, 1); }, -1},
        {"limit name", [=](Bytes& b) { b.text(r1 + row::NomeLimit, 60, "EN 55011 B"); }, -1},
        {"RBW", [=](Bytes& b) { b.i16(row::IndiceRBW, 2); }, -1},
        {"steps", [=](Bytes& b) { b.i16(r1 + row::NumPassi, 9); }, -1},
        {"polarisation", [=](Bytes& b) { b.i16(r1 + row::Polarizzazione + 2, 1); }, -1},
        {"peak hold time", [=](Bytes& b) { b.f32(r1 + row::HoldTimePeak, 5); }, -1},
        {"worst-line mode", [](Bytes& b) { b.i16(ModoWorstLine, 1); }, -1},
        {"worst-line count", [](Bytes& b) { b.i32(NumWorstLine, 4); }, -1},
        {"hold time", [=](Bytes& b) { b.f32(r1 + row::HoldTime, 100); }, 0},
        {"frequency table", [=](Bytes& b) { b.text(r1 + row::NomeTabFreq, 60, "T"); }, 0},
        {"prompt",
         [=](Bytes& b) {
             // The flag and the text change together, and the headers must still count as equal.
             b.i16(r1 + row::PromptOn, 1);
             b.text(r1 + row::TestoPrompt, 200, "Turn the EUT");
         },
         0},
        {"second limit", [=](Bytes& b) { b.i16(r1 + row::Limit2On, 1); }, 0},
        {"link", [=](Bytes& b) { b.i16(r1 + row::Link, 2); }, 0},
        {"an unused row", [](Bytes& b) { b.f64(5 * RowSize + row::Stop, 10); }, 0},
        {"the settings", [](Bytes& b) { b.i16(Accessorio, 3); }, 0},
    };
    // confronta() writes A and B anew for every case, so no change carries over to the next one.
    for (const Caso& caso : casi)
        EXPECT_EQ(confronta(caso.cambia), caso.diversi) << caso.campo;

    // Different lengths differ whatever the tables hold.
    Bytes a = Header({{30, 200, 0.05}});
    WriteMeasure(dir.path() + "/Sweep", "A", a.bytes(), {});
    WriteMeasure(dir.path() + "/Sweep", "B", a.bytes() + "x", {});
    // The same table is passed for both sides, so only the extra byte in B's file can give -1.
    const core::ScanTabRec t = core::ScanTabRecFromBytes(a.bytes());
    EXPECT_EQ(ConfrontaHeaderSweep(t, t, percorso("A"), percorso("B")), -1);
}

TEST_F(MeasureFilesTest, AMissingHeaderReadsAsAnEmptyTableAndWritesNothing) {
    // The table starts with a used row and the settings with a value of their own. The checks can
    // then tell a table that was emptied from one left alone, and settings left alone from
    // settings reset.
    core::ScanTabRec tabella = core::ScanTabRecFromBytes(Header({{30, 40, 1}}).bytes());
    core::ParComuniRec impostazioni;
    impostazioni.Accessorio = 4;
    EXPECT_EQ(LeggiHeaderSweep(percorso("Gone"), tabella, impostazioni), StatoHeader::Mancante);
    EXPECT_EQ(tabella, core::ScanTabRec{});
    EXPECT_EQ(impostazioni.Accessorio, 4);
    // Neither reader may create the measure's folder as a side effect of looking for its header.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Sweep/Gone"));
    EXPECT_EQ(LeggiHeaderAnteprima(percorso("Gone"), tabella, impostazioni), StatoHeader::Mancante);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Sweep/Gone"));
}

TEST_F(MeasureFilesTest, AHeaderIsReadWholeOrAsFarAsItGoes) {
    // The second row has a step of its own and the accessory lies in the general settings behind
    // the table, so the checks reach both parts of the header.
    Bytes h = Header({{30, 40, 1}, {40, 50, 2}});
    h.i16(Accessorio, 5);
    WriteMeasure(dir.path() + "/Sweep", "M", h.bytes(), {});
    core::ScanTabRec tabella;
    core::ParComuniRec impostazioni;
    EXPECT_EQ(LeggiHeaderSweep(percorso("M"), tabella, impostazioni), StatoHeader::Letto);
    EXPECT_EQ(tabella.RigheScanTab[1].FreqStepRiga, 2);
    EXPECT_EQ(impostazioni.Accessorio, 5);

    // Whole, but without a used row.
    WriteFile(percorso("M"), Header({}).bytes());
    // The file has its full length but every start is 0, so it is told apart from a short file and
    // from a missing one.
    EXPECT_EQ(LeggiHeaderSweep(percorso("M"), tabella, impostazioni), StatoHeader::SenzaRighe);
    EXPECT_EQ(LeggiHeaderAnteprima(percorso("M"), tabella, impostazioni), StatoHeader::SenzaRighe);

    // The cut falls at byte 1212. Row 1 begins at 1200, its start fills bytes 4 to 11 and its stop
    // would begin at 12, so the start of 40 is read and the stop is 0, while row 0 is complete.
    WriteFile(percorso("M"), h.bytes().left(RowSize + 12));
    EXPECT_EQ(LeggiHeaderAnteprima(percorso("M"), tabella, impostazioni), StatoHeader::Corto);
    EXPECT_EQ(tabella.RigheScanTab[0].FreqStopRiga, 40);
    EXPECT_EQ(tabella.RigheScanTab[1].FreqStartRiga, 40);
    EXPECT_EQ(tabella.RigheScanTab[1].FreqStopRiga, 0);
}

TEST_F(MeasureFilesTest, OnlyASingleFolderNameHasAHeader) {
    EXPECT_EQ(percorso("Run 1"), dir.path() + "/Sweep/Run 1/Run 1.ZEH");
    // An empty path is the refusal. Names that are empty, that step to another folder, that hold a
    // separator or that hold a null character get no header path.
    for (const QString& nome :
         QStringList{"", ".", "..", "a/b", "../Sweep", QString("x") + QChar(0)})
        EXPECT_TRUE(percorso(nome).isEmpty()) << nome.toStdString();
}

TEST_F(MeasureFilesTest, TheScanTableFileGivesItsNumberOfScansOrLeavesTheSlot) {
    // The slots are global and outlive a test, so they are cleared before use.
    g::TabScanVSH = {};
    // 612 bytes is the complete length, since the same content cut to 611 is refused below. The
    // number of scans is the 16-bit value at offset 8.
    Bytes vsh(612);
    vsh.i16(8, 3);
    WriteFile(dir.path() + "/Sweep/M.VSH", vsh.bytes());
    const QString path = PercorsoVSH(dir.path() + "/Sweep/", "M");
    EXPECT_TRUE(CaricaFileVSH(path, 1));
    EXPECT_EQ(g::TabScanVSH[1].NumeroScan, 3);

    // A cut file, a missing one and a slot outside 0-3 read nothing.
    WriteFile(dir.path() + "/Sweep/Cut.VSH", vsh.bytes().left(611));
    EXPECT_FALSE(CaricaFileVSH(PercorsoVSH(dir.path() + "/Sweep/", "Cut"), 1));
    EXPECT_FALSE(CaricaFileVSH(PercorsoVSH(dir.path() + "/Sweep/", "None"), 1));
    // The path is that of the good file, so only the slot number can be the cause of the refusal.
    // Slot 4 is the first one past the end.
    EXPECT_FALSE(CaricaFileVSH(path, -100));
    EXPECT_FALSE(CaricaFileVSH(path, 4));
    // Slot 1 still holds the 3 from the good load, so a failed load does not reset it.
    EXPECT_EQ(g::TabScanVSH[1].NumeroScan, 3);
    EXPECT_TRUE(PercorsoVSH(dir.path(), "a/b").isEmpty());
}

TEST_F(MeasureFilesTest, XYAndZMustHaveTheSameNumberOfScans) {
    g::TabScanVSH = {};
    EXPECT_TRUE(ControllaScanXYZ());
    // The three counts are now 0, 0 and 2, which is enough to raise the message.
    g::TabScanVSH[2].NumeroScan = 2;
    fakeDialogs().expectMsgBox("# of Scans different.", platform::MsgResult::OK);
    EXPECT_FALSE(ControllaScanXYZ());
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Critical);
    // Slots 0 to 2 agree again while slot 3 holds 9. The check passes, so the fourth slot takes no
    // part in it.
    g::TabScanVSH[0].NumeroScan = g::TabScanVSH[1].NumeroScan = 2;
    g::TabScanVSH[3].NumeroScan = 9;
    EXPECT_TRUE(ControllaScanXYZ());
}

TEST_F(MeasureFilesTest, TheOutMeasuresOwnFilesGoInsideTheSweepFolderAndNeverThroughALink) {
    const QString sweep = dir.path() + "/Sweep";
    // A second folder outside the base stands for the operator's own data, reached only through
    // the link.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    // Two of the names are just what the cleanup deletes in a measure called Out. If it followed
    // the link, the count of three files would drop.
    for (const char* nome : {"Out.ZEH", "Out.RS0", "thesis.doc"})
        ASSERT_TRUE(core::ScriviFileIntero(own.filePath(nome), "the operator's"));
    ASSERT_TRUE(QDir().mkpath(sweep));
    ASSERT_TRUE(QFile::link(own.path(), sweep + "/Out"));
    CancellaFileOut(sweep, "Out");
    EXPECT_EQ(QDir(own.path()).entryList(QDir::Files).size(), 3);

    ASSERT_TRUE(QDir().mkpath(sweep + "/Real"));
    // In a real folder the header and the result file go, and a file of another kind stays.
    for (const char* nome : {"Real.ZEH", "Real.RS3", "notes.txt"})
        ASSERT_TRUE(core::ScriviFileIntero(sweep + "/Real/" + nome, "x"));
    CancellaFileOut(sweep, "Real");
    EXPECT_EQ(QDir(sweep + "/Real").entryList(QDir::Files), QStringList{"notes.txt"});

    // The hand-over file in the folder it works in: a link there goes as the link.
    const QString corrente = QDir::currentPath();
    // GtemOutFile is given without a folder, so it is looked up in the current one.
    ASSERT_TRUE(QDir::setCurrent(sweep));
    ASSERT_TRUE(QFile::link(own.filePath("thesis.doc"), GtemOutFile));
    CancellaFileSeEsiste(GtemOutFile);
    // isSymLink() looks at the entry itself, whereas exists() would follow it to its target.
    EXPECT_FALSE(QFileInfo(sweep + "/" + GtemOutFile).isSymLink());
    // The working folder is put back before the temporary folder is removed, so later tests do not
    // start in a folder that is gone.
    ASSERT_TRUE(QDir::setCurrent(corrente));
    EXPECT_TRUE(QFileInfo::exists(own.filePath("thesis.doc")));
}

TEST(TextHelpers, NamesLoseTheirExtensionAndTheirFolder) {
    struct Caso {
        QString testo, base, file;
    };
    // This loop checks the base name. "MyRun.RS0" loses its extension and comes back as "Myrun",
    // while "ABC", with no extension, keeps its capitals. In ".hidden" nothing stands before the
    // dot, so the text stays whole.
    for (const Caso& caso : {Caso{"MyRun.RS0", "Myrun", "Myrun"}, Caso{"ABC", "ABC", "ABC"},
                             Caso{"Run.2021", "Run", "Run"}, Caso{" Spaced ", "Spaced", "Spaced"},
                             Caso{".hidden", ".hidden", ".hidden"},
                             Caso{"C:\\Data\\Pos X", "C:\\Data\\Pos X", "Pos X"},
                             Caso{"/data/Sweep/M1", "/data/Sweep/M1", "M1"}, Caso{"D:", "D:", ""},
                             Caso{"A", "A", ""}, Caso{"", "", ""}})
        EXPECT_EQ(DetNomeBase(caso.testo), caso.base) << caso.testo.toStdString();
    // Only the file name is checked here, so the base is left blank. Both kinds of separator end
    // the folder part, and a text of one character gives an empty name.
    for (const Caso& caso : {Caso{"C:\\Data\\Pos X", "", "Pos X"}, Caso{"/data/Sweep/M1", "", "M1"},
                             Caso{"D:", "", ""}, Caso{"A", "", ""}, Caso{"MyRun.RS0", "", "Myrun"}})
        EXPECT_EQ(DetNomeFileDaPath(caso.testo), caso.file) << caso.testo.toStdString();
    // Outer blanks go and a slash is added only where the text does not already end in a slash or
    // a backslash.
    EXPECT_EQ(AggiungiBackslash(" /data "), "/data/");
    EXPECT_EQ(AggiungiBackslash("/data/"), "/data/");
    EXPECT_EQ(AggiungiBackslash("C:\\Sweep\\"), "C:\\Sweep\\");
}

TEST(TextHelpers, OnlyAnArgumentThatBeginsWithTheKeyNamesTheFolder) {
    struct Caso {
        QStringList argomenti;
        // No value means that no argument has the key. An empty text means that the key was there
        // with nothing after it.
        std::optional<QString> cartella;
    };
    // One closing separator is cut, except where the folder is the root itself. The key must match
    // in case and stand at the very beginning, and of two matching arguments the first counts.
    for (const Caso& caso : {
             Caso{{"IintDir=/data/Sweep/"}, "/data/Sweep"},
             Caso{{"IintDir=/data/Sweep"}, "/data/Sweep"},
             Caso{{"-x", "IintDir=C:\\Prog\\Sweep\\"}, "C:\\Prog\\Sweep"},
             Caso{{"IintDir=/"}, "/"},
             Caso{{"IintDir="}, ""},
             Caso{{"/x:IintDir=/data/"}, std::nullopt},
             Caso{{"iintdir=/data/"}, std::nullopt},
             Caso{{}, std::nullopt},
             Caso{{"IintDir=/a/", "IintDir=/b/"}, "/a"},
         })
        EXPECT_EQ(CartellaIintDir(caso.argomenti), caso.cartella)
            << caso.argomenti.join(' ').toStdString();
}

} // namespace
} // namespace correl
