// The Click tab on the real main window, offscreen: a stored report opened into the three
// evaluation grids with their captions and layout, the linked row selection across the grids
// with the Click Details grid, the text, PDF and RTF exports against their hand-worked text,
// and the pictures, which never show the highlight.
#include "app/install_calls.h"
#include "click/click_file.h"
#include "click/click_mode.h"
#include "click/click_state.h"
#include "click/frm_bmp_click.h"
#include "click/main_window_controls.h"
#include "click/picture_export.h"
#include "click/tests/click_fixtures.h"
#include "click/tests/report_golden.h"
#include "click/text_export.h"
#include "core/startup.h"
#include "core/temporary_folder.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/small_disk.h"
#include "platform/testing/test_clock.h"
#include "platform/testing/window_checks.h"
#include "platform/win1252.h"
#include "reports/tests/report_tools.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/editor/editor_calls.h"
#include "writers/bmp_reader.h"
#include "writers/dib_section.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace click;
using namespace click::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using shell::twips::Height;
using shell::twips::Left;
using shell::twips::Top;
using shell::twips::Width;

constexpr int32_t Evidenziato = 0xFFFA96; // RGB(150, 250, 255) as an OLE colour
const QRgb PixelEvidenziato = qRgb(150, 250, 255);
/// Twips are placed to the nearest pixel.
constexpr int Pixel = shell::twips::PerPixel;

bool haPixel(const QImage& immagine, QRgb colore) {
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF))
                return true;
    return false;
}

bool haPixel(const writers::BmpImage& bmp, QRgb colore) {
    for (qsizetype i = 0; i + 2 < bmp.Pixels.size(); i += 3)
        if (uint8_t(bmp.Pixels[i]) == qRed(colore) &&
            uint8_t(bmp.Pixels[i + 1]) == qGreen(colore) &&
            uint8_t(bmp.Pixels[i + 2]) == qBlue(colore))
            return true;
    return false;
}

class ClickWindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        core::InizializzaCostanti(core::g::DirBase);
        app::InstallCalls();
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        AzzeraFileClick();
        AzzeraStatoClick();
        CompilaNomiSogliaClick();
        fakeDialogs().clear();
        // The Click tab on show, without entering its mode: that would fetch from a receiver.
        shell::AttivazioneFatta = core::True;
        {
            const QSignalBlocker senzaCambio(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(core::mainwin::TabClick);
        }
        // As the mode's entry leaves it.
        form->SSTabMode()->setEnabled(true);
        form->resize(1280, 1000);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(core::g::ColoriFissiUI[4], Evidenziato);
        OrologioReport = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        QDir(core::g::DirBase).mkdir("Click");
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        OrologioReport = nullptr;
        AzzeraFileClick();
        AzzeraStatoClick();
        MainFormTest::TearDown();
        shell::AttivazioneFatta = core::False;
    }

    QString cartella() const { return core::g::DirBase + "Click/"; }

    /// The report opened as the operator opens it, from Click/.
    void apri(const QString& nome, const QByteArray& bytes) {
        const QString path = cartella() + nome;
        ASSERT_TRUE(scriviFile(path, bytes));
        fakeDialogs().expectOpenFile(path);
        mw::CMBOpenClickReport()->click();
        fakeDialogs().verifyAllConsumed();
    }

    FlexGrid* griglia(int t) const {
        return t == 0   ? mw::MSFLGWorstLineSearch()
               : t == 1 ? mw::MSFLGLqCalculation()
                        : mw::MSFLGFinalTestReport();
    }

    /// The pointer over a data line of grid t, as the operator moves it.
    void puntaRiga(int t, int riga) {
        FlexGrid* g = griglia(t);
        QTest::mouseMove(g->viewport(), g->CellRect(riga, 1).center());
        QCoreApplication::processEvents();
    }

    int rigaEvidenziata(int t) const { return TrovaIDRigaInBaseAlColore(*griglia(t), Evidenziato); }

    QByteArray leggi(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    template <size_t N> static QByteArray testoAtteso(const char* const (&righe)[N]) {
        QByteArray b;
        for (const char* r : righe)
            b += QByteArray(r) + "\r\n";
        return b;
    }
};

TEST_F(ClickWindowTest, AnOpenedReportFillsTheGridsAndTheButtonCaptions) {
    apri("Full.CKR", FileCompleto());
    EXPECT_EQ(NomeClickCorrente, "Full");
    EXPECT_EQ(mw::FRMTab()->title(), "Full Click Report");
    EXPECT_FALSE(mw::FRMTab()->isHidden());
    for (int f = 1; f <= 3; ++f)
        EXPECT_FALSE(mw::FraClick(f)->isHidden()) << f;
    EXPECT_TRUE(mw::MSFLClickDetails()->isHidden());

    const QStringList titoli = {"Worst Line Search", "Lq Calculation", "Final Test Report"};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(griglia(t)->isHidden());
        EXPECT_EQ(griglia(t)->TextMatrix(0, 0), titoli[t]);
        EXPECT_EQ(mw::CMBClipBoard(t)->text(), titoli[t]);
        EXPECT_EQ(mw::CMBFile(t)->text(), titoli[t]);
        EXPECT_FALSE(mw::CMBClipBoard(t)->isHidden());
        // The spacer line has no height; the last column, 0 wide, names the record.
        EXPECT_EQ(griglia(t)->RowHeight(2), 0);
        EXPECT_EQ(griglia(t)->ColWidth(griglia(t)->Cols() - 1), 0);
    }
    EXPECT_EQ(mw::CMBClipBoard(3)->text(), "All Table");
    EXPECT_EQ(mw::CMBFile(3)->text(), "All Table");

    // Lines 3 on: the worst line search's records 6 to 9, the Lq records 0, 2, 10, 11 of a
    // sixteen-record report, the final test's 1, 3, 4, 5.
    const FlexGrid* wls = griglia(0);
    ASSERT_EQ(wls->Rows(), 7);
    EXPECT_EQ(wls->TextMatrix(3, 0), "L3-1");
    EXPECT_EQ(wls->TextMatrix(4, 0), "L3-2");
    EXPECT_EQ(wls->TextMatrix(4, 10), "X");
    EXPECT_EQ(wls->TextMatrix(4, 11), "7");
    EXPECT_EQ(wls->TextMatrix(3, 1), "46.5");
    const FlexGrid* lq = griglia(1);
    ASSERT_EQ(lq->Rows(), 7);
    EXPECT_EQ(lq->TextMatrix(5, 0), "1.40");
    EXPECT_EQ(lq->TextMatrix(5, 10), "12.5");
    EXPECT_EQ(lq->TextMatrix(5, 11), "10");
    const FlexGrid* fin = griglia(2);
    ASSERT_EQ(fin->Rows(), 7);
    EXPECT_EQ(fin->TextMatrix(6, 0), "30.00");
    EXPECT_EQ(fin->TextMatrix(6, 10), "Pass");

    // Stacked from the first grid's top, 100 twips apart (to the pixel).
    EXPECT_NEAR(Top(griglia(1)), Top(griglia(0)) + Height(griglia(0)) + 100, Pixel);
    EXPECT_NEAR(Top(griglia(2)), Top(griglia(1)) + Height(griglia(1)) + 100, Pixel);
}

TEST_F(ClickWindowTest, AGridWithoutRecordsIsHiddenAndTheOthersCloseUp) {
    apri("Fixture.CKR", FileFixture(false));
    EXPECT_TRUE(griglia(1)->isHidden());
    EXPECT_TRUE(mw::CMBClipBoard(1)->isHidden());
    EXPECT_TRUE(mw::CMBFile(1)->isHidden());
    EXPECT_NEAR(Top(griglia(2)), Top(griglia(0)) + Height(griglia(0)) + 100, Pixel);
    // A ten-record report lists only records 0 and 2 in its Lq grid.
    apri("Middle.CKR", FileCompleto(12601));
    EXPECT_EQ(griglia(1)->Rows(), 5);
}

TEST_F(ClickWindowTest, PointingAtALineHighlightsItClearsTheOtherGridsAndListsItsClicks) {
    apri("Full.CKR", FileCompleto());
    puntaRiga(1, 4); // record 2: three clicks
    EXPECT_EQ(rigaEvidenziata(1), 4);
    const FlexGrid* dettagli = mw::MSFLClickDetails();
    ASSERT_FALSE(dettagli->isHidden());
    ASSERT_EQ(dettagli->Rows(), 2 + 3);
    EXPECT_EQ(dettagli->TextMatrix(0, 0), "Click Details");
    EXPECT_EQ(dettagli->TextMatrix(2, 0), "1");
    EXPECT_EQ(dettagli->TextMatrix(2, 1), "1.5");
    EXPECT_EQ(dettagli->TextMatrix(2, 2), "50.0");
    EXPECT_EQ(dettagli->TextMatrix(2, 3), "1.50");
    EXPECT_EQ(dettagli->TextMatrix(4, 4), "3.2");
    EXPECT_GT(shell::AltezzaPienaTCD, 0);
    // The designed widths, each widened to its heading where the font needs it.
    int larghezza = 0;
    for (int c = 0; c < dettagli->Cols(); ++c)
        larghezza += dettagli->ColWidth(c);
    EXPECT_EQ(shell::LarghezzaPienaTCD, larghezza);
    EXPECT_GE(larghezza, 450 + 700 + 650 + 900 + 700);

    puntaRiga(0, 3); // record 6
    EXPECT_EQ(rigaEvidenziata(1), -1);
    EXPECT_EQ(rigaEvidenziata(0), 3);
    EXPECT_EQ(mw::MSFLClickDetails()->Rows(), 2 + 7);

    // A click pins the selection for two seconds: pointing elsewhere changes nothing.
    FlexGrid* fin = griglia(2);
    puntaRiga(2, 5);
    QTest::mouseClick(fin->viewport(), Qt::LeftButton, {}, fin->CellRect(5, 1).center());
    EXPECT_EQ(rigaEvidenziata(2), 5);
    EXPECT_EQ(rigaEvidenziata(0), -1);
    EXPECT_EQ(mw::MSFLClickDetails()->Rows(), 2 + 5); // record 4
    // The click's handler waited the two seconds out on the clock; pin again, then point.
    TempoBloccoTab[2] = platform::clock().now() + std::chrono::seconds(2);
    puntaRiga(0, 4);
    EXPECT_EQ(rigaEvidenziata(2), 5);
    EXPECT_EQ(rigaEvidenziata(0), -1);
    platform::testing::testClock().advance(std::chrono::milliseconds(2100));
    puntaRiga(0, 3);
    EXPECT_EQ(rigaEvidenziata(0), 3);
    EXPECT_EQ(rigaEvidenziata(2), -1);
}

TEST_F(ClickWindowTest, TheClickDetailsHeadingsShowWholeWithAndWithoutTheTimeColumn) {
    // The current form shows the click times ("Delta Level" designed 900 twips wide); the old
    // one has none (1000 twips).
    struct Caso {
        const char* forma;
        int lunghezza;
        int colonne;
    };
    for (const Caso& c : {Caso{"current", 20161, 5}, Caso{"old", 7801, 4}}) {
        SCOPED_TRACE(c.forma);
        apri("Report.CKR", FileCompleto(c.lunghezza));
        const FlexGrid* dettagli = mw::MSFLClickDetails();
        for (int riga = 1; riga < griglia(0)->Rows() && !dettagli->isVisible(); ++riga)
            puntaRiga(0, riga);
        ASSERT_TRUE(dettagli->isVisible());
        ASSERT_EQ(dettagli->Cols(), c.colonne);
        ASSERT_EQ(dettagli->TextMatrix(1, 3), "Delta Level\rdB");
        // Line 1 of the grid is row 0 of its table.
        EXPECT_EQ(window_checks::CutCells(*dettagli, 0).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(window_checks::CutCaptions(*form).join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST_F(ClickWindowTest, TheLqTimesOfAnEarlierReportDoNotJudgeTheNextOne) {
    // Its Lq record at 150 kHz observed for a minute would let a click at 5 s show its time.
    apri("Full.CKR", FileCompleto());
    apri("Fixture.CKR", FileFixture(false));
    ASSERT_TRUE(griglia(1)->isHidden());
    // Without an Lq record of its own the final test's click times are past the limit.
    puntaRiga(2, 3);
    ASSERT_EQ(mw::MSFLClickDetails()->Rows(), 2 + 1);
    EXPECT_EQ(mw::MSFLClickDetails()->TextMatrix(2, 4), "---");
}

TEST_F(ClickWindowTest, AMiddleFormReportShowsABlankTimeColumn) {
    apri("Middle.CKR", FileCompleto(12601));
    puntaRiga(0, 4); // record 7: eight clicks, no times
    const FlexGrid* dettagli = mw::MSFLClickDetails();
    ASSERT_EQ(dettagli->Cols(), 5);
    ASSERT_EQ(dettagli->Rows(), 2 + 8);
    for (int r = 2; r < dettagli->Rows(); ++r) {
        EXPECT_EQ(dettagli->TextMatrix(r, 4), "") << r;
        EXPECT_NE(dettagli->TextMatrix(r, 1), "") << r;
    }
    // The old form has no Time column at all.
    apri("Old.CKR", FileCompleto(7801));
    puntaRiga(0, 3);
    EXPECT_EQ(mw::MSFLClickDetails()->Cols(), 4);
}

TEST_F(ClickWindowTest, GridsTallerThanTheirFrameScrollIntoView) {
    apri("Full.CKR", FileCompleto());
    QWidget* frame = mw::FRMTab();
    FlexGrid* ultima = griglia(2);
    auto* area = frame->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // From its top to its bottom; the test's window is narrower than a grid.
    const auto inVista = [&] {
        const int top = ultima->mapTo(area->viewport(), QPoint(0, 0)).y();
        return top >= 0 && top + ultima->height() <= area->viewport()->height();
    };
    // A frame as short as on a small screen: the last grid reaches below it.
    frame->resize(frame->width(), ultima->y() + ultima->height() / 2);
    QCoreApplication::processEvents();
    ASSERT_FALSE(inVista());
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_TRUE(inVista());
}

TEST_F(ClickWindowTest, AGridPictureKeepsTheLinesBetweenItsCells) {
    apri("Full.CKR", FileCompleto());
    FlexGrid* g = griglia(0);
    const QImage immagine = g->Picture().convertToFormat(QImage::Format_RGB32);
    const QRgb linea = g->palette().color(QPalette::Mid).rgb() & 0xFFFFFF;
    // Below the merged title each column ends in a line from top to bottom.
    const int sottoTitolo = immagine.height() / 2;
    int linee = 0;
    for (int x = 1; x < immagine.width(); ++x) {
        bool intera = true;
        for (int y = sottoTitolo; y < immagine.height() && intera; ++y)
            intera = (immagine.pixel(x, y) & 0xFFFFFF) == linea;
        linee += intera ? 1 : 0;
    }
    int mostrate = 0;
    for (int c = 0; c < g->Cols(); ++c)
        mostrate += g->ColWidth(c) > 0 ? 1 : 0;
    EXPECT_EQ(linee, mostrate);
}

TEST_F(ClickWindowTest, ClipboardAndBitmapImagesHoldNoHighlight) {
    apri("Full.CKR", FileCompleto());
    puntaRiga(1, 5);
    ASSERT_EQ(rigaEvidenziata(1), 5);
    ASSERT_TRUE(haPixel(griglia(1)->grab().toImage(), PixelEvidenziato));

    mw::CMBClipBoard(1)->click();
    const QImage appunti = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(appunti.isNull());
    EXPECT_EQ(appunti.size(), griglia(1)->Picture().size());
    EXPECT_FALSE(haPixel(appunti, PixelEvidenziato));
    EXPECT_EQ(rigaEvidenziata(1), 5);

    // A lower-case .bmp is a BMP; read back by the decoder.
    const QString bmp = cartella() + "lq.bmp";
    fakeDialogs().expectSaveFile(bmp);
    mw::CMBFile(1)->click();
    const writers::BmpReadResult letto = writers::ReadBMPFile(bmp, false);
    ASSERT_TRUE(letto.image) << letto.error.toStdString();
    EXPECT_EQ(letto.image->BitsPerPixel, 24);
    EXPECT_EQ(QSize(letto.image->Width, letto.image->Height), griglia(1)->Picture().size());
    EXPECT_FALSE(haPixel(*letto.image, PixelEvidenziato));
    EXPECT_EQ(rigaEvidenziata(1), 5);
    const platform::testing::DialogCall dialogo = fakeDialogs().calls().constLast();
    EXPECT_EQ(dialogo.title, "File Save As ");
    EXPECT_EQ(dialogo.text, "Lq Calculation");
    EXPECT_EQ(dialogo.request.filters, QStringList({"VR41 Click (*.BMP)", "JPEG (*.JPG)"}));

    // Another extension writes nothing, and says which types are written.
    fakeDialogs().expectSaveFile(cartella() + "lq.PNG");
    fakeDialogs().expectMsgBox("lq.PNG\rNot written: the file type must be BMP or JPG",
                               MsgResult::OK);
    mw::CMBFile(1)->click();
    EXPECT_FALSE(QFileInfo::exists(cartella() + "lq.PNG"));
}

TEST_F(ClickWindowTest, AllTableStacksTheVisibleGridsUnderTheTitle) {
    apri("Fixture.CKR", FileFixture(false));
    puntaRiga(2, 3);
    ASSERT_EQ(rigaEvidenziata(2), 3);

    FrmBMPClick* f = PreparaImmagineClickGlobale();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LBTitleClick->text(), "Fixture");
    EXPECT_NEAR(Top(f->LBTitleClick), 50, Pixel);
    EXPECT_NEAR(Top(f->PictWorstLineSearch), Top(f->LBTitleClick) + Height(f->LBTitleClick) + 100,
                Pixel);
    EXPECT_EQ(Height(f->PictLqCalculation), 0);
    EXPECT_NEAR(Top(f->PictFinalTestReport),
                Top(f->PictWorstLineSearch) + Height(f->PictWorstLineSearch) + 100, Pixel);
    const int maxW = std::max({Width(griglia(0)), Width(griglia(1)), Width(griglia(2))});
    EXPECT_NEAR(Width(f), maxW + 100, Pixel);
    EXPECT_NEAR(Left(f->PictWorstLineSearch), (maxW - Width(f->PictWorstLineSearch)) / 2 + 50,
                Pixel);
    EXPECT_NEAR(Height(f), Top(f->PictFinalTestReport) + Height(f->PictFinalTestReport) + 100,
                Pixel);
    EXPECT_TRUE(f->PictClickDetails->isHidden());
    f->close();

    core::g::FlagChiusuraForm = core::False;
    const QString path = cartella() + "All Table.BMP";
    fakeDialogs().expectSaveFile(path);
    mw::CMBFile(3)->click();
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
    const writers::BmpReadResult letto = writers::ReadBMPFile(path, false);
    ASSERT_TRUE(letto.image) << letto.error.toStdString();
    EXPECT_FALSE(haPixel(*letto.image, PixelEvidenziato));
    EXPECT_EQ(rigaEvidenziata(2), 3);
    EXPECT_EQ(fakeDialogs().calls().constLast().text, "All Table");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(ClickWindowTest, AJpegIsTheGridsPictureWrittenWholeWithNothingBesideIt) {
    apri("Fixture.CKR", FileFixture(false));
    // The operator's own file of the name a temporary bitmap once had.
    ASSERT_TRUE(scriviFile(cartella() + "wls.TMP", "the operator's"));
    fakeDialogs().expectSaveFile(cartella() + "wls.jpg");
    mw::CMBFile(0)->click();
    const QImage letta(cartella() + "wls.JPG", "JPG");
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), griglia(0)->Picture().size());
    EXPECT_EQ(leggi(cartella() + "wls.TMP"), "the operator's");
    EXPECT_EQ(QDir(cartella()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Fixture.CKR", "wls.JPG", "wls.TMP"}));
}

TEST_F(ClickWindowTest, SaveTxtWritesTheHandWorkedReport) {
    ASSERT_TRUE(scriviFile(core::g::DirBase + "Header.TXT", "Spectrane test lab\r\nRoom 2"));
    apri("Fixture.CKR", FileFixture(false));
    mw::CHKIncludeCD()->setChecked(true);
    const QString path = cartella() + "Fixture.TXT";
    fakeDialogs().expectSaveFile(path);
    mw::CMBSaveClickAs(0)->click();
    const platform::testing::DialogCall dialogo = fakeDialogs().calls().constLast();
    EXPECT_EQ(dialogo.title, "Save As Text");
    EXPECT_EQ(dialogo.text, "Fixture.TXT");
    EXPECT_EQ(dialogo.request.filters, QStringList{"VR41 Click (*.TXT)"});

    const QByteArray atteso = testoAtteso(RigheFixtureTXT);
    const QByteArray scritto = leggi(path);
    EXPECT_EQ(scritto, atteso);
    // Line by line, for a readable difference.
    const QList<QByteArray> a = atteso.split('\n');
    const QList<QByteArray> s = scritto.split('\n');
    for (int i = 0; i < std::min(a.size(), s.size()); ++i)
        EXPECT_EQ(s[i].toStdString(), a[i].toStdString()) << "line " << i + 1;
}

TEST_F(ClickWindowTest, SavePdfWritesTheTextWithoutHeaderForTheConverter) {
    ASSERT_TRUE(scriviFile(core::g::DirBase + "Header.TXT", "Spectrane test lab\r\nRoom 2"));
    apri("Old.CKR", FileFixture(true));
    mw::CHKIncludeCD()->setChecked(true);
    QByteArray tpt;
    QStringList argomenti;
    tables::editorCalls().SalvaFileReport = [&](const QString& target, const QString& immagine,
                                                const QString& testo, const QString& header,
                                                bool banner, float pdf, int16_t carta, float rtf,
                                                const QString& titolo, float scala, bool a,
                                                bool b) {
        tpt = leggi(testo);
        argomenti << target << immagine << QFileInfo(testo).fileName() << header
                  << QString::number(banner) << QString::number(pdf) << QString::number(carta)
                  << QString::number(rtf) << titolo << QString::number(scala) << QString::number(a)
                  << QString::number(b);
        EXPECT_TRUE(testo.startsWith(core::CartellaTemporanea())) << testo.toStdString();
    };
    fakeDialogs().expectSaveFile(cartella() + "Old.PDF");
    mw::CMBSaveClickAs(1)->click();
    EXPECT_EQ(tpt, testoAtteso(RigheOldTPT));
    EXPECT_EQ(argomenti,
              (QStringList{cartella() + "Old.PDF", "", "Old.TPT", core::g::DirBase + "Header.TXT",
                           "1", "8", "0", "7.5", "Old", "0", "1", "1"}));
    EXPECT_EQ(fakeDialogs().calls().constLast().title, "Save As PDF");

    // An RTF name from the PDF button: the converter given the PDF name.
    argomenti.clear();
    fakeDialogs().expectSaveFile(cartella() + "Other.RTF");
    mw::CMBSaveClickAs(1)->click();
    ASSERT_GE(argomenti.size(), 3);
    EXPECT_EQ(argomenti[0], cartella() + "Other.PDF");
    EXPECT_EQ(argomenti[2], "Other.TPT");
    // No text was ever beside the target; the intermediate ones are gone.
    EXPECT_EQ(QDir(cartella()).entryList(QDir::Files), QStringList({"Old.CKR"}));
    EXPECT_EQ(
        QDir(core::CartellaTemporaneaPropria()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

TEST_F(ClickWindowTest, PdfAndRtfAreWrittenByTheConverterAndTheOperatorsOwnTextStays) {
    apri("Fixture.CKR", FileFixture(false));
    ASSERT_TRUE(scriviFile(cartella() + "R.TPT", "the operator's own text"));
    for (const char* nome : {"R.PDF", "R.RTF"}) {
        const QString target = cartella() + nome;
        fakeDialogs().expectSaveFile(target);
        mw::CMBSaveClickAs(QString(nome).endsWith("PDF") ? 1 : 2)->click();
        const QStringList righe = QString(nome).endsWith("PDF")
                                      ? reports::testing::RighePDF(target)
                                      : reports::testing::RigheRTF(target);
        EXPECT_TRUE(righe.join('\n').contains("Click meter report R")) << nome;
        EXPECT_TRUE(righe.join('\n').contains("Worst Line Search")) << nome;
    }
    EXPECT_EQ(leggi(cartella() + "R.TPT"), "the operator's own text");
    // Cancel and another extension write nothing.
    fakeDialogs().expectSaveFile(std::nullopt);
    mw::CMBSaveClickAs(0)->click();
    fakeDialogs().expectSaveFile(cartella() + "R.DOC");
    fakeDialogs().expectMsgBox("R.DOC\rNot written: the file type must be TXT, PDF or RTF",
                               MsgResult::OK);
    mw::CMBSaveClickAs(0)->click();
    EXPECT_EQ(QDir(cartella()).entryList({"R.*"}, QDir::Files),
              QStringList({"R.PDF", "R.RTF", "R.TPT"}));
}

TEST_F(ClickWindowTest, AFailedSaveTxtKeepsTheOldFileAndSaysWhy) {
    if (!platform::testing::RunInMountNamespace())
        return;
    // Click/ on a disk of its own with no room left; the report with a 40 KB header.
    platform::testing::SmallDisk disco(cartella(), 512);
    ASSERT_EQ(disco.error(), "");
    apri("Fixture.CKR", FileFixture(false));
    ASSERT_TRUE(scriviFile(core::g::DirBase + "Header.TXT", QByteArray(40000, 'h')));
    const QString path = cartella() + "F.TXT";
    ASSERT_TRUE(scriviFile(path, "the old report"));
    ASSERT_TRUE(disco.fillLeaving(0));
    fakeDialogs().expectSaveFile(path);
    fakeDialogs().expectMsgBox("Do you want to replace it?", MsgResult::Yes);
    fakeDialogs().expectMsgBox("Cannot write file " + path + "\rDisk full", MsgResult::OK);
    EXPECT_EQ(SalvaClickTXT("TXT", true), "");
    EXPECT_EQ(leggi(path), "the old report");

    // A folder that is not there: the cause is the system's.
    const QString mancante = core::g::DirBase + "missing/F.TXT";
    fakeDialogs().expectSaveFile(mancante);
    fakeDialogs().expectMsgBox("Cannot write file " + mancante + "\r" +
                                   QString::fromLocal8Bit(std::strerror(ENOENT)),
                               MsgResult::OK);
    EXPECT_EQ(SalvaClickTXT("TXT", true), "");
    EXPECT_FALSE(QFileInfo::exists(mancante));
}

TEST_F(ClickWindowTest, AnUnreadableOrCancelledOpenKeepsTheShownReport) {
    apri("Full.CKR", FileCompleto());
    const auto prima = core::g::ClickFreqTab;
    const QString mancante = cartella() + "Gone.CKR";
    fakeDialogs().expectOpenFile(mancante);
    fakeDialogs().expectMsgBox("Cannot open file \r" + mancante, MsgResult::OK);
    mw::CMBOpenClickReport()->click();
    EXPECT_EQ(core::g::ClickFreqTab, prima);
    EXPECT_EQ(mw::FRMTab()->title(), "Full Click Report");
    EXPECT_EQ(griglia(0)->Rows(), 7);

    // Another extension: nothing loaded, the caption kept.
    ASSERT_TRUE(scriviFile(cartella() + "x.TXT", QByteArray(7801, '\0')));
    fakeDialogs().expectOpenFile(cartella() + "x.TXT");
    mw::CMBOpenClickReport()->click();
    EXPECT_EQ(core::g::ClickFreqTab, prima);
    EXPECT_EQ(mw::FRMTab()->title(), "Full Click Report");

    // Cancelled: the records stay, the report is untitled. The dialog proposed the first .CKR.
    fakeDialogs().expectOpenFile(std::nullopt);
    mw::CMBOpenClickReport()->click();
    EXPECT_EQ(core::g::ClickFreqTab, prima);
    EXPECT_EQ(mw::FRMTab()->title(), "Untitled Click Report");
    const platform::testing::DialogCall dialogo = fakeDialogs().calls().constLast();
    EXPECT_EQ(dialogo.title, "Load Files As ");
    EXPECT_EQ(dialogo.request.folder + dialogo.text, cartella() + "Full.CKR");
    EXPECT_EQ(dialogo.request.filters, QStringList{"VR41 Click (*.CKR)"});
}

} // namespace
