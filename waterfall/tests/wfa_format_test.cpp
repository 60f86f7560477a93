// The waterfall file's pieces as values: the record offsets, the header and settings layouts,
// the checksum, the stored level of an empty point in every unit, the time stamp, the two
// receiver bytes, the line field, the points-reduction list and the frequency mask.

#include "core/number_text.h"
#include "waterfall/spectrogram/colour_scale.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/wfa_writer.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>

namespace waterfall {
namespace {

// The arguments are the index of the last point, so 9 means ten points of two bytes each, 20
// bytes, with 620 bytes of settings behind them.
TEST(WfaLayout, RecordsLieAtTheirFixedOffsets) {
    // N = 9: ten points, S = 20 + 620.
    EXPECT_EQ(LunghezzaTracciaWF(9), 640);
    // Trace 0 follows the 674-byte header directly, while trace k from 1 on is placed at 1000 + k
    // * S. Trace 0 therefore needs a case of its own: the general rule would put it at 1000.
    EXPECT_EQ(OffsetTracciaWF(0, 9), 674);
    EXPECT_EQ(OffsetTracciaWF(1, 9), 1000 + 640);
    EXPECT_EQ(OffsetTracciaWF(5, 9), 1000 + 5 * 640);
    // One trace ends at 674 + S; from two on the records end at 1000 + T * S.
    EXPECT_EQ(FineTracceWF(1, 9), 674 + 640);
    EXPECT_EQ(FineTracceWF(2, 9), 1000 + 2 * 640);
    // The trailer written after trace 0 lies in the 326 bytes no reader looks at.
    EXPECT_LE(FineTracceWF(1, 9) + LunghezzaTrailerWF, OffsetTracciaWF(1, 9));
}

// Reads little-endian whatever the host's byte order, and at offsets that need not be aligned.
// Nothing checks the range, so the tests assert the array's size before they use these helpers.
int32_t i32(const QByteArray& b, int at) {
    return qFromLittleEndian<int32_t>(b.constData() + at);
}
int16_t i16(const QByteArray& b, int at) {
    return qFromLittleEndian<int16_t>(b.constData() + at);
}

TEST(WfaLayout, TheHeaderHoldsItsFieldsAtTheirOffsets) {
    HeaderWFARec h;
    h.UltimoPunto = 1000;
    h.NumTracce = 7;
    h.FreqStart = 0.15;
    h.FreqStop = 30;
    h.PassoFreq = 0.025f;
    h.RBWAccoppiata = 1;
    h.TestoRBW = QStringLiteral("9 kHz");
    h.TestoFW = QStringLiteral("Rel. FW 2.13");
    h.TestoSW = QStringLiteral("Rel. SW 1.0");
    h.TestoIdentRx = QStringLiteral("VR41");
    h.TestoModelloRx = QStringLiteral("VR41 \u00b5");
    h.LivMin = -9000;
    h.LivMax = -2000;
    const QByteArray b = HeaderToBytes(h);
    // An ASSERT, not an EXPECT: the reads below go straight to fixed offsets and would run past
    // the end of a shorter array.
    ASSERT_EQ(b.size(), 674);
    EXPECT_EQ(i32(b, 0), 1000);
    EXPECT_EQ(i32(b, 4), 7);
    EXPECT_EQ(qFromLittleEndian<double>(b.constData() + 8), 0.15);
    EXPECT_EQ(qFromLittleEndian<double>(b.constData() + 16), 30.0);
    EXPECT_EQ(qFromLittleEndian<float>(b.constData() + 24), 0.025f);
    EXPECT_EQ(i16(b, 28), 1);
    // Texts are fixed-width fields filled up with blanks, not zero-terminated, so the padding is
    // compared too.
    EXPECT_EQ(b.mid(30, 20), QByteArray("9 kHz").leftJustified(20, ' '));
    EXPECT_EQ(b.mid(50, 30), QByteArray("Rel. FW 2.13").leftJustified(30, ' '));
    EXPECT_EQ(b.mid(110, 30), QByteArray("VR41").leftJustified(30, ' '));
    // One byte a character in Windows-1252.
    EXPECT_EQ(b.mid(140, 30), QByteArray("VR41 \xb5").leftJustified(30, ' '));
    EXPECT_EQ(i16(b, OffsetLivMinWF), -9000);
    EXPECT_EQ(i16(b, OffsetLivMinWF + 2), -2000);
    // The rest of the header, 174 + 500 = 674, must be zero.
    EXPECT_EQ(b.mid(174), QByteArray(500, '\0'));
    const HeaderWFARec r = HeaderFromBytes(b);
    EXPECT_EQ(r.TestoModelloRx, h.TestoModelloRx.leftJustified(30)) << "read with its blanks";
    EXPECT_EQ(r.NumTracce, 7);
}

TEST(WfaLayout, TheSettingsFollowTheLevelsAtTheirOffsets) {
    InfoTracciaWFRec info;
    info.TempoTraccia = QStringLiteral("01/02/2024 10:11:12.34");
    info.Detector = 2;
    info.HoldTime = 10;
    info.Attenuatore = QStringLiteral("AUTO");
    info.MinAtt = 10;
    info.Accessorio = 3;
    info.Linea = 1;
    info.NomeFattore[6] = QStringLiteral("LAST");
    info.FattoreOn[6] = 1;
    info.MastTable = -1;
    info.PosizioneTavola = 90;
    info.ByteZF27 = 4;
    info.ByteTQ70 = 2;
    const int16_t livelli[3] = {-9000, PuntoVuotoWF, 123};
    const QByteArray b = TracciaToBytes(livelli, 3, info);
    // The writer takes the number of points, 3, but the length function takes the last index, 2.
    // Both describe 3 * 2 + 620 = 626 bytes.
    ASSERT_EQ(b.size(), LunghezzaTracciaWF(2));
    // The settings start right behind the three levels of two bytes, and the offsets below count
    // from there.
    const int L = 6;
    EXPECT_EQ(i16(b, 2), PuntoVuotoWF);
    EXPECT_EQ(b.mid(L, 30), QByteArray("01/02/2024 10:11:12.34").leftJustified(30, ' '));
    EXPECT_EQ(i16(b, L + 30), 2);
    EXPECT_EQ(qFromLittleEndian<float>(b.constData() + L + 32), 10.0f);
    EXPECT_EQ(b.mid(L + 62, 10), QByteArray("AUTO      "));
    EXPECT_EQ(i16(b, L + 72), 10);
    EXPECT_EQ(i16(b, L + 74), 3);
    EXPECT_EQ(i16(b, L + 76), 1);
    // Each factor takes 62 bytes, a name of 60 and a flag of 2. The seventh name therefore starts
    // at 78 + 372 = 450 and its flag at 510, which ends the table just before the field at 512.
    EXPECT_EQ(b.mid(L + 78 + 62 * 6, 60), QByteArray("LAST").leftJustified(60, ' '));
    EXPECT_EQ(i16(b, L + 138 + 62 * 6 - 0), 1) << "the flag after its name";
    EXPECT_EQ(i16(b, L + 512), -1);
    EXPECT_EQ(i16(b, L + 518), 90);
    EXPECT_EQ(uint8_t(b[L + 520]), 4);
    EXPECT_EQ(uint8_t(b[L + 521]), 2);
    // Zeros fill the block up to its 620 bytes: 522 + 98.
    EXPECT_EQ(b.mid(L + 522), QByteArray(98, '\0'));
    const InfoTracciaWFRec r = InfoFromBytes(b.mid(L));
    EXPECT_EQ(r.NomeFattore[6].trimmed(), QStringLiteral("LAST"));
    EXPECT_EQ(r.ByteTQ70, 2);
}

TEST(WfaChecksum, SumsBytesModuloTwoToTheThirtyOneLess256) {
    EXPECT_EQ(SommaChecksumWF(QByteArray("abc")), 97 + 98 + 99);
    // Bytes count from 0 to 255, never negative.
    EXPECT_EQ(SommaChecksumWF(QByteArray("\xff\x80", 2)), 255 + 128);
    // Folding in chunks gives the one-piece sum, across the modulus.
    const int32_t vicino = int32_t(ModuloChecksumWF - 10);
    // The start is 10 below the modulus and the two bytes add 12, so the sum wraps to 2.
    EXPECT_EQ(SommaChecksumWF(vicino, "\x05\x07", 2), 2);
    // The bytes add up to about 382 million, below the modulus, so this part tests the chunking
    // and the case above tests the wrap. The odd chunk length moves each chunk's start by one byte
    // against any even alignment.
    QByteArray grande(3'000'000, '\0');
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char((i * 7919) & 0xff);
    int32_t aPezzi = 0;
    for (qsizetype da = 0; da < grande.size(); da += 65'537)
        aPezzi = SommaChecksumWF(aPezzi, grande.constData() + da,
                                 std::min<qsizetype>(65'537, grande.size() - da));
    int64_t atteso = 0;
    for (const char c : grande)
        atteso = (atteso + uint8_t(c)) % ModuloChecksumWF;
    EXPECT_EQ(aPezzi, atteso);
    EXPECT_EQ(SommaChecksumWF(grande), atteso);
    // Any start and length, aligned or not.
    for (qsizetype da = 0; da < 17; ++da)
        for (qsizetype n = 0; n < 140; n += 7) {
            // At most 133 bytes of 255 are added, far below the modulus, so the plain sum needs no
            // reduction. The lengths include 0, which must leave the starting sum of 0 unchanged.
            int64_t s = 0;
            for (qsizetype i = da; i < da + n; ++i)
                s += uint8_t(grande[i]);
            ASSERT_EQ(SommaChecksumWF(0, grande.constData() + da, n), s) << da << " " << n;
        }
}

TEST(WfaChecksum, AFileIsSummedInChunksButForTheBytesLeftOut) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Big.WFA";
    QByteArray b(700'001, '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char((i * 131 + 7) & 0xff);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    // Closing flushes the buffered bytes; the functions below open the file by its path and could
    // otherwise see it incomplete.
    f.close();
    // The last four bytes are 158, 33, 164 and 39, so the sums with and without them differ by 394
    // and cannot be confused.
    EXPECT_EQ(CalcolaChecksumWF(path, 4), SommaChecksumWF(b.left(b.size() - 4)));
    EXPECT_EQ(CalcolaChecksumWF(path, 0), SommaChecksumWF(b));
    // Writer and check must agree on which bytes the trailer covers, or the file just written
    // would be refused.
    ScriviChecksumWF(path);
    EXPECT_TRUE(TrailerValidoWF(path));
}

TEST(WfaColours, TheColourOfALevelBlendsTheStopsAroundItInSinglePrecision) {
    // Fills the table of stops that the expected colours below are read from, so it has to come
    // first.
    ImpostaStopColoriWF();
    // The rule written out with the program's rounding of halves to the even integer.
    const auto atteso = [](float v, float u) {
        const float passo = 1.0f / 7.0f;
        const float t = std::clamp(v / u, 0.0f, 1.0f);
        // Eight stops bound seven segments. At the top, t = 1 would give segment 8 and read past
        // the last stop; the clamp keeps it in segment 7, where the fraction becomes 1.
        const int k = std::clamp(int(t / passo) + 1, 1, 7);
        const float f = (t - passo * float(k - 1)) / passo;
        const auto c = [f](int a, int b) {
            return int(core::RoundHalfEven(double((1.0f - f) * float(a) + f * float(b))));
        };
        const StopColoreRec& lo = StopColoriWFTab[size_t(k - 1)];
        const StopColoreRec& hi = StopColoriWFTab[size_t(k)];
        return StopColoreRec{int16_t(c(lo.R, hi.R)), int16_t(c(lo.G, hi.G)),
                             int16_t(c(lo.B, hi.B))};
    };
    // Runs from -0.5 to 1000.5, so levels just outside both ends are clamped too.
    for (int i = -10; i <= 20010; ++i) {
        const float v = float(i) * 0.05f;
        ASSERT_EQ(DetColoreLivWF(v, 1000.0f), atteso(v, 1000.0f)) << v;
    }
    EXPECT_EQ(DetColoreLivWF(0, 300), (StopColoreRec{0, 0, 255}));
    EXPECT_EQ(DetColoreLivWF(300, 300), (StopColoreRec{255, 255, 255}));
    // 75 of 300 is 0.25, or 1.75 segments: three quarters of the way from stop 1 to stop 2.
    EXPECT_EQ(DetColoreLivWF(75, 300), (StopColoreRec{48, 191, 239}));
}

TEST(WfaWriter, AnEmptyPointIsStoredEmptyInEveryUnit) {
    // In dBuV the offset is +10700: -32000 + 10700 would be a level, and beyond 16 bits for
    // the lowest readings.
    EXPECT_EQ(LivelloDaMemorizzareWF(PuntoVuotoWF, 10700), PuntoVuotoWF);
    EXPECT_EQ(LivelloDaMemorizzareWF(PuntoVuotoWF, 0), PuntoVuotoWF);
    EXPECT_EQ(LivelloDaMemorizzareWF(-2000, 10700), 8700);
    // -41700 does not fit 16 bits and is held at the lowest value; wrapped round, it would become
    // the high level 23836.
    EXPECT_EQ(LivelloDaMemorizzareWF(-31000, -10700), INT16_MIN);
    EXPECT_EQ(LivelloDaMemorizzareWF(25, 0.5f), 26) << "half to even";
    EXPECT_EQ(LivelloDaMemorizzareWF(24, 0.5f), 24);
}

TEST(WfaWriter, TheTimeStampHasTheDateAndHundredths) {
    const QDate data(2024, 3, 7);
    // The time is given in seconds since midnight, here 50709.57.
    EXPECT_EQ(DetStDAndT(data, 14 * 3600 + 5 * 60 + 9.57), "07/03/2024 14:05:09.57");
    EXPECT_EQ(DetStDAndT(data, 0), "07/03/2024 00:00:00.00");
    // A fraction that rounds up to a whole second stays in its second.
    EXPECT_EQ(DetStDAndT(data, 59.999), "07/03/2024 00:00:59.99");
}

TEST(WfaWriter, TheReceiverBytesAndTheLine) {
    // A first argument of 0 gives 0 whatever the others are. With 1, the result is 1 + 2 * second
    // + third for flags of 0 or 1, and a second argument of 2 gives 0 again.
    EXPECT_EQ(DetByteDatiZF27WF(0, 1, 1), 0);
    EXPECT_EQ(DetByteDatiZF27WF(1, 0, 0), 1);
    EXPECT_EQ(DetByteDatiZF27WF(1, 0, 1), 2);
    EXPECT_EQ(DetByteDatiZF27WF(1, 1, 0), 3);
    EXPECT_EQ(DetByteDatiZF27WF(1, 1, 1), 4);
    EXPECT_EQ(DetByteDatiZF27WF(1, 2, 0), 0);
    EXPECT_EQ(DetByteTQ70PreampWF(0, 1), 0);
    EXPECT_EQ(DetByteTQ70PreampWF(-1, 0), 1);
    EXPECT_EQ(DetByteTQ70PreampWF(-1, 1), 2);
    EXPECT_EQ(DetLineaWF(0, {1, 0, 0, 0}, {1, 0}), -1);
    EXPECT_EQ(DetLineaWF(5, {1, 0, 0, 0}, {1, 0}), -1);
    // With 3 the answer is the index of the flag set in the second list, although the first list
    // has its flag 0 set.
    EXPECT_EQ(DetLineaWF(3, {1, 0, 0, 0}, {0, 1}), 1);
    // With 1 the first list counts: flags 2 and 3 are both set and the lower index is returned.
    // With none set there the result is -1, even if the second list has one.
    EXPECT_EQ(DetLineaWF(1, {0, 0, 1, 1}, {1, 0}), 2);
    EXPECT_EQ(DetLineaWF(1, {0, 0, 0, 0}, {1, 0}), -1);
}

TEST(WfaReaders, ThePointsReductionListAndTheFrequencyMask) {
    // The result is the last index of the list, not its length. For 100 points the steps are 1 to
    // 10 and 20, eleven entries, and the largest step still leaves five points.
    EXPECT_EQ(CostruisciPassiPuntiWF(99), 10);
    EXPECT_EQ(CostruisciPassiPuntiWF(11), 1);
    EXPECT_EQ(CostruisciPassiPuntiWF(1999), 21) << "1 .. 10, 20 .. 100, 200 .. 400";
    // The mask has as many decimals as the step needs, three for 0.025 and none for a whole
    // number.
    EXPECT_EQ(DetFormatoFreqWF(0.025f), "0.000");
    EXPECT_EQ(DetFormatoFreqWF(1.0f), "0");
    EXPECT_EQ(DetFormatoFreqWF(0.0001f), "0.0000");
}

} // namespace
} // namespace waterfall
