// The insertion-loss files: the L1/L2 reference check, the envelope and the difference, worked
// out by hand from the rules, over files the tests write record by record.

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "sweep/insloss/ins_loss_files.h"
#include "sweep/tests/test_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace sweep;

using sweep::testing::N;

SweepLevRec Rec(int16_t p, int16_t q = N, int16_t r = N, int16_t a = N, int16_t n = N,
                int16_t c = N) {
    return {p, q, r, a, n, c};
}

SweepLevRec Tutti(int16_t v) {
    return {v, v, v, v, v, v};
}

/// The file's bytes, written from the layout: six little-endian int16 per record.
QByteArray Bytes(const RecordLivelli& record) {
    QByteArray b;
    for (const SweepLevRec& r : record)
        for (int16_t v : r) {
            char le[2];
            qToLittleEndian<int16_t>(v, le);
            b.append(le, 2);
        }
    return b;
}

void Scrivi(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using sweep::testing::Leggi;

core::ScanTabRangeRec Range(double start, double step, std::array<int16_t, 6> det) {
    core::ScanTabRangeRec r;
    r.FreqStartRiga = start;
    r.FreqStopRiga = start + 10 * step;
    r.FreqStepRiga = step;
    r.DetectorRiga = det;
    return r;
}

TEST(InsLossReferenceCheck, FlagsOnlyDetectorsOnWithValuesBeyondTheTolerance) {
    // Tolerance 2 dB: 200 hundredths is not beyond it, 201 is; detector 1 is off; a point
    // without a value in either line is never flagged.
    const core::ScanTabRangeRec range = Range(0.15, 0.01, {1, 0, 1, 0, 0, 0});
    const RecordLivelli l1 = {Rec(6000, 6000, 6000), Rec(6000, 0, 6000), Rec(N, 0, 6000)};
    const RecordLivelli l2 = {Rec(5800, 0, 5799), Rec(5799, 6000, 6000), Rec(0, 0, N),
                              Rec(1, 1, 1)};
    std::vector<InsLossRowRec> righe;
    EXPECT_TRUE(ConfrontaRiferimentiL1L2(range, l1, l2, 2.0f, righe));
    ASSERT_EQ(righe.size(), 3u); // the shorter file decides
    EXPECT_DOUBLE_EQ(righe[1].FreqMHz, 0.16);
    EXPECT_EQ(righe[0].L1, Rec(N, N, 6000));
    EXPECT_EQ(righe[0].L2, Rec(N, N, 5799));
    EXPECT_EQ(righe[1].L1, Rec(6000));
    EXPECT_EQ(righe[1].L2, Rec(5799));
    EXPECT_EQ(righe[2].L1, Tutti(N));

    std::vector<InsLossRowRec> pari;
    EXPECT_FALSE(ConfrontaRiferimentiL1L2(range, {Rec(6000)}, {Rec(5800)}, 2.0f, pari));
    ASSERT_EQ(pari.size(), 1u);
}

TEST(InsLossEnvelope, EnvelopeAndDifferenceAsTable) {
    struct Caso {
        const char* nome;
        std::vector<RecordLivelli> misure;
        RecordLivelli riferimento;
        RecordLivelli inviluppo;
        RecordLivelli differenza;
    };
    const std::vector<Caso> casi = {
        {"two lines, the larger level",
         {{Rec(4000, 100)}, {Rec(4500, 50)}},
         {Rec(6000, 200)},
         {Rec(4500, 100)},
         {Rec(1500, 100)}},
        {"no value in either measure file",
         {{Rec(4000, N)}, {Rec(N, 50)}},
         {Rec(6000, 200)},
         {Rec(N, N)},
         {Rec(N, N)}},
        {"one shorter measure file: fillers beyond it, result as long as the longer",
         {{Rec(4000), Rec(4000), Rec(4000)}, {Rec(3000)}},
         {Rec(6000), Rec(6000)},
         {Rec(4000), Tutti(N), Tutti(N)},
         {Rec(2000), Tutti(N), Tutti(N)}},
        {"a single measure file is its own envelope",
         {{Rec(1000), Rec(1200)}},
         {Rec(6000), Rec(N), Rec(6000)},
         {Rec(1000), Rec(1200)},
         {Rec(5000), Rec(N), Tutti(N)}},
        // 30000 - (-19000) and -30000 - 30000 leave the 16 bits of the file: each stops at its
        // end of the range, never wraps round to the other sign.
        {"a difference beyond 16 bits stays at the end of the range",
         {{Rec(-19000, 30000, 32767)}},
         {Rec(30000, -30000, -32768)},
         {Rec(-19000, 30000, 32767)},
         {Rec(32767, -32768, -32768)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RecordLivelli inviluppo = InviluppoMisure(c.misure);
        EXPECT_EQ(inviluppo, c.inviluppo);
        EXPECT_EQ(DifferenzaInsLoss(c.riferimento, inviluppo), c.differenza);
    }
}

TEST(InsLossEnvelope, NamesAndOrder) {
    EXPECT_EQ(NomeFileInviluppo("W_01^M-L1.RS0"), "W_01^E.RS0");
    QStringList nomi = {"w_01^R-L2.RS0", "W_01^R-L1.RS0", "W_01^r-L1.RS0"};
    OrdinaElencoFileInsLoss(nomi);
    // Upper-cased ties keep their order.
    EXPECT_EQ(nomi, QStringList({"W_01^R-L1.RS0", "W_01^r-L1.RS0", "w_01^R-L2.RS0"}));
}

class InsLossFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        misura = dir.path() + "/Sweep/M1/";
        sub = misura + "Sub_Measure/";
        QDir().mkpath(sub);
        platform::testing::fakeDialogs().clear();
    }
    void TearDown() override { platform::testing::fakeDialogs().verifyAllConsumed(); }

    QTemporaryDir dir;
    QString misura;
    QString sub;
};

TEST_F(InsLossFolderTest, DifferenceOverTheResultFileForEveryRangeWithFiles) {
    // Range 0 has no files (a gap in the table); range 1 has them and is still written.
    Scrivi(sub + "W_01^R-L1.RS1", Bytes({Rec(6000), Rec(6100)}) + QByteArray(5, 'x'));
    Scrivi(sub + "W_01^R-L2.RS1", Bytes({Rec(5000), Rec(5000)}));
    Scrivi(sub + "W_01^M-L2.RS1", Bytes({Rec(4500), Rec(4000)}));
    Scrivi(sub + "W_01^M-L1.RS1", Bytes({Rec(4000), Rec(N)}));
    // The run's fillers, longer than the new content: the tail stays.
    Scrivi(misura + "M1.RS1", Bytes({Tutti(N), Tutti(N), Rec(7), Rec(8)}));
    GeneraFileDifferenze(misura, "M1");
    EXPECT_EQ(Leggi(sub + "W_01^E.RS1"), Bytes({Rec(4500), Rec(N)}));
    EXPECT_EQ(Leggi(misura + "M1.RS1"), Bytes({Rec(1500), Rec(N), Rec(7), Rec(8)}));
    EXPECT_FALSE(QFile::exists(misura + "M1.RS0"));
}

TEST_F(InsLossFolderTest, PassFilesOfGigabytesAreReadAsFarAsTheirRangeHolds) {
    // 1 to 2 MHz by 0.5 MHz: three points and the record beyond the stop.
    core::ScanTabRangeRec& range = core::g::ScanTabRec.RigheScanTab[1];
    range = Range(1, 0.5, {1, 0, 0, 0, 0, 0});
    range.FreqStopRiga = 2;
    const auto esteso = [](const QString& path, const QByteArray& bytes) {
        Scrivi(path, bytes);
        QFile f(path);
        // Sparse: gigabytes on paper, nothing on disk.
        ASSERT_TRUE(f.resize(qint64(3) << 30));
    };
    esteso(sub + "W_01^R-L1.RS1", Bytes({Rec(6000), Rec(6100)}));
    esteso(sub + "W_01^M-L1.RS1", Bytes({Rec(4000), Rec(4100)}));
    esteso(misura + "M1.RS1", Bytes({Tutti(N), Tutti(N), Tutti(N), Rec(7), Rec(8)}));
    GeneraFileDifferenze(misura, "M1");
    const QByteArray zeri = Bytes({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(Leggi(sub + "W_01^E.RS1"), Bytes({Rec(4000), Rec(4100)}) + zeri);
    // The difference fills what the range holds: nothing of the old result is left beyond.
    EXPECT_EQ(Leggi(misura + "M1.RS1"), Bytes({Rec(2000), Rec(2000), Tutti(0), Tutti(0)}));

    core::ScanTabRec tab;
    tab.RigheScanTab[1] = range;
    esteso(sub + "W_01^R-L2.RS1", Bytes({Rec(6000), Rec(5000)}));
    EXPECT_TRUE(ControllaRiferimentiMisura(sub, tab, 2.0f));
    EXPECT_EQ(RigheInsLoss.size(), 1u + 4) << "a first empty row and the range's four records";
    core::g::ScanTabRec = {};
}

TEST_F(InsLossFolderTest, RangeWithoutMeasureFilesIsLeftAsItIs) {
    Scrivi(sub + "W_01^R-L1.RS0", Bytes({Rec(6000)}));
    Scrivi(misura + "M1.RS0", Bytes({Tutti(N)}));
    Scrivi(sub + "W_01^R-L1.RS2", Bytes({Rec(6000)}));
    Scrivi(sub + "W_01^M-L1.RS2", QByteArray()); // empty: no records
    GeneraFileDifferenze(misura, "M1");
    EXPECT_EQ(Leggi(misura + "M1.RS0"), Bytes({Tutti(N)}));
    EXPECT_EQ(Leggi(misura + "M1.RS2"), Bytes({Tutti(N)}));
    EXPECT_EQ(Leggi(sub + "W_01^E.RS2"), QByteArray());
}

TEST_F(InsLossFolderTest, ReferenceCheckSkipsGapsAndKeepsAFirstEmptyRow) {
    core::ScanTabRec tab;
    tab.RigheScanTab[3] = Range(1, 0.5, {1, 0, 0, 0, 0, 0});
    Scrivi(sub + "W_01^R-L1.RS3", Bytes({Rec(6000), Rec(6000)}) + QByteArray(7, 'y'));
    Scrivi(sub + "W_01^R-L2.RS3", Bytes({Rec(6000), Rec(5000), Rec(1)}));
    EXPECT_TRUE(ControllaRiferimentiMisura(sub, tab, 2.0f));
    ASSERT_EQ(RigheInsLoss.size(), 3u);
    EXPECT_EQ(RigheInsLoss[0].FreqMHz, 0);
    EXPECT_EQ(RigheInsLoss[0].L1, Tutti(N));
    EXPECT_DOUBLE_EQ(RigheInsLoss[2].FreqMHz, 1.5);
    EXPECT_EQ(RigheInsLoss[2].L1, Rec(6000));
    EXPECT_EQ(RigheInsLoss[2].L2, Rec(5000));

    // Without line stepping there is no L1 file: nothing to check.
    QFile::remove(sub + "W_01^R-L1.RS3");
    EXPECT_FALSE(ControllaRiferimentiMisura(sub, tab, 2.0f));
    EXPECT_EQ(RigheInsLoss.size(), 1u);
}

TEST_F(InsLossFolderTest, AResultFileThatCannotBeWrittenAsksRetryOrCancel) {
    Scrivi(sub + "W_01^R-L1.RS0", Bytes({Rec(6000)}));
    Scrivi(sub + "W_01^M-L1.RS0", Bytes({Rec(1000)}));
    QDir().mkpath(misura + "M1.RS0"); // a folder in the result file's place
    platform::testing::fakeDialogs().expectMsgBox("Cannot open file \r" + misura + "M1.RS0",
                                                  platform::MsgResult::Retry);
    platform::testing::fakeDialogs().expectMsgBox("Cannot open file ", platform::MsgResult::Cancel);
    EXPECT_THROW(GeneraFileDifferenze(misura, "M1"), platform::testing::ProgramEnded);
}

} // namespace
