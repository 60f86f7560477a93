// The Manual data log: the file's exact bytes (heading line, value line, CR LF), records
// appended after what the file holds, a file that cannot be opened or written reported with
// its name and the heading kept due, and the loop time's clamps, its coupling with the hold
// time and its box.

#include "modes/tests/manual_fixture.h"

#include "core/number_text.h"
#include "modes/manual_data_log.h"
#include "platform/testing/captured_warnings.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using core::False;
using core::True;

// Works on a real file in the test's own folder. The value line carries the current time, so
// contents are compared against a small set of possible stamps instead of one fixed text.
class ManualDataLogTest : public modes::testing::ManualTest {
protected:
    QString Percorso() const { return dir.path() + "/Log_Data_Manual.txt"; }
    QByteArray Contenuto() const {
        QFile file(Percorso());
        // A missing or unreadable file reads as empty, so a test that expects a record fails on
        // its comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// Writes one record and gives the date-and-time texts the value line may carry.
    QStringList Salva() {
        // The stamp has a resolution of one second and the clock may tick during the save, so the
        // texts from just before and just after are both accepted.
        const QString prima = modes::TestoDataOraLog(QDateTime::currentDateTime());
        modes::SalvaFileLogDataManual();
        return {prima, modes::TestoDataOraLog(QDateTime::currentDateTime())};
    }
    /// True when `contenuto` is `attesoPer`(one of the date texts).
    template <class Atteso>
    static bool Uguale(const QByteArray& contenuto, const QStringList& dateOre, Atteso attesoPer) {
        // The caller passes a function that builds the whole expected content from a stamp, which
        // keeps the comparison exact in every other byte.
        for (const QString& dataOra : dateOre)
            if (contenuto == attesoPer(dataOra.toLatin1()))
                return true;
        return false;
    }
};

// Fixed dates show the zero padding, day before month, and midnight as 00. The text is 19
// characters long.
TEST(TestoDataOraLog, IsDayMonthYearAndTheTimeOn24Hours) {
    EXPECT_EQ(modes::TestoDataOraLog(QDateTime(QDate(2026, 3, 5), QTime(17, 8, 9))),
              "05/03/2026 17:08:09");
    EXPECT_EQ(modes::TestoDataOraLog(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0))),
              "31/12/2026 00:00:00");
}

TEST_F(ManualDataLogTest, AHeadingThenValueLinesAreAppendedByteForByte) {
    auto& par = core::g::ParComuniRec;
    par.LogDatiMa = 1;
    par.TempoLogDatiMa = 12;
    // The flag asks for a heading before the next value line; a successful save clears it, so the
    // second save below writes none.
    shell::ScriviIntestLogMa = True;
    shell::LoggedHeadingMa = "\tPeak\tAvg";
    shell::UltimaFreqLogMa = "100.5";
    shell::RigaLogMa = "\t40.25\t--";
    const QStringList primo = Salva();
    EXPECT_EQ(shell::ScriviIntestLogMa, False);
    // The 20 spaces match the 19 characters of the stamp plus the space after it, so the tabbed
    // headings stand over their values.
    const QByteArray intestazione =
        QByteArray(20, ' ') + "\tPeak\tAvg\tFreq.: 100.5 MHz\tloop Time: 12 s\r\n";
    const QByteArray contenuto = Contenuto();
    EXPECT_TRUE(Uguale(contenuto, primo, [&](const QByteArray& dataOra) {
        return intestazione + dataOra + " \t40.25\t--\r\n";
    })) << contenuto.toStdString();

    shell::RigaLogMa = "\t41.00\t-3.50";
    const QStringList secondo = Salva();
    // Only the bytes after the first record are compared, so the stamp of the first save does not
    // matter here.
    EXPECT_TRUE(Uguale(Contenuto().mid(contenuto.size()), secondo, [](const QByteArray& dataOra) {
        return dataOra + " \t41.00\t-3.50\r\n";
    })) << "a later record is its value line alone";
}

TEST_F(ManualDataLogTest, WithoutTheTimedLogTheHeadingNamesNoLoopTime) {
    // Put there before the save to show that the log is opened for appending: the old line must
    // still come first.
    QFile vecchio(Percorso());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("earlier record\r\n");
    vecchio.close();
    // The loop time is set to 12 all the same, so its absence from the heading comes from this
    // switch and not from an empty value.
    core::g::ParComuniRec.LogDatiMa = 0;
    core::g::ParComuniRec.TempoLogDatiMa = 12;
    shell::ScriviIntestLogMa = True;
    shell::LoggedHeadingMa = "\tQPeak";
    shell::UltimaFreqLogMa = "0.15";
    shell::RigaLogMa = "\t12.5";
    const QStringList dateOre = Salva();
    EXPECT_TRUE(Uguale(Contenuto(), dateOre, [](const QByteArray& dataOra) {
        return "earlier record\r\n" + QByteArray(20, ' ') + "\tQPeak\tFreq.: 0.15 MHz\r\n" +
               dataOra + " \t12.5\r\n";
    })) << Contenuto().toStdString();
}

TEST_F(ManualDataLogTest, AFileThatCannotBeOpenedIsReportedAndTheHeadingStaysDue) {
    // A folder where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Log_Data_Manual.txt"));
    shell::ScriviIntestLogMa = True;
    shell::LoggedHeadingMa = "\tPeak";
    shell::RigaLogMa = "\t40";
    {
        platform::testing::CapturedWarnings warnings;
        modes::SalvaFileLogDataManual();
        EXPECT_TRUE(warnings.any({"Log_Data_Manual.txt", "cannot be opened"}))
            << warnings.all().join('\n').toStdString();
    }
    EXPECT_EQ(shell::ScriviIntestLogMa, True) << "the next record that is written has it";

    ASSERT_TRUE(QDir(dir.path()).rmdir("Log_Data_Manual.txt"));
    modes::SalvaFileLogDataManual();
    // Only the start is compared, as this test sets no frequency. The heading flag survived the
    // failed save, so the first record that gets through carries the heading.
    EXPECT_TRUE(Contenuto().startsWith(QByteArray(20, ' ') + "\tPeak\tFreq.: "));
    EXPECT_EQ(shell::ScriviIntestLogMa, False);
}

TEST_F(ManualDataLogTest, AFileThatCannotBeWrittenIsReported) {
    // On Linux this device opens normally but refuses written data as if the disk were full. That
    // separates a write error from an open error; elsewhere the test is skipped.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to fill";
    ASSERT_TRUE(QFile::link("/dev/full", Percorso()));
    shell::ScriviIntestLogMa = True;
    shell::RigaLogMa = "\t40";
    platform::testing::CapturedWarnings warnings;
    modes::SalvaFileLogDataManual();
    EXPECT_TRUE(warnings.any({"Log_Data_Manual.txt", "cannot be written"}))
        << warnings.all().join('\n').toStdString();
    // The flag may be cleared only once the data is written, otherwise the log would go on without
    // its heading.
    EXPECT_EQ(shell::ScriviIntestLogMa, True);
}

class LoopTimeTest : public modes::testing::ManualTest {
protected:
    // The box is created before the entry fields are connected, so that typing into it reaches the
    // handler under test.
    void SetUp() override {
        ManualTest::SetUp();
        box = w.add<XPText>("TBTimeLoopDataLog");
        settings::CollegaCampiImmissione();
    }
    // Typed text replaces the old content because all of it is selected first; Return then commits
    // the entry.
    void Digita(const QString& testo) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Return);
    }
    XPText* box = nullptr;
};

TEST_F(LoopTimeTest, TheLoopTimeIsWholeSecondsFromOneTo32700) {
    const struct {
        const char* digitato;
        // Values are clamped to 1 to 32700, which fits the 16-bit field. A comma works as the
        // decimal sign, halves go to the even neighbour (2.5 to 2, 3.5 to 4), and text without a
        // number ends at the lower limit.
        int16_t tempo;
    } casi[] = {{"0", 1},   {"-5", 1},  {"40000", 32700}, {"12,4", 12},
                {"2.5", 2}, {"3.5", 4}, {"seconds", 1},   {"32700", 32700}};
    for (const auto& c : casi) {
        Digita(c.digitato);
        EXPECT_EQ(core::g::ParComuniRec.TempoLogDatiMa, c.tempo) << c.digitato;
        EXPECT_EQ(box->text(), core::StrInt(c.tempo)) << c.digitato;
        // The normal background shows that the entry counts as finished, even when the value was
        // clamped.
        EXPECT_EQ(box->backColor(), settings::ColoreFinestraBox) << c.digitato;
    }
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0) << "nothing for the receiver";
    // Committing the value also saves the panel file.
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Untitled.EAM"));
}

TEST_F(LoopTimeTest, ALoopTimeShorterThanTheHoldTimeIsRaisedToIt) {
    auto& par = core::g::ParComuniRec;
    const struct {
        float holdTimeMs;
        const char* digitato;
        int16_t tempo;
    } casi[] = {{10000, "5", 10}, {11000, "5", 12}, {10000, "30", 30}, {10000, "10", 10}};
    for (const auto& c : casi) {
        par.HoldTimeMa = c.holdTimeMs;
        Digita(c.digitato);
        EXPECT_EQ(par.TempoLogDatiMa, c.tempo) << c.holdTimeMs << " ms, " << c.digitato;
        EXPECT_EQ(box->text(), core::StrInt(c.tempo));
    }
}

TEST_F(LoopTimeTest, ANewLoopTimeMakesTheNextRecordStartWithAHeading) {
    Digita("20");
    // The first entry may have set the flag, so it is cleared by hand; then only a real change of
    // the value can set it again.
    shell::ScriviIntestLogMa = False;
    Digita("20");
    EXPECT_EQ(shell::ScriviIntestLogMa, False) << "the same loop time";
    Digita("25");
    EXPECT_EQ(shell::ScriviIntestLogMa, True);
}

TEST_F(LoopTimeTest, TheKeypadsMillisecondsBecomeSeconds) {
    {
        // The keypad stands in for the real one while this object lives, hence the inner block. It
        // returns 15400 ms, which is 15.4 s and is stored as 15.
        modes::testing::FakeKeypad pad({false, 15400.0f});
        emit box->DblClick();
        EXPECT_EQ(pad.layout, 1) << "the time keypad";
    }
    EXPECT_EQ(core::g::ParComuniRec.TempoLogDatiMa, 15);
    EXPECT_EQ(box->text(), "15");

    // The text is set without Return, so 30 is not applied until the keypad closes without a
    // value.
    box->setText("30");
    {
        modes::testing::FakeKeypad pad({true, 0});
        emit box->DblClick();
    }
    EXPECT_EQ(core::g::ParComuniRec.TempoLogDatiMa, 30) << "no value: the box's own is applied";
}

} // namespace
