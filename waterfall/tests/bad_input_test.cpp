// The readers of waterfall files against files that do not hold what their header says: cut
// short, a header that lies, a wrong trailer, non-numbers in the header, other files in the
// folder; then a bounded fuzz run of every reader and of the window over mutated files. A file
// is never deleted or changed by reading it, and a file left out is left out silently unless
// the caller asks for the message.

#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "shell/mode_calls.h"
#include "waterfall/list/list_handlers.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/tests/wfa_files.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace waterfall {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using testing::BytesWF;
using testing::FileWFProva;
using testing::LeggiWF;
using testing::PathWF;
using testing::ScriviWF;

// Stores v little-endian at byte offset `at`, which must leave four bytes before the end. In these
// tests offset 0 holds the last point's index and offset 4 the trace count. Calling data()
// detaches the array, so changing a copy leaves the original as it was.
void metti32(QByteArray& b, int at, int32_t v) {
    qToLittleEndian(v, b.data() + at);
}

// Gives each test its own temporary folder tree and freshly reset globals, so that the files, the
// shown measure and the recording flag of one test cannot reach the next.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::InizializzaCostanti(dir.path());
        core::g::NomeFileEPN = "Untitled.EPN";
        ASSERT_TRUE(QDir().mkpath(base() + "Panels"));
        ASSERT_TRUE(QDir().mkpath(base() + "Waterfall"));
        shell::AzzeraStatoModi();
        AzzeraFileCaricatoWF();
        core::g::ParStandRec.CentroWF = -50;
        core::g::ParStandRec.SpanWF = 20;
    }
    void TearDown() override {
        // The window goes first, and the events its closing leaves pending are run, before the
        // file state and the globals are cleared under it.
        ChiudiFrmWaterfall();
        QTest::qWait(0);
        AzzeraFileCaricatoWF();
        core::g::Reset();
    }
    QString base() const { return dir.path() + "/"; }

    /// `ControllaFileWF` on measure `nome`, silently: its traces, or -1 when left out.
    int32_t tracce(const QString& nome) const {
        int32_t t = 0;
        int32_t n = 0;
        return ControllaFileWF(t, n, PathWF(base(), nome), false) ? t : -1;
    }

    QTemporaryDir dir;
};

TEST_F(BadInputTest, AHeaderThatDoesNotFitItsFileLeavesTheFileOutUntouched) {
    // The untouched file holds three traces of ten points (last point 9); the header edits below
    // keep its trailer bytes as they are.
    const QByteArray buono = BytesWF({});
    QByteArray negativo = buono;
    metti32(negativo, 0, -1);
    QByteArray troppiPunti = buono;
    metti32(troppiPunti, 0, 1'000'000);
    QByteArray conteggioNegativo = buono;
    metti32(conteggioNegativo, 4, -2);
    QByteArray oltreIlFile = buono;
    metti32(oltreIlFile, 4, 4);
    QByteArray puntiOltre = buono;
    // A last point of 10 adds a two-byte level to each of the three records. Those six bytes are
    // more than the four of the trailer, so the traces do not fit even if it is counted as room.
    metti32(puntiOltre, 0, 10);
    QByteArray enorme = buono;
    // One million points in 2,147,483,647 traces need about 4.3e15 bytes for the levels alone, a
    // size that wraps in 32-bit arithmetic and might then seem to fit.
    metti32(enorme, 0, 999'999);
    metti32(enorme, 4, std::numeric_limits<int32_t>::max());
    FileWFProva una;
    una.tracce = 1;
    const struct {
        const char* nome;
        QByteArray bytes;
        int32_t attese;
    } casi[] = {
        {"Good", buono, 3},
        {"Empty", {}, -1},
        {"Seven", buono.left(7), -1},
        {"HeaderOnly", buono.left(674), -1},
        {"CutInTheLast", buono.left(buono.size() - 4 - 100), -1},
        {"NegativeN", negativo, -1},
        {"TooManyPoints", troppiPunti, -1},
        {"NegativeCount", conteggioNegativo, -1},
        {"CountBeyond", oltreIlFile, -1},
        {"PointsBeyond", puntiOltre, -1},
        {"Huge", enorme, -1},
        {"OneTrace", BytesWF(una), -1},
    };
    for (const auto& c : casi)
        ASSERT_TRUE(ScriviWF(base(), c.nome, c.bytes));
    // Files of the folder that are no measures at all.
    ASSERT_TRUE(QDir().mkpath(base() + "Waterfall/Folder.WFA"));
    ASSERT_TRUE(ScriviWF(base(), "Text", "not a waterfall file"));

    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tracce(c.nome), c.attese);
        EXPECT_EQ(MisuraWFValida(PathWF(base(), c.nome)), c.attese > 0);
        EXPECT_EQ(LeggiWF(base(), c.nome), c.bytes) << "never changed by a reader";
    }
    // Good alone passes, although the folder also holds a directory with the measure extension and
    // a text file of 20 bytes, too short for a header.
    EXPECT_EQ(ElencoMisureValideWF(), QStringList({"Good"}));
    EXPECT_TRUE(QDir(base() + "Waterfall/Folder.WFA").exists());
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());

    // A live recording's own file may hold one trace.
    shell::RegistrazioneWFAttiva = core::True;
    // The recording flag relaxes ControllaFileWF but not MisuraWFValida, so the same file passes
    // one and fails the other.
    EXPECT_EQ(tracce("OneTrace"), 1);
    EXPECT_FALSE(MisuraWFValida(PathWF(base(), "OneTrace"))) << "not a measure to import";
    shell::RegistrazioneWFAttiva = core::False;

    // A missing file is no measure, and reading it creates nothing.
    EXPECT_EQ(tracce("Missing"), -1);
    EXPECT_FALSE(QFile::exists(PathWF(base(), "Missing")));
}

TEST_F(BadInputTest, TheMessageNamesTheFileAndOnlyTheShownMeasureIsForgotten) {
    ASSERT_TRUE(ScriviWF(base(), "Cut", BytesWF({}).left(900)));
    core::g::ParStandRec.NomeWFAperto = "Other";
    fakeDialogs().expectMsgBox("Cut\rNot valid measure", MsgResult::OK);
    // The counts start at 7, so the zeros checked below prove that a rejected file clears them.
    int32_t t = 7;
    int32_t n = 7;
    EXPECT_FALSE(ControllaFileWF(t, n, PathWF(base(), "Cut"), true));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, "Other");
    // The shown measure, named in another case.
    core::g::ParStandRec.NomeWFAperto = "cUT";
    // The name differs from the file's in case alone and still counts as the shown measure, so the
    // rejection resets it. The reset value is 200 null characters, not a string of length zero.
    EXPECT_FALSE(ControllaFileWF(t, n, PathWF(base(), "Cut"), false));
    EXPECT_EQ(core::g::ParStandRec.NomeWFAperto, QString(200, QChar(0))) << "as a new record";
    EXPECT_TRUE(QFile::exists(PathWF(base(), "Cut")));
}

TEST_F(BadInputTest, ATrailerThatIsWrongOrMissingLeavesTheMeasureOut) {
    FileWFProva p;
    p.trailerGiusto = false;
    ASSERT_TRUE(ScriviWF(base(), "Wrong", BytesWF(p)));
    const QByteArray buono = BytesWF({});
    // Without its last four bytes the file still ends in four bytes that can be read as a sum, but
    // they are trace data and do not match.
    ASSERT_TRUE(ScriviWF(base(), "NoTrailer", buono.left(buono.size() - 4)));
    ASSERT_TRUE(ScriviWF(base(), "Good", buono));
    EXPECT_EQ(ElencoMisureValideWF(), QStringList({"Good"}));
    EXPECT_FALSE(TrailerValidoWF(PathWF(base(), "Wrong")));
    EXPECT_FALSE(TrailerValidoWF(PathWF(base(), "NoTrailer")));
    EXPECT_FALSE(TrailerValidoWF(PathWF(base(), "Missing")));
    EXPECT_FALSE(LeggiChecksumWF(PathWF(base(), "Missing")).has_value());
}

TEST_F(BadInputTest, ARecordCutShortIsReadAsAWholeRowAndAnEmptyPointStaysEmpty) {
    FileWFProva p;
    // Each level names its trace and point: trace 2, point 3 gives -1000 * 3 - 3 = -3003. Point 2
    // holds the empty marker.
    p.livello = [](int32_t k, int32_t j) {
        return j == 2 ? PuntoVuotoWF : int16_t(-1000 * (k + 1) - j);
    };
    const QByteArray b = BytesWF(p);
    // The last record cut after its fourth level.
    ASSERT_TRUE(ScriviWF(base(), "Cut", b.left(qsizetype(OffsetTracciaWF(2, 9)) + 8)));
    PercorsoMisuraWF = PathWF(base(), "Cut");
    InfoTracceWF.assign(1, InfoTracciaWFRec{});
    // Trace 2 is loaded into slot 0 with slider value 0, which means no reduction. The row has
    // last point + 1 = 10 entries whatever the file still holds, so missing levels, like empty
    // ones, are 0.
    CaricaTracciaWF(0, 2, 0, 9);
    ASSERT_EQ(LivTracceWF.size(), 10u) << "one whole row";
    EXPECT_EQ(LivTracceWF[0], -3000);
    EXPECT_EQ(LivTracceWF[2], 0) << "empty";
    EXPECT_EQ(LivTracceWF[3], -3003);
    EXPECT_EQ(LivTracceWF[4], 0) << "beyond the file's end";
    EXPECT_EQ(LivTracceWF[9], 0);
    EXPECT_EQ(InfoTracceWF[0].TempoTraccia, QString(30, QChar(0))) << "no time stamp";
}

TEST_F(BadInputTest, NonNumbersInTheHeaderLeaveTheReadersWithinTheTrace) {
    QByteArray b = BytesWF({});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN and an infinity replace the two doubles, and zero the float after them. The trailer is
    // not worked out again, which ControllaFileWF accepts below: it does not look at the sum.
    qToLittleEndian(nan, b.data() + 8);
    qToLittleEndian(std::numeric_limits<double>::infinity(), b.data() + 16);
    qToLittleEndian(0.0f, b.data() + 24);
    ASSERT_TRUE(ScriviWF(base(), "Nan", b));
    PercorsoMisuraWF = PathWF(base(), "Nan");
    InfoTracceWF.assign(1, InfoTracciaWFRec{});
    CaricaTracciaWF(0, 0, 0, 9);
    EXPECT_EQ(LivTracceWF.size(), 10u);
    int32_t t = 0;
    int32_t n = 0;
    ASSERT_TRUE(ControllaFileWF(t, n, PercorsoMisuraWF, false));
    std::vector<float> livelli;
    QStringList tempi;
    std::vector<int16_t> detector;
    // With such a header 5.0 cannot be turned into a sensible point index; the reader still has to
    // return a level from inside each trace.
    LeggiSerieTempoWF(5.0f, 3, livelli, tempi, detector);
    ASSERT_EQ(livelli.size(), 3u);
    EXPECT_EQ(livelli[1], -55.0f);
    EXPECT_EQ(tempi[2], "01/02/2024 10:00:02.00");
    // More traces asked for than the file holds: the missing ones read as zeros.
    LeggiSerieTempoWF(5.0f, 5, livelli, tempi, detector);
    EXPECT_EQ(livelli[4], 0.0f);
    EXPECT_EQ(tempi[4], QString(30, QChar(0)));

    // The window shows it.
    core::g::ParStandRec.NomeWFAperto = "Nan";
    FrmWaterfall& w = MostraFrmWaterfall(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.FinestraWFPronta; }, 5000));
    EXPECT_TRUE(w.PictWF2D->isEnabled());
}

/// A valid file mutated: bytes flipped, replaced by extreme values at the header's fields, the
/// file cut or grown.
QByteArray muta(const QByteArray& buono, std::mt19937& rng) {
    QByteArray b = buono;
    std::uniform_int_distribution<int> scelta(0, 5);
    // One to four steps are applied to the copy, each free to undo or spoil an earlier one; a
    // repaired trailer stays right only if no later step changes the bytes.
    const int passi = 1 + int(rng() % 4);
    for (int s = 0; s < passi; ++s) {
        switch (scelta(rng)) {
        case 0:
            if (!b.isEmpty())
                b[qsizetype(rng() % uint32_t(b.size()))] ^= char(1 << (rng() % 8));
            break;
        case 1: {
            static const int32_t estremi[] = {0,         1,       2,     -1,        9,        10,
                                              1'000'000, 999'999, 30000, INT32_MAX, INT32_MIN};
            const int campo = int(rng() % 2) * 4;
            if (b.size() >= campo + 4)
                metti32(b, campo, estremi[rng() % std::size(estremi)]);
            break;
        }
        case 2:
            // The modulus is size + 1, so the cut can leave anything from an empty array to the
            // whole file, and an empty array causes no division by zero.
            b.truncate(qsizetype(rng() % uint32_t(b.size() + 1)));
            break;
        case 3:
            b.append(QByteArray(int(rng() % 700), char(rng())));
            break;
        case 4:
            // The double goes to offset 8 or 16, so 24 bytes would be enough; the guard of 28 also
            // takes in the float at offset 24.
            if (b.size() >= 28) {
                const double valori[] = {std::nan(""), 1e308, -1e308, 0, 1e-300};
                // The order in which the two draws in this argument list are evaluated is
                // unspecified, so another compiler may build different files from the same seed.
                qToLittleEndian(valori[rng() % std::size(valori)], b.data() + 8 * (1 + rng() % 2));
            }
            break;
        default:
            // The trailer put right again, so that the mutation reaches the readers behind it.
            if (b.size() >= 4) {
                const int32_t somma = SommaChecksumWF(b.left(b.size() - 4));
                metti32(b, int(b.size() - 4), somma);
            }
            break;
        }
    }
    return b;
}

TEST_F(BadInputTest, FuzzedFilesNeverCrashAReaderNorChangeTheFile) {
    // The fixed seed makes a failing round, whose number SCOPED_TRACE prints, repeatable with the
    // same build.
    std::mt19937 rng(20240201);
    FileWFProva p;
    p.tracce = 4;
    p.ultimoPunto = 40;
    p.livello = [](int32_t k, int32_t j) { return int16_t(-6000 + 37 * j + 11 * k); };
    const QByteArray buono = BytesWF(p);
    const QString path = PathWF(base(), "Fuzz");
    int validi = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        const QByteArray b = muta(buono, rng);
        ASSERT_TRUE(ScriviWF(base(), "Fuzz", b));
        const bool misura = MisuraWFValida(path);
        int32_t t = 0;
        int32_t n = 0;
        const bool controllato = ControllaFileWF(t, n, path, false);
        ASSERT_TRUE(!misura || controllato) << "an importable file is listed";
        if (controllato) {
            ASSERT_GE(t, 2);
            ASSERT_LE(FineTracceWF(t, n), b.size());
            PercorsoMisuraWF = path;
            // The loader is prepared as in PreparaTracceWF2D: level arrays emptied, trace
            // information sized for the rows and the factor list built for this last point, all
            // before the first read.
            LivTracceWF.clear();
            LivTracceIntWF.clear();
            InfoTracceWF.assign(size_t(std::min(t, 8)), InfoTracciaWFRec{});
            CostruisciPassiPuntiWF(n);
            // At most the last eight traces are loaded: for t = 10, traces 2 to 9 go to slots 0 to
            // 7.
            for (int32_t k = std::max(t - 8, 0); k < t; ++k)
                CaricaTracciaWF(int16_t(rng() % 4), k, k - std::max(t - 8, 0), n);
            std::vector<float> livelli;
            QStringList tempi;
            std::vector<int16_t> detector;
            LeggiSerieTempoWF(float(rng() % 3), std::min(t, 8), livelli, tempi, detector);
            ASSERT_EQ(livelli.size(), size_t(std::min(t, 8)));
            validi += misura ? 1 : 0;
        }
        (void)TrailerValidoWF(path);
        (void)HeaderFromBytes(b);
        (void)InfoFromBytes(b.mid(674));
        ASSERT_EQ(LeggiWF(base(), "Fuzz"), b);
    }
    EXPECT_GT(validi, 100) << "the run reached the readers behind the checks";
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(BadInputTest, TheWindowOverFuzzedMeasuresShowsThoseItListsWithoutAMessage) {
    std::mt19937 rng(7);
    FileWFProva p;
    p.tracce = 12;
    p.ultimoPunto = 30;
    const QByteArray buono = BytesWF(p);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        QByteArray b = muta(buono, rng);
        ASSERT_TRUE(ScriviWF(base(), "Fuzz", b));
        ASSERT_TRUE(ScriviWF(base(), "Good", buono));
        core::g::ParStandRec.NomeWFAperto = "Fuzz";
        PercorsoMisuraWF = PathWF(base(), "Fuzz");
        FrmWaterfall& w = MostraFrmWaterfall(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.FinestraWFPronta; }, 5000));
        // Qt raises a value below the slider's minimum to that minimum, so a draw of 0 needs no
        // special case.
        w.SliderNTracce->setValue(int(rng() % 12));
        w.SliderPuntiTraccia->setValue(int(rng() % 4));
        w.close();
        QTest::qWait(0);
        // The list names only what can be shown: no message.
        EXPECT_TRUE(fakeDialogs().calls().isEmpty());
        // The recorded calls are dropped so that a message in one round is not reported again in
        // the later ones.
        fakeDialogs().clear();
        EXPECT_EQ(LeggiWF(base(), "Fuzz"), b);
        EXPECT_EQ(LeggiWF(base(), "Good"), buono);
    }
}

} // namespace
} // namespace waterfall
