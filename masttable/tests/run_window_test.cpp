// The run window over the real main window, offscreen: its three uses, its picture, the typed
// targets that queue a positioning request in typed positioning, the jogs, the close box; and
// the Unfinished Test button of the archive with its two questions.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/positioner_fields.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/sweep_view_controls.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/progress/progress_file.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/positioner_picture.h"
#include "masttable/run_window/run_window_state.h"
#include "masttable/two_step/second_step.h"
#include "platform/picture_box.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_frame.h"
#include "platform/xp_text.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace masttable {
namespace {

using core::False;
using core::True;
using platform::MsgResult;

// Opens the run window over the main window and works it as an operator would, with keys, clicks
// and the close box, then checks widgets, position globals and the queue of requests. The window
// takes its use from globals, so a test sets these first and calls MostraFrmTableMast afterwards.
// The fixture resets that shared state before a test and destroys the window after it. A derived
// fixture adds a progress file on disk and answers the resume button's questions with scripted
// dialogs.
class RunWindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        app::InstallCalls();
        auto& p = core::g::ParComuniRec;
        p.ModelloMT = core::BaseIndiceDeviceMT; // MOCK
        p.MastAbilitato = 1;
        p.AutoScanMT = 1;
        settings::StatoStep2MT = 0;
        ModoPosDigitataMT = False;
        RichiestaTableMast = 0;
        // Both axes start as standing still, because a jog click is ignored while its axis is
        // marked as moving.
        FermoMast = True;
        FermoTable = True;
        // The tests compare absolute queue counts, so requests left by an earlier test must not be
        // carried over.
        settings::AzzeraCodaImpRx();
    }
    // Closes the run window while the main window still exists. Qt holds deferred deletions back
    // until an event loop runs, so they are delivered here by hand. A scripted dialog that was not
    // shown fails the test.
    void TearDown() override {
        ControllaChiusuraFrmTableMast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::testing::fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }

    // Replaces the whole text and presses Return, which is what hands the target over; setting the
    // text alone queues no request.
    static void invio(XPText* box, const QString& testo) {
        box->setText(testo);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static int contaRichieste() { return settings::CodaImpRx.Conteggio; }
};

TEST_F(RunWindowTest, EachUseShowsItsFramesAtItsHeight) {
    struct Caso {
        const char* uso;
        // The inputs that choose the use. Typed positioning takes precedence over the other two
        // modes: its last row has the same autoScan, step2 and mast values as the operator-driven
        // row without a mast, yet gets the typed layout.
        int16_t modoDigitato, autoScan, step2, mast;
        // The mast frame needs a use with typed targets and an enabled mast, the table frame just
        // the former. The next-frequency button belongs to operator-driven measuring.
        bool fraMast, fraTable, prossima;
        // In twips, as are the window constants, so the checks convert it to pixels. The height
        // follows the use and not the mast: 6695 and 6095 hold with and without one.
        int altezza;
    };
    for (const Caso& c : {
             Caso{"prescan", False, 1, 0, 1, false, false, false, 5450},
             Caso{"automatic measuring", False, 1, 1, 1, false, false, false, 5450},
             Caso{"operator-driven measuring", False, 0, 1, 1, true, true, true, 6695},
             Caso{"operator-driven, no mast", False, 0, 1, 0, false, true, true, 6695},
             Caso{"typed positioning", True, 1, 0, 1, true, true, false, 6095},
             Caso{"typed positioning, no mast", True, 0, 1, 0, false, true, false, 6095},
         }) {
        // Set again for every row, because closing the window puts ModoPosDigitataMT back to
        // False.
        ModoPosDigitataMT = c.modoDigitato;
        core::g::ParComuniRec.AutoScanMT = c.autoScan;
        core::g::ParComuniRec.MastAbilitato = c.mast;
        settings::StatoStep2MT = c.step2;
        FrmTableMast& f = MostraFrmTableMast();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Table - Mast MOCK")) << c.uso;
        // isVisibleTo asks about the frame's own visibility relative to the window, so the answer
        // does not depend on the window being on screen.
        EXPECT_EQ(f.FraMast->isVisibleTo(&f), c.fraMast) << c.uso;
        EXPECT_EQ(f.FraTable->isVisibleTo(&f), c.fraTable) << c.uso;
        EXPECT_EQ(f.CMBNextFreq->isVisibleTo(&f), c.prossima) << c.uso;
        EXPECT_FALSE(f.CMBNextFreq->isEnabled()) << c.uso;
        EXPECT_EQ(f.height(), shell::twips::ToPixels(c.altezza)) << c.uso;
        EXPECT_EQ(f.width(), shell::twips::ToPixels(LarghezzaFrmTableMast)) << c.uso;
        EXPECT_EQ(shell::TableMastAperta, True);
        ControllaChiusuraFrmTableMast();
        // Carries out a pending deletion now, so that the next row starts without the previous
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shell::TableMastAperta, False);
        EXPECT_EQ(shell::TableMastChiusa, True);
        EXPECT_EQ(ModoPosDigitataMT, False);
    }
}

TEST_F(RunWindowTest, InTypedPositioningEachAcceptedTargetQueuesOneRequest) {
    ModoPosDigitataMT = True;
    PosDigitataMast = 100;
    InizioPosDigitataMast = 50;
    FinePosDigitataMast = 200;
    PosDigitataTable = 0;
    // The table range starts at 300 and ends at 60, so it runs through 0 and covers 120 degrees.
    InizioPosDigitataTable = 300;
    FinePosDigitataTable = 60;
    FrmTableMast& f = MostraFrmTableMast();

    invio(f.TBMast, QStringLiteral("101")); // a difference of one: unchanged
    EXPECT_EQ(contaRichieste(), 0);
    EXPECT_EQ(f.TBMast->text(), QStringLiteral("100"));
    EXPECT_TRUE(f.FraMast->isEnabled());

    invio(f.TBMast, QStringLiteral("150"));
    EXPECT_EQ(PosDigitataMast, 150);
    ASSERT_EQ(contaRichieste(), 1);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, settings::IDParLineSwitchPosizionatori);
    EXPECT_EQ(settings::ValoreIntero(settings::CodaImpRx.Voci[0].Valore), 1000);
    // An accepted target locks both frames until its request has been carried out, so a second
    // target cannot be entered meanwhile.
    EXPECT_FALSE(f.FraMast->isEnabled());
    EXPECT_FALSE(f.FraTable->isEnabled());

    ImpControlliFrmTableMast(True);          // the mode has carried the request out
    // 100 is outside the range. It is 40 degrees from the end at 60 and 160 from the start at 300
    // by the shorter way, so the target becomes 60 and the end side is remembered. The box shows
    // three digits.
    invio(f.TBTable, QStringLiteral("100")); // nearer to 60 in 300..60
    EXPECT_EQ(PosDigitataTable, 60);
    EXPECT_EQ(f.TBTable->text(), QStringLiteral("060"));
    EXPECT_TRUE(f.LatoFineTableMT);
    // The queue was not emptied in between, so this counts the mast's request and the table's.
    EXPECT_EQ(contaRichieste(), 2);
}

TEST_F(RunWindowTest, OutsideTypedPositioningATargetQueuesNothing) {
    // With AutoScanMT 0 and step 2 active the window serves operator-driven measuring: the frames
    // accept a target and store it, but no request is queued.
    core::g::ParComuniRec.AutoScanMT = 0;
    settings::StatoStep2MT = 1;
    PosDigitataMast = 100;
    InizioPosDigitataMast = 50;
    FinePosDigitataMast = 200;
    FrmTableMast& f = MostraFrmTableMast();
    invio(f.TBMast, QStringLiteral("120"));
    EXPECT_EQ(PosDigitataMast, 120);
    EXPECT_EQ(contaRichieste(), 0);
}

TEST_F(RunWindowTest, AJogStepsOnceAfterItsIntervalAndNotWhileTheAxisMoves) {
    ModoPosDigitataMT = True;
    PosDigitataMast = 100;
    InizioPosDigitataMast = 0;
    FinePosDigitataMast = 400;
    FrmTableMast& f = MostraFrmTableMast();
    f.TBMast->setText(QStringLiteral("100"));

    // A click while the mast moves must not even start the timer, or the step would follow once
    // the axis stands still.
    FermoMast = False;
    QTest::mouseClick(f.CMBMastPiu, Qt::LeftButton);
    EXPECT_FALSE(f.TimerMT->isActive());

    FermoMast = True;
    QTest::mouseClick(f.CMBMastPiu, Qt::LeftButton);
    // The second click falls within the interval of the first and adds nothing: one step from 100
    // to 103 and one request.
    QTest::mouseClick(f.CMBMastPiu, Qt::LeftButton);
    EXPECT_EQ(PosDigitataMast, 100); // the step waits for the timer
    // The timer stops itself after its step, so its end is the sign that the step has been made.
    // qWaitFor keeps events running meanwhile, which the timer needs to fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.TimerMT->isActive(); }, 2000));
    EXPECT_EQ(PosDigitataMast, 103);
    EXPECT_EQ(f.TBMast->text(), QStringLiteral("103"));
    EXPECT_EQ(contaRichieste(), 1);
}

TEST_F(RunWindowTest, TheCloseBoxMinimisesTheWindowAndLeavesTheRequest) {
    FrmTableMast& f = MostraFrmTableMast();
    RichiestaTableMast = 0;
    // The window refuses to go away: the open flag stays set and FinestraTableMast still returns
    // the same object.
    f.close();
    EXPECT_EQ(shell::TableMastAperta, True);
    EXPECT_EQ(RichiestaTableMast, 0);
    EXPECT_EQ(FinestraTableMast(), &f);
}

/// Whether a pixel of `colour` lies within one pixel of (x, y) twips of the picture.
bool ColoreVicino(const QImage& immagine, double xTwips, double yTwips, QRgb colore) {
    const int x = int(xTwips / platform::PictureBox::TwipsPerPixel);
    const int y = int(yTwips / platform::PictureBox::TwipsPerPixel);
    // The slack of one pixel absorbs the truncation to whole pixels above. Points outside the
    // image are skipped, so a spot at the edge can be probed, and the mask leaves the alpha byte
    // out of the comparison.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (immagine.valid(x + dx, y + dy) &&
                (immagine.pixel(x + dx, y + dy) & 0xFFFFFF) == (colore & 0xFFFFFF))
                return true;
    return false;
}

// Searches the whole picture, because the absence of a marker cannot be shown by probing one spot.
bool ColorePresente(const QImage& immagine, QRgb colore) {
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if ((immagine.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF))
                return true;
    return false;
}

TEST_F(RunWindowTest, ThePictureDrawsThePoleTheMarksAndThePointersAtTheirAngles) {
    FrmTableMast& f = MostraFrmTableMast();
    platform::PictureBox& p = *f.PictTableMast;
    const double w = p.WidthTwips();
    const double h = p.HeightTwips();
    // The mast at 250 cm of 100..400: the disc halfway up the mast range, 2 400 twips of it.
    float ym = 0;
    float k = 0;
    // Fills ym, the height of the disc's centre, and k, which the drawing calls below take back
    // unchanged.
    DetScalaPictMastMT(100, 400, 250, float(p.ScaleHeight()), ym, k);
    // 250 lies 150 above the lower limit in a range of 300, so ym = h - 1200 - (h - 2400) / 2 = h
    // / 2. Y grows downwards, so a higher mast gives a smaller ym.
    ASSERT_FLOAT_EQ(ym, float(h - 1200 - 150 * (h - 2400) / 300));
    // The probes sit at half this length from the centre, where a pointer or mark passes whatever
    // happens at its tip. For a width of 2400 twips r is 760 and the probes lie 380 to either
    // side.
    const double r = 0.76 * (w / 2.4);
    const QRgb grigio = qRgb(128, 128, 128);
    const QRgb blu = qRgb(0, 0, 255);
    const QRgb ciano = qRgb(0, 255, 255);

    // Target and shown angle 180: the blue pointer to the left, the grey 0-degree mark to the
    // right, the grey pole above the disc; no ninety-degree marker.
    DisegnaPictTableMast(ym, 180, 0, 90, 180, 250, 100, 400, 250, f, k);
    QImage immagine = p.Image();
    EXPECT_TRUE(ColoreVicino(immagine, w / 2 - r / 2, ym, blu));
    EXPECT_TRUE(ColoreVicino(immagine, w / 2 + r / 2, ym, grigio));
    // The blue pointer must be on one side only; a line drawn across the whole disc would pass the
    // two checks before.
    EXPECT_FALSE(ColoreVicino(immagine, w / 2 + r / 2, ym, blu));
    EXPECT_TRUE(ColoreVicino(immagine, w / 2, 300, grigio));
    EXPECT_FALSE(ColorePresente(immagine, ciano));
    // A label shows one value when the target and the shown position agree.
    EXPECT_EQ(graph::LabelCaption(f.LBMast), QStringLiteral("Mast: 250 cm"));
    EXPECT_EQ(graph::LabelCaption(f.LBTable), QStringLiteral("Table: 180 Deg"));

    // At 90 degrees, on its target: the cyan marker straight up from the centre, 700 twips.
    DisegnaPictTableMast(ym, 90, 0, 90, 90, 250, 100, 400, 250, f, k);
    immagine = p.Image();
    // 350 is the middle of the marker's 700 twips.
    EXPECT_TRUE(ColoreVicino(immagine, w / 2, ym - 350, ciano));
    EXPECT_TRUE(ColoreVicino(immagine, w / 2 + r / 2, ym, grigio));

    // On the way to 90 from 45: no marker; the labels show both positions.
    DisegnaPictTableMast(ym, 90, 0, 90, 45, 300, 100, 400, 250, f, k);
    immagine = p.Image();
    EXPECT_FALSE(ColorePresente(immagine, ciano));
    EXPECT_EQ(graph::LabelCaption(f.LBMast), QStringLiteral("Mast: 250 / 300 cm"));
    EXPECT_EQ(graph::LabelCaption(f.LBTable), QStringLiteral("Table: 45 / 90 Deg"));
}

/// A progress file of a test with an automatic measuring step, as the layout gives it: the
/// positions, the list name "Table.FTM" padded to 500, zero reserved blocks, no finished
/// frequency.
QByteArray ProgressoMinimo() {
    QByteArray b(2548, '\0');
    // Writes two bytes in place without checking bounds, so an offset may be 2546 at most in this
    // block of 2548.
    const auto i16 = [&b](int offset, int16_t v) { qToLittleEndian(v, b.data() + offset); };
    i16(0, 100);
    i16(8, 100);
    i16(12, 150);
    // The padding to 500 makes the replacement as long as what it replaces; a shorter one would
    // shift the fields after it.
    b.replace(26, 500, QByteArray("Table.FTM").leftJustified(500, ' '));
    i16(532, -1);
    i16(2546, -1);
    return b;
}

class UnfinishedTestTest : public RunWindowTest {
protected:
    // Adds to the base state a measure named Motor and its progress file. The folder holds no copy
    // of the list Table.FTM, which is what makes a resume fail in the last test.
    void beforeWindow() override {
        RunWindowTest::beforeWindow();
        core::g::ParStandRec.NomeMisura = QStringLiteral("Motor");
        QDir(core::g::DirBase).mkpath(QStringLiteral("Sweep/Motor"));
        QFile f(progresso());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ProgressoMinimo());
    }
    QString progresso() const { return core::g::DirBase + QStringLiteral("Sweep/Motor/ADVMT.AD0"); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RunWindowTest::SetUp());
        form->show();
        // As the Sweeps Archive tab leaves them once a measure is shown.
        core::mainwin::SSTabMode()->setEnabled(true);
        graph::mw::MainPict()->setEnabled(true);
    }
    // Gives null if the control is not an XPButton, which the first test checks before clicking.
    static XPButton* riprendi() { return qobject_cast<XPButton*>(graph::mw::CMBMeasInc()); }
};

TEST_F(UnfinishedTestTest, NoToBothQuestionsChangesNothing) {
    auto& dialogs = platform::testing::fakeDialogs();
    // The answers must be scripted before the click, because the questions appear while the click
    // is being handled.
    dialogs.expectMsgBox("The test was not finished\rWould you like to resume and complete it?",
                         MsgResult::No);
    dialogs.expectMsgBox("Would you like to restart it from the beginning?", MsgResult::No);
    ASSERT_NE(riprendi(), nullptr);
    // Shown by hand, so that the click has a visible target whatever state the form left the
    // button in.
    riprendi()->show();
    QTest::mouseClick(riprendi(), Qt::LeftButton);
    EXPECT_EQ(settings::StatoStep2MT, 0);
    EXPECT_TRUE(QFile::exists(progresso()));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.calls()[1].icon, platform::MsgIcon::Exclamation);
}

TEST_F(UnfinishedTestTest, AResumeWithoutItsListCopyIsRefusedAndKeepsTheProgressFile) {
    struct Caso {
        bool bloccato;
        // The answers to the two questions. Yes to the first resumes at once, so the second is not
        // asked and the Cancel of the first row goes unused; No followed by Yes restarts.
        MsgResult prima, seconda;
    };
    for (const Caso& c : {Caso{false, MsgResult::Yes, MsgResult::Cancel},
                          Caso{true, MsgResult::No, MsgResult::Yes}}) {
        auto& dialogs = platform::testing::fakeDialogs();
        dialogs.expectMsgBox("Would you like to resume and complete it?", c.prima);
        if (c.prima == MsgResult::No)
            dialogs.expectMsgBox("Would you like to restart it from the beginning?", c.seconda);
        // Both ways end in this refusal, as the list copy is missing. A part of the message is
        // enough for the match.
        dialogs.expectMsgBox("is missing from the measure's folder", MsgResult::OK);
        scantab::mw::CHKLock()->setChecked(c.bloccato);
        riprendi()->show();
        QTest::mouseClick(riprendi(), Qt::LeftButton);
        // The flag records which way was chosen even though the run was then refused.
        EXPECT_EQ(RipartiDaInizioMT, c.prima == MsgResult::No ? True : False);
        EXPECT_EQ(settings::StatoStep2MT, 0);
        EXPECT_TRUE(QFile::exists(progresso()));
        // Shown while the progress file exists and the compare box is clear.
        EXPECT_EQ(riprendi()->isVisibleTo(form.get()), !c.bloccato);
        EXPECT_TRUE(core::mainwin::SSTabMode()->isEnabled());
        dialogs.verifyAllConsumed();
    }
}

} // namespace
} // namespace masttable
