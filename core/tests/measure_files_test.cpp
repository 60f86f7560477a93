/*
 * Exercises the loading and saving of fixed-size binary records (scan tables, sweep headers,
 * frequency lists) and the names and dates derived from measure files. The functions work on
 * globals such as g::ScanTabRec and g::ParComuniRec, so the tests fill those, call a load or save
 * with a path, and compare globals and file bytes. A missing file is usually created on load. When
 * reading or writing fails, a message box asks what to do; its answer is queued beforehand in
 * fakeDialogs(), and Cancel surfaces as a ProgramEnded exception.
 */
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/upper_hooks.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace g = core::g;

// A file that cannot be opened and an empty one look alike here, so the tests that need a file to
// be present compare its content or size.
QByteArray readOrEmpty(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The time is set after the content, because writing would renew it, and on an open file, as
// setFileTime() requires.
void touch(const QString& path, const QDateTime& time) {
    writeFile(path, "x");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

class MeasureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g::Reset();
        g::DirBase = dir.path() + "/";
        // The hook captures the fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        core::upperHooks().SetUndoEnabled = [this](bool enabled) { undo.push_back(enabled); };
    }
    void TearDown() override { core::upperHooks().SetUndoEnabled = nullptr; }

    QString base(const QString& rest) const { return g::DirBase + rest; }

    QTemporaryDir dir;
    // Records each call of the hook in order; the tests look at the last value, the state the undo
    // control is left in.
    std::vector<bool> undo;
};

TEST_F(MeasureFiles, MissingScanTableIsCreatedEmptyAndUndoIsOff) {
    // A value other than zero, to show that the load really clears the table in memory.
    g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30;
    const QString path = base("Panels/A.EST");
    core::CaricaFileScanTab(path);
    // The new file is a full record of zeros, not an empty file. The table and its comparison copy
    // end up equal, which is why undo is off.
    EXPECT_EQ(readOrEmpty(path), QByteArray(core::ScanTabRec::Size, '\0'));
    EXPECT_EQ(g::ScanTabRec, core::ScanTabRec{});
    EXPECT_EQ(g::ScanTabPrec, g::ScanTabRec);
    ASSERT_FALSE(undo.empty());
    EXPECT_FALSE(undo.back());
}

TEST_F(MeasureFiles, UndoFollowsTheComparisonWithTheLoadedTable) {
    core::ScanTabRec stored;
    stored.RigheScanTab[0].FreqStartRiga = 0.15;
    stored.RigheScanTab[0].FreqStopRiga = 30;
    const QString path = base("Panels/B.EST");
    writeFile(path, ToBytes(stored));

    core::CaricaFileScanTab(path);
    EXPECT_EQ(g::ScanTabRec, stored);
    EXPECT_EQ(g::ScanTabPrec, stored);
    EXPECT_FALSE(undo.back());

    // This field does not count as a change worth undoing: the save leaves undo off.
    g::ScanTabRec.RigheScanTab[0].PreselRiga = 1;
    core::SalvaFileScanTab(path);
    EXPECT_FALSE(undo.back());

    // The stop frequency does count. Saving compares with the table as loaded, 1000 against 30,
    // and so turns undo on.
    g::ScanTabRec.RigheScanTab[0].FreqStopRiga = 1000;
    core::SalvaFileScanTab(path);
    EXPECT_TRUE(undo.back());
    EXPECT_EQ(core::ScanTabRecFromBytes(readOrEmpty(path)), g::ScanTabRec);
}

TEST_F(MeasureFiles, LongerFilesKeepTheirTail) {
    const QByteArray tail("bytes kept beyond the record");
    const QString est = base("Panels/C.EST");
    // The file is longer than the record. A save has to overwrite the record at the start without
    // truncating, or the tail would be lost.
    writeFile(est, QByteArray(core::ScanTabRec::Size, '\0') + tail);
    core::CaricaFileScanTab(est);
    g::ScanTabRec.ModoWorstLine = 2;
    core::SalvaFileScanTab(est);
    const QByteArray estBytes = readOrEmpty(est);
    EXPECT_EQ(estBytes.size(), core::ScanTabRec::Size + tail.size());
    EXPECT_EQ(estBytes.mid(core::ScanTabRec::Size), tail);

    const QString ftm = base("Mast-Table/L.FTM");
    writeFile(ftm, QByteArray(core::FreqTabMTRec::Size, '\0') + tail);
    core::CaricaFileFTM(ftm);
    g::FreqTabMTRec.Voci[0].Frequenza = 30;
    core::SalvaFileFTM(ftm);
    EXPECT_EQ(readOrEmpty(ftm).mid(core::FreqTabMTRec::Size), tail);
}

TEST_F(MeasureFiles, ShortScanTableReadsZerosInTheRest) {
    core::ScanTabRec stored;
    stored.RigheScanTab[0].PreampRiga = 1;
    stored.ModoWorstLine = 2;
    const QString path = base("Panels/S.EST");
    // The first 50 bytes still include PreampRiga of the first row but end before ModoWorstLine,
    // which therefore reads 0 instead of the stored 2.
    writeFile(path, ToBytes(stored).left(50));
    core::CaricaFileScanTab(path);
    EXPECT_EQ(g::ScanTabRec.RigheScanTab[0].PreampRiga, 1);
    EXPECT_EQ(g::ScanTabRec.ModoWorstLine, 0);
}

TEST_F(MeasureFiles, MissingHeaderIsWrittenFromAnEmptyTableAndTheCurrentSettings) {
    g::ParStandRec.NomeMisura = "Meas 1.EST";
    g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30;
    // The mark -1 is the one a converted header ends up with, so these settings are written as
    // they stand.
    g::ParComuniRec.MarcaConversione = -1;
    g::ParComuniRec.UnitaMisura = 3;
    g::ParComuniRec.FreqStartAn = 0.15;
    const QString path = base("Sweep/Meas 1/Meas 1.ZEH");

    EXPECT_TRUE(core::CaricaHeaderSweep(path));
    const QByteArray bytes = readOrEmpty(path);
    ASSERT_EQ(bytes.size(), core::SweepHeaderSize);
    // A header is the scan table record followed by the settings record. The table part is zero
    // although the global held a start frequency of 30, while the settings are taken from memory.
    EXPECT_EQ(bytes.left(core::ScanTabRec::Size), QByteArray(core::ScanTabRec::Size, '\0'));
    EXPECT_EQ(bytes.mid(core::ScanTabRec::Size), ToBytes(g::ParComuniRec));
    EXPECT_EQ(g::ScanTabRec, core::ScanTabRec{});
}

TEST_F(MeasureFiles, NoHeaderIsMadeUpForResultsOrWrittenThroughALink) {
    g::ParStandRec.NomeMisura = "Cut.EST";
    g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30;
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    ASSERT_TRUE(QDir().mkpath(base("Sweep")));
    ASSERT_TRUE(QFile::link(own.path(), base("Sweep/Linked")));
    // In these cases a load must not invent a header: results already lie in the measure folder or
    // in its Sub_Measure folder, or the measure folder is a link.
    const struct {
        const char* what;
        const char* file; // written beside the missing header, "" none
        const char* header;
    } cases[] = {{"results of the measure", "Sweep/Cut/Cut.RS0", "Sweep/Cut/Cut.ZEH"},
                 {"a line pass only", "Sweep/Pass/Sub_Measure/W_01.RS1", "Sweep/Pass/Pass.ZEH"},
                 {"a folder that is a link", "", "Sweep/Linked/Linked.ZEH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.file)
            writeFile(base(c.file), "results");
        EXPECT_FALSE(core::CaricaHeaderSweep(base(c.header)));
        EXPECT_FALSE(QFileInfo::exists(base(c.header)));
        EXPECT_EQ(g::ScanTabRec, core::ScanTabRec{});
        // The refused load has emptied the table too, so it is filled again for the next case to
        // prove the same.
        g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30;
    }
    // Saving keeps to the same rule as loading and writes nothing through the linked folder.
    core::SalvaHeaderSweep(base("Sweep/Linked/Linked.ZEH"));
    EXPECT_TRUE(QDir(own.path()).isEmpty());
}

TEST_F(MeasureFiles, HeaderReadsBothRecordsAndConvertsAnOlderLayout) {
    g::ParStandRec.NomeMisura = "M.EST";
    core::ScanTabRec tab;
    tab.RigheScanTab[9].FreqStopRiga = 1000;
    tab.NumWorstLine = 12;
    core::ParComuniRec settings;
    // A mark other than -1 denotes the older layout. The load derives the dynamics as mark + 4,
    // here 2 + 4 = 6, and then sets the mark to -1.
    settings.MarcaConversione = 2;
    settings.UnitaMisura = 4;
    settings.FreqStartAn = 0.009;
    const QString path = base("Sweep/M/M.ZEH");
    writeFile(path, ToBytes(tab) + ToBytes(settings));
    ASSERT_EQ(readOrEmpty(path).size(), core::SweepHeaderSize);

    core::CaricaHeaderSweep(path);
    EXPECT_EQ(g::ScanTabRec, tab);
    EXPECT_EQ(g::ParComuniRec.FreqStartAn, 0.009);
    EXPECT_EQ(g::ParComuniRec.Dinamica, 6);
    EXPECT_EQ(g::ParComuniRec.MarcaConversione, -1);
    // The unit stored in the header is also kept apart in its own global.
    EXPECT_EQ(g::UnitaHeaderSweep, 4);

    core::SalvaHeaderSweep(path);
    EXPECT_TRUE(QFileInfo(base("Sweep/M")).isDir());
    EXPECT_EQ(core::ScanTabRecFromBytes(readOrEmpty(path)), tab);
}

TEST_F(MeasureFiles, AHeaderWhoseOlderDynamicsDoesNotFitCannotBeLoaded) {
    g::ParStandRec.NomeMisura = "M.EST";
    core::ParComuniRec settings;
    // 32764 + 4 = 32768, one more than a signed 16-bit field can hold.
    settings.MarcaConversione = 32764; // its dynamics, the mark + 4, is beyond 16 bits
    const QString path = base("Sweep/M/M.ZEH");
    writeFile(path, ToBytes(core::ScanTabRec{}) + ToBytes(settings));
    g::ParComuniRec.Dinamica = 3;
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Cancel);
    EXPECT_THROW(core::CaricaHeaderSweep(path), platform::testing::ProgramEnded);
    // The settings in memory keep their old dynamics when the load fails.
    EXPECT_EQ(g::ParComuniRec.Dinamica, 3);
}

TEST_F(MeasureFiles, MastTableListIsCreatedWhenMissingAndReadWhenPresent) {
    // Unlike a scan table, a missing list is written from what is in memory, and memory is not
    // cleared.
    g::FreqTabMTRec.Voci[0] = {30, 100, 200, 90};
    const QString path = base("Mast-Table/T.FTM");
    core::CaricaFileFTM(path);
    EXPECT_EQ(readOrEmpty(path), ToBytes(g::FreqTabMTRec));

    core::FreqTabMTRec other;
    other.Voci[201] = {1000, -5, 400, 359};
    writeFile(path, ToBytes(other));
    core::CaricaFileFTM(path);
    EXPECT_EQ(g::FreqTabMTRec, other);
}

// The file's entries hold only frequency and level, while the list in memory also has mast height
// and table angle. Loading fills the first two and sets the others to 0.
TEST_F(MeasureFiles, FrequencyTableDropsMastHeightAndTableAngle) {
    core::FreqTabRec table;
    table.Voci[0] = {30, 4500};
    table.Voci[201] = {1000, -20};
    const QString path = base("Table/F.VSF");
    writeFile(path, ToBytes(table));
    // Filled beforehand so that a height or angle left over from the old list would show.
    for (auto& e : g::FreqTabMTRec.Voci)
        e = {1, 2, 3, 4};

    core::CaricaFileVSF(path);
    EXPECT_EQ(g::FreqTabMTRec.Voci[0], (core::FreqTabMTEntry{30, 4500, 0, 0}));
    EXPECT_EQ(g::FreqTabMTRec.Voci[1], (core::FreqTabMTEntry{}));
    EXPECT_EQ(g::FreqTabMTRec.Voci[201], (core::FreqTabMTEntry{1000, -20, 0, 0}));

    // A missing table is written from the list, which then keeps only frequency and level.
    g::FreqTabMTRec.Voci[5] = {150, 7, 8, 9};
    const QString missing = base("Table/New.VSF");
    core::CaricaFileVSF(missing);
    EXPECT_EQ(g::FreqTabMTRec.Voci[5], (core::FreqTabMTEntry{150, 7, 0, 0}));
    const core::FreqTabRec written = core::FreqTabRecFromBytes(readOrEmpty(missing));
    EXPECT_EQ(readOrEmpty(missing).size(), core::FreqTabRec::Size);
    // The entry {150, 7, 8, 9} reaches the file as {150, 7}, and the list in memory is cut down to
    // match.
    EXPECT_EQ(written.Voci[5], (core::FreqTabEntry{150, 7}));
    EXPECT_EQ(written.Voci[0], (core::FreqTabEntry{30, 4500}));
}

TEST_F(MeasureFiles, UnreadableFileAsksAndCancelEndsTheProgram) {
    // A regular file that opens but whose read fails.
    const QString path = "/proc/self/mem";
    // On Linux this file opens, but reading from its start fails because nothing is mapped at
    // address 0.
    ASSERT_TRUE(QFileInfo(path).isFile());
    // Retry reads again and fails again, which brings up the second box; Cancel there ends the
    // program.
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Retry);
    fakeDialogs().expectMsgBox("Failed loading", MsgResult::Cancel);
    EXPECT_THROW(core::CaricaFileScanTab(path), platform::testing::ProgramEnded);
}

TEST_F(MeasureFiles, UnwritableFileAsksAndCancelEndsTheProgram) {
    const QString path = base("Panels/Folder.EST");
    // A folder under the file's name makes opening fail whatever the user's rights, which
    // permission bits would not do for root.
    ASSERT_TRUE(QDir().mkpath(path));
    fakeDialogs().expectMsgBox("Cannot open file \r" + path, MsgResult::Cancel);
    EXPECT_THROW(core::SalvaFileScanTab(path), platform::testing::ProgramEnded);
}

TEST_F(MeasureFiles, MeasureFolderNames) {
    // The folder is the trimmed name without its last extension, so "Meas.1.EST" gives "Meas.1/".
    // A forbidden character, or a rest of "." or ".." as in "...EST", turns the name into
    // Untitled. The extension is kept but cut to three letters: "x:y.HTML" becomes "Untitled.HTM".
    const struct {
        QString name;
        const char* folder;
        QString storedName;
    } cases[] = {
        {"Meas 1.EST", "Meas 1/", "Meas 1.EST"},
        {"  Meas 1.EST  ", "Meas 1/", "Meas 1.EST"},
        {"Meas.1.EST", "Meas.1/", "Meas.1.EST"},
        {"Meas,1.EST", "Meas,1/", "Meas,1.EST"},
        {"Me:as 1.EST", "Untitled/", "Untitled.EST"},
        {"a*b.EST", "Untitled/", "Untitled.EST"},
        {"a?b.EST", "Untitled/", "Untitled.EST"},
        {"a|b.EST", "Untitled/", "Untitled.EST"},
        {"a<b>.EST", "Untitled/", "Untitled.EST"},
        {"a\"b.EST", "Untitled/", "Untitled.EST"},
        {"..\\up.EST", "Untitled/", "Untitled.EST"},
        {"../up.EST", "Untitled/", "Untitled.EST"},
        {"a\tb.EST", "Untitled/", "Untitled.EST"},
        {"...EST", "Untitled/", "Untitled.EST"},
        {"..EST", "Untitled/", "Untitled.EST"},
        {".EST", ".EST/", ".EST"},
        {"", "Untitled/", "Untitled."},
        {QString(200, QChar(0)), "Untitled/", "Untitled."},
        {"x:y.HTML", "Untitled/", "Untitled.HTM"},
    };
    for (const auto& c : cases) {
        // DetDirMeasSweep() takes its input from this global and writes the corrected name back,
        // hence the two checks.
        g::ParStandRec.NomeMisura = c.name;
        EXPECT_EQ(core::DetDirMeasSweep(), c.folder) << c.name.toStdString();
        EXPECT_EQ(g::ParStandRec.NomeMisura, c.storedName) << c.name.toStdString();
    }
}

TEST_F(MeasureFiles, ScanTableFolderNames) {
    g::ParStandRec.NomeScanTab = "  Scan A.EST  ";
    EXPECT_EQ(core::DetDirScanTab(), "Scan A/");
    EXPECT_EQ(g::ParStandRec.NomeScanTab, "Scan A.EST");
    // This variant takes the name as an argument and drops a leading path, so "Sweep/Meas 3.EST"
    // gives "Meas 3/".
    EXPECT_EQ(core::DetDirDaNomeFile(" Meas 2.EST "), "Meas 2/");
    EXPECT_EQ(core::DetDirDaNomeFile("Sweep/Meas 3.EST"), "Meas 3/");
}

class MeasureDate : public MeasureFiles {
protected:
    QString folder() const { return base("Sweep/M"); }
    void result(const QString& title, int n, const QDateTime& time) {
        touch(folder() + "/" + title + ".RS" + QString::fromLatin1(QByteArray::number(n)), time);
    }
    QString dateOf(const QString& title) const {
        return core::DetDataOraMisura(folder() + "/" + title);
    }

    const QDateTime t1{QDate(2023, 5, 4), QTime(10, 20, 30)};
    const QDateTime t2{QDate(2023, 5, 4), QTime(9, 8, 7)};
    // The earliest of the three times, given to files that must not count: if one were considered,
    // its date would win.
    const QDateTime t3{QDate(2001, 1, 2), QTime(3, 4, 5)};
};

// Numbers 0 and 1 form the run and the missing 2 ends it. Of t1 and t2 the earlier, 09:08:07, is
// returned, although it belongs to the later number.
TEST_F(MeasureDate, EarliestOfTheFirstUnbrokenRun) {
    result("Meas", 0, t1);
    result("Meas", 1, t2);
    result("Meas", 3, t3); // beyond the gap: not considered
    EXPECT_EQ(dateOf("Meas"), "04/05/2023 09:08:07");
}

// The run need not begin at 0; here it consists of 2 and 3.
TEST_F(MeasureDate, FirstResultNumberTwoIsFound) {
    result("Meas", 2, t1);
    result("Meas", 3, t2);
    EXPECT_EQ(dateOf("Meas"), "04/05/2023 09:08:07");
}

TEST_F(MeasureDate, NoResultFileGivesAnEmptyText) {
    EXPECT_EQ(dateOf("Meas"), "");
    QDir().mkpath(folder());
    // The measure's header is not a result file, so its time is not used.
    touch(folder() + "/Meas.ZEH", t1);
    EXPECT_EQ(dateOf("Meas"), "");
    EXPECT_EQ(core::DetDataOraMisura(base("Sweep/Missing/Meas")), "");
}

TEST_F(MeasureDate, TheMeasureNameMatchesLiterally) {
    // "A!B" sorts first and would be taken if "*" or "?" of the name acted as wildcards.
    result("A!B", 0, t3);
    result("A*B", 0, t1);
    result("A?B", 0, t2);
    result("A[B", 0, t1);
    result("AB", 0, t3);
    EXPECT_EQ(dateOf("A*B"), "04/05/2023 10:20:30");
    EXPECT_EQ(dateOf("A?B"), "04/05/2023 09:08:07");
    EXPECT_EQ(dateOf("A[B"), "04/05/2023 10:20:30");
    // Read as a character set this would match "AB" and return t3; taken literally, no such file
    // exists and the text is empty.
    EXPECT_EQ(dateOf("A[A-Z]"), "");
}

} // namespace
