// The correlation run over measures written byte by byte: OUT's files against the correlation
// model point by point, the rows it skips, the points it leaves out, the end of the shortest
// file, the detectors without a value, the bar and the header copy.

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "correl/correl_param_rec.h"
#include "correl/correl_run.h"
#include "correl/tests/measure_bytes.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <string>

namespace correl {
namespace {

using namespace correl_testing;

/// What the run did to its bar, in order.
class BarraRegistrata : public BarraAvanzamento {
public:
    void Visible(bool v) override { eventi.push_back(v ? "Visible" : "Hidden"); }
    void ValueMin(float v) override { eventi.push_back("Min " + std::to_string(int(v))); }
    void ValueMax(float v) override { eventi.push_back("Max " + std::to_string(int(v))); }
    void Value(float v) override { valori.push_back(v); }

    std::vector<std::string> eventi;
    std::vector<float> valori;
};

class CorrelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        sweep = dir.path() + "/Sweep";
    }

    void parametri(const Model& m) {
        CorrelParamRec& rec = g::CorrelParamRec;
        rec.OpzioneAltezza = m.antenna;
        rec.OpzioneDistanza = m.distance;
        rec.AltezzaEUT = m.hEut;
        rec.AltezzaSetto = m.hs;
    }

    void esegui(const QByteArray& headerX) {
        const core::ScanTabRec x = core::ScanTabRecFromBytes(headerX);
        EseguiCorrelazione(sweep + "/", "X", "Y", "Z", "OUT", x.RigheScanTab, barra);
    }

    QByteArray out(int n) const { return ReadFile(sweep + "/OUT/OUT.RS" + QString::number(n)); }

    /// Points of a row whose levels vary with k, per detector.
    static std::vector<Livelli> punti(int count, int16_t base, int16_t passo) {
        std::vector<Livelli> p;
        for (int k = 0; k < count; ++k) {
            Livelli l{};
            for (int d = 0; d < 6; ++d)
                l[std::size_t(d)] = int16_t(base + passo * k + 137 * d);
            p.push_back(l);
        }
        return p;
    }

    QTemporaryDir dir;
    QString sweep;
    BarraRegistrata barra;
};

TEST_F(CorrelRunTest, OutHoldsTheModelsFieldOfEveryPointForEveryOptionAndHeight) {
    const std::vector<Row> righe = {
        {30, 31, 0.25, {1, 1, 1, 1, 1, 1}}, {0, 0, 0, {}}, {100, 200, 10, {1, 0, 1, 0, 1, 0}}};
    const Bytes header = Header(righe);
    const auto x0 = punti(5, 4000, 55), y0 = punti(5, 3500, -20), z0 = punti(5, -1200, 310);
    const auto x2 = punti(11, 6000, -91), y2 = punti(11, 2500, 13), z2 = punti(11, 100, 7);
    for (const QString nome : {"X", "Y", "Z"}) {
        const auto& p0 = nome == "X" ? x0 : nome == "Y" ? y0 : z0;
        const auto& p2 = nome == "X" ? x2 : nome == "Y" ? y2 : z2;
        WriteMeasure(sweep, nome, header.bytes(),
                     {{0, Points(p0)}, {1, Points(punti(4, 0, 1))}, {2, Points(p2)}});
    }

    for (const Model m : {Model{0, 0, 0.8f, 1.0f}, Model{1, 1, 0.5f, 1.2f}, Model{0, 2, 0.1f, 0.6f},
                          Model{1, 2, 1.9f, 2.0f}}) {
        SCOPED_TRACE(::testing::Message() << "options " << m.antenna << "/" << m.distance
                                          << " heights " << m.hEut << "/" << m.hs);
        parametri(m);
        esegui(header.bytes());
        // Row 0: 30, 30.25, 30.5 and 30.75; the point at the stop is read and not written.
        std::vector<Livelli> atteso0, atteso2;
        for (int k = 0; k < 4; ++k)
            atteso0.push_back(m.point(30 + 0.25 * k, x0[k], y0[k], z0[k]));
        EXPECT_EQ(out(0), Points(atteso0));
        // Row 1 is unused in X's table: no file.
        EXPECT_FALSE(QFileInfo::exists(sweep + "/OUT/OUT.RS1"));
        // Row 2: 100 to 190; every detector is correlated, also the ones the row does not
        // measure, as long as the three levels have values.
        for (int k = 0; k < 10; ++k)
            atteso2.push_back(m.point(100 + 10.0 * k, x2[k], y2[k], z2[k]));
        EXPECT_EQ(out(2), Points(atteso2));
    }
    EXPECT_EQ(ReadFile(sweep + "/OUT/OUT.ZEH"), header.bytes());
}

TEST_F(CorrelRunTest, ADetectorWithoutAValueInOnePositionHasNoneAndTheOthersAreCorrelated) {
    const Bytes header = Header({{50, 60, 5, {1, 1, 1, 1, 1, 1}}});
    const Livelli x{4000, 4000, 4000, 4000, 4000, NoValue};
    const Livelli y{3000, NoValue, 3000, -20001, 3000, 3000};
    const Livelli z{2000, 2000, -32768, 2000, -19999, 2000};
    WriteMeasure(sweep, "X", header.bytes(), {{0, Points({x, x, x})}});
    WriteMeasure(sweep, "Y", header.bytes(), {{0, Points({y, y, y})}});
    WriteMeasure(sweep, "Z", header.bytes(), {{0, Points({z, z, z})}});
    const Model m{0, 0, 0.8f, 1.0f};
    parametri(m);
    esegui(header.bytes());
    const QByteArray risultato = out(0);
    ASSERT_EQ(risultato.size(), 2 * 12);
    const Livelli p = PointAt(risultato, 1);
    EXPECT_EQ(p[0], m.level(55, 4000, 3000, 2000));
    EXPECT_EQ(p[1], NoValue);
    EXPECT_EQ(p[2], NoValue);
    EXPECT_EQ(p[3], NoValue);
    EXPECT_EQ(p[4], m.level(55, 4000, 3000, -19999));
    EXPECT_EQ(p[5], NoValue);
}

TEST_F(CorrelRunTest, ARowEndsAtItsStopAtTheEndOfXAndAtTheEndOfTheShortestFile) {
    struct Caso {
        const char* nome;
        double step;
        int recordX, recordY, recordZ;
        int scritti;
    };
    // 30 to 31: a step that does not divide the range writes 30, 30.3 and 30.6; an X file
    // shorter than its range writes what it holds; a Y or Z file shorter than X's, or missing,
    // ends the row there.
    for (const Caso& caso : {Caso{"step 0.3", 0.3, 5, 5, 5, 3}, Caso{"short X", 0.1, 4, 11, 11, 4},
                             Caso{"short Y", 0.1, 11, 6, 11, 6}, Caso{"short Z", 0.1, 11, 11, 2, 2},
                             Caso{"missing Y", 0.1, 11, -1, 11, 0}}) {
        SCOPED_TRACE(caso.nome);
        QDir(sweep).removeRecursively();
        const Bytes header = Header({{30, 31, caso.step, {1, 0, 0, 0, 0, 0}}});
        WriteMeasure(sweep, "X", header.bytes(), {{0, Points(punti(caso.recordX, 100, 10))}});
        WriteMeasure(sweep, "Y", header.bytes(), {});
        if (caso.recordY >= 0)
            WriteFile(sweep + "/Y/Y.RS0", Points(punti(caso.recordY, 200, 10)));
        WriteMeasure(sweep, "Z", header.bytes(), {{0, Points(punti(caso.recordZ, 300, 10))}});
        parametri({});
        esegui(header.bytes());
        EXPECT_EQ(out(0).size(), caso.scritti * 12);
        // The inputs are only read: a missing one stays missing.
        EXPECT_EQ(QFileInfo::exists(sweep + "/Y/Y.RS0"), caso.recordY >= 0);
    }
}

TEST_F(CorrelRunTest, TheBarCountsXsRecordsAndStopsOneShortOfItsMaximum) {
    const Bytes header = Header({{30, 31, 0.25, {1, 0, 0, 0, 0, 0}}});
    for (const QString nome : {"X", "Y", "Z"})
        WriteMeasure(sweep, nome, header.bytes(), {{0, Points(punti(5, 100, 10))}});
    parametri({});
    esegui(header.bytes());
    EXPECT_EQ(barra.eventi,
              (std::vector<std::string>{"Visible", "Min 0", "Max 5", "Hidden", "Min 0"}));
    EXPECT_EQ(barra.valori, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(CorrelRunTest, ACutLastRecordIsNoPointAndTheTotalRoundsEachRowsShare) {
    const Bytes header = Header({{30, 40, 1, {1, 0, 0, 0, 0, 0}}, {50, 60, 1, {1, 0, 0, 0, 0, 0}}});
    // 2.5 records and 1.5 records: the total rounds after each row (2, then 4).
    const QByteArray cut0 = Points(punti(3, 100, 10)).left(30);
    const QByteArray cut1 = Points(punti(2, 100, 10)).left(18);
    for (const QString nome : {"X", "Y", "Z"})
        WriteMeasure(sweep, nome, header.bytes(), {{0, cut0}, {1, cut1}});
    parametri({});
    esegui(header.bytes());
    EXPECT_EQ(out(0).size(), 2 * 12);
    EXPECT_EQ(out(1).size(), 1 * 12);
    EXPECT_EQ(barra.eventi[2], "Max 4");
    EXPECT_EQ(barra.valori, (std::vector<float>{1, 2, 3}));
}

TEST_F(CorrelRunTest, AMissingXHeaderLeavesOutWithoutOne) {
    const Bytes header = Header({{30, 31, 0.5, {1, 0, 0, 0, 0, 0}}});
    for (const QString nome : {"X", "Y", "Z"})
        WriteMeasure(sweep, nome, header.bytes(), {{0, Points(punti(3, 100, 10))}});
    QFile::remove(sweep + "/X/X.ZEH");
    parametri({});
    esegui(header.bytes());
    EXPECT_EQ(out(0).size(), 2 * 12);
    EXPECT_FALSE(QFileInfo::exists(sweep + "/OUT/OUT.ZEH"));
}

TEST(LivelloCorrelato, HundredTimesTheFieldHalvesToEvenInsideTheLevelRange) {
    struct Caso {
        double campo;
        int16_t livello;
    };
    for (const Caso& caso :
         {Caso{44.77, 4477}, Caso{0.125, 12}, Caso{0.375, 38}, Caso{-0.125, -12},
          Caso{327.67, 32767}, Caso{400, 32767}, Caso{-199.99, -19999}, Caso{-200, -19999},
          Caso{-1e300, -19999}, Caso{std::numeric_limits<double>::infinity(), 32767},
          Caso{std::numeric_limits<double>::quiet_NaN(), NoValue}})
        EXPECT_EQ(LivelloCorrelato(caso.campo), caso.livello) << caso.campo;
}

} // namespace
} // namespace correl
