// The click files: their load into `ClickFreqTab` with the Click Details headings of their
// form, the records cleared before each load, an unreadable file reported with the report
// kept, and the save that replaces a file whole.
#include "click/click_file.h"
#include "click/tests/click_bytes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace click;
using namespace click::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Each test builds a file in memory at the layout's offsets, writes it to a temporary folder and
// loads it with CaricaStrClick, then checks the record table and the globals that describe the
// details grid. The file's length alone selects the form, so the sizes used here are as much part
// of a case as the bytes. The save tests go the other way and write the global buffer StrClickFile
// to disk. All this state is global, so the fixture clears it before and after each test.
const QString CR = QStringLiteral("\r");

class ClickFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        AzzeraFileClick();
        fakeDialogs().clear();
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        AzzeraFileClick();
    }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. Writing a
    // name again replaces the earlier file.
    QString file(const QString& nome, const QByteArray& bytes) {
        const QString path = dir.filePath(nome);
        EXPECT_TRUE(scriviFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(ClickFileTest, AnOldFileLoadsTenRecordsWithoutTimesAndFourDetailColumns) {
    // Ten records of 780 bytes and one byte more. Record 2 starts at 1560 and its first click at
    // 1620.
    QByteArray b(7801, '\0');
    Testa t;
    t.clickTotali = 1;
    t.frequenza = 500000;
    scriviTesta(b, 2 * OldRecord, t);
    scriviClickVecchio(b, 2 * OldRecord, 0, 3, 101, 150);
    ASSERT_TRUE(CaricaStrClick(file("old.CKR", b)));

    const ClickFreqRec& r = core::g::ClickFreqTab[2];
    EXPECT_EQ(r.ClickTotali, 1);
    EXPECT_FLOAT_EQ(r.FrequenzaHz, 500000.0f);
    // The old form stores no time, so the loader sets -1; a 0 would read as a real time.
    EXPECT_EQ(r.Click[0], (ClickSingoloRec{-1, 3, 101, 150}));
    EXPECT_FALSE(DettagliConTempo);
    EXPECT_EQ(IntestDettagli, (QStringList{"", "Duration" + CR + "ms", "Interval" + CR + "ms",
                                           "Delta Level" + CR + "dB"}));
    EXPECT_EQ(LarghDettagli, (QList<int32_t>{800, 800, 800, 1000}));
    EXPECT_EQ(TitoloDettagli, (QStringList{"", "", "", ""}));
    EXPECT_EQ(LunghezzaFileClick, 7801);
}

TEST_F(ClickFileTest, AMiddleFileAndACutCurrentDumpLoadWithBlankTimesAndFiveColumns) {
    // Lengths from 12600 to 12700 load as the same form. 12600 is also what is stored of a current
    // dump cut after ten records.
    for (const int lunghezza : {12600, 12601, 12700}) {
        SCOPED_TRACE(lunghezza);
        QByteArray b(lunghezza, '\0');
        Testa t;
        t.modoLq = 9;
        t.riservato50 = 9;
        // Record 9 is the last of the ten and ends exactly at byte 12600, so the shortest length
        // still holds it whole.
        scriviTesta(b, 9 * Record, t);
        scriviClick(b, 9 * Record, 0, 55, 3, 101, 150);
        ASSERT_TRUE(CaricaStrClick(file("middle.CKR", b)));
        const ClickFreqRec& r = core::g::ClickFreqTab[9];
        // The file does hold a time, 55, and 9 in both halves of bytes 48 to 51. This form ignores
        // them: the time becomes -1 and both fields 0, while the time column itself stays.
        EXPECT_EQ(r.Click[0], (ClickSingoloRec{-1, 3, 101, 150}));
        EXPECT_EQ(r.ModoLq, 0);
        EXPECT_EQ(r.Riservato50, 0);
        EXPECT_TRUE(DettagliConTempo);
        EXPECT_EQ(IntestDettagli.size(), 5);
        EXPECT_EQ(IntestDettagli[4], "Time" + CR + "s");
        EXPECT_EQ(LarghDettagli, (QList<int32_t>{450, 700, 650, 900, 700}));
        EXPECT_EQ(LunghezzaFileClick, lunghezza);
    }
}

TEST_F(ClickFileTest, ACurrentFileLoadsTwelveRecordsWithTheirTimes) {
    QByteArray b(20161, '\0');
    Testa t;
    t.modoLq = 2;
    // Record 11, the last one loaded, starts at 13860. The file has room for 16 records (20160
    // bytes) and one byte more.
    scriviTesta(b, 11 * Record, t);
    scriviClick(b, 11 * Record, 3, 1234, 5, 601, 32767);
    Testa dopo;
    dopo.clickTotali = 99;
    scriviTesta(b, 12 * Record, dopo); // record 12: never read
    ASSERT_TRUE(CaricaStrClick(file("current.CKR", b)));
    EXPECT_EQ(core::g::ClickFreqTab[11].ModoLq, 2);
    EXPECT_EQ(core::g::ClickFreqTab[11].Click[3], (ClickSingoloRec{1234, 5, 601, 32767}));
    EXPECT_TRUE(DettagliConTempo);
    EXPECT_EQ(LunghezzaFileClick, 20161);
}

TEST_F(ClickFileTest, EveryLoadStartsFromEmptyRecords) {
    QByteArray pieno(20161, '\0');
    // A default Testa still carries the marker 0x1234, which is enough to make a record valid with
    // no clicks.
    for (int r = 0; r < 12; ++r)
        scriviTesta(pieno, r * Record, Testa{});
    ASSERT_TRUE(CaricaStrClick(file("full.CKR", pieno)));
    ASSERT_TRUE(RecordValido(core::g::ClickFreqTab[10]));

    // A ten-record file leaves records 10 and 11 empty, not as the last report had them; a
    // short current file reads zeros where it ends.
    ASSERT_TRUE(CaricaStrClick(file("middle.CKR", QByteArray(12601, '\0'))));
    EXPECT_EQ(core::g::ClickFreqTab[10], ClickFreqRec{});
    EXPECT_EQ(core::g::ClickFreqTab[11], ClickFreqRec{});
    ASSERT_TRUE(CaricaStrClick(file("full.CKR", pieno)));
    // 1262 bytes hold record 0 and just the two marker bytes of record 1. Record 1 is therefore
    // valid with all else 0, and record 2 is empty although the load before had filled it.
    ASSERT_TRUE(CaricaStrClick(file("short.CKR", pieno.left(Record + 2))));
    EXPECT_TRUE(RecordValido(core::g::ClickFreqTab[1]));
    EXPECT_EQ(core::g::ClickFreqTab[1].ClickTotali, 0);
    EXPECT_EQ(core::g::ClickFreqTab[2], ClickFreqRec{});
}

TEST_F(ClickFileTest, AFileThatCannotBeReadIsReportedAndTheReportStays) {
    QByteArray b(7801, '\0');
    scriviTesta(b, 0, Testa{});
    ASSERT_TRUE(CaricaStrClick(file("old.CKR", b)));
    // A copy, taken after a good load, so that the two failed loads have a report they could
    // damage.
    const auto prima = core::g::ClickFreqTab;

    const QString mancante = dir.filePath("gone.CKR");
    fakeDialogs().expectMsgBox("Cannot open file \r" + mancante, MsgResult::OK);
    EXPECT_FALSE(CaricaStrClick(mancante));
    fakeDialogs().expectMsgBox("Cannot open file", MsgResult::OK);
    // The second kind of failure: the path exists, but it is a folder and cannot be read as a
    // file.
    EXPECT_FALSE(CaricaStrClick(dir.path()));
    EXPECT_EQ(core::g::ClickFreqTab, prima);
    EXPECT_FALSE(DettagliConTempo);
    EXPECT_EQ(LunghezzaFileClick, 7801);
}

TEST_F(ClickFileTest, TheSaveReplacesTheFileWithExactlyTheBuffer) {
    // The file on disk is longer than the buffer on purpose: writing over it without cutting it
    // would leave 7561 of the old bytes at its end.
    const QString path = file("Click.CKR", QByteArray(20161, 'x'));
    StrClickFile = QByteArray(12600, 'a');
    SalvaStrClick(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), StrClickFile);
    // No temporary file left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Click.CKR"});
}

TEST_F(ClickFileTest, ASaveThatFailsOffersRetryAndCancelEndsTheProgram) {
    // The folder does not exist, so each attempt fails in the same way. Retry leads to a second
    // attempt and a second message, and Cancel there ends the program, which the test sees as an
    // exception.
    const QString path = dir.filePath("missing/Click.CKR");
    StrClickFile = QByteArray(10, 'a');
    fakeDialogs().expectMsgBox("Cannot open file \r" + path, MsgResult::Retry);
    fakeDialogs().expectMsgBox("Cannot open file \r" + path, MsgResult::Cancel);
    EXPECT_THROW(SalvaStrClick(path), platform::testing::ProgramEnded);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
