/*
 * Sends decoded sweep points through ApplicaPuntoSweep and checks what reaches the result, pass
 * and position files, the level arrays and the picture. A test sets fields of the context, opens
 * the files with Open, feeds 16-bit levels through Pass, closes the files and reads their records
 * back. Closing has to come first, as records wait in memory until then. LivelliRigaSweep,
 * InviluppoRange and PosMaxMT are shared state that carries levels and positions from one pass to
 * the next, so tests with several passes leave them standing between calls.
 */
#include "sweep/run/point_store.h"

#include "core/globals.h"
#include "core/testing/file_size_limit.h"
#include "core/testing/registered_window.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
#include "platform/testing/test_clock.h"
#include "sweep/run/compare_colour.h"
#include "sweep/run/level_arrays.h"
#include "sweep/tests/test_bytes.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using sweep::ContestoPassoSweep;
using sweep::DecodedPoint;
using sweep::FilePassoSweep;
using sweep::LevelStreamRow;
using sweep::NessunLivello;
using sweep::RecLivVuoto;
using sweep::SweepLevRec;

constexpr int16_t V = NessunLivello;
// Red is in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 blue; Count and
// Has take them apart to build a QRgb.
constexpr int32_t Bianco = 0xFFFFFF;
constexpr int32_t Rosso = 0x0000FF;
constexpr int32_t Blu = 0xFF0000;
constexpr int32_t Nero = 0x000000;
/// Upper bound of the fixture's arrays.
constexpr int32_t Limite = 20;
constexpr int16_t RigaProva = 2;

using sweep::testing::Words;

// Reads records of 12 bytes, six 16-bit levels each. A file that cannot be opened gives an empty
// list, and a tail shorter than 12 bytes is left out.
std::vector<SweepLevRec> Records(const QString& path) {
    QFile f(path);
    std::vector<SweepLevRec> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray b = f.readAll();
    for (qsizetype at = 0; at + 12 <= b.size(); at += 12) {
        SweepLevRec r{};
        // Low byte first. The casts to uint8_t keep a byte above 0x7F from spreading its sign over
        // the other half: 0x18 and 0xFC give 0xFC18, which is -1000.
        for (int d = 0; d < 6; ++d)
            r[size_t(d)] = int16_t(uint8_t(b[at + 2 * d]) | (uint8_t(b[at + 2 * d + 1]) << 8));
        out.push_back(r);
    }
    return out;
}

// Reads records of 4 bytes: the mast height in cm, then the table angle in degrees.
std::vector<sweep::PosMaxMTRec> Positions(const QString& path) {
    QFile f(path);
    std::vector<sweep::PosMaxMTRec> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray b = f.readAll();
    const auto i16 = [&](qsizetype at) {
        return int16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
    };
    for (qsizetype at = 0; at + 4 <= b.size(); at += 4)
        out.push_back({i16(at), i16(at + 2)});
    return out;
}

/// Peak and Avg of a record, the other four without value.
SweepLevRec PA(int16_t peak, int16_t avg) {
    return {peak, V, V, avg, V, V};
}

/// A 1.0 to 1.4 MHz range in 0.1-MHz steps on a 400 x 200 picture whose x runs 0..1000 over
/// 1 to 2 MHz and whose levels run -10000..10000, white, Peak red and Avg blue.
class PointStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::ParStandRec.ColoreSfondoGrafico = {Bianco, Nero};
        core::g::ParStandRec.ColoreDetRif[0] = Rosso;
        core::g::ParStandRec.ColoreDetRif[3] = Blu;
        core::g::ParStandRec.ColoreDetConfronto[0] = Nero;
        core::g::ParStandRec.ColoreDetConfronto[3] = Nero;
        rxlink::OffsetUnitaRx.OffsetTotale = -107.0f; // dBm: levels drawn as they come

        window = std::make_unique<core::testing::RegisteredWindow>();
        pict = new platform::PictureBox(window.get());
        pict->setObjectName("MainPict");
        pict->resize(400, 200);
        label = new QLabel(pict);
        label->setObjectName("LBFreqTrc");
        label->setGeometry(150, 5, 100, 15);
        window->resize(400, 200);
        window->show();
        core::mainwin::Register(window.get());
        pict->SetAutoRedraw(true);
        pict->SetBackColor(Bianco);
        pict->Cls();
        // The top of the picture is +10000 and the bottom -10000, so one pixel is 100 units of
        // level (1 dB) and 2.5 units of x.
        pict->Scale(0, 10000, 1000, -10000);
        graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
        // x = LogA * ln(f) - LogB with f in Hz: 1 MHz falls on 0, 2 MHz on 1000 and 1.4 MHz on
        // about 485.
        s.LogA = 1000 / std::log(2.0);
        s.LogB = s.LogA * std::log(1e6);
        s.Ymin = -10000;
        s.Ymax = 10000;

        ASSERT_TRUE(sweep::DimensionaLivArr(sweep::LivelliRigaSweep, Limite));
        ASSERT_TRUE(sweep::InizSweepLevelArr(RigaProva, Limite));
        sweep::InviluppoRange.clear();
        // Limite is the highest index, not a count, so the arrays have 21 entries, as does
        // row.pointCount below.
        sweep::PosMaxMT.assign(Limite + 1, {});
        row.startMHz = 1.0;
        row.stepMHz = 0.1;
        row.stopMHz = 1.4;
        row.pointCount = Limite + 1;
        ctx.Riga = RigaProva;
        ctx.FreqStopMHz = row.stopMHz;
        Detectors({0});
    }
    // The files are closed while their directory still exists, and the window goes before the
    // globals are reset.
    void TearDown() override {
        file.ChiudiTutti();
        window.reset();
        core::g::Reset();
    }

    // Keeps two views of the selection in step: the decoder reads row.selected, the store uses
    // NumDet and MappaDet of the context. With {0, 3} each point takes two words of the input,
    // Peak and then Avg.
    void Detectors(std::initializer_list<int> ks) {
        row.selected = {};
        std::array<int16_t, 6> flag{};
        for (int k : ks) {
            row.selected[size_t(k)] = true;
            flag[size_t(k)] = 1;
        }
        ctx.NumDet = sweep::DeterminaNDetSelSweep(flag, ctx.MappaDet);
    }
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    // Opening a result again starts it afresh: after two passes of three points it holds three
    // records, not six. TavolaMast must be set in the context beforehand, or the position file is
    // not opened.
    void Open(const QString& result, const QString& sub = {}) {
        file.ChiudiTutti();
        ASSERT_TRUE(file.RisultatoSweep.Apri(Path(result)));
        if (!sub.isEmpty()) {
            ASSERT_TRUE(file.SubMisura.Apri(Path(sub)));
        }
        if (ctx.TavolaMast) {
            ASSERT_TRUE(file.PosizioneMT.Apri(Path("M.TM0")));
        }
    }
    // A new decoder each time, so the points start again from index 0. It works on a copy, since
    // decoding consumes its buffer.
    std::vector<DecodedPoint> Decode(const QByteArray& bytes) {
        sweep::LevelStreamDecoder decoder(row);
        QByteArray buffer = bytes;
        return decoder.Decode(buffer).points;
    }
    /// Stores one point, as the pass does.
    bool Apply(const DecodedPoint& p) {
        return sweep::ApplicaPuntoSweep(p, ctx, file, etichetta, traccia, iec) ==
               sweep::EsitoPunto::Memorizzato;
    }
    /// Stores the points of `bytes` as one batch; false at the first that fails.
    bool Pass(const QByteArray& bytes) {
        // Taken anew for each pass, after the test has set its globals. Tests that call Apply
        // directly have to set it themselves.
        ctx.Grafica = sweep::DetGraficaPassoSweep();
        bool ok = true;
        for (const DecodedPoint& p : Decode(bytes))
            if (ok)
                ok = Apply(p);
        traccia.Disegna();
        return ok;
    }
    /// Pixels of the picture in the colour.
    int Count(int32_t ole) {
        const QImage img = pict->Image();
        const QRgb c = qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == c;
        return n;
    }
    /// Whether the colour lies within a pixel of the point (MHz, 1/100 dB).
    bool Has(double mhz, double level, int32_t ole) {
        // The same formula as the scale in SetUp: 1.05 MHz gives x of about 70, pixel 28, and a
        // level of -5000 gives row 150. The search around that pixel allows for rounding when the
        // line is drawn.
        const graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
        const double x = s.LogA * std::log(mhz * 1e6) - s.LogB;
        const QPoint at = pict->ToPixels(x, level).toPoint();
        const QImage img = pict->Image();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = at + QPoint(dx, dy);
                if (img.rect().contains(q) &&
                    img.pixel(q) == qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF))
                    return true;
            }
        return false;
    }

    // Declared first and so destroyed last, after the files that live in it.
    QTemporaryDir dir;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    // The picture belongs to the window and the label to the picture; resetting `window` deletes
    // both.
    platform::PictureBox* pict = nullptr;
    QLabel* label = nullptr;
    LevelStreamRow row;
    ContestoPassoSweep ctx;
    FilePassoSweep file;
    sweep::EtichettaFreqSweep etichetta;
    sweep::TracciaInCorso traccia;
    sweep::VariabiliIECRun iec;
};

TEST_F(PointStoreTest, LinePassesKeepTheMaximumPerDetectorAndEachPassAlone) {
    Detectors({0, 3});
    ctx.NumPassi = 2;
    Open("M.RS2", "W_01-N.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -3000, -2000, -3500, -500, -4000})));
    // Marks the second pass on the same range: the levels of the first are still in
    // LivelliRigaSweep and the maximum is taken against them.
    ctx.ContaPassi = 1;
    Open("M.RS2", "W_01-L2.RS2");
    ASSERT_TRUE(Pass(Words({-1500, -2500, -1000, -3600, -600, -3000})));
    file.ChiudiTutti();

    // Each detector has its own maximum, so a record can mix two passes: in the first one Peak
    // -1000 comes from pass one and Avg -2500 from pass two.
    const std::vector<SweepLevRec> result{PA(-1000, -2500), PA(-1000, -3500), PA(-500, -3000)};
    EXPECT_EQ(Records(Path("M.RS2")), result);
    EXPECT_EQ(Records(Path("W_01-N.RS2")),
              (std::vector<SweepLevRec>{PA(-1000, -3000), PA(-2000, -3500), PA(-500, -4000)}));
    EXPECT_EQ(Records(Path("W_01-L2.RS2")),
              (std::vector<SweepLevRec>{PA(-1500, -2500), PA(-1000, -3600), PA(-600, -3000)}));
}

TEST_F(PointStoreTest, TableRowWritesTheSkippedGridPositionsAsTheRangeHoldsThem) {
    row.stepFromTable = true;
    row.stopMHz = 2.0;
    // With steps of 0.1 MHz, 1.5 MHz is grid index 5, so two measured points become six records,
    // four of them for positions the table skips.
    row.table.Voci[0].Frequenza = 1.0;
    row.table.Voci[1].Frequenza = 1.5;
    ctx.StepDaTabella = true;
    ctx.NumPassi = 2;
    ctx.ContaPassi = 1;
    // An earlier pass left levels between the table's frequencies.
    sweep::LivelliRigaSweep[2] = PA(-700, V);
    // Index 5 is a measured point, so the new -800 wins over this -900. Index 2 is not measured,
    // and its -700 has to reach the result unchanged; the pass file gets an empty record there.
    sweep::LivelliRigaSweep[5] = PA(-900, V);
    Open("M.RS2", "W_01-L1.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -800})));
    file.ChiudiTutti();

    const SweepLevRec vuoto = RecLivVuoto;
    EXPECT_EQ(Records(Path("M.RS2")), (std::vector<SweepLevRec>{PA(-1000, V), vuoto, PA(-700, V),
                                                                vuoto, vuoto, PA(-800, V)}));
    EXPECT_EQ(Records(Path("W_01-L1.RS2")),
              (std::vector<SweepLevRec>{PA(-1000, V), vuoto, vuoto, vuoto, vuoto, PA(-800, V)}));
}

TEST_F(PointStoreTest, InsertionLossFillsTheResultAndKeepsThePassLevels) {
    // The result file then gets one empty record per point, which keeps its length equal to that
    // of the pass file, where the measured levels go.
    ctx.InsLossAttivo = true;
    Open("M.RS2", "W_01^R-L1.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -2000})));
    file.ChiudiTutti();
    const SweepLevRec vuoto = RecLivVuoto;
    EXPECT_EQ(Records(Path("M.RS2")), (std::vector<SweepLevRec>{vuoto, vuoto}));
    EXPECT_EQ(Records(Path("W_01^R-L1.RS2")),
              (std::vector<SweepLevRec>{PA(-1000, V), PA(-2000, V)}));
    // A later pass keeps the first pass's levels in the range: no maximum is taken.
    ctx.ContaPassi = 1;
    Open("M.RS2", "W_01^R-L2.RS2");
    // -500 is higher than the first pass's -1000, so a maximum taken by mistake would show at
    // index 0.
    ASSERT_TRUE(Pass(Words({-500, -2500})));
    EXPECT_EQ(sweep::LivelliRigaSweep[0], PA(-1000, V));
    EXPECT_EQ(sweep::LivelliRigaSweep[1], PA(-2000, V));

    // On a table row as well, with its grid positions between the table's points.
    row.stepFromTable = true;
    row.stopMHz = 2.0;
    row.table.Voci[0].Frequenza = 1.0;
    // 1.3 MHz is grid index 3, which makes four records: the two points and two empty positions
    // between them.
    row.table.Voci[1].Frequenza = 1.3;
    ctx.StepDaTabella = true;
    ctx.ContaPassi = 0;
    Open("T.RS2", "W_01^M-L1.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -2000})));
    file.ChiudiTutti();
    EXPECT_EQ(Records(Path("T.RS2")), (std::vector<SweepLevRec>(4, vuoto)));
    EXPECT_EQ(Records(Path("W_01^M-L1.RS2")),
              (std::vector<SweepLevRec>{PA(-1000, V), vuoto, vuoto, PA(-2000, V)}));
}

TEST_F(PointStoreTest, LaterRepetitionsKeepTheEnvelope) {
    Detectors({0, 3});
    ctx.ModoWorst = 1;
    ctx.Ripetizione = 2;
    // The maxima of the earlier repetitions, for two points while three are measured. At the
    // first, Peak keeps -500 and Avg rises from -4000 to -3000; at the second, the missing Avg
    // gives way to -3500, as no value loses to any level.
    sweep::InviluppoRange = {PA(-500, -4000), PA(-3000, V)};
    Open("M.RS2", "W_02.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -3000, -2000, -3500, -1500, -2500})));
    file.ChiudiTutti();
    // The third point lies beyond the envelope read back: it stands alone.
    EXPECT_EQ(Records(Path("M.RS2")),
              (std::vector<SweepLevRec>{PA(-500, -3000), PA(-2000, -3500), PA(-1500, -2500)}));
    EXPECT_EQ(Records(Path("W_02.RS2")),
              (std::vector<SweepLevRec>{PA(-1000, -3000), PA(-2000, -3500), PA(-1500, -2500)}));
}

TEST_F(PointStoreTest, MastTablePositionFollowsOnlyAHigherMaximum) {
    ctx.TavolaMast = true;
    ctx.AltezzaCm = 100;
    ctx.AngoloGradi = 0;
    Open("M.RS2", "PSM100_PST000.RS2");
    // The third point arrives without a value, so that the second position is the first to give it
    // one.
    ASSERT_TRUE(Pass(Words({-1000, -2000, V})));
    // Puts the records on disk: they are read back as the envelope, which must happen before Open
    // starts the same file again.
    file.ChiudiTutti();

    // The second position: the envelope is what the first left in the result file.
    sweep::InviluppoRange = Records(Path("M.RS2"));
    ASSERT_TRUE(sweep::DimensionaLivArr(sweep::LivelliRigaSweep, Limite));
    ctx.PrimaPosizioneFatta = true;
    ctx.Ripetizione = 2;
    ctx.AltezzaCm = 200;
    ctx.AngoloGradi = 90;
    Open("M.RS2", "PSM200_PST090.RS2");
    ASSERT_TRUE(Pass(Words({-900, -2000, -3000})));
    file.ChiudiTutti();

    EXPECT_EQ(Records(Path("M.RS2")),
              (std::vector<SweepLevRec>{PA(-900, V), PA(-2000, V), PA(-3000, V)}));
    EXPECT_EQ(Records(Path("PSM200_PST090.RS2")),
              (std::vector<SweepLevRec>{PA(-900, V), PA(-2000, V), PA(-3000, V)}));
    // Higher: the second position; equal: the first; no value before: the second.
    EXPECT_EQ(Positions(Path("M.TM0")),
              (std::vector<sweep::PosMaxMTRec>{{200, 90}, {100, 0}, {200, 90}}));
}

TEST_F(PointStoreTest, FromRepetition100OnlyTheResultIsWritten) {
    ctx.ModoWorst = 1;
    ctx.Ripetizione = 99;
    Open("M.RS2", "W_99.RS2");
    ASSERT_TRUE(Pass(Words({-1000, -2000})));
    // The run keeps the last pass file open from repetition 100 on.
    ctx.Ripetizione = 100;
    // Opened directly, because Open would first close the pass file too, and that file has to stay
    // open for the test to show that nothing more is added to it.
    ASSERT_TRUE(file.RisultatoSweep.Apri(Path("M.RS2")));
    ASSERT_TRUE(Pass(Words({-500, -2500})));
    file.ChiudiTutti();
    EXPECT_EQ(Records(Path("W_99.RS2")), (std::vector<SweepLevRec>{PA(-1000, V), PA(-2000, V)}));
    // The envelope is empty and this is not a further line pass, so -2500 is written although the
    // repetition before had -2000.
    EXPECT_EQ(Records(Path("M.RS2")), (std::vector<SweepLevRec>{PA(-500, V), PA(-2500, V)}));
}

TEST_F(PointStoreTest, AFailedWriteEndsThePassWithWholeRecords) {
    Open("M.RS2");
    const std::vector<DecodedPoint> points = Decode(Words({-1000, -2000, -3000}));
    ctx.Grafica = sweep::DetGraficaPassoSweep();
    {
        // 29 bytes hold two records of 12 and 5 bytes of the third. The limit ends with this
        // block, so the file opened further down is not affected.
        const core::testing::FileSizeLimit limit(2 * 12 + 5);
        ASSERT_TRUE(limit.ok());
        // The records wait in memory; the close writes them and finds the disk full.
        for (const DecodedPoint& p : points)
            EXPECT_TRUE(Apply(p));
        EXPECT_FALSE(file.ChiudiTutti());
    }
    // The failure can still be asked for after the file has been closed.
    EXPECT_TRUE(file.RisultatoSweep.ScritturaFallita());
    EXPECT_EQ(Records(Path("M.RS2")), (std::vector<SweepLevRec>{PA(-1000, V), PA(-2000, V)}));

    // A point the range's arrays do not hold is refused before anything is stored.
    DecodedPoint outside = points[0];
    // Limite itself is the last index the arrays hold, so 21 is the first one refused.
    outside.index = Limite + 1;
    Open("M.RS2");
    EXPECT_EQ(sweep::ApplicaPuntoSweep(outside, ctx, file, etichetta, traccia, iec),
              sweep::EsitoPunto::FuoriRange);
}

TEST_F(PointStoreTest, TheFirstPointDrawsNothingThenEachPointItsSegment) {
    Open("M.RS2");
    // Four points at 1.0, 1.1, 1.2 and 1.3 MHz. A segment joins a point to the one before it, so
    // the first has nothing to draw, and the checks look halfway along, at 1.05 and 1.15 MHz.
    const std::vector<DecodedPoint> points = Decode(Words({-5000, -5000, -5000, 3000}));
    ctx.Grafica = sweep::DetGraficaPassoSweep();
    ASSERT_TRUE(Apply(points[0]));
    EXPECT_EQ(Count(Rosso), 0);
    EXPECT_EQ(label->text(), "");

    ASSERT_TRUE(Apply(points[1]));
    EXPECT_TRUE(Has(1.05, -5000, Rosso));
    // The label names the point where the segment starts, not the one just stored: 1 MHz after the
    // point at 1.1, and later 1.2 MHz after the one at 1.3.
    EXPECT_EQ(label->text(), "1 M");
    EXPECT_EQ(etichetta.UltimoTesto, "1 M");
    // Within 0.1 s the label keeps its text; the trace goes on.
    ASSERT_TRUE(Apply(points[2]));
    EXPECT_EQ(label->text(), "1 M");
    EXPECT_TRUE(Has(1.15, -5000, Rosso));
    // The test clock is moved by hand, so the 0.1 s limit is reached exactly and without waiting.
    platform::testing::testClock().advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(Apply(points[3]));
    EXPECT_EQ(label->text(), "1.2 M");
}

TEST_F(PointStoreTest, LevelsAreDrawnLessTheUnitsSampleOffset) {
    rxlink::OffsetUnitaRx.OffsetTotale = 0; // dBuV
    Open("M.RS2");
    ASSERT_TRUE(Pass(Words({-5000, -5000})));
    // With OffsetTotale at 0 the level is drawn 107 dB higher: -5000 + 10700 = 5700. At the -107
    // set in SetUp the shift is zero.
    EXPECT_TRUE(Has(1.05, 5700, Rosso));
    EXPECT_FALSE(Has(1.05, -5000, Rosso));
}

TEST_F(PointStoreTest, TheCompareTraceFollowsTheEarlierPassOneSegmentAhead) {
    // The compare trace uses a colour computed from the configured one, so the pixels are searched
    // for in this shade and not in black.
    const int32_t faint = sweep::CalcolaColoreComp(Nero);
    ctx.ModoWorst = 1;
    Open("M.RS2", "W_01.RS2");
    // First repetition: nothing earlier to compare with.
    ASSERT_TRUE(Pass(Words({-5000, -5000, -5000, -5000, -5000})));
    EXPECT_EQ(Count(faint), 0);
    // The first repetition leaves its levels in the row's array, where the second finds them as
    // the earlier trace.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sweep::LeggiLivSweepLevelArr(RigaProva, i, 0), -5000) << i;

    pict->Cls();
    ctx.Ripetizione = 2;
    Open("M.RS2", "W_02.RS2");
    const std::vector<DecodedPoint> points = Decode(Words({5000, 5000, 5000, 5000, 5000}));
    ctx.Grafica = sweep::DetGraficaPassoSweep();
    ASSERT_TRUE(Apply(points[0]));
    ASSERT_TRUE(Apply(points[1]));
    // The earlier trace is drawn under the new one; the array holds the new levels up to the
    // segment drawn and the earlier ones beyond.
    EXPECT_TRUE(Has(1.05, -5000, faint));
    EXPECT_TRUE(Has(1.05, 5000, Rosso));
    EXPECT_FALSE(Has(1.15, -5000, faint));
    // After two points one segment is drawn, from index 0 to 1. Index 0 can take its new level;
    // index 1 must keep the earlier one, because the next compare segment, from 1 to 2, still
    // starts there.
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(RigaProva, 0, 0), 5000);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(RigaProva, 1, 0), -5000);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(RigaProva, 2, 0), -5000);
    for (size_t i = 2; i < points.size(); ++i)
        ASSERT_TRUE(Apply(points[i]));
    // Once the point at the stop frequency is stored no compare segment is left to draw, so the
    // last index holds its new level too.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sweep::LeggiLivSweepLevelArr(RigaProva, i, 0), 5000) << i;

    // With insertion loss on there is no compare trace, nor one without passes or worst line.
    for (const auto& [insLoss, worst] :
         {std::pair{true, int16_t(1)}, std::pair{false, int16_t(0)}}) {
        // Clears the traces of the previous round, whose pixels would be counted again. The row's
        // array still holds earlier levels, so a missing compare trace is due to the two settings
        // and not to a lack of data.
        pict->Cls();
        ctx.InsLossAttivo = insLoss;
        ctx.ModoWorst = worst;
        Open("M.RS2", "W_03.RS2");
        ASSERT_TRUE(Pass(Words({-5000, -5000, -5000})));
        EXPECT_EQ(Count(faint), 0) << insLoss;
        EXPECT_GT(Count(Rosso), 0) << insLoss;
    }
}

} // namespace
