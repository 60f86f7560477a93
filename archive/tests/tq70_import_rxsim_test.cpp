// The File menu's TQ70 measure import on the running program: a Q7D file and its Q7S header
// chosen from another folder, or from inside the archive, become a measure that is shown; the
// chosen files keep their bytes and time, and refused files leave no measure behind.

#include "archive/tests/archive_mode_fixture.h"
#include "archive/tests/exchange_files.h"
#include "core/measure_files.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

namespace archive::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Seven points in MHz terms 0.15, 10, 20, 29, 30, 40 and 90; the tests expect 0 to 3 in the first
// range and 4 to 6 in the second.
const QList<float> Hz = {150e3f, 10e6f, 20e6f, 29e6f, 30e6f, 40e6f, 90e6f};

// The level depends on both detector bit and point, so a swapped slot or shifted point changes the
// bytes: bit 8 at point 4 gives 804. Point 2 gets -16384 for every bit.
int16_t Livello(int bit, int i) {
    return int16_t(i == 2 ? -16384 : bit * 100 + i);
}

/// Point i as its record: Peak in slot 0, QPeak in slot 1, -16384 read as no level.
QByteArray Atteso(int i) {
    // Slots without a level hold -20000, so point 4 becomes 104, 804 and four times -20000, while
    // point 2 is -20000 throughout.
    const int16_t p = i == 2 ? -20000 : int16_t(100 + i);
    const int16_t q = i == 2 ? -20000 : int16_t(800 + i);
    return Record({p, q, -20000, -20000, -20000, -20000});
}

class Tq70ImportTest : public ArchiveModeTest {
protected:
    /// The two files written in `cartella` under the title `titolo`, with an old time.
    void coppia(const QString& cartella, const QString& titolo, const QByteArray& q7s,
                const QByteArray& q7d) {
        // Also succeeds when the folder already exists, as it does for the sweep folder.
        ASSERT_TRUE(QDir().mkpath(cartella));
        for (const auto& [est, bytes] : {std::pair{".Q7S", q7s}, std::pair{".Q7D", q7d}}) {
            const QString path = cartella + titolo + est;
            ASSERT_TRUE(ScriviFile(path, bytes));
            QFile f(path);
            // setFileTime needs an open file, and ReadWrite keeps the bytes just written where
            // WriteOnly alone would truncate them.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(Ieri, QFileDevice::FileModificationTime));
        }
    }
    // The dialog answers are queued before the trigger because the import asks for them while it
    // runs. Without `messaggio` no message box is expected.
    void importa(const QString& q7d, const char* messaggio = nullptr) {
        fakeDialogs().expectOpenFile(q7d);
        if (messaggio)
            fakeDialogs().expectMsgBox(messaggio, MsgResult::OK);
        mw::MNUImportExport(2)->trigger();
        Assesta();
    }
    void intatto(const QString& path, const QByteArray& bytes) {
        EXPECT_EQ(Leggi(path), bytes) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).lastModified(), Ieri) << path.toStdString();
    }
    // Lists files lying directly in the sweep folder, hidden ones included; measure folders are
    // not counted.
    QStringList fileSweep() const {
        return QDir(sweep()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A day back, so that a rewrite of a chosen file would show as a newer time in `intatto`.
    const QDateTime Ieri = QDateTime::currentDateTime().addDays(-1).addMSecs(
        -QDateTime::currentDateTime().time().msec());
    QTemporaryDir altrove;
};

TEST_F(Tq70ImportTest, FilesFromAnotherFolderBecomeTheShownMeasureAndStayAsTheyWere) {
    misuraSemplice("A");
    ASSERT_NO_FATAL_FAILURE(entra());
    const Q7S h = DueRange(uint32_t(Hz.size()), "Header name");
    const QByteArray dati = Q7D(Hz, h.bitDati, Livello);
    const QString da = altrove.path() + "/given/";
    ASSERT_NO_FATAL_FAILURE(coppia(da, "M01", h.bytes(), dati));
    importa(da + "M01.Q7D");

    // Named after the chosen file, not the header's own name; shown at once.
    EXPECT_EQ(corrente(), "M01.EST");
    EXPECT_EQ(combo()->currentText(), "M01");
    EXPECT_EQ(Leggi(sweep() + "M01/M01.RS0"), Atteso(0) + Atteso(1) + Atteso(2) + Atteso(3));
    EXPECT_EQ(Leggi(sweep() + "M01/M01.RS1"), Atteso(4) + Atteso(5) + Atteso(6));
    // The point at 30 MHz is expected at 38: it moves one step on from the two points before it,
    // 29 + (29 - 20).
    EXPECT_EQ(Leggi(sweep() + "M01/M01.FQ7"), ValoriFQ7({0.15f, 10, 20, 29, 38, 40, 90}));
    EXPECT_EQ(QFileInfo(sweep() + "M01/M01.ZEH").size(), core::SweepHeaderSize);
    EXPECT_TRUE(fileSweep().isEmpty()) << fileSweep().join(' ').toStdString();
    intatto(da + "M01.Q7S", h.bytes());
    intatto(da + "M01.Q7D", dati);
}

TEST_F(Tq70ImportTest, FilesChosenInsideTheArchiveAreConvertedWhereTheyLie) {
    ASSERT_NO_FATAL_FAILURE(entra());
    const Q7S h = DueRange(uint32_t(Hz.size()), "Header name");
    const QByteArray dati = Q7D(Hz, h.bitDati, Livello);
    ASSERT_NO_FATAL_FAILURE(coppia(sweep(), "M02", h.bytes(), dati));
    importa(sweep() + "M02.Q7D");
    EXPECT_EQ(corrente(), "M02.EST");
    EXPECT_EQ(Leggi(sweep() + "M02/M02.RS1"), Atteso(4) + Atteso(5) + Atteso(6));
    intatto(sweep() + "M02.Q7S", h.bytes());
    intatto(sweep() + "M02.Q7D", dati);
}

TEST_F(Tq70ImportTest, RefusedFilesLeaveNoMeasureAndTheChosenFilesAlone) {
    const Q7S buono = DueRange(uint32_t(Hz.size()), "Header name");
    const QByteArray dati = Q7D(Hz, buono.bitDati, Livello);
    Q7S cinqueRange = buono;
    // Two ranges plus three copies of the first make five.
    for (int k = 0; k < 3; ++k)
        cinqueRange.range << buono.range[0];
    Q7S altroId = buono;
    altroId.identificatore = 4661;
    Q7S dimensione = buono;
    // Two bytes more than seven points need: 28 for frequencies, 28 for two levels each, plus 2 is
    // 58. The case's data grows by "xy" to match, so only the point count disagrees.
    dimensione.dimensione = 4 * 7 + 2 * 7 * 2 + 2;
    const struct {
        const char* nome;
        QByteArray q7s;
        QByteArray q7d;
        const char* messaggio;
    } casi[] = {
        {"cut header", buono.bytes().left(4000), dati, " file size"},
        {"another identifier", altroId.bytes(), dati, " not valid"},
        {"five ranges", cinqueRange.bytes(), dati, " not valid"},
        {"size not of its points", dimensione.bytes(), dati + "xy", " not valid"},
        {"data cut short", buono.bytes(), dati.left(dati.size() - 3), " not valid"},
        {"data missing", buono.bytes(), {}, "not found"},
    };
    // A measure must already be shown, so that each refusal can be seen to leave it current.
    misuraSemplice("A");
    ASSERT_NO_FATAL_FAILURE(entra());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString da = altrove.path() + "/" + c.nome + "/";
        ASSERT_NO_FATAL_FAILURE(coppia(da, "M03", c.q7s, c.q7d));
        // `coppia` has written an empty file here, which would be a different case from an absent
        // one.
        if (QByteArray(c.nome) == "data missing")
            QFile::remove(da + "M03.Q7D");
        importa(da + "M03.Q7D", c.messaggio);
        // Checked inside the loop, so a message that never came is reported under its own case.
        fakeDialogs().verifyAllConsumed();
        EXPECT_FALSE(QFileInfo::exists(sweep() + "M03"));
        EXPECT_EQ(corrente(), "A.EST");
        EXPECT_TRUE(fileSweep().isEmpty());
        intatto(da + "M03.Q7S", c.q7s);
    }
}

} // namespace
} // namespace archive::testing
