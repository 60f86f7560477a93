// The File menu's exports of a stored sweep on the real main window, offscreen, against the
// receiver emulator: Save As Text byte for byte, Save As PDF and RTF sized by the number of
// value columns, Save Image with the parameter block (also of a locked comparison), and the
// block's own rules: a missing header writes nothing, each block names its own ancillary device,
// and the locked measure's name never leads out of the archive.

#include "archive/tests/archive_mode_fixture.h"
#include "core/main_window.h"
#include "graph/scale.h"
#include "graph/sweep_event_controls.h"
#include "platform/flex_grid.h"
#include "program_tests/record_layouts.h"
#include "reports/main_window_controls.h"
#include "reports/pictures/archive_picture.h"
#include "reports/tests/report_tools.h"
#include "scantab/report_description.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"

#include <QDateTime>

#include <csignal>
#include <sys/resource.h>

namespace archive::testing {
namespace {

using platform::testing::fakeDialogs;
using reports::testing::ControllaPDF;
using reports::testing::FileIn;
using reports::testing::NumeroPagine;
using reports::testing::PaginePDF;
using reports::testing::RighePDF;
using reports::testing::RigheRTF;
namespace eam = program_tests::eam;

/// A cell after the first: the separator, then the text right-aligned in 11 characters.
QString Cella(const QString& testo) {
    return QStringLiteral(",") + QString(11 - testo.size(), ' ') + testo;
}

/// The first cell, left-aligned in 11 characters.
QString Prima(const QString& testo) {
    return testo + QString(11 - testo.size(), ' ');
}

class ArchiveReportsTest : public ArchiveModeTest {
protected:
    /// The measure's result file dated 5 March 2024 14:07:09, the date its text names.
    void data(const QString& nome) {
        QFile f(sweep() + nome + "/" + nome + ".RS0");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                  QFileDevice::FileModificationTime));
    }
    /// The operator chooses the File menu's command and names `percorso` in its dialog.
    void salva(QAction* voce, const QString& percorso) {
        ASSERT_NE(voce, nullptr);
        ASSERT_TRUE(voce->isEnabled()) << voce->text().toStdString();
        fakeDialogs().expectSaveFile(percorso);
        voce->trigger();
        Assesta();
    }
    QString cartellaSweep() const { return sweep().chopped(1); }
};

TEST_F(ArchiveReportsTest, SaveAsTextWritesTheShownSweepLineByLine) {
    misuraSemplice("Alpha", -3000);
    ASSERT_TRUE(Scrivi(dir.path() + "/Header.TXT", "Lab 7\r\n"));
    ASSERT_NO_FATAL_FAILURE(data("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    core::g::ParStandRec.SeparatoreTXT = 1;
    const float offset = core::g::ScalaGrafRec.OffsetCampioni;
    const QString unita = "[" + settings::DetTestoUnitaLivello() + "]";
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveAs(0), sweep() + "Alpha.TXT"));

    // The header's lines, the title with the measure's date, its release, then the detectors
    // it shows (Peak, Avg) over every point from 1 to 100 MHz, the frequencies right-aligned
    // to the three digits of the highest stop.
    QStringList attese = {"Lab 7",
                          "\r",
                          "Alpha 05/03/2024 14:07:09",
                          "Rel. SW 1.0",
                          "",
                          Prima("Frequency") + Cella("Peak") + Cella("Avg"),
                          Prima("  [MHz]  ") + Cella(unita) + Cella(unita),
                          ""};
    const auto livello = [offset](int centesimi) {
        return QString::number((double(centesimi) - double(offset)) / 100, 'f', 2);
    };
    for (int i = 0; i < 100; ++i)
        attese << Prima(QString::number(i + 1).rightJustified(3)) + Cella(livello(-3000 + 10 * i)) +
                      Cella(livello(-4000 + 10 * i));
    const QByteArray testo = Leggi(sweep() + "Alpha.TXT");
    EXPECT_EQ(testo, attese.join("\r\n").toLatin1() + "\r\n");
    EXPECT_EQ(FileIn(cartellaSweep()), QStringList({"Alpha.TXT"}));
}

TEST_F(ArchiveReportsTest, AFailedWriteOfTheTextKeepsTheOldTargetAndSaysSo) {
    misura("Alpha", Header({{1, 2000, 1}}), {puntiSemplici(-3000, 2000)});
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    ASSERT_TRUE(Scrivi(sweep() + "Alpha.TXT", "OLD REPORT\r\n"));

    // No file of this process may grow past 40000 bytes (the dialog's remembered paths fit):
    // the text of 2000 points cannot be written whole, as on a full disk.
    rlimit prima{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    const auto vecchioSegnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit stretto = prima;
    stretto.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stretto), 0);
    fakeDialogs().expectSaveFile(sweep() + "Alpha.TXT");
    fakeDialogs().expectMsgBox("already exists", platform::MsgResult::Yes);
    fakeDialogs().expectMsgBox("Cannot write file", platform::MsgResult::OK);
    reports::mw::MNUSaveAs(0)->trigger();
    Assesta();
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, vecchioSegnale);

    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(Leggi(sweep() + "Alpha.TXT"), QByteArray("OLD REPORT\r\n"));
    EXPECT_EQ(FileIn(cartellaSweep()), QStringList({"Alpha.TXT"})) << "no temporary is left";
}

TEST_F(ArchiveReportsTest, PdfAndRtfAreSizedByTheValueColumnsAndCarryPictureAndText) {
    misuraSemplice("Alpha", -3000);
    misuraSemplice("Six", -3000, [](Header& h) {
        for (int d = 0; d < 6; ++d)
            h.scan.i16(program_tests::est::Row(0, program_tests::est::DetectorRiga) + 2 * d, 1);
    });
    ASSERT_NO_FATAL_FAILURE(entra());
    core::g::ParStandRec.SeparatoreTXT = 1;
    const QImage prima = grafico();

    // Two value columns: 10 points on portrait A4, and \fs20 in the RTF (4 columns with the
    // frequency and the blank one).
    scegli("Alpha");
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveAs(1), sweep() + "Alpha.PDF"));
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveAs(2), sweep() + "Alpha.RTF"));
    const QString pdf = sweep() + "Alpha.PDF";
    ControllaPDF(pdf);
    EXPECT_GE(NumeroPagine(pdf), 2);
    EXPECT_TRUE(RighePDF(pdf).contains("pag. 1"));
    QStringList righe;
    for (const QStringList& pagina : PaginePDF(pdf))
        righe << pagina;
    EXPECT_GE(righe.indexOf(QRegularExpression("^Frequency\\s*,\\s*Peak\\s*,\\s*Avg$")), 0)
        << righe.join('\n').toStdString();
    const QByteArray rtf = Leggi(sweep() + "Alpha.RTF");
    EXPECT_TRUE(rtf.contains("\\fs20")) << rtf.left(400).toStdString();
    EXPECT_TRUE(rtf.contains("\\pict\\pngblip"));
    const QStringList testoRtf = RigheRTF(sweep() + "Alpha.RTF");
    EXPECT_GE(testoRtf.indexOf(QRegularExpression("^Frequency\\s*,\\s*Peak\\s*,\\s*Avg\\s*$")), 0);

    // Six value columns: still portrait at 10 points, but 8 columns in the RTF: \fs14.
    scegli("Six");
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveAs(2), sweep() + "Six.RTF"));
    EXPECT_TRUE(Leggi(sweep() + "Six.RTF").contains("\\fs14"));
    EXPECT_EQ(FileIn(cartellaSweep()), QStringList({"Alpha.PDF", "Alpha.RTF", "Six.RTF"}))
        << "no report text or picture is left";
    scegli("Alpha");
    EXPECT_EQ(grafico().size(), prima.size()) << "the graph has its size back";
}

TEST_F(ArchiveReportsTest, SaveImageAddsTheParameterBlockOneForEachMeasureWhenLocked) {
    misuraSemplice("Alpha", -3000);
    misuraSemplice("Beta", -2500);
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    const QImage grafo = grafico();
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveImage(), sweep() + "Alpha.BMP"));
    const QImage solo(sweep() + "Alpha.BMP", "BMP");
    ASSERT_FALSE(solo.isNull());
    EXPECT_GT(solo.height(), grafo.height()) << "the block lies under the graph";
    EXPECT_EQ(grafico(), grafo) << "the graph afterwards is the graph before";

    clickLock();
    ASSERT_TRUE(lock()->isChecked());
    scegli("Beta");
    ASSERT_EQ(shell::NomeMisuraLock, "Alpha");
    ASSERT_NO_FATAL_FAILURE(salva(reports::mw::MNUSaveImage(), sweep() + "Both.BMP"));
    const QImage entrambi(sweep() + "Both.BMP", "BMP");
    ASSERT_FALSE(entrambi.isNull());
    EXPECT_GT(entrambi.height(), solo.height()) << "the locked measure's block comes first";
}

TEST_F(ArchiveReportsTest, TheBlockShowsTheWholeScanTableInItsOwnColoursAndReadableLimitNames) {
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
    ASSERT_TRUE(Scrivi(dir.path() + "/Limits/L40.VSL",
                       program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    misuraSemplice("Alpha", -3000, [](Header& h) {
        namespace est = program_tests::est;
        h.scan.i16(est::Row(0, est::LimitOnRiga), 1);
        h.scan.text(est::Row(0, est::NomeLimitRiga), 60, QStringLiteral("L40"));
        h.par.i16(eam::LimitOn, 1);
        h.par.text(eam::NomeLimit, 60, QStringLiteral("L40"));
    });
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    // A yellow line, on the screen and in pictures.
    core::g::ParStandRec.ColoreLimit[0] = core::g::ParStandRec.ColoreLimit[10] = 0x00FFFF;
    const int altezzaGrafico = grafico().height();
    const QImage im = reports::ComponiImmagineArchivio(false).convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(im.height(), altezzaGrafico);

    // The black box around the scan table's image: its top and bottom sides are the rows
    // below the graph with the longest black runs.
    const auto nero = [&im](int x, int y) { return (im.pixel(x, y) & 0xffffff) == 0; };
    int cima = -1;
    int fondo = -1;
    int sinistra = 0;
    int destra = 0;
    for (int y = altezzaGrafico; y < im.height(); ++y) {
        int x = 0;
        while (x < im.width()) {
            if (!nero(x, y)) {
                ++x;
                continue;
            }
            int fine = x;
            while (fine + 1 < im.width() && nero(fine + 1, y))
                ++fine;
            if (fine - x > 200) {
                if (cima < 0) {
                    cima = y;
                    sinistra = x;
                    destra = fine;
                } else if (y > cima + 5) {
                    fondo = y;
                }
            }
            x = fine + 1;
        }
    }
    ASSERT_GE(cima, 0) << "no box";
    ASSERT_GT(fondo, cima);

    // Every column of the table, as a grid filled the same way draws it whole.
    FlexGrid tabella;
    scantab::CompilaDescrScanTabReport(tabella, 0, *core::mainwin::Window());
    EXPECT_NEAR(destra - sinistra, tabella.Picture().width() - 1, 2);

    // Its text is dark, as the screen shows it, not the grey of a disabled grid.
    int scuri = 0;
    for (int y = cima + 1; y < fondo; ++y)
        for (int x = sinistra + 1; x < destra; ++x)
            scuri += qGray(im.pixel(x, y)) < 60;
    EXPECT_GT(scuri, 50);

    // Below the table the line's name is written in the block's colour: the yellow stands in
    // one short sample line only.
    QRect giallo;
    for (int y = fondo + 1; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xffffff) == 0xffff00)
                giallo |= QRect(x, y, 1, 1);
    ASSERT_FALSE(giallo.isEmpty()) << "the line's colour is shown";
    EXPECT_LE(giallo.height(), 3);
    EXPECT_GE(giallo.width(), 10);
}

TEST_F(ArchiveReportsTest, AResizeRedrawDueWhileThePictureIsComposedLeavesItsBlockWhole) {
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
    for (const char* nome : {"L40", "L50"})
        ASSERT_TRUE(Scrivi(dir.path() + "/Limits/" + nome + ".VSL",
                           program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    // Two lines in use: the block lets events run once for each, with the graph grown for it.
    misuraSemplice("Alpha", -3000, [](Header& h) {
        namespace est = program_tests::est;
        h.scan.i16(est::Row(0, est::LimitOnRiga), 1);
        h.scan.text(est::Row(0, est::NomeLimitRiga), 60, QStringLiteral("L40"));
        h.scan.i16(est::Row(0, est::Limit2OnRiga), 1);
        h.scan.text(est::Row(0, est::NomeLimit2Riga), 60, QStringLiteral("L50"));
        h.par.i16(eam::LimitOn, 1);
        h.par.text(eam::NomeLimit, 60, QStringLiteral("L40"));
        h.par.i16(eam::LimitOn + 2, 1);
        h.par.text(eam::NomeLimit + 60, 60, QStringLiteral("L50"));
    });
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    const QImage quieta = reports::ComponiImmagineArchivio(false);

    // The redraw an earlier size change armed, its ticks due at every turn of the event loop
    // from the moment the graph has grown for the block.
    QTimer* timer = graph::mw::TimerResizeMainPict();
    platform::PictureBox* pict = graph::mw::MainPict();
    ASSERT_NE(timer, nullptr);
    const int altezza = pict->height();
    const QMetaObject::Connection cresciuta =
        QObject::connect(pict, &platform::PictureBox::Resized, timer, [=] {
            if (pict->height() > altezza)
                timer->start(0);
        });
    const QImage mossa = reports::ComponiImmagineArchivio(false);
    QObject::disconnect(cresciuta);
    timer->stop();
    EXPECT_EQ(mossa, quieta) << "the graph was redrawn over the block";
}

TEST_F(ArchiveReportsTest, AMissingHeaderOfTheLockedMeasureWritesNothingIntoTheArchive) {
    misuraSemplice("Alpha", -3000);
    misuraSemplice("Beta", -2500);
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    clickLock();
    scegli("Beta");
    ASSERT_TRUE(QFile::remove(sweep() + "Alpha/Alpha.ZEH"));
    const auto impronte = Impronte(sweep());
    const QImage immagine = reports::ComponiImmagineArchivio(false);
    EXPECT_FALSE(immagine.isNull());
    EXPECT_EQ(Impronte(sweep()), impronte);
    EXPECT_FALSE(QFileInfo::exists(sweep() + "Alpha/Alpha.ZEH"));
}

TEST_F(ArchiveReportsTest, EachBlockNamesTheAncillaryDeviceOfItsOwnHeader) {
    const auto conAccessorio = [](int16_t accessorio) {
        return [accessorio](Header& h) { h.par.i16(eam::Accessorio, accessorio); };
    };
    misuraSemplice("Alpha", -3000, conAccessorio(1));
    misuraSemplice("Beta", -2500, conAccessorio(1));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    clickLock();
    scegli("Beta");
    const QImage stessi = reports::ComponiImmagineArchivio(false);

    // The locked measure's header now names another device; the current setting is the same.
    const Header header = [&] {
        Header h({{1, 100, 1}});
        conAccessorio(2)(h);
        return h;
    }();
    ASSERT_TRUE(Scrivi(sweep() + "Alpha/Alpha.ZEH", header.bytes()));
    const QImage diversi = reports::ComponiImmagineArchivio(false);
    ASSERT_EQ(diversi.size(), stessi.size());
    EXPECT_NE(diversi, stessi) << "the locked block shows its own header's device";
}

TEST_F(ArchiveReportsTest, ALockedNameOutsideTheArchiveReadsNoCommentThere) {
    misuraSemplice("Alpha", -3000);
    misuraSemplice("Beta", -2500);
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    clickLock();
    scegli("Beta");
    // A name that climbs out of Sweep/ to a folder with a comment in it.
    shell::NomeMisuraLock = "../Outside";
    const QImage senza = reports::ComponiImmagineArchivio(false);
    ASSERT_TRUE(Scrivi(dir.path() + "/Outside/Test Comment.TXT",
                       QByteArray("WRITTEN OUTSIDE THE ARCHIVE ").repeated(40) + "\r\n"));
    const QImage con = reports::ComponiImmagineArchivio(false);
    EXPECT_EQ(con, senza) << "the comment outside the archive is not read";
}

} // namespace
} // namespace archive::testing
