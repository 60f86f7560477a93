// The readers of the receivers' stored sweeps and of TQ70 measure files against damaged input:
// seeds built from the layouts, mutated a fixed number of times from a fixed seed (bytes
// flipped, fields set to extremes, cut short or lengthened). Every reader either refuses or
// gives no more than the input holds, and never reads outside it (the sanitized build checks
// that).

#include "archive/exchange/remote/remote_lists.h"
#include "archive/exchange/remote/vr41ut_sweep.h"
#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/tq70_header.h"
#include "archive/tests/exchange_files.h"

#include <gtest/gtest.h>
#include <random>

namespace archive::testing {
namespace {

// Inputs tried by each test. The floor on accepted inputs is a tenth of it, 300, so it scales
// along when this is changed.
constexpr int Mutazioni = 3000;

/// One mutation of `b`: a few bytes flipped, a 16- or 32-bit field set to an extreme, a cut or
/// a tail.
QByteArray Muta(QByteArray b, std::mt19937& caso) {
    // Gives a position from 0 to n - 1, and 0 when n is 0 or less, so the distribution never gets
    // a reversed range.
    const auto a = [&caso](qsizetype n) {
        return qsizetype(
            std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(caso));
    };
    // A 16-bit write keeps the low half, so 0x7FFFFFFF becomes 0xFFFF there; as a signed 32-bit
    // field 0xFFFFFFFF reads -1.
    static const uint32_t estremi[] = {0,      1,          2,          0x7FFF, 0x8000,
                                       0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 11,     5};
    switch (caso() % 4) {
    case 0:
        // The bound is drawn anew at each pass: the first always runs and a fifth never can, so
        // one to four bytes are replaced.
        for (int k = 0; k < 1 + int(caso() % 4) && !b.isEmpty(); ++k)
            b[a(b.size())] = char(caso());
        break;
    case 1:
        if (b.size() >= 4) {
            // The last position is size - 4, so even the 32-bit write ends inside the array.
            const qsizetype at = a(b.size() - 3);
            const uint32_t v = estremi[caso() % std::size(estremi)];
            if (caso() % 2)
                PutU16(b, at, uint16_t(v));
            else
                PutI32(b, at, int32_t(v));
        }
        break;
    case 2:
        // The new length runs from 0 to the full size, so both an empty input and an untouched one
        // can come out.
        b.truncate(a(b.size() + 1));
        break;
    default:
        b += QByteArray(qsizetype(caso() % 64), char(caso()));
        break;
    }
    return b;
}

TEST(ExchangeReadersFuzz, TheStoredSweepListsListNoMoreThanTheReplyHolds) {
    // A constant seed makes a failure repeat on the next run with the same standard library.
    std::mt19937 caso(0x51a7);
    const QByteArray semi[] = {"Q7M=3,Scan A;5,Scan B;\r\n", "Q7M=-1,;\r\n", "FSA=02:3,1;16,9;\r\n",
                               "FSA=02:3,1;16,9\r\n"};
    for (int i = 0; i < Mutazioni; ++i) {
        const QByteArray r = Muta(semi[size_t(i) % std::size(semi)], caso);
        // Both readers get every reply, so each also meets the other's format.
        const ElencoSweepRemoti q7m = ElencoDaQ7M(r);
        // A message takes the place of the list as a single row; otherwise there is one row for
        // each description.
        ASSERT_EQ(q7m.righe.size(), q7m.messaggio ? 1 : q7m.descrizioni.size()) << r.toStdString();
        // Indices may outnumber the rows but never fall short, so every row has an index to be
        // looked up with.
        if (!q7m.messaggio)
            ASSERT_GE(q7m.indici.size(), q7m.righe.size()) << r.toStdString();
        const ElencoSweepRemoti fsa = ElencoDaFSA(r);
        ASSERT_FALSE(fsa.righe.isEmpty()) << r.toStdString();
        // Each row needs a closing semicolon of its own: "3,1;16,9" cut before its last one may
        // give one row at most.
        if (!fsa.messaggio)
            ASSERT_LE(fsa.righe.size(), r.count(';')) << r.toStdString();
    }
}

TEST(ExchangeReadersFuzz, AnFsfBlockIsRefusedOrGivesEachBandItsPoints) {
    std::mt19937 caso(0xf5f);
    // The first band of the second seed carries data for 2 points out of 4: 141 kHz by 50 kHz is
    // 2.82 steps, rounded to 3, plus one. It covers bands whose data ends early.
    const QByteArray semi[] = {
        Fsf(1 | 8, {{150e3f, 1.15e6f, 100e3f, 1 | 8}}),
        Fsf(1,
            {{9e3f, 150e3f, 50e3f, 1, 2}, {150e3f, 30e6f, 10e6f, 1 | 8}, {30e6f, 1e9f, 1e8f, 1}})};
    int accettati = 0;
    for (int i = 0; i < Mutazioni; ++i) {
        const QByteArray dati = Muta(semi[size_t(i) % std::size(semi)], caso);
        core::ScanTabRec scan{};
        core::ParComuniRec par{};
        // The fields have no expected values here; the call is made only to run the reader over a
        // damaged scan table.
        CampiDaFSS(Muta(Fss().bytes(), caso), scan.RigheScanTab[0], par);
        QString difetto;
        const std::optional<SweepVR41UT> s = LeggiSweepVR41UT(dati, difetto);
        if (!s) {
            ASSERT_FALSE(difetto.isEmpty());
            continue;
        }
        ++accettati;
        ASSERT_GE(s->bande.size(), 1);
        ASSERT_LE(s->bande.size(), 10);
        for (const BandaVR41UT& b : s->bande) {
            ASSERT_GT(b.stepHz, 0);
            // `parole` counts 16-bit words, hence the 2. In the first seed 1024 bytes of header
            // and 22 words of levels make 1068 bytes, and a band may reach that end but not pass
            // it.
            ASSERT_LE(b.inizio + 2 * b.parole, dati.size());
            // A damaged step or stop can ask for a huge number of points from little data; such
            // bands get the checks above but are not converted, which keeps the run short.
            if (b.punti > 20000)
                continue;
            qint64 record = 0;
            ASSERT_TRUE(RisultatiBandaVR41UT(dati, b, [&record](QByteArrayView r) {
                record += r.size() / 12;
                return r.size() % 12 == 0;
            }));
            // Equality holds for bands with short data too: points without levels still need their
            // 12-byte record, six levels of two bytes.
            ASSERT_EQ(record, b.punti);
        }
    }
    // The mutations keep many blocks sound, so the conversion is reached too.
    EXPECT_GT(accettati, Mutazioni / 10);
}

TEST(ExchangeReadersFuzz, ATq70HeaderAndItsDataAreRefusedOrGiveNoMoreRecordsThanPoints) {
    std::mt19937 caso(0x7470);
    Q7S h;
    h.range = {{1, 150e3, 30e6, 5e6f, 1 | 8, 0.02f, 0, 1, 0, 10, 3, -1, "9 kHz-C"},
               {1, 30e6, 1e9, -1, 1 | 8, 0.02f, 0, 2, 0, 10, 3, 2, "120 kHz-C"}};
    QList<float> hz;
    for (int i = 0; i < 12; ++i)
        hz << float(150e3 + 1e8 * i);
    // Puts a point on the border of the two ranges and out of ascending order, after 200.15 MHz.
    // The last two points, above 1 GHz, lie past the second range's stop.
    hz[3] = 30e6f;
    h.punti = uint32_t(hz.size());
    h.bitDati = 1 | 8;
    const QByteArray q7s = h.bytes();
    const QByteArray q7d =
        Q7D(hz, h.bitDati, [](int bit, int i) { return int16_t(i == 2 ? -16384 : bit + i); });
    int accettati = 0;
    for (int i = 0; i < Mutazioni; ++i) {
        // Even passes damage the header and odd ones the data, never both, so each damaged half
        // meets a sound other half.
        const bool testa = i % 2 == 0;
        const HeaderTQ70Rec header = LeggiHeaderTQ70(testa ? Muta(q7s, caso) : q7s);
        if (!DifettoHeaderTQ70(header).isEmpty())
            continue;
        const QByteArray dati = testa ? q7d : Muta(q7d, caso);
        // The readers are called only with data of the announced size, here 12 * 4 + 2 * 12 * 2 =
        // 96 bytes. Replaced bytes and fields keep that size, so those mutations get through; most
        // cuts and tails stop here.
        if (dati.size() != header.DimensioneDati || header.NumeroPunti > 100000)
            continue;
        ++accettati;
        float passo = 0;
        const std::vector<float> f = FrequenzeTQ70(header, dati, passo, {});
        ASSERT_EQ(qint64(f.size()), qint64(header.NumeroPunti));
        qint64 record = 0;
        ASSERT_TRUE(RisultatiTQ70(header, dati, f, passo,
                                  [&](int range, const QByteArray& r) {
                                      // Every block must hold whole records and name a range the
                                      // header has, since the range number picks where the records
                                      // go.
                                      record += r.size() / 12;
                                      return range >= 0 && range < header.NumeroRange &&
                                             r.size() % 12 == 0;
                                  },
                                  {}));
        // An upper bound and not an equality, as a point outside the ranges need not give a
        // record.
        ASSERT_LE(record, qint64(header.NumeroPunti));
    }
    // Without this floor a reader that refused every input would pass the test.
    EXPECT_GT(accettati, Mutazioni / 10);
}

} // namespace
} // namespace archive::testing
