// The one-detector report window on the real main window, offscreen, against the receiver
// emulator, over stored measures written byte by byte: when the File menu offers it, its grid
// and size, the detector and margin changes that save and rebuild it, the heading tooltips, its
// text report, the frequency lists, and the close protocol of Exit, the close box and the
// waiting mast-table test.

#include "archive/outputs/report_rows.h"
#include "archive/selection/result_sets.h"
#include "archive/tests/archive_mode_fixture.h"
#include "core/par_stand_file.h"
#include "platform/flex_grid.h"
#include "platform/testing/window_checks.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "program_tests/record_layouts.h"
#include "reports/window/frm_report.h"
#include "reports/window/frm_report_dsd.h"
#include "reports/window/report_state.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "shell/colours/options_restore.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_controls.h"
#include "tables/mast_test_state.h"

#include "core/frm_load_save.h"
#include "core/load_save_rec.h"
#include "platform/xp_button.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cstring>

namespace archive::testing {
namespace {

using platform::testing::fakeDialogs;
using reports::FrmReport;
using reports::FrmReportAperta;
namespace eam = program_tests::eam;

/// The level text of the report cells: two decimals right-aligned in 7 characters.
QString livello(double v) {
    return QString::number(v, 'f', 2).rightJustified(7);
}

/// The window's shown buttons side by side, none over another and each whole inside the window,
/// however the layout moved Exit.
void ExpectButtonRowWhole(const QWidget* window) {
    QList<QRect> row;
    for (const XPButton* b : window->findChildren<XPButton*>())
        if (b->isVisibleTo(window) && b->parentWidget() == window)
            row << b->geometry();
    ASSERT_GE(row.size(), 5);
    for (qsizetype i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(window->rect().contains(row[i])) << "button " << i << " leaves the window";
        for (qsizetype j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(row[i].intersects(row[j])) << "buttons " << i << " and " << j;
    }
}

class ReportWindowTest : public ArchiveModeTest {
protected:
    void SetUp() override {
        ArchiveModeTest::SetUp();
        settings::StatoStep2MT = 0;
        core::g::NomeTabFreqMT.clear();
    }
    void TearDown() override {
        if (FrmReport* f = FrmReportAperta()) {
            reports::AnnullaReport = reports::CompilazioneReportInCorso = 0;
            settings::StatoStep2MT = 0;
            f->Scarica();
        }
        Assesta();
        ArchiveModeTest::TearDown();
    }
    /// A measure with limit line 1 "L40" at 40 dB of the display unit all over.
    void misuraConLimite(const QString& nome, int limiti = 1) {
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
        ASSERT_TRUE(Scrivi(dir.path() + "/Limits/L40.VSL",
                           program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
        misuraSemplice(nome, -3000, [limiti](Header& h) {
            namespace est = program_tests::est;
            h.scan.i16(est::Row(0, est::LimitOnRiga), 1);
            h.scan.text(est::Row(0, est::NomeLimitRiga), 60, QStringLiteral("L40"));
            if (limiti > 1) {
                h.scan.i16(est::Row(0, est::Limit2OnRiga), 1);
                h.scan.text(est::Row(0, est::NomeLimit2Riga), 60, QStringLiteral("L40"));
            }
        });
    }
    QAction* voce(int i) const { return sweep::mw::MNUReport(i); }
    FrmReport* apri() {
        EXPECT_TRUE(voce(0)->isEnabled())
            << core::g::ParComuniRec.LimitOn[0] << " " << archive::ControllaSelUnicaArchivio()
            << " " << scantab::mw::CHKLock()->isChecked();
        voce(0)->trigger();
        Assesta();
        return FrmReportAperta();
    }
};

TEST_F(ReportWindowTest, TheGridShowsEveryReportRowAndTheWindowItsSize) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    FrmReport* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shell::ReportAperto, 1);
    EXPECT_FALSE(tables::mw::MNUFile()->isEnabled());

    const auto& righe = core::g::ArrFreqLevLimRep;
    ASSERT_FALSE(righe.empty());
    FlexGrid* g = f->GridReport;
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Rows(), int(righe.size()) + 1);
    ASSERT_EQ(g->Cols(), 5);
    const QString unita = "[" + settings::DetTestoUnitaLivello() + "]";
    EXPECT_EQ(g->TextMatrix(0, 1), "Frequency\r[MHz]");
    EXPECT_EQ(g->TextMatrix(0, 2), "Peak\r" + unita);
    EXPECT_EQ(g->TextMatrix(0, 3), "Limit " + unita + "\rL40");
    EXPECT_EQ(g->TextMatrix(0, 4), "Delta\r[dB]");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g->ColWidth(c), (std::vector<int>{500, 1500, 1000, 2000, 1000})[size_t(c)]);
    // The first row: its number, the frequency aligned to the 100 MHz stop, level, limit and
    // the distance to it.
    const archive::RigaReportRec& r = righe.front();
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    EXPECT_EQ(g->TextMatrix(1, 1), "  " + QString::number(r.Frequenza));
    EXPECT_EQ(g->TextMatrix(1, 2), livello(r.Livello));
    // The limit file's 40 dBµV in the display's dBm.
    EXPECT_EQ(r.Limite[0], -67.0f);
    EXPECT_EQ(g->TextMatrix(1, 3), livello(-67));
    EXPECT_EQ(g->TextMatrix(1, 4), livello(double(r.Livello) + 67));
    EXPECT_EQ(f->windowTitle(), "Report Alpha ");
    EXPECT_EQ(f->CMBExit->text(), "Exit");
    EXPECT_TRUE(f->CMBSaveAsText->isEnabled());
    EXPECT_FALSE(f->CMBContinue->isVisible());

    // The swatch of limit line 1 stands 1300 twips into the limit column, 100 below the top.
    QWidget* swatch = f->LBColorLim[0];
    EXPECT_TRUE(swatch->isVisible());
    EXPECT_FALSE(f->LBColorLim[1]->isVisible());
    // Twips become whole pixels of 15 at the widget edge.
    EXPECT_NEAR(shell::twips::Left(swatch), shell::twips::Left(g) + 1300 + 3000, 15);
    EXPECT_NEAR(shell::twips::Top(swatch), shell::twips::Top(g) + 100, 15);
    // A hundred rows: the grid gets the scroll bar allowance; narrower than the button row
    // (8300 and 200 each side), it is centred under the row; the window grows beyond the row
    // only to hold the frames over the grid.
    EXPECT_NEAR(shell::twips::Width(g), 6000 + 110 + 250, 15);
    EXPECT_NEAR(shell::twips::Left(g), (8700 - 6360) / 2, 15);
    EXPECT_GE(shell::twips::Width(f), 8700 - 15);
    ExpectButtonRowWhole(f);

    // Tooltips by role: the limit column names its line, the others nothing.
    g->setProperty("unused", 0);
    EXPECT_EQ(reports::TooltipIntestazione(f->Colonne(), 0, 3), "L40");
    EXPECT_EQ(reports::TooltipIntestazione(f->Colonne(), 0, 2), "");
    EXPECT_EQ(reports::TooltipIntestazione(f->Colonne(), 1, 3), "");

    f->CMBExitClick();
    Assesta();
    EXPECT_EQ(FrmReportAperta(), nullptr);
    EXPECT_EQ(shell::ReportAperto, 0);
    EXPECT_TRUE(tables::mw::MNUFile()->isEnabled());
}

TEST_F(ReportWindowTest, DetectorAndMarginChangesAreSavedAndRebuildTheGrid) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    FrmReport* f = apri();
    ASSERT_NE(f, nullptr);
    // The measure holds Peak and Avg: only those two options are enabled.
    EXPECT_TRUE(f->OPTDetector[0]->isEnabled());
    EXPECT_FALSE(f->OPTDetector[1]->isEnabled());
    EXPECT_TRUE(f->OPTDetector[3]->isEnabled());
    EXPECT_EQ(f->OPTDetector[3]->text(), "Avg");

    const QByteArray prima = Leggi(shell::FileOpzioni());
    f->OPTDetector[3]->click();
    Assesta();
    EXPECT_EQ(core::g::ParStandRec.DetectorReport, 3);
    EXPECT_TRUE(f->GridReport->TextMatrix(0, 2).startsWith("Avg\r"));
    const QByteArray dopo = Leggi(shell::FileOpzioni());
    EXPECT_NE(dopo, prima) << "the options file keeps the detector";

    // "12,5" reads 12.5; the box shows it with a point, and the options file keeps it.
    f->TBMargin->setText("12,5");
    QTest::keyClick(f->TBMargin, Qt::Key_Return);
    Assesta();
    EXPECT_EQ(core::g::ParStandRec.MargineReport, 12.5f);
    EXPECT_EQ(f->TBMargin->text(), "12.5");
    EXPECT_NE(Leggi(shell::FileOpzioni()), dopo);
    f->TBMargin->setText("-2000");
    QTest::keyClick(f->TBMargin, Qt::Key_Return);
    Assesta();
    EXPECT_EQ(core::g::ParStandRec.MargineReport, -999.0f);
    EXPECT_EQ(f->TBMargin->text(), "-999");
}

TEST_F(ReportWindowTest, TheMenuItemFollowsTheSelectionTheLockAndTheLimits) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(misuraSemplice("Plain", -3000));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Plain");
    EXPECT_FALSE(voce(0)->isEnabled()) << "no limit line";
    scegli("Alpha");
    ASSERT_NE(apri(), nullptr);
    // A locked comparison closes the window and disables the item.
    clickLock();
    EXPECT_EQ(FrmReportAperta(), nullptr);
    EXPECT_FALSE(voce(0)->isEnabled());
    EXPECT_EQ(shell::modeCalls().ControllaFrmReport(), 0);
}

TEST_F(ReportWindowTest, SaveAsTextWritesTheGridsRowsAfterTheHeader) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_TRUE(Scrivi(dir.path() + "/Header.TXT", "Lab 7\r\n"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    core::g::ParStandRec.SeparatoreTXT = 2;
    FrmReport* f = apri();
    ASSERT_NE(f, nullptr);
    const QString file = sweep() + "Report_Alpha.TXT";
    fakeDialogs().expectSaveFile(file);
    f->CMBSaveAsText->click();
    Assesta();
    EXPECT_TRUE(f->isVisible()) << "shown again";
    const QList<QByteArray> l = Leggi(file).split('\n');
    const size_t n = core::g::ArrFreqLevLimRep.size();
    // The header and its closing CR line, title, release, margin, an empty line, three title
    // rows, an empty line, the rows.
    ASSERT_EQ(size_t(l.size()), 2 + 4 + 3 + 1 + n + 1);
    EXPECT_EQ(l[0], "Lab 7\r");
    EXPECT_TRUE(l[2].startsWith("Alpha ")) << l[2].toStdString();
    EXPECT_EQ(l[3], "Rel. SW 1.0\r");
    EXPECT_EQ(l[4], "Margin: 0 dB\r");
    EXPECT_EQ(l[6], "   ;Frequency  ;Peak       ;Limit      ;Delta      \r");
    EXPECT_EQ(l[10], "  1;  1        ;" + livello(core::g::ArrFreqLevLimRep[0].Livello).toLatin1() +
                         "    ; -67.00    ;" +
                         livello(core::g::ArrFreqLevLimRep[0].Livello + 67).toLatin1() + "    \r");
}

TEST_F(ReportWindowTest, ContinueHandsTheGridsFrequenciesToTheWaitingTest) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    settings::StatoStep2MT = 1;
    core::g::ParComuniRec.TavolaInversa = 0;
    // The waiting test opens the window with its margin.
    shell::modeCalls().MostraFrmReportMastTable(6.5f);
    Assesta();
    ASSERT_FALSE(core::g::ArrFreqLevLimRep.empty());
    EXPECT_EQ(core::g::ParStandRec.MargineReport, 6.5f) << "the test's margin was entered";
    // The first activation pressed Continue itself: the list is handed over, the window gone,
    // without a question.
    EXPECT_EQ(FrmReportAperta(), nullptr);
    EXPECT_TRUE(tables::mw::MNUFile()->isEnabled());
    EXPECT_EQ(core::g::NomeTabFreqMT, "Table.FTM");
    const QByteArray ftm = Leggi(dir.path() + "/Mast-Table/Table.FTM");
    ASSERT_EQ(ftm.size(), core::FreqTabMTRec::Size);
    // Entry 0: the first row's frequency as a double, its level in hundredths, mast and table 0.
    const archive::RigaReportRec& r = core::g::ArrFreqLevLimRep.front();
    const auto d = [&](int off) {
        double v;
        std::memcpy(&v, ftm.constData() + off, 8);
        return v;
    };
    const auto i16 = [&](int off) {
        int16_t v;
        std::memcpy(&v, ftm.constData() + off, 2);
        return v;
    };
    EXPECT_EQ(d(0), r.Frequenza);
    EXPECT_EQ(i16(8), int16_t(std::lround(double(r.Livello) * 100)));
    EXPECT_EQ(i16(10), 0);
    EXPECT_EQ(i16(12), 0);
    const size_t n = std::min<size_t>(core::g::ArrFreqLevLimRep.size(), 100);
    EXPECT_NE(d(14 * int(n - 1)), 0.0);
    if (n < 202) {
        EXPECT_EQ(d(14 * int(n)), 0.0) << "the entries after the list are empty";
    }
}

/// The next load/save dialog: `nome` typed and saved, or Exit when empty.
void RispondiLoadSave(const QString& nome) {
    QTimer::singleShot(0, [nome] {
        auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Save Frequency Table As");
        if (nome.isEmpty()) {
            QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
            return;
        }
        auto* box = d->findChild<XPText*>("TBSave");
        box->clear();
        QTest::keyClicks(box, nome);
        QTest::mouseClick(d->findChild<XPButton*>("CmdSave"), Qt::LeftButton);
    });
}

/// The frequency of entry i of a frequency table file (10 bytes an entry).
double FrequenzaVSF(const QByteArray& vsf, int i) {
    double f = 0;
    std::memcpy(&f, vsf.constData() + 10 * i, 8);
    return f;
}

TEST_F(ReportWindowTest, SaveAsFrequencyTableTakesTheHundredHighestLevelsInFrequencyOrder) {
    // 101 points from 1 to 101 MHz, rising: the lowest, at 1 MHz, is left out.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
    ASSERT_TRUE(Scrivi(dir.path() + "/Limits/L40.VSL",
                       program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
    Header h({{1, 101, 1}});
    namespace est = program_tests::est;
    h.scan.i16(est::Row(0, est::LimitOnRiga), 1);
    h.scan.text(est::Row(0, est::NomeLimitRiga), 60, QStringLiteral("L40"));
    ASSERT_NO_FATAL_FAILURE(misura("Wide", h, {puntiSemplici(-3000, 101)}));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Wide");
    FrmReport* f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GridReport->Rows(), 102);

    // Cancel writes nothing and leaves the working list the editor and the test share.
    core::g::FreqTabMTRec.Voci[0].Frequenza = 123.25;
    RispondiLoadSave(QString());
    f->CMBSaveAsFreqTab->click();
    Assesta();
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 123.25);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Table/Peaks.VSF"));

    RispondiLoadSave("Peaks");
    f->CMBSaveAsFreqTab->click();
    Assesta();
    const QByteArray vsf = Leggi(dir.path() + "/Table/Peaks.VSF");
    ASSERT_EQ(vsf.size(), core::FreqTabRec::Size);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(FrequenzaVSF(vsf, i), double(i + 2)) << i;
        int16_t livello = -1;
        std::memcpy(&livello, vsf.constData() + 10 * i + 8, 2);
        ASSERT_EQ(livello, 0) << "only the frequency is kept";
    }
    for (int i = 100; i < core::FreqTabRec::NumVoci; ++i)
        ASSERT_EQ(FrequenzaVSF(vsf, i), 0.0) << i;
    EXPECT_TRUE(f->isVisible());
}

/// The close protocol: each state and way of closing, the answer to "Abort Test?", and what is
/// left: the window, the flags and the test's hand-over.
TEST_F(ReportWindowTest, TheCloseProtocolAsOneTable) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    enum class Stato { Idle, Building };
    enum class Via { Exit, CloseBox };
    struct Caso {
        const char* nome;
        Stato stato;
        bool attesa;
        Via via;
        std::optional<platform::MsgResult> risposta;
        bool aperta;
        QString consegna;
        int16_t annulla;
        int16_t compilazione;
    };
    const QString abort(100, QChar(0));
    // Exit leaves its stop set when the window goes (its next load clears it); a refused close
    // takes it back. The close box during a build leaves the build's flags to the next load.
    const Caso casi[] = {
        {"idle, Exit", Stato::Idle, false, Via::Exit, {}, false, "", -1, 0},
        {"idle, close box", Stato::Idle, false, Via::CloseBox, {}, false, "", 0, 0},
        {"waiting, Exit, No", Stato::Idle, true, Via::Exit, platform::MsgResult::No, true, "", 0,
         0},
        {"waiting, Exit, Yes", Stato::Idle, true, Via::Exit, platform::MsgResult::Yes, false, abort,
         -1, 0},
        {"waiting, close box, No", Stato::Idle, true, Via::CloseBox, platform::MsgResult::No, true,
         "", 0, 0},
        {"waiting, close box, Yes", Stato::Idle, true, Via::CloseBox, platform::MsgResult::Yes,
         false, abort, 0, 0},
        {"building, Exit", Stato::Building, false, Via::Exit, {}, true, "", 0, 0},
        {"building, close box", Stato::Building, false, Via::CloseBox, {}, false, "", -1, -1},
        {"building, waiting, close box, Yes", Stato::Building, true, Via::CloseBox,
         platform::MsgResult::Yes, false, abort, -1, -1},
        {"building, waiting, close box, No", Stato::Building, true, Via::CloseBox,
         platform::MsgResult::No, true, "", 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        settings::StatoStep2MT = 0;
        core::g::NomeTabFreqMT.clear();
        FrmReport* f = apri();
        ASSERT_NE(f, nullptr);
        if (c.attesa) {
            // The test waits with a revision: Continue is not pressed by the window itself.
            settings::StatoStep2MT = 1;
        }
        if (c.risposta)
            fakeDialogs().expectMsgBox("Abort Test?", *c.risposta);
        const auto chiudi = [f, via = c.via] {
            if (via == Via::Exit)
                f->CMBExitClick();
            else
                f->close();
        };
        if (c.stato == Stato::Building) {
            QTimer::singleShot(0, f, chiudi);
            f->CompilaRigheReport();
        } else {
            chiudi();
        }
        Assesta();
        fakeDialogs().verifyAllConsumed();
        EXPECT_EQ(FrmReportAperta() != nullptr, c.aperta);
        EXPECT_EQ(shell::ReportAperto, c.aperta ? 1 : 0);
        EXPECT_EQ(core::g::NomeTabFreqMT, c.consegna);
        EXPECT_EQ(reports::CompilazioneReportInCorso, c.compilazione);
        EXPECT_EQ(reports::AnnullaReport, c.annulla);
        if (c.stato == Stato::Building && c.aperta) {
            // Exit during a build: the rows so far in red, saves disabled, Exit again.
            EXPECT_EQ(f->GridReport->Rows(), 1);
            EXPECT_FALSE(f->CMBSaveAsText->isEnabled());
            EXPECT_EQ(f->CMBExit->text(), "Exit");
        }
        reports::AnnullaReport = reports::CompilazioneReportInCorso = 0;
        if (FrmReport* rimasta = FrmReportAperta()) {
            settings::StatoStep2MT = 0;
            ASSERT_TRUE(rimasta->Scarica());
            Assesta();
        }
    }
}

TEST_F(ReportWindowTest, TheDetectorOptionsAndTheMarginBoxShowWholeOverANarrowGrid) {
    ASSERT_NO_FATAL_FAILURE(misuraConLimite("Alpha"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    FrmReport* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->OPTDetector[4]->text(), "Rms-Avg");
    EXPECT_EQ(window_checks::CutCaptions(*f).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(window_checks::ControlsOutside(*f).join(QLatin1Char('\n')).toStdString(), "");
    const QRect frame = f->FRMDetectors->geometry();
    EXPECT_TRUE(f->rect().contains(f->FRMMargin->geometry()));
    EXPECT_FALSE(frame.intersects(f->FRMMargin->geometry()));
}

/// A double-smart-detector measure (Peak, QPeak, Avg) with limit line 1 at -67 dBm and line 2
/// at -61 dBm: Peak rises from -50 dBm and QPeak from -70 dBm by 0.1 dB a point, Avg stays at
/// -90 dBm.
class ReportDSDTest : public ReportWindowTest {
protected:
    void misuraDSD(const QString& nome) {
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Limits"));
        ASSERT_TRUE(Scrivi(dir.path() + "/Limits/L40.VSL",
                           program_tests::LimitLine({{1, 40}, {1000, 40}}).bytes()));
        ASSERT_TRUE(Scrivi(dir.path() + "/Limits/L46.VSL",
                           program_tests::LimitLine({{1, 46}, {1000, 46}}).bytes()));
        RigaHeader riga{1, 100, 1};
        riga.detector = {1, 1, 0, 1, 0, 0};
        Header h({riga});
        namespace est = program_tests::est;
        h.scan.i16(est::Row(0, est::SmartDetRiga), 1);
        h.scan.i16(est::Row(0, est::LimitOnRiga), 1);
        h.scan.text(est::Row(0, est::NomeLimitRiga), 60, QStringLiteral("L40"));
        h.scan.i16(est::Row(0, est::Limit2OnRiga), 1);
        h.scan.text(est::Row(0, est::NomeLimit2Riga), 60, QStringLiteral("L46"));
        std::vector<Livelli> punti;
        for (int i = 0; i < 100; ++i)
            punti.push_back({int16_t(-5000 + 10 * i), int16_t(-7000 + 10 * i), No, -9000, No, No});
        misura(nome, h, {punti});
    }
};

TEST_F(ReportDSDTest, TheTwoDetectorLayoutListsTheRowsWithinTheMarginOfEachLine) {
    ASSERT_NO_FATAL_FAILURE(misuraDSD("Dsd"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Dsd");
    core::g::ParStandRec.Detector1ReportDSD = 0;
    core::g::ParStandRec.Detector2ReportDSD = 0;
    ASSERT_TRUE(voce(1)->isEnabled());
    voce(1)->trigger();
    Assesta();
    reports::FrmReportDSD* f = reports::FrmReportDSDAperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shell::ReportAperto, 2);
    ExpectButtonRowWhole(f);
    // The scan table's double-smart-detector row chose QPeak for line 1 and Avg for line 2.
    EXPECT_EQ(core::g::ParStandRec.Detector1ReportDSD, 1);
    EXPECT_EQ(core::g::ParStandRec.Detector2ReportDSD, 3);
    EXPECT_TRUE(f->OptDetector1L[1]->isChecked());
    EXPECT_TRUE(f->OptDetector2L[3]->isChecked());
    EXPECT_FALSE(f->OptDetector1L[2]->isEnabled()) << "Rms is not in the sweep";

    FlexGrid* g = f->GridReport;
    const QString unita = "[" + settings::DetTestoUnitaLivello() + "]";
    ASSERT_EQ(g->Cols(), 7);
    EXPECT_EQ(g->TextMatrix(0, 2), "Peak\r" + unita);
    EXPECT_EQ(g->TextMatrix(0, 4), "Delta\rQPeak\r[dB]");
    EXPECT_EQ(g->TextMatrix(0, 6), "Delta\rAvg\r[dB]");
    EXPECT_EQ(g->RowHeight(0), 750);
    // QPeak reaches the limit at the 31st point (31 MHz): 70 rows; Avg never comes near.
    ASSERT_EQ(g->Rows(), 71);
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    EXPECT_EQ(g->TextMatrix(1, 1), " 31") << "aligned to the 100 MHz stop";
    EXPECT_EQ(g->TextMatrix(1, 2), livello(-47));
    EXPECT_EQ(g->TextMatrix(1, 3), livello(-67));
    EXPECT_EQ(g->TextMatrix(1, 4), livello(0));
    EXPECT_EQ(g->TextMatrix(1, 5), livello(-61));
    EXPECT_EQ(g->TextMatrix(1, 6), "---");
    EXPECT_EQ(g->TextMatrix(70, 1), "100");
    EXPECT_TRUE(f->FRMDetectors1L->isVisible() && f->FRMDetectors2L->isVisible());
    EXPECT_EQ(f->FRMDetectors1L->title(), "L40");
    EXPECT_TRUE(f->CMBSaveAsText->isEnabled());
    // Both detector frames and the margin box beside them whole, inside the window.
    EXPECT_EQ(window_checks::CutCaptions(*f).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(window_checks::ControlsOutside(*f).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_TRUE(f->rect().contains(f->FRMMargin->geometry()));
    EXPECT_FALSE(f->FRMDetectors2L->geometry().intersects(f->FRMMargin->geometry()));

    // The text lists the same rows, numbered in the three characters of the array's 100.
    const QString file = sweep() + "Report_Dsd.TXT";
    core::g::ParStandRec.SeparatoreTXT = 1;
    fakeDialogs().expectSaveFile(file);
    f->CMBSaveAsText->click();
    Assesta();
    const QList<QByteArray> l = Leggi(file).split('\n');
    ASSERT_EQ(l.size(), 4 + 3 + 1 + 70 + 1) << Leggi(file).left(600).toStdString();
    EXPECT_EQ(l[5],
              "   ,           ,           ,L40        ,QPeak      ,L46        ,Avg        \r");
    EXPECT_EQ(l[8], "  1, 31        ," + livello(-47).toLatin1() + "    ," +
                        livello(-67).toLatin1() + "    ," + livello(0).toLatin1() + "    ," +
                        livello(-61).toLatin1() + "    ,   ---     \r");

    // A detector switch saves and rebuilds: Peak for line 2 now qualifies every point.
    f->OptDetector2L[0]->click();
    Assesta();
    EXPECT_EQ(core::g::ParStandRec.Detector2ReportDSD, 0);
    EXPECT_EQ(g->Rows(), 101);
    EXPECT_EQ(g->TextMatrix(0, 6), "Delta\rPeak\r[dB]");
}

TEST_F(ReportDSDTest, AFactorHeadingsTooltipNamesTheStoredSweepsFactor) {
    ASSERT_NO_FATAL_FAILURE(misuraDSD("Dsd"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Dsd");
    // The stored sweep has factors 1 and 5 on; the display chose factors 0 and 3.
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.FattoreOn = {0, 1, 0, 0, 0, 1, 0};
    par.NomeFattore[1] = QStringLiteral("  ANT1  ");
    par.NomeFattore[5] = QStringLiteral("CABLE5");
    settings::FacSelTab.On = {1, 0, 0, 1, 0, 0, 0};
    settings::FacSelTab.Nome[0] = QStringLiteral("TAB0");
    settings::FacSelTab.Nome[3] = QStringLiteral("TAB3");
    core::g::ParStandRec.Detector1ReportDSD = 1;
    core::g::ParStandRec.Detector2ReportDSD = 3;
    voce(1)->trigger();
    Assesta();
    reports::FrmReportDSD* f = reports::FrmReportDSDAperta();
    ASSERT_NE(f, nullptr);
    FlexGrid* g = f->GridReport;
    // Two limits, each with level and delta, then the two factor columns.
    ASSERT_EQ(g->Cols(), 9);
    EXPECT_TRUE(g->TextMatrix(0, 7).endsWith("TAB0"));
    EXPECT_TRUE(g->TextMatrix(0, 8).endsWith("TAB3"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // The mouse over a heading cell, as the header reports it.
    const auto tooltip = [g](int colonna) {
        QWidget* intestazione = g->horizontalHeader()->viewport();
        const QPointF at = g->CellRect(0, colonna).center();
        QMouseEvent mossa(QEvent::MouseMove, at, intestazione->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(intestazione, &mossa);
        return g->ToolTipText();
    };
    EXPECT_EQ(tooltip(7), "ANT1");
    EXPECT_EQ(tooltip(8), "CABLE5");
    EXPECT_EQ(tooltip(5), "L46");
    EXPECT_EQ(tooltip(6), "");
    // With one stored factor on, the second factor column names none.
    core::g::ParComuniRec.FattoreOn = {0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(tooltip(8), "");
    EXPECT_EQ(tooltip(7), "CABLE5");
}

TEST_F(ReportDSDTest, TheFullLayoutShowsEachLinesOwnLevel) {
    ASSERT_NO_FATAL_FAILURE(misuraDSD("Dsd"));
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Dsd");
    voce(2)->trigger();
    Assesta();
    reports::FrmReportDSD* f = reports::FrmReportDSDAperta();
    ASSERT_NE(f, nullptr);
    FlexGrid* g = f->GridReport;
    ASSERT_EQ(g->Cols(), 8);
    const QString unita = "[" + settings::DetTestoUnitaLivello() + "]";
    EXPECT_EQ(g->TextMatrix(0, 2), "QPeak\r" + unita);
    EXPECT_EQ(g->TextMatrix(0, 5), "Avg\r" + unita);
    EXPECT_EQ(g->ColWidth(2), 1200);
    ASSERT_EQ(g->Rows(), 71);
    EXPECT_EQ(g->TextMatrix(1, 2), livello(-67));
    EXPECT_EQ(g->TextMatrix(1, 5), livello(-90));
    EXPECT_EQ(reports::TooltipIntestazione(f->Colonne(), 0, 6), "L46");
    EXPECT_EQ(reports::TooltipIntestazione(f->Colonne(), 0, 5), "");
    // Both limit boxes cleared: the rebuild closes the window.
    settings::mw::ChkLimit(0)->setChecked(false);
    settings::mw::ChkLimit(1)->setChecked(false);
    shell::modeCalls().RicompilaReport();
    Assesta();
    EXPECT_EQ(reports::FinestraReportAperta(), nullptr);
    EXPECT_EQ(shell::ReportAperto, 0);
}

} // namespace
} // namespace archive::testing
