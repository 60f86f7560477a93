// The level of one frequency over a file's traces as the time view reads it from what is kept:
// kept by the list's pass over the shown file or by the first ask, each giving the levels, time
// stamps and detectors the file's bytes hold; a file written anew gives its new levels; traces
// the file cuts short read as its bytes stand; and the map's read of a file cut short under it
// ends as a failure, not a fault.

#include "core/globals.h"
#include "core/startup.h"
#include "waterfall/level_over_time.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/mapped_file.h"
#include "waterfall/tests/wfa_files.h"
#include "waterfall/wfa_readers.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace waterfall {
namespace {

using testing::BytesWF;
using testing::FileWFProva;
using testing::PathWF;
using testing::ScriviWF;

constexpr int32_t PuntiFile = 200;

/// Every point of every trace apart; point 7 of trace 2 empty; detector k + 1.
FileWFProva prova(int32_t tracce, int16_t base = -6000) {
    FileWFProva p;
    p.tracce = tracce;
    p.ultimoPunto = PuntiFile - 1;
    p.freqStart = 10;
    p.passo = 0.5f;
    p.livello = [base](int32_t k, int32_t j) {
        return k == 2 && j == 7 ? PuntoVuotoWF : int16_t(base + 100 * k + j);
    };
    p.impostazioni = [](int32_t k, InfoTracciaWFRec& info) { info.Detector = int16_t(k + 1); };
    return p;
}

class LevelOverTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::InizializzaCostanti(dir.path());
        AzzeraFileCaricatoWF();
        OffsetUnitaWF = -10700;
    }
    void TearDown() override {
        AzzeraFileCaricatoWF();
        core::g::Reset();
    }
    QString base() const { return dir.path() + "/"; }

    /// Measure `nome` written from `p` and made the shown one.
    void mostra(const QString& nome, const FileWFProva& p) {
        ASSERT_TRUE(ScriviWF(base(), nome, BytesWF(p)));
        PercorsoMisuraWF = PathWF(base(), nome);
        UltimoPuntoFileWF = p.ultimoPunto;
        FreqStartWF = p.freqStart;
        PassoFreqWF = p.passo;
    }

    /// The series at `frequenza` checked against the file's layout: levels in dB of the display
    /// unit (empty -320), the stamps of seconds 36000 + k, detector k + 1.
    void controlla(float frequenza, int32_t punto, int32_t tracce, const FileWFProva& p) {
        std::vector<float> livelli;
        QStringList tempi;
        std::vector<int16_t> detector;
        LeggiSerieTempoWF(frequenza, tracce, livelli, tempi, detector);
        ASSERT_EQ(livelli.size(), size_t(tracce));
        ASSERT_EQ(tempi.size(), tracce);
        ASSERT_EQ(detector.size(), size_t(tracce));
        for (int32_t k = 0; k < tracce; ++k) {
            SCOPED_TRACE(::testing::Message() << "trace " << k << ", point " << punto);
            const int16_t v = p.livello(k, punto);
            EXPECT_EQ(livelli[size_t(k)], v == PuntoVuotoWF ? -320.0f : (v + 10700) / 100.0f);
            EXPECT_EQ(tempi[k], DetStDAndT(QDate(2024, 2, 1), 36000.0 + k));
            EXPECT_EQ(detector[size_t(k)], k + 1);
        }
    }

    /// Frequencies across the trace: its ends, a band's edges, the empty point, and one beyond
    /// each end (the nearest point).
    void controllaTutte(const FileWFProva& p) {
        const struct {
            float mhz;
            int32_t punto;
        } casi[] = {{10.0f, 0},    {13.5f, 7},    {41.5f, 63}, {42.0f, 64},
                    {109.5f, 199}, {500.0f, 199}, {-5.0f, 0},  {42.0f, 64}};
        for (const auto& c : casi)
            controlla(c.mhz, c.punto, p.tracce, p);
    }

    QTemporaryDir dir;
};

TEST_F(LevelOverTimeTest, TheListsPassKeepsTheShownFilesLevels) {
    const FileWFProva p = prova(5);
    mostra("Shown", p);
    ASSERT_TRUE(ScriviWF(base(), "Other", BytesWF(prova(3, -4000))));
    core::g::ParStandRec.NomeWFAperto = "Shown";
    QStringList nomi;
    int16_t conteggio = 0;
    DeterminaElencoFileWF(nomi, conteggio, {"Other.WFA", "Shown.WFA"});
    EXPECT_EQ(nomi, (QStringList{"Other", "Shown"}));
    controllaTutte(p);
}

TEST_F(LevelOverTimeTest, TheFirstAskKeepsThemWithoutTheList) {
    const FileWFProva p = prova(5);
    mostra("Asked", p);
    controllaTutte(p);
}

TEST_F(LevelOverTimeTest, AReadOfTheMapEndsAsAFailureWhereTheFileWasCutUnderIt) {
    const QString path = base() + "Cut.bin";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(5 * 4096, 'x')), 5 * 4096);
    f.close();
    const std::unique_ptr<FileMappato> m = FileMappato::Mappa(path, 5 * 4096);
    ASSERT_TRUE(m);
    char letto = 0;
    EXPECT_TRUE(m->Leggi([&] { letto = m->Dati()[5 * 4096 - 1]; }));
    EXPECT_EQ(letto, 'x');
    // Another program cuts it to one page: the pages beyond are gone from the map.
    ASSERT_TRUE(QFile::resize(path, 100));
    EXPECT_FALSE(m->Leggi([&] { letto = m->Dati()[4 * 4096]; }));
    EXPECT_TRUE(m->Leggi([&] { letto = m->Dati()[10]; })) << "the page still in the file";
    EXPECT_FALSE(FileMappato::Mappa(path, 5 * 4096)) << "fewer bytes than asked";
}

TEST_F(LevelOverTimeTest, AFileWrittenAnewGivesItsNewLevels) {
    const FileWFProva prima = prova(4);
    mostra("Again", prima);
    controlla(12.0f, 4, 4, prima);
    // The same name replaced whole (a new file of the same length), then written in place.
    const FileWFProva dopo = prova(4, -3000);
    QSaveFile nuovo(PathWF(base(), "Again"));
    ASSERT_TRUE(nuovo.open(QIODevice::WriteOnly));
    nuovo.write(BytesWF(dopo));
    ASSERT_TRUE(nuovo.commit());
    controlla(12.0f, 4, 4, dopo);
    const FileWFProva piu = prova(6, -2000);
    ASSERT_TRUE(ScriviWF(base(), "Again", BytesWF(piu)));
    controlla(12.0f, 4, 6, piu);
}

TEST_F(LevelOverTimeTest, TracesTheFileCutsShortReadAsItsBytesStand) {
    const FileWFProva p = prova(4);
    QByteArray b = BytesWF(p);
    // The last record loses its stamp: three whole records, the fourth's levels still there.
    b.truncate(qsizetype(OffsetTracciaWF(3, PuntiFile - 1)) + 2 * PuntiFile + 10);
    ASSERT_TRUE(ScriviWF(base(), "Cut", b));
    PercorsoMisuraWF = PathWF(base(), "Cut");
    UltimoPuntoFileWF = PuntiFile - 1;
    FreqStartWF = p.freqStart;
    PassoFreqWF = p.passo;
    std::vector<float> livelli;
    QStringList tempi;
    std::vector<int16_t> detector;
    LeggiSerieTempoWF(12.0f, 5, livelli, tempi, detector);
    ASSERT_EQ(livelli.size(), 5u);
    EXPECT_EQ(livelli[2], (p.livello(2, 4) + 10700) / 100.0f);
    EXPECT_EQ(livelli[3], (p.livello(3, 4) + 10700) / 100.0f) << "its levels are in the file";
    EXPECT_EQ(tempi[3], DetStDAndT(QDate(2024, 2, 1), 36003.0).left(10) + QString(20, QChar(0)));
    EXPECT_EQ(detector[3], 0);
    EXPECT_EQ(livelli[4], 107.0f) << "beyond the file: zero";
    EXPECT_EQ(tempi[4], QString(30, QChar(0)));
}

} // namespace
} // namespace waterfall
