// The engine on files that are not what they should be: truncated, empty, odd-length or
// garbage result, position and FQ7 files, and scan-table rows of any value, as a damaged
// header brings them. It draws what whole records there are, never reads beyond a file, keeps
// its lists bounded by the files, and changes no file of the archive.

#include "archive/tests/engine_fixture.h"
#include "core/bounded_reads.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <limits>
#include <random>
#include <sys/resource.h>

namespace archive::testing {
namespace {

/// Every file below the program folder with a hash of its bytes.
std::map<QString, QByteArray> impronte(const QString& cartella) {
    std::map<QString, QByteArray> h;
    QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        h[path] = QCryptographicHash::hash(Leggi(path), QCryptographicHash::Sha256);
    }
    return h;
}

/// The most memory the process has held so far, bytes.
int64_t piccoMemoria() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return int64_t(uso.ru_maxrss) * 1024;
}

/// Extends the file to `byte` without writing them (a sparse file, nothing on disk).
void estendi(const QString& path, qint64 byte) {
    QFile file(path);
    ASSERT_TRUE(file.resize(byte)) << path.toStdString();
}

class EngineBadInputTest : public EngineTest {};

TEST_F(EngineBadInputTest, ResultPositionAndFQ7FilesOfGigabytesAreReadInTheirNeededPartOnly) {
    cornice(1, 100);
    riga(0, 2, 40, 6);
    core::g::ParComuniRec.Accessorio = 5;
    graph::TipoNodoMTSel = 1;
    const QString set = cartella() + "Sub_Measure/MEASMT";
    // The row's seven points and the one beyond its stop that ends it.
    std::vector<Livelli> punti;
    std::vector<Posizione> posizioni;
    for (int k = 0; k < 8; ++k) {
        punti.push_back({int16_t(3000 + 50 * k), No, No, int16_t(2000 + 50 * k), No, No});
        posizioni.push_back({int16_t(100 + k), int16_t(10 * k)});
    }
    ASSERT_TRUE(Scrivi(set + ".RS0", RecordRS(punti)));
    ASSERT_TRUE(Scrivi(set + ".TM0", RecordTM(posizioni)));
    const auto disegnaSet = [&] {
        registro.segmenti.clear();
        VisualizzaFileRisultati(set, QString(), false, false, 0);
        return registro.segmenti;
    };
    const std::vector<Segmento> attesi = disegnaSet();
    ASSERT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 7);
    const int64_t prima = piccoMemoria();

    estendi(set + ".RS0", qint64(3) << 30);
    estendi(set + ".TM0", qint64(1) << 30);
    EXPECT_EQ(disegnaSet(), attesi);
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 7);

    // A TQ70 import's axis: only the values its result files can index are read.
    ASSERT_TRUE(Scrivi(set + ".RS0", RecordRS(punti)));
    ASSERT_TRUE(Scrivi(set + ".TM0", RecordTM(posizioni)));
    ASSERT_TRUE(Scrivi(set + ".FQ7", ValoriFQ7({2, 8, 14, 20, 26, 32, 38, 44})));
    estendi(set + ".FQ7", qint64(2) << 30);
    EXPECT_EQ(disegnaSet(), attesi);
    EXPECT_EQ(core::g::PuntiSweepVis.size(), size_t(8 + 100)) << "its 8 values and 100 zeros";

    // None of the files' gigabytes was ever held.
    EXPECT_LT(piccoMemoria() - prima, int64_t(64) << 20);
}

TEST_F(EngineBadInputTest, ATruncatedOrEmptyResultFileDrawsItsWholeRecordsOnly) {
    cornice(1, 100);
    riga(0, 2, 40, 6);
    riga(1, 50, 90, 10);
    QByteArray troncato = RecordRS({{3000, No, No, No, No, No}, {3100, No, No, No, No, No}});
    troncato.append("\x55\x66\x77", 3);
    ASSERT_TRUE(Scrivi(base() + ".RS0", troncato));
    ASSERT_TRUE(Scrivi(base() + ".RS1", QByteArray()));
    const auto prima = impronte(core::g::DirBase);

    disegna();

    EXPECT_EQ(registro.DiColore(ColoreRif(0)),
              (std::vector<Segmento>{
                  {double(col(2)), lev(3000), double(col(8)), lev(3100), ColoreRif(0)}}));
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 2);
    EXPECT_EQ(impronte(core::g::DirBase), prima);
}

TEST_F(EngineBadInputTest, GarbagePositionAndFQ7FilesDrawNothingOutsideTheGraph) {
    cornice(1, 100);
    riga(0, 2, 40, 6);
    core::g::ParComuniRec.Accessorio = 5;
    graph::TipoNodoMTSel = 1;
    const QString set = cartella() + "Sub_Measure/MEASMT";
    ASSERT_TRUE(Scrivi(set + ".RS0", RecordRS({{3000, No, No, No, No, No},
                                               {-32768, 32767, No, No, No, No},
                                               {3100, No, No, No, No, No}})));
    ASSERT_TRUE(Scrivi(set + ".TM0", QByteArray("\xff\xff\x00\x80\x01", 5)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(Scrivi(set + ".FQ7", ValoriFQ7({nan, 1e30f, -5, 50}).left(15)));
    const auto prima = impronte(core::g::DirBase);

    registro.segmenti.clear();
    VisualizzaFileRisultati(set, QString(), false, false, 0);

    // One whole position record: the row stops after its first point, which has no number
    // for a frequency and lies below the graph.
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 0);
    EXPECT_TRUE(registro.segmenti.empty());
    EXPECT_EQ(impronte(core::g::DirBase), prima);
}

TEST_F(EngineBadInputTest, RandomFilesAndRowsOfAnyValueAreReadWithinTheirBytes) {
    cornice(1, 100);
    std::mt19937 caso(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> lunghezza(0, 400);
    const double speciali[] = {0,
                               -1,
                               1e-300,
                               1e300,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               0.15,
                               30,
                               1000};
    std::uniform_int_distribution<int> scelta(0, 9);
    const auto casuale = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = char(byte(caso));
        return b;
    };
    for (int giro = 0; giro < 60; ++giro) {
        SCOPED_TRACE(giro);
        qint64 records = 0;
        for (int r = 0; r < 10; ++r) {
            riga(r, speciali[scelta(caso)], speciali[scelta(caso)], speciali[scelta(caso)]);
            core::g::ScanTabRec.RigheScanTab[size_t(r)].StepDaTabella = int16_t(byte(caso) % 3);
            core::g::ScanTabRec.RigheScanTab[size_t(r)].NumPassiRiga = int16_t(byte(caso) - 128);
            const QByteArray rs = casuale(lunghezza(caso));
            records += rs.size() / 12;
            ASSERT_TRUE(Scrivi(base() + ".RS" + QString::number(r), rs));
        }
        if (giro % 2 == 0)
            ASSERT_TRUE(Scrivi(base() + ".FQ7", casuale(lunghezza(caso))));
        else
            QFile::remove(base() + ".FQ7");
        const qint64 fq7 = QFileInfo(base() + ".FQ7").size();
        const auto prima = impronte(core::g::DirBase);

        disegna();

        ASSERT_LE(qint64(core::g::PuntiSweepVis.size()), std::max(records, fq7 / 4) + 101);
        ASSERT_EQ(core::g::ListaPicchiSweep.size(), 10001u);
        ASSERT_EQ(impronte(core::g::DirBase), prima);
    }
}

} // namespace
} // namespace archive::testing
