// The readers of a stored set's files: result records, position records and the FQ7 axis, from
// bytes written by the test; and the names the engine derives from a set's path. A bounded run
// of random inputs checks that no input makes a reader read outside its bytes or give values
// the engine cannot use.

#include "archive/engine/stored_files.h"
#include "archive/tests/stored_files_writer.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace archive {
namespace {

using testing::Livelli;
using testing::No;

// Feeds byte arrays to the readers of result records, position records and the FQ7 axis, and paths
// to the functions that recognise a mast-table set and find its position file. Record counts come
// from the length divided by the record size, with a broken tail ignored, whereas the axis keeps a
// cut value and appends zeros. The random run at the end checks the same length rules on arbitrary
// sizes and contents.
TEST(ResultRecords, AreSixLittleEndianLevelsAndABrokenLastRecordIsNone) {
    // The first record holds both 16-bit extremes and negative markers, so a wrong byte order or a
    // lost sign shows.
    const std::vector<Livelli> punti = {{4000, -1, No, 32767, -32768, -21999}, {1, 2, 3, 4, 5, 6}};
    QByteArray bytes = testing::RecordRS(punti);
    EXPECT_EQ(NumeroRecord(bytes, BytesSweepLevRec), 2);
    EXPECT_EQ(RecordLivelli(bytes, 0).Livelli, punti[0]);
    EXPECT_EQ(RecordLivelli(bytes, 1).Livelli, punti[1]);
    // Now 27 bytes: 27 / 12 gives 2 records and the last 3 bytes are dropped.
    bytes.append("\x01\x02\x03", 3);
    const std::vector<SweepLevRec> letti = LeggiRecordLivelli(bytes);
    ASSERT_EQ(letti.size(), 2u);
    EXPECT_EQ(letti[1].Livelli, punti[1]);
    EXPECT_TRUE(LeggiRecordLivelli(QByteArray("\x10\x20\x30", 3)).empty());
    EXPECT_TRUE(LeggiRecordLivelli({}).empty());
}

TEST(PositionRecords, AreMastThenTable) {
    const QByteArray bytes = testing::RecordTM({{150, 45}, {-3, 359}});
    EXPECT_EQ(NumeroRecord(bytes, BytesPosMTFile), 2);
    EXPECT_EQ(RecordPosizione(bytes, 0), (PosMTRec{150, 45}));
    EXPECT_EQ(RecordPosizione(bytes, 1), (PosMTRec{-3, 359}));
    // Seven bytes hold one whole record of 4.
    EXPECT_EQ(NumeroRecord(bytes.left(7), BytesPosMTFile), 1);
}

TEST(FQ7Axis, HoldsTheFilesValuesThenAHundredZeros) {
    const std::vector<float> asse = LeggiAsseFQ7(testing::ValoriFQ7({1.5f, 30, 1000}));
    // N = 12 / 4 - 1 + 100 = 102: values 0..102.
    ASSERT_EQ(asse.size(), 103u);
    EXPECT_EQ(asse[0], 1.5f);
    EXPECT_EQ(asse[2], 1000.0f);
    for (size_t i = 3; i < asse.size(); ++i)
        ASSERT_EQ(asse[i], 0.0f) << i;

    // 6 bytes: 6 / 4 - 1 + 100 = 100.5, to 100; the cut value reads its missing bytes as 0.
    QByteArray corto = testing::ValoriFQ7({2, 4});
    // Leaves 6 of the 8 bytes: one whole value and half of the second.
    corto.chop(2);
    const std::vector<float> tagliato = LeggiAsseFQ7(corto);
    // The tie at 100.5 goes to the even number, so the values are 0..100; rounding up would give
    // 102 of them.
    ASSERT_EQ(tagliato.size(), 101u);
    EXPECT_EQ(tagliato[0], 2.0f);
    // 4.0 is 0x40800000, whose two low bytes come first and are zero, so the expected value works
    // out to 0.
    QByteArray atteso = testing::ValoriFQ7({4}).left(2) + QByteArray(2, '\0');
    float v;
    std::memcpy(&v, atteso.constData(), 4);
    EXPECT_EQ(tagliato[1], v);

    EXPECT_EQ(LeggiAsseFQ7({}).size(), 100u) << "an empty file: -1 + 100 = 99, values 0..99";
}

TEST(FQ7Axis, AValueThatIsNoNumberReadsAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> asse = LeggiAsseFQ7(testing::ValoriFQ7({nan, inf, -inf, 5}));
    EXPECT_EQ(asse[0], 0.0f);
    EXPECT_EQ(asse[1], 0.0f);
    EXPECT_EQ(asse[2], 0.0f);
    EXPECT_EQ(asse[3], 5.0f);
}

TEST(MastTableSet, IsMeasMTOrATitleWithBothMetAndMem) {
    struct Caso {
        const char* nome;
        bool mt;
    };
    // MEASMT must be the whole name, in either case, which rules out ENVMEASMT. Otherwise the
    // title needs both MET and MEM; one of them is not enough.
    const Caso casi[] = {{"/a/Sub_Measure/MEASMT.TMP", true},
                         {"/a/Sub_Measure/measmt.TMP", true},
                         {"/a/Sub_Measure/ENVMEASMT.TMP", false},
                         {"/a/Sub_Measure/PSM_MET_MEM.TMP", true},
                         {"/a/Sub_Measure/met-mem.TMP", true},
                         {"/a/Sub_Measure/MET.TMP", false},
                         {"/a/MEM/W_1.TMP", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(ControllaFileMisuraMT(QString::fromLatin1(c.nome)), c.mt) << c.nome;
}

TEST(PositionFile, FollowsTheMastTableTraceShownAndMustExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString x = dir.path() + "/Sub_Measure/";
    const QString rs = x + "MEASMT.RS3";
    ASSERT_TRUE(testing::Scrivi(x + "MEASMT.TM3", testing::RecordTM({{1, 2}})));
    ASSERT_TRUE(testing::Scrivi(x + "POSMEASMT.TM3", testing::RecordTM({{1, 2}})));
    // The view picks the prefix of the title (none, POS or POSENV) and the row the digit after
    // .TM.
    EXPECT_EQ(DetFilePosMT(rs, VistaMTPrescan, 3), x + "MEASMT.TM3");
    EXPECT_EQ(DetFilePosMT(rs, VistaMTMisura, 3), x + "POSMEASMT.TM3");
    EXPECT_EQ(DetFilePosMT(rs, VistaMTInviluppo, 3), QString()) << "POSENVMEASMT.TM3 is missing";
    EXPECT_EQ(DetFilePosMT(rs, 0, 3), QString());
    // The row comes from the argument, not from the .RS3 of the path: .TM2 is looked for and does
    // not exist.
    EXPECT_EQ(DetFilePosMT(rs, VistaMTMisura, 2), QString());
}

TEST(ReadersFuzz, RandomBytesGiveWholeRecordsOnlyAndAnAxisOfNumbers) {
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 caso(20240611);
    std::uniform_int_distribution<int> lunghezza(0, 257);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int giro = 0; giro < 3000; ++giro) {
        QByteArray bytes(lunghezza(caso), '\0');
        for (char& b : bytes)
            b = char(byte(caso));
        const std::vector<SweepLevRec> livelli = LeggiRecordLivelli(bytes);
        ASSERT_EQ(qsizetype(livelli.size()), bytes.size() / 12);
        const int64_t posizioni = NumeroRecord(bytes, BytesPosMTFile);
        ASSERT_EQ(posizioni, bytes.size() / 4);
        // Reading the last whole record is the point here, since it lies nearest the end of the
        // bytes; its value is not compared. Under 4 bytes there is none to read.
        if (posizioni > 0)
            RecordPosizione(bytes, posizioni - 1);
        const std::vector<float> asse = LeggiAsseFQ7(bytes);
        // The same rounding to even as in the reader: 2 bytes give 99.5, so 100, and thus 101
        // values.
        const double n = std::nearbyint(double(bytes.size()) / 4 - 1 + 100);
        ASSERT_EQ(double(asse.size()), n + 1);
        for (float f : asse)
            ASSERT_TRUE(std::isfinite(f));
    }
}

} // namespace
} // namespace archive
