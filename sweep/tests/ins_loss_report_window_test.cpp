// The insertion-loss report on the real main window, offscreen: the detector options and the
// table they choose, the text save byte for byte against bytes written by hand from the
// layout (dBm and dBuV), the PDF and RTF saves through the report converter, and Cancel's
// question.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/par_stand_file.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/small_disk.h"
#include "platform/testing/window_checks.h"
#include "platform/xp_controls.h"
#include "scantab/detector_selections.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_layout.h"
#include "shell/tests/main_window_fixture.h"
#include "sweep/iec_calls.h"
#include "sweep/insloss/frm_rep_ins_loss.h"
#include "sweep/insloss/ins_loss_files.h"
#include "sweep/run/ins_loss_run.h"
#include "sweep/tests/test_bytes.h"
#include "tables/editor/editor_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

using sweep::testing::N;
// Both constants index the six detector slots, in the same order as DetectorRiga, OPTDetector and
// DetectorReport.
constexpr size_t Peak = 0;
constexpr size_t Avg = 3;

// Levels are hundredths of a dB: -1700 shows as -17.00. The fills put N, no value, in all the
// slots first, so the detectors other than Peak and Avg stay empty.
sweep::InsLossRowRec RigaILMedia(double f, int16_t l1, int16_t l2, int16_t l1Avg, int16_t l2Avg) {
    sweep::InsLossRowRec r;
    r.FreqMHz = f;
    r.L1.fill(N);
    r.L2.fill(N);
    r.L1[Peak] = l1;
    r.L2[Peak] = l2;
    r.L1[Avg] = l1Avg;
    r.L2[Avg] = l2Avg;
    return r;
}

// A file that cannot be opened gives a text of its own, so a failed comparison tells a save that
// never happened from one that wrote an empty file.
QByteArray LeggiOMancante(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

class InsLossReportWindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        QDir(dir.path()).mkpath("Panels");
        QDir(dir.path()).mkpath("Sweep");
        fakeDialogs().clear();
        core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[0];
        r.FreqStartRiga = 0.15;
        r.FreqStopRiga = 30;
        // Detectors 0 and 3 are on and the rest off, which is why the first test expects just
        // those two options to be enabled.
        r.DetectorRiga = {1, 0, 0, 1, 0, 0};
        r.LimitOnRiga = 1;
        r.NomeLimitRiga = "EN55015";
        core::g::ParStandRec.NomeMisura = "M1.EST";
        core::g::ParComuniRec.ReleaseSWMisura = "Rel. SW 2.49";
        core::g::ParComuniRec.ReleaseFWMisura = "Rel. FW 1.20";
        core::g::ParComuniRec.TestoMisura2 = "VR41";
        core::g::ParComuniRec.TestoMisura1 = "123";
        core::g::ParComuniRec.InsertionLossDefault = 2;
        settings::FreqGrafSweep.SpanMaxMHz = 30;
        // The three rows cover the cases of the table: no levels at all, a Peak pair alone, and
        // both pairs. Peak therefore lists two rows and Avg one.
        sweep::RigheInsLoss = {RigaILMedia(0, N, N, N, N), RigaILMedia(0.15, -1700, -2000, N, N),
                               RigaILMedia(12.5, -1700, -1450, -3000, -2500)};
        QFile header(dir.path() + "/Header.TXT");
        ASSERT_TRUE(header.open(QIODevice::WriteOnly));
        // Lines end in a bare CR here, and the text save is expected to write them as CR LF. The
        // file is flushed when header goes out of scope.
        header.write("ACME Lab\rRoom 2\r");
    }
    // The hooks go back to empty because the PDF test gives them lambdas that refer to its local
    // variables, dead by the time this runs. A dialog that was scripted but never shown fails the
    // test here.
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        tables::editorCalls() = {};
        sweep::iecCalls() = {};
        shell::colourRefreshCalls().RidisegnaSweepArchivio = nullptr;
        sweep::RigheInsLoss.clear();
        MainFormTest::TearDown();
    }
    /// The unit combo's shown text, as the report reads it, with its sample offset.
    void Unita(const QString& nome, float offset) {
        XPCombo* combo = settings::mw::CBXUnitaDiMisura();
        ASSERT_NE(combo, nullptr);
        combo->clear();
        combo->addItem(nome);
        combo->setCurrentIndex(0);
        core::g::ScalaGrafRec.OffsetCampioni = offset;
    }
    // The scan table and DetectorReport have to be set before this call, as opening the window
    // settles the detector. The caller owns the window, and letting go of the pointer destroys it.
    std::unique_ptr<sweep::FrmRepInsLoss> Apri() {
        auto f = std::make_unique<sweep::FrmRepInsLoss>(form.get());
        f->show();
        return f;
    }
    // Row 0 is the heading. The columns are the row number, the frequency, L1, L2 and their
    // difference.
    QString Cella(sweep::FrmRepInsLoss& f, int r, int c) {
        return f.GridInsLoss()->TextMatrix(r, c);
    }
};

TEST_F(InsLossReportWindowTest, DetectorOptionsChooseTheTable) {
    Unita("dBm", 0);
    // A detector of no scan-table row is greyed; stored as the choice, the first usable one
    // takes its place and is stored.
    core::g::ParStandRec.DetectorReport = 1;
    auto f = Apri();
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(f->OPTDetector(d)->isEnabled(), d == 0 || d == 3) << d;
    EXPECT_TRUE(f->OPTDetector(0)->isChecked());
    EXPECT_EQ(core::g::ParStandRec.DetectorReport, 0);
    // Peak: the rows with both levels, numbered, in dBm.
    ASSERT_EQ(f->GridInsLoss()->Rows(), 3);
    EXPECT_EQ(Cella(*f, 1, 0), "1");
    EXPECT_EQ(Cella(*f, 1, 1), "0.15");
    EXPECT_EQ(Cella(*f, 1, 2), "-17.00");
    EXPECT_EQ(Cella(*f, 1, 3), "-20.00");
    EXPECT_EQ(Cella(*f, 1, 4), "3.00");
    // L2 is the higher level here, -14.50 against -17.00, and the difference still shows as a
    // plain 2.50: the column carries no sign.
    EXPECT_EQ(Cella(*f, 2, 4), "2.50");
    EXPECT_TRUE(f->CMBSaveAsText()->isEnabled());
    // Every detector's caption ("Rms-Avg" the widest) whole, and both frames in the window.
    EXPECT_EQ(f->OPTDetector(4)->text(), "Rms-Avg");
    EXPECT_EQ(window_checks::CutCaptions(*f).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(window_checks::ControlsOutside(*f).join(QLatin1Char('\n')).toStdString(), "");

    // Avg: one row; the choice is saved to the options file at once.
    f->OPTDetector(3)->click();
    EXPECT_EQ(core::g::ParStandRec.DetectorReport, 3);
    ASSERT_EQ(f->GridInsLoss()->Rows(), 2);
    EXPECT_EQ(Cella(*f, 1, 1), "12.5");
    EXPECT_EQ(Cella(*f, 1, 4), "5.00");
    // The record is overwritten with 0 before the file is loaded, so the 3 that comes back can
    // only have been read from disk.
    core::g::ParStandRec.DetectorReport = 0;
    core::CaricaFileEPN(dir.path() + "/Panels/Untitled.EPN");
    EXPECT_EQ(core::g::ParStandRec.DetectorReport, 3);

    // No row with both levels: the header alone and no save.
    sweep::RigheInsLoss = {RigaILMedia(1, -1000, N, N, N)};
    // The click rebuilds the table from the rows just replaced, without reopening the window. The
    // one row has L1 but no L2, so it is left out and Rows() counts the heading alone.
    f->OPTDetector(0)->click();
    EXPECT_EQ(f->GridInsLoss()->Rows(), 1);
    for (XPButton* b : {f->CMBSaveAsText(), f->CMBSaveAsPDF(), f->CMBSaveAsRTF()})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(InsLossReportWindowTest, TextSaveByteForByteInDbmAndDbuV) {
    // The separator lines are CR CR LF, unlike the CR LF that ends the others, and M1 keeps a
    // space after it. Both belong to the layout that the test holds to the byte.
    const QByteArray intestazione = "ACME Lab\r\nRoom 2\r\n\r\r\n"
                                    "M1 \r\n"
                                    "Rel. SW 2.49\r\n"
                                    "Rel. FW 1.20\r\n"
                                    "VR41   S/N: 123\r\n"
                                    "Detector: Peak\r\n"
                                    "\r\r\n";
    // Each field is padded to 15 characters; the two heading lines leave the row number's field
    // blank.
    const QByteArray vuoto(15, ' ');
    struct Caso {
        QString unita;
        const char* file;
        float offset;
        QByteArray testaUnita;
        QByteArray righe;
    };
    // The offset is subtracted from the stored level: -2000 + 10700 = 8700 gives 87.00, and -1450
    // + 10700 = 9250 gives 92.50. It cancels out in the difference, so that column is the same in
    // both units. The micro sign's escape ends before the V only because V is no hex digit.
    const Caso casi[] = {
        {"dBm", "dBm.TXT", 0, "[dBm]          ",
         " 1             \t0.15           \t-17.00         \t-20.00         \t3.00           \r\n"
         " 2             \t12.5           \t-17.00         \t-14.50         \t2.50           \r\n"},
        // -1700 (-17 dBm) reads 90.00 dBuV; the micro sign is one byte.
        {QString::fromUtf8("dB\u00B5V"), "dBuV.TXT", -10700, "[dB\xB5V]         ",
         " 1             \t0.15           \t90.00          \t87.00          \t3.00           \r\n"
         " 2             \t12.5           \t90.00          \t92.50          \t2.50           \r\n"},
    };
    for (const Caso& c : casi) {
        Unita(c.unita, c.offset);
        core::g::ParStandRec.DetectorReport = 0;
        auto f = Apri();
        const QString target = dir.path() + "/Sweep/" + c.file;
        fakeDialogs().expectSaveFile(target);
        f->CMBSaveAsText()->click();
        const QByteArray atteso =
            intestazione + vuoto +
            "\tFrequency      \tL1             \tL2             \tDelta          \r\n" + vuoto +
            "\t[MHz]          \t" + c.testaUnita + "\t" + c.testaUnita +
            "\t[dB]           \r\n"
            "\r\r\n" +
            c.righe;
        EXPECT_EQ(LeggiOMancante(target), atteso) << c.unita.toStdString();
        EXPECT_TRUE(f->isVisible()) << "the window comes back after the save";
    }
}

TEST_F(InsLossReportWindowTest, ASaveTheDiskCannotTakeKeepsTheOldFileAndSaysSo) {
    if (!platform::testing::RunInMountNamespace())
        return;
    app::InstallCalls();
    Unita("dBm", 0);
    core::g::ParStandRec.DetectorReport = 0;
    // Sweep/ on a disk of its own with no room left, a 40 KB header in the program folder.
    platform::testing::SmallDisk disco(dir.path() + "/Sweep", 256);
    ASSERT_EQ(disco.error(), "");
    // The header's thousand lines come to more than the 30000 bytes of the old file, so the new
    // text would not fit even in the space that overwriting it gives back.
    QFile header(dir.path() + "/Header.TXT");
    ASSERT_TRUE(header.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < 1000; ++i)
        header.write("Header line of forty bytes, say so....\r");
    header.close();
    const QString target = dir.path() + "/Sweep/Old.TXT";
    QFile vecchio(target);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write(QByteArray(30000, 'o'));
    vecchio.close();
    // The disk is filled last: the old file has to be on it first, and complete, or there would be
    // nothing to keep.
    ASSERT_TRUE(disco.fillLeaving(0));

    auto f = Apri();
    fakeDialogs().expectSaveFile(target);
    fakeDialogs().expectMsgBox("Do you want to replace it?", MsgResult::Yes);
    fakeDialogs().expectMsgBox("Cannot write file " + target + "\rDisk full", MsgResult::OK);
    f->CMBSaveAsText()->click();
    EXPECT_EQ(LeggiOMancante(target), QByteArray(30000, 'o'));
    EXPECT_TRUE(f->isVisible()) << "the window comes back after the save";
    // The PDF's text goes among the intermediate files, which the program's disk takes: the
    // full disk of the target is told when the document is written.
    fakeDialogs().expectSaveFile(dir.path() + "/Sweep/IL.PDF");
    fakeDialogs().expectMsgBox("Cannot write file " + dir.path() + "/Sweep/IL.PDF\rDisk full",
                               MsgResult::OK);
    f->CMBSaveAsPDF()->click();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Sweep/IL.PDF"));
    // Hidden files are listed too, so a temporary file left by either save would show. QDir's
    // default sort ignores case, which puts filler.bin before Old.TXT.
    EXPECT_EQ(QDir(dir.path() + "/Sweep").entryList(QDir::Files | QDir::Hidden),
              QStringList({"filler.bin", "Old.TXT"}));
}

TEST_F(InsLossReportWindowTest, PdfAndRtfDrawTheReferenceTracesForTheConverter) {
    Unita("dBm", 0);
    core::g::ParStandRec.DetectorReport = 0;
    // The selection, the limit and SweepInCorso get values that differ from those expected during
    // the drawing, so the checks at the end can see both the temporary change and that it is put
    // back.
    core::g::SelArchivioTab = {1, 0, 0, 1};
    core::g::ParComuniRec.NomeLimit[0] = "OWN";
    core::g::ParComuniRec.LimitOn[0] = 0;
    shell::SweepInCorso = core::True;
    // The reference traces are the ^R names, third and fourth in this list, hence the expected
    // selection {0, 0, 1, 1}.
    sweep::iecCalls().CompilaElencoFileRS = [](bool inviluppo, const QString&) {
        EXPECT_TRUE(inviluppo);
        return QStringList{"Difference", "M1^M-L1", "M1^R-L1", "M1^R-L2"};
    };
    QStringList chiamate;
    std::vector<int16_t> selezioneDisegnata;
    QString limiteDisegnato;
    // -1 is not the expected False, so a drawing that never ran fails the check.
    int16_t inCorsoDisegno = -1;
    tables::EditorCalls& editor = tables::editorCalls();
    // The globals are read during the call because the save puts them back afterwards, when the
    // change could no longer be seen.
    editor.SalvaImmagineReport = [&](const QString& percorso, const QString& testo, bool header,
                                     float& rapporto, int16_t opzione, int16_t formato) {
        chiamate << "image " + QFileInfo(percorso).fileName() + " " + testo + " " +
                        QString::number(header) + " " + QString::number(opzione) + " " +
                        QString::number(formato);
        selezioneDisegnata = core::g::SelArchivioTab;
        limiteDisegnato = core::g::ParComuniRec.NomeLimit[0].trimmed() + "/" +
                          QString::number(core::g::ParComuniRec.LimitOn[0]);
        inCorsoDisegno = shell::SweepInCorso;
        // The ratio goes back through the reference argument and has to come out again as the last
        // number of the file call. 0.75 is exact in binary, so it prints without rounding.
        rapporto = 0.75f;
        return platform::WriteResult{};
    };
    editor.SalvaFileReport = [&](const QString& target, const QString& immagine,
                                 const QString& testo, const QString& header, bool titolo,
                                 float pdf, int16_t carta, float rtf, const QString& nome,
                                 float rapporto, bool, bool) {
        chiamate << "file " + QFileInfo(target).fileName() + " " + QFileInfo(immagine).fileName() +
                        " " + QFileInfo(testo).fileName() + " " + QFileInfo(header).fileName() +
                        " " + QString::number(titolo) + " " + QString::number(pdf) + " " +
                        QString::number(carta) + " " + QString::number(rtf) + " " + nome + " " +
                        QString::number(rapporto);
        // The text for the converter carries no Header.TXT lines.
        EXPECT_TRUE(LeggiOMancante(testo).startsWith("M1 \r\n"))
            << LeggiOMancante(testo).toStdString();
    };
    shell::colourRefreshCalls().RidisegnaSweepArchivio = [&](int16_t, const QString&, int16_t,
                                                             int16_t) { chiamate << "redraw"; };

    auto f = Apri();
    fakeDialogs().expectSaveFile(dir.path() + "/Sweep/IL.PDF");
    f->CMBSaveAsPDF()->click();
    fakeDialogs().expectSaveFile(dir.path() + "/Sweep/IL.RTF");
    f->CMBSaveAsRTF()->click();
    // Each save gives an image, a file and a redraw, in that order. Between PDF and RTF just the
    // target and the image's last number change, 1 against 2. The double space is the empty text
    // argument.
    EXPECT_EQ(chiamate,
              QStringList({"image IL.TPI  0 0 1",
                           "file IL.PDF IL.TPI IL.TPT Header.TXT 1 10 0 10 M1 0.75", "redraw",
                           "image IL.TPI  0 0 2",
                           "file IL.RTF IL.TPI IL.TPT Header.TXT 1 10 0 10 M1 0.75", "redraw"}));
    EXPECT_EQ(selezioneDisegnata, (std::vector<int16_t>{0, 0, 1, 1}));
    EXPECT_EQ(limiteDisegnato, "EN55015/1");
    EXPECT_EQ(inCorsoDisegno, core::False);
    // Put back as they were.
    EXPECT_EQ(core::g::SelArchivioTab, (std::vector<int16_t>{1, 0, 0, 1}));
    EXPECT_EQ(core::g::ParComuniRec.NomeLimit[0], "OWN");
    EXPECT_EQ(core::g::ParComuniRec.LimitOn[0], 0);
    EXPECT_EQ(shell::SweepInCorso, core::True);
    EXPECT_EQ(scantab::ElencoFileArchivio.size(), 4);
    shell::SweepInCorso = 0;
}

TEST_F(InsLossReportWindowTest, CancelAsksAndOnlyOKDeletes) {
    Unita("dBm", 0);
    auto f = Apri();
    fakeDialogs().expectMsgBox("Are you sure you want to delete M1 ?", MsgResult::Cancel);
    f->CMBCancel()->click();
    EXPECT_FALSE(f->Finita());
    fakeDialogs().expectMsgBox("Are you sure you want to delete M1 ?", MsgResult::OK);
    f->CMBCancel()->click();
    EXPECT_TRUE(f->Finita());
    EXPECT_EQ(sweep::CancellaMisuraInsLoss, 1);

    // CancellaMisuraInsLoss is still 1 from the first window, so the 0 at the end shows that a
    // report closed with OK does not carry it over.
    auto g = Apri();
    g->CMBOK()->click();
    EXPECT_TRUE(g->Finita());
    EXPECT_EQ(sweep::CancellaMisuraInsLoss, 0);
}

} // namespace
