// The program killed at a random moment while it deletes a measure, redoes one as a scan table,
// mirrors one into COPYFC/, marks a finished sub-range result, erases a line pass from the
// archive tree, moves a measure out of the archive and back, or converts TQ70 measure files:
// the other measures stay as they were, every file it was writing is either whole or absent
// under its name (a marked result file holds whole records, each as it was or as marked), and
// the archive it leaves still lists and loads. The work is done
// by the real program in a child process (archive_kill_child); a second child loads what the
// first one left.

#include "archive/tests/archive_kill_fixture.h"
#include "program_tests/record_bytes.h"
#include "program_tests/record_layouts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace archive::testing {
namespace {

namespace est = program_tests::est;
namespace eam = program_tests::eam;
namespace epn = program_tests::epn;

/// Real time the child may take to start the program and get to its round; a hang guard.
constexpr int AttesaFiglioMs = 30000;

struct Caso {
    const char* nome;
    /// The kill comes anywhere in this many milliseconds after a round starts.
    int ritardoMaxMs;
};

const Caso casi[] = {{"delete", 6}, {"redo", 150}, {"mirror", 150}, {"marks", 400},
                     {"erase", 20}, {"move", 60},  {"tq70", 60}};

/// A file a copy or conversion builds before it takes its own name.
bool Temporaneo(const QString& path) {
    return path.endsWith(QLatin1String(".part"));
}

class Figlio {
public:
    explicit Figlio(const QString& tmp) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TMPDIR"), tmp);
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void imposta(const QString& nome, const QString& valore) {
        QProcessEnvironment ambiente = processo.processEnvironment();
        ambiente.insert(nome, valore);
        processo.setProcessEnvironment(ambiente);
    }
    bool avvia() {
        processo.start(QCoreApplication::applicationDirPath() +
                       QStringLiteral("/archive_kill_child"));
        return processo.waitForStarted(AttesaFiglioMs);
    }
    /// The next line; empty when the child ended or the guard ran out.
    QString riga() {
        const QDeadlineTimer guardia(AttesaFiglioMs);
        while (!processo.canReadLine()) {
            if (processo.state() != QProcess::Running || guardia.hasExpired())
                return {};
            processo.waitForReadyRead(int(std::max<qint64>(1, guardia.remainingTime())));
        }
        return QString::fromLocal8Bit(processo.readLine()).trimmed();
    }
    QProcess processo;
};

class ArchiveKillTest : public ::testing::TestWithParam<size_t> {
protected:
    /// Every file below `cartella`, by its path below it.
    static QMap<QString, QByteArray> File(const QString& cartella) {
        QMap<QString, QByteArray> file;
        QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            file.insert(path.mid(cartella.size()), Leggi(path));
        }
        return file;
    }
    QTemporaryDir tmp;
};

TEST_P(ArchiveKillTest, LeavesTheOtherMeasuresWholeFilesAndAnArchiveThatLoads) {
    const Caso caso = casi[GetParam()];
    QRandomGenerator* caso_ = QRandomGenerator::global();
    const int giro = 1 + int(caso_->bounded(3));
    const int ritardoMs = int(caso_->bounded(caso.ritardoMaxMs + 1));
    SCOPED_TRACE(std::string(caso.nome) + ", round " + std::to_string(giro) + ", killed " +
                 std::to_string(ritardoMs) + " ms after its start");
    ASSERT_TRUE(tmp.isValid());

    Figlio figlio(tmp.path());
    figlio.imposta(QStringLiteral("ARCHIVE_KILL_CASE"), QString::fromLatin1(caso.nome));
    ASSERT_TRUE(figlio.avvia()) << figlio.processo.errorString().toStdString();
    QString dirBase;
    int pronti = 0;
    for (QString r = figlio.riga(); !r.isEmpty() && pronti < giro; r = figlio.riga()) {
        if (r.startsWith(QStringLiteral("DirBase ")))
            dirBase = r.mid(8);
        else if (r == QStringLiteral("ready"))
            ++pronti;
    }
    ASSERT_EQ(pronti, giro) << "the child did not get to its round";
    QThread::msleep(ulong(ritardoMs));
    figlio.processo.kill();
    ASSERT_TRUE(figlio.processo.waitForFinished(AttesaFiglioMs));
    ASSERT_FALSE(dirBase.isEmpty());
    const QString sweep = dirBase + QStringLiteral("Sweep/");

    // The measures the child never worked on, as they were.
    const QMap<QString, QByteArray> ora = File(sweep);
    for (const char* nome : {"Alpha", "Gamma"}) {
        const QMap<QString, QByteArray> attesi = FileMisuraKill(QString::fromLatin1(nome));
        for (auto it = attesi.begin(); it != attesi.end(); ++it)
            EXPECT_TRUE(ora.value(it.key()) == it.value()) << it.key().toStdString();
    }
    // Beta's files: whole, or gone when the kill came in its deletion or in the erasing of
    // its line pass; a move has the whole measure in the archive or outside it, or in both.
    const std::string nome = caso.nome;
    const QMap<QString, QByteArray> beta = FileMisuraKill(QStringLiteral("Beta"));
    const QString passo = QStringLiteral("Beta/Sub_Measure/W_01-L1.RS0");
    const QString risultato = QStringLiteral("Beta/Beta.RS0");
    const QString header = QStringLiteral("Beta/Beta.ZEH");
    const bool muove = nome == "move";
    const bool tq70 = nome == "tq70";
    const QMap<QString, QByteArray> fuori = File(dirBase + QStringLiteral("Out/"));
    const auto intera = [&beta](const QMap<QString, QByteArray>& file) {
        for (auto it = beta.begin(); it != beta.end(); ++it)
            if (file.value(it.key()) != it.value())
                return false;
        return true;
    };
    if (muove)
        EXPECT_TRUE(intera(ora) || intera(fuori)) << "Beta is whole on neither side";
    for (auto it = beta.begin(); it != beta.end(); ++it) {
        if (muove) {
            EXPECT_TRUE(!fuori.contains(it.key()) || fuori.value(it.key()) == it.value())
                << "Out/" << it.key().toStdString();
            if (!ora.contains(it.key()))
                continue;
        }
        if ((nome == "delete" || (nome == "erase" && it.key() == passo)) && !ora.contains(it.key()))
            continue;
        if (nome == "marks" && (it.key() == risultato || it.key() == header))
            continue;
        EXPECT_TRUE(ora.value(it.key()) == it.value()) << it.key().toStdString();
    }
    if (nome == "marks") {
        const QByteArray prima = beta.value(risultato);
        const QByteArray dopo = ora.value(risultato);
        ASSERT_EQ(dopo.size(), prima.size());
        for (qsizetype k = 0; k < prima.size(); k += 12) {
            const QByteArray r = dopo.mid(k, 12);
            const bool marcato = r == RecordMarcato(prima, k);
            ASSERT_TRUE(marcato || r == prima.mid(k, 12)) << "record " << k / 12;
        }
        // The header: the whole record, as it was or with the final detectors.
        EXPECT_EQ(ora.value(header).size(), beta.value(header).size());
    }
    for (const QString& k : fuori.keys())
        EXPECT_TRUE(beta.contains(k) || Temporaneo(k)) << "Out/" << k.toStdString();
    for (const QString& k : ora.keys()) {
        if (tq70 && k.startsWith("Delta/"))
            continue;
        EXPECT_TRUE(k.startsWith("Alpha/") ||
                    (k.startsWith("Beta/") && (!muove || beta.contains(k) || Temporaneo(k))) ||
                    k.startsWith("Gamma/"))
            << k.toStdString();
    }
    if (tq70) {
        // The chosen files stay as they were; Delta's files are whole or not there.
        EXPECT_TRUE(Leggi(dirBase + "Given/Delta.Q7S") == Q7SKill());
        EXPECT_TRUE(Leggi(dirBase + "Given/Delta.Q7D") == Q7DKill());
        const qint64 punti = PuntiTQ70Kill;
        // The 30 MHz split: every point below 30 MHz in RS0, the rest in RS1.
        qint64 sotto30 = 0;
        for (int i = 0; i < PuntiTQ70Kill; ++i)
            sotto30 += float(150e3 + (1e9 - 150e3) * i / (PuntiTQ70Kill - 1)) < 30e6f ? 1 : 0;
        const QMap<QString, qint64> dimensioni = {{"Delta/Delta.ZEH", 17774},
                                                  {"Delta/Delta.FQ7", 4 * punti},
                                                  {"Delta/Delta.RS0", 12 * sotto30},
                                                  {"Delta/Delta.RS1", 12 * (punti - sotto30)}};
        for (const QString& k : ora.keys()) {
            if (!k.startsWith("Delta/") || Temporaneo(k))
                continue;
            ASSERT_TRUE(dimensioni.contains(k)) << k.toStdString();
            EXPECT_EQ(ora.value(k).size(), dimensioni.value(k)) << k.toStdString();
        }
    }

    if (nome == "mirror") {
        // Each measure shown is mirrored with its records whole (no factor is selected), or
        // not at all yet.
        QMap<QString, QByteArray> misure;
        for (const char* nome : {"Alpha", "Beta", "Gamma"})
            misure.insert(FileMisuraKill(QString::fromLatin1(nome)));
        for (auto [k, v] : File(dirBase + QStringLiteral("COPYFC/")).asKeyValueRange()) {
            ASSERT_TRUE(k.startsWith("Sweep/")) << k.toStdString();
            const QString sottoSweep = k.mid(QStringLiteral("Sweep/").size());
            EXPECT_TRUE(v == misure.value(sottoSweep)) << k.toStdString() << " " << v.size();
        }
    }
    if (nome == "redo") {
        const QString pannelli = dirBase + QStringLiteral("Panels/");
        const QByteArray tabella = Leggi(pannelli + QStringLiteral("Beta.EST"));
        // Beta's scan table, under the table name the load gave it, or not written yet.
        if (!tabella.isEmpty()) {
            program_tests::RecordBytes attesa(beta.value("Beta/Beta.ZEH").left(est::Size));
            attesa.text(est::NomeTabScan, 60,
                        QString::fromLatin1(tabella.mid(est::NomeTabScan, 60)));
            EXPECT_TRUE(program_tests::SameBytes(attesa.bytes(), tabella));
        }
        EXPECT_EQ(Leggi(pannelli + QStringLiteral("Untitled.EAM")).size(), eam::Size);
        EXPECT_EQ(Leggi(pannelli + QStringLiteral("Untitled.EPN")).size(), epn::Size);
    }

    // A start on what the kill left lists and loads every measure.
    QTemporaryDir tmp2;
    ASSERT_TRUE(tmp2.isValid());
    Figlio verifica(tmp2.path());
    verifica.imposta(QStringLiteral("ARCHIVE_KILL_FROM"), dirBase);
    ASSERT_TRUE(verifica.avvia());
    QStringList elencate;
    QStringList caricate;
    bool finito = false;
    for (QString r = verifica.riga(); !r.isEmpty(); r = verifica.riga()) {
        if (r.startsWith(QStringLiteral("listed ")))
            elencate = r.mid(7).split(QLatin1Char(','));
        else if (r.startsWith(QStringLiteral("loaded ")))
            caricate << r.mid(7);
        else if (r == QStringLiteral("ended"))
            finito = true;
    }
    ASSERT_TRUE(verifica.processo.waitForFinished(AttesaFiglioMs));
    EXPECT_TRUE(finito);
    EXPECT_EQ(verifica.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(verifica.processo.exitCode(), 0);
    EXPECT_TRUE(elencate.contains("Alpha") && elencate.contains("Gamma"))
        << elencate.join(",").toStdString();
    EXPECT_TRUE(caricate.contains("Alpha") && caricate.contains("Gamma"));
    if (nome == "marks" || nome == "erase") {
        EXPECT_TRUE(elencate.contains("Beta") && caricate.contains("Beta"));
    }
    // A moved or converted measure whose header and first results are there loads.
    for (const char* m : {"Beta", "Delta"})
        if ((muove || tq70) && ora.contains(QString(m) + "/" + m + ".ZEH") &&
            ora.contains(QString(m) + "/" + m + ".RS0"))
            EXPECT_TRUE(caricate.contains(m)) << m;
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveKillTest, ::testing::Range(size_t(0), std::size(casi)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(casi[info.param].nome);
                         });

} // namespace
} // namespace archive::testing
