/*
 * Checks how the state of a mast and table test under way is turned into bytes, read back and kept
 * on disk. Expected bytes are put together by hand: Byte writes single fields, Testa the fixed
 * head of 2,546 bytes, and the tests add the frequency lists, so an error in the encoder cannot
 * hide in the expectation. The first tests call CodificaAvvMT and DecodificaAvvMT in memory alone.
 * Those of ProgressFileOnDisk save and load ADVMT.AD0 below a temporary DirBase, which SetUp
 * prepares with its Sweep/Radiated folder before the first call.
 */
#include "masttable/progress/progress_file.h"

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using masttable::AvvMTRec;
using masttable::ElencoFreqMT;
using platform::testing::fakeDialogs;

/// The file's bytes written by hand from its layout: little-endian, packed.
class Byte {
public:
    // The length is passed to append because the bytes may contain zeros, at which a plain text
    // append would stop.
    Byte& i16(int16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes_.append(b, 2);
        return *this;
    }
    Byte& f64(double v) {
        char b[8];
        qToLittleEndian(v, b);
        bytes_.append(b, 8);
        return *this;
    }
    // Gives exactly n bytes whatever the text: a short one is filled with blanks, a longer one is
    // cut, as the last argument asks.
    Byte& testo(const QByteArray& t, int n) {
        bytes_ += t.leftJustified(n, ' ', true);
        return *this;
    }
    Byte& zeri(int n) {
        bytes_ += QByteArray(n, '\0');
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

/// A test at mast 150 / table 340, window 120..180 and 340..359 (the second sector of a window
/// through 0 degrees, first sector 0..40), tune step -1 of entry 2.
AvvMTRec Esempio() {
    AvvMTRec r;
    r.TargetMast = 150;
    r.TargetTable = 340;
    r.PosMast = 150;
    r.PosTable = 345;
    r.StartMast = 120;
    r.StartTable = 340;
    r.StopMast = 180;
    r.StopTable = 359;
    r.PassoTune = -1;
    r.IndiceLista = 2;
    r.Riservato = -1;
    r.DirTable = -1;
    r.DirMast = 1;
    r.NomeLista = QStringLiteral("Table.FTM");
    r.InizioSecondoSettore = 340;
    r.FinePrimoSettore = 40;
    r.FaseSettore = 0;
    r.PrimoPasso = 0;
    r.Fatte = {30.0, 30.5, 31.25};
    r.Totale = {30.0, 30.5, 31.25, 99.5};
    return r;
}

/// Offsets 0..2545: the 13 values, the name, the 4 values and the zero blocks.
Byte Testa(const AvvMTRec& r) {
    // 13 integers take 26 bytes, the name 500, 4 integers 8 and the zero blocks 2,012, together
    // 2,546. The two frequency lists are left to the caller.
    Byte b;
    b.i16(r.TargetMast).i16(r.TargetTable).i16(r.PosMast).i16(r.PosTable);
    b.i16(r.StartMast).i16(r.StartTable).i16(r.StopMast).i16(r.StopTable);
    b.i16(r.PassoTune).i16(r.IndiceLista).i16(r.Riservato).i16(r.DirTable).i16(r.DirMast);
    b.testo(r.NomeLista.toLatin1(), 500);
    b.i16(r.InizioSecondoSettore).i16(r.FinePrimoSettore).i16(r.FaseSettore).i16(r.PrimoPasso);
    // 97 i16, 101 i32, 101 singles, 101 doubles, 101 empty texts.
    b.zeri(194).zeri(404).zeri(404).zeri(808).zeri(202);
    return b;
}

TEST(ProgressFile, AnOperatorDrivenTestIsWrittenByteForByte) {
    const AvvMTRec r = Esempio();
    // Three frequencies taken up: the one under way (31.25) is left out.
    const QByteArray attesi =
        Testa(r).i16(2).f64(30.0).f64(30.5).i16(3).f64(30.0).f64(30.5).f64(31.25).f64(99.5).bytes();
    // After the head come the finished count, two doubles, the total count and four doubles, 2,598
    // bytes in all. The counts do not mean the same: the 2 is the number of values that follow,
    // the 3 the last index of four values.
    ASSERT_EQ(attesi.size(), 2548 + 8 * 2 + 2 + 8 * 4);
    EXPECT_EQ(masttable::CodificaAvvMT(r, false), attesi);
}

TEST(ProgressFile, AnAutomaticTestEndsAfterItsFinishedFrequencies) {
    AvvMTRec r = Esempio();
    r.Fatte = {30.0};
    // Its measuring has just started: nothing finished.
    EXPECT_EQ(masttable::CodificaAvvMT(r, true), Testa(r).i16(-1).bytes());
    r.Fatte = {30.0, 30.5};
    // 30.5 is under way and left out, and no total list follows: the file of an automatic test
    // ends here.
    EXPECT_EQ(masttable::CodificaAvvMT(r, true), Testa(r).i16(1).f64(30.0).bytes());
}

TEST(ProgressFile, ReadingBackGivesTheRecordWithoutTheFrequencyUnderWay) {
    AvvMTRec r = Esempio();
    r.NomeLista = QStringLiteral("Chamber.FTM");
    const auto letto = masttable::DecodificaAvvMT(masttable::CodificaAvvMT(r, false));
    ASSERT_TRUE(letto.Record) << letto.Motivo.toStdString();
    AvvMTRec atteso = r;
    atteso.NomeLista = QStringLiteral("Chamber.FTM").leftJustified(500, ' ');
    atteso.Fatte = {30.0, 30.5};
    EXPECT_EQ(*letto.Record, atteso);

    // A single frequency taken up reads back as the empty list: it is measured again.
    r.Fatte = {30.0};
    // Nothing finished is written as -1 and the file has no totals, so both lists come back as the
    // empty one.
    const auto automatico = masttable::DecodificaAvvMT(masttable::CodificaAvvMT(r, true));
    ASSERT_TRUE(automatico.Record);
    EXPECT_EQ(automatico.Record->Fatte, masttable::ElencoFreqVuoto());
    EXPECT_EQ(automatico.Record->Totale, masttable::ElencoFreqVuoto());
}

TEST(ProgressFile, ANameLongerThan500CharactersIsCut) {
    AvvMTRec r = Esempio();
    r.NomeLista = QString(600, QLatin1Char('x'));
    const auto letto = masttable::DecodificaAvvMT(masttable::CodificaAvvMT(r, true));
    ASSERT_TRUE(letto.Record);
    EXPECT_EQ(letto.Record->NomeLista, QString(500, QLatin1Char('x')));
}

TEST(ProgressFile, BytesThatCannotBeARecordAreRefused) {
    const AvvMTRec r = Esempio();
    // Encodes an otherwise valid record, so that only the name can be the reason for the refusal.
    const auto conNome = [&](const QString& nome) {
        AvvMTRec x = r;
        x.NomeLista = nome;
        return masttable::CodificaAvvMT(x, true);
    };
    AvvMTRec fuori = r;
    fuori.IndiceLista = 202;
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    // The head alone has 2,546 bytes, so 2,000 stop inside it; a finished count of 3 is followed
    // by two values only; the single byte 01 is half a total count. A count of -1 is allowed for
    // the finished list but refused for the total one.
    const Caso casi[] = {
        {"short of its lists", Testa(r).bytes().left(2000)},
        {"no finished count", Testa(r).bytes()},
        {"a count beyond the file", Testa(r).i16(3).f64(1).f64(2).bytes()},
        {"a count below -1", Testa(r).i16(-2).bytes()},
        {"a cut total count", Testa(r).i16(-1).bytes() + '\x01'},
        {"a total beyond the file", Testa(r).i16(-1).i16(5).f64(1).bytes()},
        {"a negative total count", Testa(r).i16(-1).i16(-1).bytes()},
        {"a folder in the name", conNome(QStringLiteral("../Table.FTM"))},
        {"a drive in the name", conNome(QStringLiteral("C:Table.FTM"))},
        {"a Windows folder in the name", conNome(QStringLiteral("Lists\\Table.FTM"))},
        {"no name", conNome(QString())},
        {"an entry outside the list", masttable::CodificaAvvMT(fuori, true)},
    };
    for (const Caso& c : casi) {
        const auto letto = masttable::DecodificaAvvMT(c.bytes);
        EXPECT_FALSE(letto.Record) << c.nome;
        EXPECT_FALSE(letto.Motivo.isEmpty()) << c.nome;
    }
}

class ProgressFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + QLatin1Char('/');
        core::g::ParStandRec.NomeMisura = QStringLiteral("Radiated");
        QDir().mkpath(dir.path() + QStringLiteral("/Sweep/Radiated"));
    }
    // The globals are reset after the check because DirBase would otherwise still point to the
    // temporary folder, which is deleted with the fixture.
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        core::g::Reset();
    }
    QString percorso(const QString& nome) const {
        return dir.path() + QStringLiteral("/Sweep/Radiated/") + nome;
    }
    QTemporaryDir dir;
};

TEST_F(ProgressFileOnDisk, TheSaveIsFoundAndReadBackWhateverTheCaseOfItsName) {
    EXPECT_FALSE(masttable::ControllaEsistenzaFile());
    AvvMTRec r;
    EXPECT_EQ(masttable::CaricaAvvMastTable(r, 0), masttable::EsitoAvvMT::Assente);

    // With 0 the save is that of an operator-driven test: only then does the file hold the total
    // list compared below.
    core::g::ParComuniRec.AutoScanMT = 0;
    masttable::SalvaAvvMastTable(Esempio(), 0);
    ASSERT_TRUE(QFile::rename(percorso("ADVMT.AD0"), percorso("advmt.ad0")));
    EXPECT_TRUE(masttable::ControllaEsistenzaFile());
    ASSERT_EQ(masttable::CaricaAvvMastTable(r, 0), masttable::EsitoAvvMT::Letto);
    EXPECT_EQ(r.Totale, Esempio().Totale);
}

TEST_F(ProgressFileOnDisk, AFileOfGigabytesIsReadNoFurtherThanItsLongestRecord) {
    core::g::ParComuniRec.AutoScanMT = 0;
    masttable::SalvaAvvMastTable(Esempio(), 0);
    QFile file(percorso("ADVMT.AD0"));
    // Sparse: gigabytes on paper, nothing on disk.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    rusage prima{};
    getrusage(RUSAGE_SELF, &prima);
    AvvMTRec r;
    // The zeros that follow the record up to 3 GiB are ignored and do not make the file count as
    // damaged.
    ASSERT_EQ(masttable::CaricaAvvMastTable(r, 0), masttable::EsitoAvvMT::Letto);
    EXPECT_EQ(r.Totale, Esempio().Totale);
    rusage dopo{};
    getrusage(RUSAGE_SELF, &dopo);
    // ru_maxrss is a peak that never falls, in kB on Linux, so the difference is what the load
    // added; 64 MB is far below the 3 GiB of the file.
    EXPECT_LT(dopo.ru_maxrss - prima.ru_maxrss, 64 * 1024) << "kB: the file was read whole";
}

TEST_F(ProgressFileOnDisk, ADamagedFileIsNamedNotReadAndLeftInPlace) {
    // 40 finished frequencies are announced, 320 bytes, and none follow.
    const QByteArray danneggiato = Testa(Esempio()).i16(40).bytes();
    QFile file(percorso("ADVMT.AD0"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(danneggiato);
    file.close();

    fakeDialogs().expectMsgBox(QStringLiteral("ADVMT.AD0"), platform::MsgResult::OK);
    AvvMTRec r;
    // A mark: a refused file must leave the caller's record as it was.
    r.IndiceLista = 7;
    EXPECT_EQ(masttable::CaricaAvvMastTable(r, 0), masttable::EsitoAvvMT::Danneggiato);
    EXPECT_EQ(r.IndiceLista, 7);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), danneggiato);
}

} // namespace
