// Outputs killed while they are written: a child process (report_kill_child) writes a first
// version of a PDF, RTF, BMP, JPEG or text target, then writes a second one over it again and
// again; this test kills it at a random moment and reads the target, which must be the first
// version byte for byte or a whole second one, and the options file the child saved meanwhile,
// which must reload whole with the child's choices. Nothing is left beside the target, the
// operator's own files of the names the converters once used stay byte for byte, and the next
// start sweeps the private temporary folder of what the kill left there.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/temporary_folder.h"
#include "reports/tests/jpeg_errors.h"
#include "reports/tests/report_tools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

using namespace reports::testing;

constexpr int AttesaFiglioMs = 30000;

bool LeggiJPEG(const QByteArray& dati, jpeg_decompress_struct& cinfo, ErroreLettura& errore,
               QSize& dimensione) {
    cinfo.err = jpeg_std_error(&errore.base);
    errore.base.error_exit = Esci;
    if (setjmp(errore.ritorno)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(dati.constData()),
                 static_cast<unsigned long>(dati.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> riga(size_t(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = riga.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_decompress(&cinfo);
    dimensione = QSize(int(cinfo.output_width), int(cinfo.output_height));
    // A file cut short decodes with a warning (the decoder fills in the missing data).
    const bool intero = errore.base.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return intero;
}

/// A JPEG that decodes whole, without the decoder's warning of missing data.
bool JPEGIntero(const QString& path, QSize& dimensione) {
    jpeg_decompress_struct cinfo;
    ErroreLettura errore;
    return LeggiJPEG(ReadAll(path), cinfo, errore, dimensione);
}

class ReportKillTest : public ::testing::TestWithParam<const char*> {
protected:
    void avvia(const QString& tipo, const QString& target) {
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.start(QCoreApplication::applicationDirPath() + QStringLiteral("/report_kill_child"),
                     {tipo, target});
        ASSERT_TRUE(figlio.waitForStarted(AttesaFiglioMs)) << figlio.errorString().toStdString();
    }

    /// Waits for the child's line; false when it ended or the guard ran out.
    bool attendi(const QByteArray& riga) {
        const QDeadlineTimer guardia(AttesaFiglioMs);
        for (;;) {
            while (figlio.canReadLine())
                if (figlio.readLine().trimmed() == riga)
                    return true;
            if (figlio.state() != QProcess::Running || guardia.hasExpired())
                return false;
            figlio.waitForReadyRead(int(std::max<qint64>(1, guardia.remainingTime())));
        }
    }

    QProcess figlio;
};

/// Untitled.EPN as the kill left it: the whole record, read back by the start-up's loader with
/// the report window's choices the child saved.
void ControllaOpzioni(const QString& cartella) {
    const QString file = cartella + QStringLiteral("/Panels/Untitled.EPN");
    EXPECT_EQ(ReadAll(file).size(), core::ParStandFileSize);
    core::g::DirBase = cartella + QStringLiteral("/");
    core::g::ParStandRec = {};
    core::CaricaFileEPN(file);
    const core::ParStandRec& r = core::g::ParStandRec;
    EXPECT_EQ(r.MargineReport, 4.5f);
    EXPECT_EQ(r.DetectorReport, 3);
    EXPECT_EQ(r.Detector1ReportDSD, 1);
    EXPECT_EQ(r.Detector2ReportDSD, 2);
    EXPECT_EQ(r.QualitaJPG, 90);
    EXPECT_EQ(r.LinkTypeRx, 1) << "the first start's link, kept by every save";
}

TEST_P(ReportKillTest, TheTargetIsTheOldFileOrAWholeNewOne) {
    const QString tipo = QString::fromLatin1(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Continue's list has its own place and name, a frequency table its folder.
    const QString target =
        tipo == QLatin1String("FTM")   ? dir.filePath(QStringLiteral("Mast-Table/Table.FTM"))
        : tipo == QLatin1String("VSF") ? dir.filePath(QStringLiteral("Table/Out.VSF"))
                                       : dir.filePath(QStringLiteral("Out.") + tipo);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    const QString cartella = QFileInfo(target).path();
    const QMap<QString, QByteArray> propri = {{"Out.TPT", "the operator's Out.TPT"},
                                              {"Out.TPI", "the operator's Out.TPI"},
                                              {"Bench.TPT", "the operator's Bench.TPT"}};
    for (auto f = propri.begin(); f != propri.end(); ++f)
        ScriviByte(cartella + "/" + f.key(), f.value());
    const QStringList attesi = (QStringList(propri.keys()) << QFileInfo(target).fileName());
    int vecchi = 0, nuovi = 0, lasciati = 0;
    QRandomGenerator* rng = QRandomGenerator::global();
    for (int prova = 0; prova < 8; ++prova) {
        QFile::remove(target);
        ASSERT_NO_FATAL_FAILURE(avvia(tipo, target));
        ASSERT_TRUE(attendi("ready"));
        const QByteArray primo = ReadAll(target);
        ASSERT_FALSE(primo.isEmpty());
        // After a first whole second version at times, anywhere in a write.
        if (prova % 2 == 1) {
            ASSERT_TRUE(attendi("wrote"));
        }
        const int ritardo = int(rng->bounded(prova % 2 == 0 ? 25 : 60));
        SCOPED_TRACE(tipo.toStdString() + " killed " + std::to_string(ritardo) + " ms on");
        QThread::msleep(ulong(ritardo));
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(AttesaFiglioMs));
        ASSERT_EQ(figlio.exitStatus(), QProcess::CrashExit);
        ControllaOpzioni(dir.path());
        QStringList accanto = FileIn(cartella);
        accanto.removeAll(QStringLiteral("Untitled.EPN"));
        EXPECT_EQ(QSet<QString>(accanto.begin(), accanto.end()),
                  QSet<QString>(attesi.begin(), attesi.end()))
            << "nothing but the target beside it";
        for (auto f = propri.begin(); f != propri.end(); ++f)
            EXPECT_EQ(ReadAll(cartella + "/" + f.key()), f.value());
        // The next start sweeps what the kill left in the private folder.
        const QString privata = core::CartellaTemporanea();
        lasciati +=
            QDir(privata).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ? 0 : 1;
        core::PreparaCartellaTemporanea();
        const QString propria = core::CartellaTemporaneaPropria();
        EXPECT_EQ(QDir(privata).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QDir(propria).dirName()})
            << privata.toStdString();
        EXPECT_TRUE(QDir(propria).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

        const QByteArray ora = ReadAll(target);
        if (ora == primo) {
            ++vecchi;
            continue;
        }
        ++nuovi;
        if (tipo == QLatin1String("PDF")) {
            ControllaPDF(target);
            EXPECT_TRUE(RighePDF(target).join('\n').contains("NEW line 5999"));
        } else if (tipo == QLatin1String("RTF")) {
            EXPECT_TRUE(ora.endsWith("}\r\n"));
            EXPECT_TRUE(RigheRTF(target).join('\n').contains("NEW line 5999"));
        } else if (tipo == QLatin1String("BMP")) {
            const QImage img(target);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.size(), QSize(1200, 900));
            EXPECT_EQ(ora.size(), 54 + 1200 * 3 * 900);
            EXPECT_EQ(img.pixelColor(3, 899), QColor(20, 20, 200));
        } else if (tipo == QLatin1String("JPG")) {
            QSize dimensione;
            EXPECT_TRUE(JPEGIntero(target, dimensione));
            EXPECT_EQ(dimensione, QSize(1200, 900));
        } else if (tipo == QLatin1String("REP")) {
            // Title, margin, an empty line, three title rows, an empty line, the rows.
            EXPECT_EQ(ora.count("\r\n"), 7 + 100000);
            EXPECT_TRUE(ora.startsWith("NEW \r\nMargin: 0 dB\r\n"));
            EXPECT_TRUE(ora.endsWith("  20.00    ;  66.00    ; -46.00    \r\n"));
        } else if (tipo == QLatin1String("FTM") || tipo == QLatin1String("VSF")) {
            const int voce = tipo == QLatin1String("FTM") ? 14 : 10;
            ASSERT_EQ(ora.size(), 202 * voce);
            double ultima = 0;
            std::memcpy(&ultima, ora.constData() + 201 * voce, 8);
            EXPECT_EQ(ultima, 2201.0);
        } else {
            EXPECT_EQ(ora.count("\r\n"), 5 + 200000);
            EXPECT_TRUE(ora.endsWith("\t      20.00\r\n"));
        }
    }
    // What the random moments found, for the log.
    std::printf("%s: %d times the old file, %d times a whole new one, %d times a temporary "
                "left for the next start\n",
                GetParam(), vecchi, nuovi, lasciati);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReportKillTest,
                         ::testing::Values("PDF", "RTF", "BMP", "JPG", "TXT", "REP", "FTM", "VSF"));

} // namespace
