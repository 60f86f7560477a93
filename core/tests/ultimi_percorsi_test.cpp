/*
 * Checks that a table of paths keeps its fixed layout on disk: 100 slots of 300 bytes, padded with
 * blanks. The tests put raw bytes in the file with store(), let CaricaFilePTH fill the global
 * record and SalvaFilePTH write it back, then compare the record or the bytes read by file(). The
 * file's path is built from DirBase, so the fixture must set that before any of these calls.
 */
#include "core/globals.h"
#include "core/tests/record_bytes.h"
#include "core/ultimi_percorsi.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace core {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::ProgramEnded;

class UltimiPercorsiTest : public ::testing::Test {
protected:
    // DirBase is set after Reset, so that nothing the reset does can replace the temporary folder.
    // The path record is cleared on its own here and in TearDown, which keeps paths from passing
    // between tests.
    void SetUp() override {
        g::Reset();
        g::UltimiPercorsiRec = {};
        ASSERT_TRUE(dir_.isValid());
        g::DirBase = dir_.path() + "/";
    }
    void TearDown() override {
        g::UltimiPercorsiRec = {};
        g::Reset();
    }

    void store(const QByteArray& bytes) {
        // QFile does not create folders, so "Panels" must exist before the file is opened.
        QDir().mkpath(g::DirBase + "Panels");
        QFile f(UltimiPercorsiFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray file() {
        QFile f(UltimiPercorsiFile());
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
};

// Slot i starts at byte 300 x i, so slot 2 lies at 600 and slot 99 at 29700. Slots that were not
// set are written as blanks, not as NULs.
TEST_F(UltimiPercorsiTest, SlotsLieAtFixedOffsetsOfA30000ByteFile) {
    EXPECT_EQ(UltimiPercorsiFile(), g::DirBase + "Panels/Untitled.PTH");
    UltimiPercorsiRec rec;
    rec.Percorso[0] = "/data/import/";
    rec.Percorso[2] = "/data/r\u00e9sum\u00e9.TXT";
    rec.Percorso[99] = "last";

    const QByteArray b = ToBytes(rec);

    ASSERT_EQ(b.size(), 30000);
    EXPECT_EQ(b.mid(0, 13), "/data/import/");
    EXPECT_EQ(b.mid(13, 287), QByteArray(287, ' '));
    EXPECT_EQ(b.mid(300, 300), QByteArray(300, ' '));
    // One byte per character in Windows-1252.
    EXPECT_EQ(b.mid(600, 17), QByteArray("/data/r\xe9sum\xe9.TXT "));
    EXPECT_EQ(b.mid(29700, 4), "last");
    // A slot read back keeps its padding, so the blanks are trimmed before the comparison.
    EXPECT_EQ(UltimiPercorsiFromBytes(b).Percorso[2].trimmed(), rec.Percorso[2]);
}

TEST_F(UltimiPercorsiTest, SaveAndLoadRoundTripAndKeepBytesBeyondTheRecord) {
    store(QByteArray(30000, ' ') + "tail");
    g::UltimiPercorsiRec.Percorso[1] = QString(300, QLatin1Char('x'));
    g::UltimiPercorsiRec.Percorso[2] = "/a/b.EST";
    // Passing the record through bytes gives each path the padding it will have after loading; the
    // short path set above would not compare equal to its padded form.
    const UltimiPercorsiRec saved = UltimiPercorsiFromBytes(ToBytes(g::UltimiPercorsiRec));

    SalvaFilePTH();
    // Cleared so that the paths compared below can only come from the file.
    g::UltimiPercorsiRec = {};
    CaricaFilePTH();

    EXPECT_EQ(g::UltimiPercorsiRec, saved);
    EXPECT_EQ(file().mid(30000), "tail");
}

// Not even the "Panels" folder exists here, so loading has to create it as well. The stale path
// must not survive in the record or reach the new file.
TEST_F(UltimiPercorsiTest, AMissingFileIsCreatedBlank) {
    g::UltimiPercorsiRec.Percorso[2] = "stale";

    CaricaFilePTH();

    EXPECT_EQ(g::UltimiPercorsiRec, UltimiPercorsiRec());
    EXPECT_EQ(file(), QByteArray(30000, ' '));
}

// The 302 bytes fill slot 0 and two characters of slot 1, which gets 298 blanks; a slot cut short
// is kept, not dropped.
TEST_F(UltimiPercorsiTest, AShortFileLeavesTheRestBlank) {
    store(QByteArray(300, 'a') + "bc");

    CaricaFilePTH();

    EXPECT_EQ(g::UltimiPercorsiRec.Percorso[0], QString(300, QLatin1Char('a')));
    EXPECT_EQ(g::UltimiPercorsiRec.Percorso[1], "bc" + QString(298, QLatin1Char(' ')));
    for (int i = 2; i < UltimiPercorsiSlots; ++i)
        EXPECT_EQ(g::UltimiPercorsiRec.Percorso[i], QString(300, QLatin1Char(' '))) << i;
}

// Random bytes also hold NULs, blanks at slot ends and codes without a Windows-1252 character, so
// neither loading nor saving may trim, stop at a NUL or replace a character.
TEST_F(UltimiPercorsiTest, GarbageLoadsAndSavesBackUnchanged) {
    std::mt19937 rng(4);
    const QByteArray garbage = testing::RandomBytes(rng, 30000);
    store(garbage);

    CaricaFilePTH();
    SalvaFilePTH();

    // Every byte value survives the code page, so nothing of the file is lost.
    EXPECT_EQ(file(), garbage);
}

TEST_F(UltimiPercorsiTest, AFailedSaveAsksRetryOrCancel) {
    // A folder where the file should be: it cannot be replaced.
    QDir().mkpath(UltimiPercorsiFile());
    // The expected boxes are answered in this order: Retry makes the save try again and fail
    // again, then Cancel ends the program, which the test sees as the ProgramEnded exception.
    fakeDialogs().expectMsgBox("Cannot save file " + UltimiPercorsiFile(), MsgResult::Retry);
    fakeDialogs().expectMsgBox("Cannot save file ", MsgResult::Cancel);

    EXPECT_THROW(SalvaFilePTH(), ProgramEnded);
}

} // namespace
} // namespace core
