/*
 * Checks the files a sweep pass writes: how they are named, when a pass gets a file of its own,
 * and how records reach the disk. DetNomiFilePasso() builds the names, DetAzioneSubMisura()
 * chooses the action, and ApriFilePasso() opens the set held by a FilePassoSweep. Records are then
 * collected in memory and written by a timed check, a full batch, an explicit flush or the
 * closing. The tests compare exact bytes, because the record layout and the filler for skipped
 * points are part of the file format.
 */
#include "sweep/run/pass_files.h"

#include "core/globals.h"
#include "core/testing/file_size_limit.h"
#include "sweep/tests/test_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using sweep::AzioneSubMisura;
using sweep::FileLivelliPasso;
using sweep::FilePosizioniPasso;
using sweep::ParNomiFilePasso;
using sweep::SweepLevRec;

using sweep::testing::Leggi;

class PassFilesTest : public ::testing::Test {
protected:
    // Creates the measurement folder but not Sub_Measure below it, since opening a pass is
    // expected to make that one.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        ASSERT_TRUE(QDir().mkpath(core::g::DirBase + "Sweep/Motor"));
    }
    QString Percorso(const QString& nome) const { return core::g::DirBase + "Sweep/Motor/" + nome; }

    QTemporaryDir dir;
};

TEST(PassFileNames, FromThePassValues) {
    struct Caso {
        int16_t riga;
        int32_t ripetizione;
        const char* codice;
        const char* suffisso;
        bool mast;
        int16_t altezza, angolo, priorita;
        const char* sub;
    };
    // The repetition is padded to two digits, so 1 gives 01 and 120 stays 120, and the row number
    // ends the extension. In mast-table names height and angle are padded to three digits, and the
    // priority decides which comes first: 0 puts the height in front, 1 the angle. Code, suffix
    // and repetition are then left out.
    const Caso casi[] = {
        {0, 1, "", "-L1", false, 0, 0, 0, "Motor/Sub_Measure/W_01-L1.RS0"},
        {3, 3, "", "", false, 0, 0, 0, "Motor/Sub_Measure/W_03.RS3"},
        {0, 1, "^R", "-N", false, 0, 0, 0, "Motor/Sub_Measure/W_01^R-N.RS0"},
        {9, 12, "^M", "-L2", false, 0, 0, 0, "Motor/Sub_Measure/W_12^M-L2.RS9"},
        {1, 120, "", "-V", false, 0, 0, 0, "Motor/Sub_Measure/W_120-V.RS1"},
        // A mast-table pass is named by its position alone.
        {0, 1, "", "-L1", true, 50, 5, 0, "Motor/Sub_Measure/PSM050_PST005.RS0"},
        {2, 4, "^R", "", true, 100, 90, 1, "Motor/Sub_Measure/PST090_PSM100.RS2"},
        {0, 1, "", "", true, 1000, 359, 0, "Motor/Sub_Measure/PSM1000_PST359.RS0"},
    };
    for (const Caso& c : casi) {
        ParNomiFilePasso par;
        // The folder carries its own slash because it is put directly in front of the file names.
        par.CartellaMisura = "Motor/";
        par.TitoloMisura = "Motor";
        par.Riga = c.riga;
        par.Ripetizione = c.ripetizione;
        par.CodiceInsLoss = c.codice;
        par.SuffissoPasso = c.suffisso;
        par.TavolaMast = c.mast;
        par.AltezzaCm = c.altezza;
        par.AngoloGradi = c.angolo;
        par.PrioritaMT = c.priorita;
        const auto nomi = sweep::DetNomiFilePasso(par);
        const QString n = QString::number(c.riga);
        EXPECT_EQ(nomi.SubMisura, QString(c.sub)) << c.sub;
        // Result and position names depend on the row but not on the repetition, so repeated
        // passes of a row go to the same two files.
        EXPECT_EQ(nomi.RisultatoSweep, "Motor/Motor.RS" + n) << c.sub;
        EXPECT_EQ(nomi.PosizioneMT, "Motor/Motor.TM" + n) << c.sub;
    }
}

TEST(PassFileNames, InsertionLossTexts) {
    struct Caso {
        int16_t passo;
        bool codice;
        bool attivo;
        const char* testo;
    };
    // Step 0 is the reference and step 1 the measurement; the second field chooses between the
    // short code for file names and the readable word. Any other step, or an inactive insertion
    // loss, gives an empty text.
    const Caso casi[] = {
        {0, true, true, "^R"},       {1, true, true, "^M"}, {0, false, true, "Reference"},
        {1, false, true, "Measure"}, {2, true, true, ""},   {-1, false, true, ""},
        {0, true, false, ""},        {1, false, false, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(sweep::DeterminaStInsLossSweep(c.passo, c.codice, c.attivo), QString(c.testo))
            << c.passo << c.codice << c.attivo;
}

TEST(PassFileNames, WhenAPassHasItsOwnFile) {
    struct Caso {
        int32_t ripetizione;
        bool insLoss;
        int16_t worst;
        int16_t passi;
        bool mast;
        AzioneSubMisura azione;
    };
    // Up to repetition 99 one reason is enough to open a file, and with none the action is to
    // close. From 100 on the answer is to keep things as they are, even with no reason at all, as
    // the case with 120 shows. The mast-table is the exception and still opens a file at 150.
    const Caso casi[] = {
        {1, false, 0, 0, false, AzioneSubMisura::Chiudi},
        {1, true, 0, 0, false, AzioneSubMisura::Apri},
        {1, false, 1, 0, false, AzioneSubMisura::Apri},
        {1, false, 0, 2, false, AzioneSubMisura::Apri},
        {1, false, 0, 0, true, AzioneSubMisura::Apri},
        {99, false, 2, 0, false, AzioneSubMisura::Apri},
        {100, false, 2, 0, false, AzioneSubMisura::Mantieni},
        {120, false, 0, 0, false, AzioneSubMisura::Mantieni},
        {150, false, 0, 0, true, AzioneSubMisura::Apri},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(sweep::DetAzioneSubMisura(c.ripetizione, c.insLoss, c.worst, c.passi, c.mast),
                  c.azione)
            << c.ripetizione << c.insLoss << c.worst << c.passi << c.mast;
}

TEST_F(PassFilesTest, RecordsAtIndexesReadBackByteForByte) {
    FileLivelliPasso livelli;
    ASSERT_TRUE(livelli.Apri(Percorso("Motor.RS0")));
    // Without an index the record goes to the next position, here 0. Six 16-bit values make 12
    // bytes, low byte first: -2 is stored as fe ff and 256 as 00 01.
    EXPECT_TRUE(livelli.Scrivi(SweepLevRec{1, -2, 256, -20000, 32767, -32768}));
    // Index 3 after index 0: the two points between hold "no value".
    EXPECT_TRUE(livelli.Scrivi(3, SweepLevRec{0x1234, 0, 0, 0, 0, -1}));
    // Writing at an index also moves the next position, so a plain write would now go to record 4.
    EXPECT_EQ(livelli.IndiceSuccessivo(), 4);
    EXPECT_EQ(livelli.NumeroRecord(), 4);
    livelli.Chiudi();

    // One filler record: the value -20000, stored as e0 b1, six times.
    const QByteArray vuoto = QByteArray::fromHex("e0b1e0b1e0b1e0b1e0b1e0b1");
    EXPECT_EQ(Leggi(Percorso("Motor.RS0")), QByteArray::fromHex("0100feff0001e0b1ff7f0080") +
                                                vuoto + vuoto +
                                                QByteArray::fromHex("34120000000000000000ffff"));

    FilePosizioniPasso posizioni;
    ASSERT_TRUE(posizioni.Apri(Percorso("Motor.TM0")));
    EXPECT_TRUE(posizioni.Scrivi({100, 359}));
    // Skips index 1. Unlike the level file, the position file fills the gap with zeros.
    EXPECT_TRUE(posizioni.Scrivi(2, {-1, 90}));
    posizioni.Chiudi();
    // Four bytes per record: 100 is 64 00 and 359 is 67 01.
    EXPECT_EQ(Leggi(Percorso("Motor.TM0")), QByteArray::fromHex("6400670100000000ffff5a00"));
}

TEST_F(PassFilesTest, AReopenedFileKeepsTheRecordsBeyondTheLastPointWritten) {
    FileLivelliPasso livelli;
    ASSERT_TRUE(livelli.Apri(Percorso("Motor.RS1")));
    for (int16_t i = 0; i < 5; ++i)
        ASSERT_TRUE(livelli.Scrivi(SweepLevRec{i, i, i, i, i, i}));
    livelli.Chiudi();
    const QByteArray prima = Leggi(Percorso("Motor.RS1"));

    // A later pass stops after two points: it starts again at record 0.
    ASSERT_TRUE(livelli.Apri(Percorso("Motor.RS1")));
    // Opening does not truncate: the next position returns to 0 while the five old records still
    // count.
    EXPECT_EQ(livelli.IndiceSuccessivo(), 0);
    EXPECT_EQ(livelli.NumeroRecord(), 5);
    ASSERT_TRUE(livelli.Scrivi(SweepLevRec{7, 7, 7, 7, 7, 7}));
    ASSERT_TRUE(livelli.Scrivi(SweepLevRec{8, 8, 8, 8, 8, 8}));
    livelli.Chiudi();

    const QByteArray dopo = Leggi(Percorso("Motor.RS1"));
    ASSERT_EQ(dopo.size(), 60);
    // The first 24 bytes are the two new records; the remaining 36 must be the old records 2 to 4,
    // untouched.
    EXPECT_EQ(dopo.left(24),
              QByteArray::fromHex("070007000700070007000700080008000800080008000800"));
    EXPECT_EQ(dopo.mid(24), prima.mid(24));
}

TEST_F(PassFilesTest, OpeningAPassMakesItsFilesAsItsActionSays) {
    ParNomiFilePasso par;
    par.CartellaMisura = "Motor/";
    par.TitoloMisura = "Motor";
    par.SuffissoPasso = "-L1";
    // Row and repetition are left at their defaults, which give W_01 and RS0 in the names.
    const auto nomi = sweep::DetNomiFilePasso(par);

    // One object serves all three openings, because SubMisuraAperta carries over from one to the
    // next.
    sweep::FilePassoSweep file;
    auto esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Apri, false);
    ASSERT_TRUE(esito.Riuscita()) << esito.FileNonAperto.toStdString();
    EXPECT_TRUE(file.SubMisuraAperta);
    EXPECT_TRUE(file.SubMisura.Aperto());
    EXPECT_TRUE(file.RisultatoSweep.Aperto());
    EXPECT_FALSE(file.PosizioneMT.Aperto());
    EXPECT_TRUE(QFile::exists(Percorso("Sub_Measure/W_01-L1.RS0")));
    EXPECT_FALSE(QFile::exists(Percorso("Motor.TM0")));
    file.ChiudiTutti();

    // From repetition 100 on the flag stays as the pass before left it.
    esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Mantieni, false);
    ASSERT_TRUE(esito.Riuscita());
    EXPECT_TRUE(file.SubMisuraAperta);
    // Here the flag is set while the file is closed, so the flag alone does not tell whether
    // records can be written; Aperto() does.
    EXPECT_FALSE(file.SubMisura.Aperto());
    file.ChiudiTutti();

    // Closing clears the flag, and the last argument now asks for the position file as well.
    esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Chiudi, true);
    ASSERT_TRUE(esito.Riuscita());
    EXPECT_FALSE(file.SubMisuraAperta);
    EXPECT_FALSE(file.SubMisura.Aperto());
    EXPECT_TRUE(file.PosizioneMT.Aperto());
    EXPECT_TRUE(QFile::exists(Percorso("Motor.TM0")));
    file.ChiudiTutti();
}

TEST_F(PassFilesTest, AFailedOpenNamesTheFileBelowSweep) {
    ParNomiFilePasso par;
    par.CartellaMisura = "Motor/";
    par.TitoloMisura = "Motor";
    par.Riga = 2;
    const auto nomi = sweep::DetNomiFilePasso(par);

    // A file where the folder should be: the folder is not made and the pass file not opened.
    {
        // The inner scope closes this file before the opening is tried.
        QFile ostacolo(Percorso("Sub_Measure"));
        ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    }
    sweep::FilePassoSweep file;
    auto esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Apri, true);
    EXPECT_EQ(esito.FileNonAperto, QString("Motor/Sub_Measure/W_01.RS2"));
    EXPECT_FALSE(file.SubMisuraAperta);
    // The opening stops at the first failure, so the result file that comes next is not opened.
    EXPECT_FALSE(file.RisultatoSweep.Aperto());

    // A folder with the name of the result file makes its opening fail. The action is now to
    // close, so the obstacle at Sub_Measure no longer matters.
    ASSERT_TRUE(QDir().mkpath(Percorso("Motor.RS2")));
    esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Chiudi, true);
    EXPECT_EQ(esito.FileNonAperto, QString("Motor/Motor.RS2"));

    // With this obstacle gone the opening gets as far as the position file, which is the last of
    // the three.
    ASSERT_TRUE(QDir().rmdir(Percorso("Motor.RS2")));
    ASSERT_TRUE(QDir().mkpath(Percorso("Motor.TM2")));
    esito = sweep::ApriFilePasso(file, nomi, AzioneSubMisura::Chiudi, true);
    EXPECT_EQ(esito.FileNonAperto, QString("Motor/Motor.TM2"));
    file.ChiudiTutti();

    FileLivelliPasso chiuso;
    EXPECT_FALSE(chiuso.Scrivi(SweepLevRec{}));
    // This class does not create missing folders, and after the failed opening it refuses writes
    // just as before.
    EXPECT_FALSE(chiuso.Apri(core::g::DirBase + "Sweep/Missing/Motor.RS0"));
    EXPECT_FALSE(chiuso.Scrivi(SweepLevRec{}));
}

TEST_F(PassFilesTest, RecordsWaitInMemoryUntilTheirTimeOrABatchIsFull) {
    ParNomiFilePasso par;
    par.CartellaMisura = "Motor/";
    par.TitoloMisura = "Motor";
    sweep::FilePassoSweep file;
    ASSERT_TRUE(
        sweep::ApriFilePasso(file, sweep::DetNomiFilePasso(par), AzioneSubMisura::Chiudi, false)
            .Riuscita());
    const QString risultato = Percorso("Motor.RS0");
    ASSERT_TRUE(file.RisultatoSweep.Scrivi(SweepLevRec{1, 1, 1, 1, 1, 1}));
    // Scrivi() has succeeded, but the record is still in memory.
    EXPECT_EQ(QFile(risultato).size(), 0);
    // The first check after the opening writes at once, the next one a quarter second later.
    ASSERT_TRUE(file.ScaricaSeDovuto(10.0));
    EXPECT_EQ(QFile(risultato).size(), 12);
    ASSERT_TRUE(file.RisultatoSweep.Scrivi(SweepLevRec{2, 2, 2, 2, 2, 2}));
    ASSERT_TRUE(file.ScaricaSeDovuto(10.0 + sweep::IntervalloScaricoS / 2));
    EXPECT_EQ(QFile(risultato).size(), 12);
    // The count includes records that are not on disk yet.
    EXPECT_EQ(file.RisultatoSweep.NumeroRecord(), 2);
    // Exactly one interval after the last write is already due.
    ASSERT_TRUE(file.ScaricaSeDovuto(10.0 + sweep::IntervalloScaricoS));
    EXPECT_EQ(QFile(risultato).size(), 24);

    // A full batch is written whatever the clock: a stream never piles up in memory.
    qint64 record = 2;
    // Writes until the file grows without a timed check. The upper bound ends the loop if that
    // never happens.
    while (QFile(risultato).size() == 24 && record < 100000) {
        ASSERT_TRUE(file.RisultatoSweep.Scrivi(SweepLevRec{3, 3, 3, 3, 3, 3}));
        ++record;
    }
    // The record that filled the batch is written with it, so the file holds everything counted so
    // far.
    EXPECT_EQ(QFile(risultato).size(), record * 12);
    // Without the 24 bytes already there, a batch may exceed 65536 bytes by one record at most.
    EXPECT_LE(record * 12 - 24, (1 << 16) + 12);
    // Starts a new batch that is far from full, so only the closing can bring this record to disk.
    ASSERT_TRUE(file.RisultatoSweep.Scrivi(SweepLevRec{4, 4, 4, 4, 4, 4}));
    EXPECT_TRUE(file.ChiudiTutti());
    EXPECT_EQ(QFile(risultato).size(), (record + 1) * 12);
    EXPECT_TRUE(file.FileNonScritto().isEmpty());
}

TEST_F(PassFilesTest, ABatchCutByTheDiskLeavesTheWholeRecordsThatReachedIt) {
    ParNomiFilePasso par;
    par.CartellaMisura = "Motor/";
    par.TitoloMisura = "Motor";
    par.Riga = 3;
    sweep::FilePassoSweep file;
    ASSERT_TRUE(
        sweep::ApriFilePasso(file, sweep::DetNomiFilePasso(par), AzioneSubMisura::Chiudi, true)
            .Riuscita());
    FileLivelliPasso& livelli = file.RisultatoSweep;
    FilePosizioniPasso& posizioni = file.PosizioneMT;
    {
        // Leaves room for three level records and five bytes, 41 in all. The limit applies to each
        // file and ends with this block.
        core::testing::FileSizeLimit limite(12 * 3 + 5);
        ASSERT_TRUE(limite.ok());
        for (int16_t i = 0; i < 3; ++i)
            ASSERT_TRUE(livelli.Scrivi(SweepLevRec{i, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(livelli.Scarica());
        // Two more records: five bytes of the first reach the disk and are taken back.
        ASSERT_TRUE(livelli.Scrivi(SweepLevRec{9, 9, 9, 9, 9, 9}));
        ASSERT_TRUE(livelli.Scrivi(SweepLevRec{9, 9, 9, 9, 9, 9}));
        // Both records of the failed batch are dropped: file size and count return to the three
        // whole records.
        EXPECT_FALSE(livelli.Scarica());
        EXPECT_EQ(QFile(Percorso("Motor.RS3")).size(), 36);
        EXPECT_EQ(livelli.NumeroRecord(), 3);
        EXPECT_EQ(file.FileNonScritto(), QString("Motor/Motor.RS3"));
        // A gap and its record go in one piece or not at all.
        ASSERT_TRUE(livelli.Scrivi(6, SweepLevRec{9, 9, 9, 9, 9, 9}));
        // Index 6 needs filler for 3 to 5 before it, 48 bytes where five are left. No filler may
        // remain, as the final contents confirm.
        EXPECT_FALSE(livelli.Scarica());
        // Records already in the file can still be written over.
        ASSERT_TRUE(livelli.Scrivi(1, SweepLevRec{5, 5, 5, 5, 5, 5}));
        // Record 1 covers bytes 12 to 23, inside the limit. An earlier failure does not block
        // later writes.
        EXPECT_TRUE(livelli.Scarica());

        // Eleven positions need 44 bytes. Ten fit whole in 40, and the single byte of the eleventh
        // is cut off again. The failure shows only at the closing, when the batch is written.
        for (int16_t i = 0; i < 11; ++i)
            ASSERT_TRUE(posizioni.Scrivi({i, i}));
        EXPECT_FALSE(file.ChiudiTutti());
    }
    // Records 0 and 2 are as first written, and record 1 holds the later fives.
    EXPECT_EQ(Leggi(Percorso("Motor.RS3")), QByteArray::fromHex("000000000000000000000000"
                                                                "050005000500050005000500"
                                                                "020000000000000000000000"));
    EXPECT_EQ(Leggi(Percorso("Motor.TM3")).size(), 40);
    // The first file that failed is the one named.
    EXPECT_EQ(file.FileNonScritto(), QString("Motor/Motor.RS3"));
}

} // namespace
