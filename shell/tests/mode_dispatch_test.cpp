// The main window's dispatcher without a receiver: the first activation only, the tab change's
// closing of the old mode and its child windows, the refusal of a TQ on a serial link, the
// fall-back when the link does not open, the scan-table restore when the Sweep tab is left,
// the panel name check of the load, and the exit: its question, the close box, the save of the
// options and the positioners' stop before the end.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/init_form.h"
#include "core/measure_files.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_rec.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"
#include "shell/rs232_tq_check.h"
#include "shell/tests/main_window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::ProgramEnded;

using namespace shell::testing;

// Runs the real dispatcher with the archive and Click entries replaced by counters, so a test can
// tell how often a mode was entered without a receiver being present.
class ModeDispatchTest : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        // The dispatcher disables the tabs during a change and leaves it to the mode's entry to
        // enable them again. A replacement that did not do so would leave the window stuck on the
        // disabled tabs.
        shell::modeCalls().AttivaSweepsArchive = [this] {
            ++entrateArchivio;
            main->SSTabMode()->setEnabled(true);
        };
        shell::modeCalls().Attivaclick = [this] {
            ++entrateClick;
            main->SSTabMode()->setEnabled(true);
        };
    }

    void TearDown() override {
        ProgramStartTest::TearDown();
        // The environment belongs to the whole process, so the port path set by the link failure
        // test must not reach later tests.
        qunsetenv("SPECTRANE_COM1");
    }

    // Closes the window as the system would: the event is marked spontaneous and passed to notify,
    // as sendEvent would clear the mark. An event that comes back not accepted means the window
    // refused to close.
    void chiusuraDelSistema(bool& rifiutata) {
        QCloseEvent chiusura;
        QSpontaneKeyEvent::setSpontaneous(&chiusura);
        QApplication::instance()->notify(main.get(), &chiusura);
        rifiutata = !chiusura.isAccepted();
    }

    QString panels() const { return dir.path() + "/Panels/"; }

    int entrateArchivio = 0;
    int entrateClick = 0;
};

TEST_F(ModeDispatchTest, OnlyTheFirstActivationEntersAMode) {
    avvia();
    EXPECT_EQ(entrateArchivio, 1);
    EXPECT_FALSE(splash->isVisible());
    // Back from a child window, or from another program.
    core::g::FlagChiusuraForm = True;
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(main.get(), &attivazione);
    core::g::FlagChiusuraForm = False;
    QApplication::sendEvent(main.get(), &attivazione);
    // Gives a dispatch armed on a timer the time to run, so that a wrong second entry would be
    // counted.
    QTest::qWait(20);
    EXPECT_EQ(entrateArchivio, 1);
}

TEST_F(ModeDispatchTest, ADispatchArmedWhileAnotherRunsWaitsForItToReturn) {
    int entries = 0;
    int depth = 0;
    int deepest = 0;
    // Replaces the fixture's counter. depth is the number of entries now on the stack and deepest
    // its highest value, so a nested dispatch would leave 2 there.
    shell::modeCalls().Attivaclick = [&, this] {
        ++entries;
        deepest = std::max(deepest, ++depth);
        if (entries == 1) {
            // The entry yields, as a mode's exchanges do, after something armed the dispatch.
            main->TimerTask()->start();
            QTest::qWait(20);
        }
        main->SSTabMode()->setEnabled(true);
        --depth;
    };
    avvia();
    clickTab(Click);
    // Two entries show that the dispatch armed during the first was put off rather than lost.
    ASSERT_TRUE(QTest::qWaitFor([&, this] { return entries == 2 && tabAttivo(Click); }, AttesaMs));
    EXPECT_EQ(deepest, 1) << "the second dispatch ran inside the first";
}

TEST_F(ModeDispatchTest, TheClickTabIsEnteredFromTheTimerAndLeavingItReentersTheArchive) {
    avvia();
    clickTab(Click);
    // The click only disables the tabs and arms the timer; the mode is entered later from the
    // event loop. These two checks must therefore come before the wait.
    EXPECT_FALSE(tabs()->isEnabled()) << "disabled until the new mode is entered";
    EXPECT_TRUE(main->TimerTask()->isActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Click); }, AttesaMs));
    EXPECT_EQ(entrateClick, 1);
    EXPECT_EQ(core::g::ParStandRec.TabModoCorrente, Click);
    for (const char* nome : {"MNUSavePanel", "MNUOpenPanel", "MNUAutoSaveReport", "mnuTestComment"})
        EXPECT_FALSE(main->findChild<QAction*>(nome)->isEnabled()) << nome;
    for (const char* nome : {"MNURemoteLink", "MNUorderForDate", "mnuHeaderTitle"})
        EXPECT_TRUE(main->findChild<QAction*>(nome)->isEnabled()) << nome;
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    // The first entry is the one at the start and the second the return from the Click tab.
    EXPECT_EQ(entrateArchivio, 2);
}

TEST_F(ModeDispatchTest, TheTabChangeClosesTheChildWindowsTheNewTabCannotKeep) {
    avvia();
    QStringList chiusi;
    shell::ModeCalls& calls = shell::modeCalls();
    calls.ChiudiReport = [&] { chiusi << "report"; };
    calls.ChiudiTabelleEGridSR = [&] { chiusi << "tables"; };
    calls.ChiudiFrmWaterfall = [&] { chiusi << "waterfall"; };
    // The report and the waterfall are marked as open before the change, and the list records the
    // order in which the hooks are called.
    shell::ReportAperto = 1;
    shell::WaterfallAperta = True;
    // Both the record and the button start with the preselector off, so a change of either must
    // come from the tab change.
    core::g::ParComuniRec.Preselettore = 0;
    main->findChild<QAbstractButton*>("OptPresel")->setChecked(false);
    clickTab(Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Click); }, AttesaMs));
    // The Click tab keeps neither window; leaving the Sweeps Archive closes its report too.
    EXPECT_EQ(chiusi, (QStringList{"report", "tables", "waterfall", "report"}));
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 0);

    // From here the tabs are only shown: no Manual mode is entered without a receiver.
    shell::AttivazioneFatta = False;
    // With this flag up, the change to Manual only consumes it and leaves the preselector at 0.
    // The later change to Manual, made with the flag down, switches it on.
    shell::CambioDaMultiMK = True;
    tabs()->setCurrentIndex(Manual);
    EXPECT_EQ(shell::CambioDaMultiMK, False) << "a change from a multi-marker label is consumed";
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 0);
    // Setting the index that is already current signals no change, so the test goes through
    // another tab before showing Manual again.
    tabs()->setCurrentIndex(Click);
    tabs()->setCurrentIndex(Manual);
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 1) << "Manual starts with the preselector on";
    EXPECT_TRUE(main->findChild<QAbstractButton*>("OptPresel")->isChecked());
}

// One combination of model, link, tab and switch. The case names show that link type 0 is the
// serial link and 1 is USB; senzaControllo puts the /NOCONTROLRS232 switch on the command line.
struct RifiutoCase {
    const char* nome;
    bool tq70;
    int16_t linkType;
    int tab;
    bool senzaControllo;
    bool rifiutato;
};

// Lets a failing case be printed by its name instead of as the raw bytes of the struct.
void PrintTo(const RifiutoCase& c, std::ostream* os) {
    *os << c.nome;
}

class SerialTQTest : public ModeDispatchTest, public ::testing::WithParamInterface<RifiutoCase> {};

TEST_P(SerialTQTest, ATQOnASerialLinkIsRefusedInTheAnalyzerAndSweepTabs) {
    const RifiutoCase& c = GetParam();
    avvia();
    core::ImpostaRigaComando(c.senzaControllo ? QStringList{"/NOCONTROLRS232"} : QStringList{});
    // The whole identity is cleared before one model flag is set, so exactly one TQ model is
    // present.
    core::g::IdentitaRxRec = {};
    (c.tq70 ? core::g::IdentitaRxRec.ModelloTQ70 : core::g::IdentitaRxRec.ModelloTQ60) = True;
    core::g::ParStandRec.LinkTypeRx = c.linkType;
    // The tab is only shown: no mode is entered by a change made before the test acts.
    shell::AttivazioneFatta = False;
    tabs()->setCurrentIndex(c.tab);
    const QString modello = c.tq70 ? "TQ70" : "TQ60";
    // A box is expected only in the refused cases. Its text is built from the tab's own caption,
    // so it follows the label shown in the window.
    if (c.rifiutato)
        fakeDialogs().expectMsgBox(modello + " connected\rRS232 not available in " +
                                       tabs()->tabText(c.tab) + " mode",
                                   MsgResult::OK);
    // The start value 7 is not an answer, so a call that returned without writing its result would
    // fail in the refused and the accepted cases alike.
    int16_t rifiuto = 7;
    shell::ControllaRS232ConTQ(rifiuto);
    EXPECT_EQ(rifiuto, c.rifiutato ? True : False);
}

// The first two cases are refused, one for each model and tab. Each of the others departs from the
// first in one condition only: the tab, the link, or the switch that turns the check off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialTQTest,
    ::testing::Values(RifiutoCase{"TQ70_serial_Analyzer", true, 0, Analyzer, false, true},
                      RifiutoCase{"TQ60_serial_Sweep", false, 0, Sweep, false, true},
                      RifiutoCase{"TQ70_serial_Manual", true, 0, Manual, false, false},
                      RifiutoCase{"TQ70_usb_Analyzer", true, 1, Analyzer, false, false},
                      RifiutoCase{"TQ70_serial_switch", true, 0, Analyzer, true, false}));

TEST_F(ModeDispatchTest, ABaseReceiverIsNeverRefused) {
    avvia();
    // Serial link and Analyzer tab would refuse a TQ; with no model flag set the answer must be
    // False, and no box is set up.
    core::g::IdentitaRxRec = {};
    core::g::ParStandRec.LinkTypeRx = 0;
    shell::AttivazioneFatta = False;
    tabs()->setCurrentIndex(Analyzer);
    int16_t rifiuto = 7;
    shell::ControllaRS232ConTQ(rifiuto);
    EXPECT_EQ(rifiuto, False);
}

class LinkFailureTest : public ModeDispatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(LinkFailureTest, AModeWhoseLinkDoesNotOpenFallsBackToTheArchiveInTheSameDispatch) {
    // Points port 1 to a path that does not exist inside the test's own directory, so opening it
    // fails on any machine, whatever ports it has.
    qputenv("SPECTRANE_COM1", QFile::encodeName(dir.path() + "/no-such-tty"));
    avvia([] {
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
    });
    // The archive is entered once at the start, so the fall-back is measured from the count at
    // this point.
    const int archivioPrima = entrateArchivio;
    fakeDialogs().expectMsgBox("COMM PORT 1 not Available", MsgResult::OK);
    clickTab(GetParam());
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    // Exactly one more entry: the failed mode goes back to the archive once and does not try
    // again.
    EXPECT_EQ(entrateArchivio, archivioPrima + 1);
    EXPECT_EQ(rxlink::ErroreAperturaCOM, False) << "the fall-back clears the failure";
    EXPECT_EQ(settings::LoopModoAttivo, False);
    EXPECT_FALSE(main->TimerLoopRead()->isActive());
    // The menus are the archive's, not those the failed entry had set.
    EXPECT_TRUE(main->findChild<QAction*>("MNURemoteLink")->isEnabled());
    EXPECT_TRUE(main->findChild<QAction*>("MNUMakeLimits")->isEnabled());
    EXPECT_FALSE(main->findChild<QAction*>("MNUOpenPanel")->isEnabled());
    EXPECT_FALSE(main->findChild<QAction*>("MNUMastTableAnMa")->isEnabled());
}

// Both modes open the link to the receiver, so each must fall back in the same way.
INSTANTIATE_TEST_SUITE_P(Modes, LinkFailureTest, ::testing::Values(Analyzer, Manual));

TEST_F(ModeDispatchTest, LeavingTheSweepTabRestoresTheEditedTableButItsStepsAndDetectors) {
    avvia();
    clickTab(Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    core::ScanTabRec salvata;
    salvata.RigheScanTab[0].FreqStartRiga = 0.15;
    salvata.RigheScanTab[0].FreqStopRiga = 30;
    salvata.RigheScanTab[0].HoldTimeRiga = 100;
    // ScanTabPrec is the copy from which leaving the Sweep tab restores the table; the current
    // table gets the edits below.
    core::g::ScanTabPrec = salvata;
    core::ScanTabRec modificata = salvata;
    // Four fields of the row change. The stop of 20 and the hold time of 500 must go back to 30
    // and 100, while the step of 0.005 and the detector must survive.
    modificata.RigheScanTab[0].FreqStopRiga = 20;
    modificata.RigheScanTab[0].FreqStepRiga = 0.005;
    modificata.RigheScanTab[0].DetectorRiga[0] = 1;
    modificata.RigheScanTab[0].HoldTimeRiga = 500;
    core::g::ScanTabRec = modificata;
    // The blanks are deliberate: the name has to come out trimmed both in the record and as the
    // file name.
    core::g::ParStandRec.NomeScanTab = "  Mine.EST ";

    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    // The expected row is the saved one with only the edited step and detector carried over.
    core::ScanTabRec attesa = salvata;
    attesa.RigheScanTab[0].FreqStepRiga = 0.005;
    attesa.RigheScanTab[0].DetectorRiga[0] = 1;
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0], attesa.RigheScanTab[0]);
    EXPECT_EQ(core::g::ParStandRec.NomeScanTab, "Mine.EST");
    QFile file(panels() + "Mine.EST");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold the merged table byte for byte, not the edited table or the saved one.
    EXPECT_EQ(file.readAll(), core::ToBytes(core::g::ScanTabRec));
}

// file is the panel name in the options before the load, and atteso is the name expected there
// afterwards.
struct PannelloCase {
    const char* nome;
    const char* file;
    const char* atteso;
};

void PrintTo(const PannelloCase& c, std::ostream* os) {
    *os << c.nome;
}

class PanelNameTest : public ModeDispatchTest,
                      public ::testing::WithParamInterface<PannelloCase> {};

TEST_P(PanelNameTest, TheLoadKeepsAPanelNameOnlyWhenItsFileIsThere) {
    const PannelloCase& c = GetParam();
    QDir().mkpath(panels());
    // An empty file is enough, since the rule looks only at whether the file is there; the
    // temporary closes it at the end of the statement.
    QFile(panels() + "Lab.EAM").open(QIODevice::WriteOnly);
    // A folder with the right ending shows that a matching entry is not enough: it has to be a
    // file.
    QDir().mkpath(panels() + "Folder.EAM");
    avvia([&c] { core::g::ParStandRec.NomePannello = c.file; });
    EXPECT_EQ(core::g::ParStandRec.NomePannello, c.atteso);
    EXPECT_TRUE(QFile::exists(panels() + "Untitled.EAM")) << "the working copy is what loads";
}

// Blanks are trimmed and case is ignored in the search, but the name keeps the case it was given:
// "  lab.eam  " becomes "lab.eam", not "Lab.EAM". A missing file, a folder, a path or an empty
// name falls back to Untitled.EAM.
INSTANTIATE_TEST_SUITE_P(Names, PanelNameTest,
                         ::testing::Values(PannelloCase{"present", "Lab.EAM", "Lab.EAM"},
                                           PannelloCase{"other_case_and_blanks", "  lab.eam  ",
                                                        "lab.eam"},
                                           PannelloCase{"missing", "Gone.EAM", "Untitled.EAM"},
                                           PannelloCase{"a_folder", "Folder.EAM", "Untitled.EAM"},
                                           PannelloCase{"a_path", "../Lab.EAM", "Untitled.EAM"},
                                           PannelloCase{"empty", "", "Untitled.EAM"}));

TEST_F(ModeDispatchTest, CancelInTheExitQuestionLeavesEverythingAsItWas) {
    avvia();
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::Cancel);
    // The exit is tried twice, by the button and by the close box; each way must ask the question
    // once and accept Cancel.
    QTest::mouseClick(main->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::Cancel);
    bool rifiutata = false;
    chiusuraDelSistema(rifiutata);
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(shell::RichiestaUscita, False);
    // An exit under way would have armed the dispatcher's timer; after Cancel nothing may be
    // pending.
    EXPECT_FALSE(main->TimerTask()->isActive());
    EXPECT_EQ(core::g::AbortRx, False);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(ModeDispatchTest, ExitSavesTheOptionsStopsThePositionersAndEnds) {
    avvia();
    int fermate = 0;
    shell::modeCalls().FermaPosizionatori = [&] { ++fermate; };
    // The positioners are stopped only if their window is open and their link is up, so both are
    // set here; the next test closes the link.
    shell::TableMastAperta = True;
    shell::StatoLinkMT = 1;
    // A value that can be recognised in the saved file further down.
    core::g::ParStandRec.PortaCOM = 7;
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    bool rifiutata = false;
    chiusuraDelSistema(rifiutata);
    // Even after OK the close event is refused. The answer only records the request, and the rest
    // of the exit runs later, so the window must stay alive until then.
    EXPECT_TRUE(rifiutata) << "the window goes only with the program";
    EXPECT_EQ(shell::RichiestaUscita, True);
    // Under test the end of the program comes as an exception, so the checks after it can still
    // run.
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    EXPECT_EQ(fermate, 1);
    QFile epn(panels() + "Untitled.EPN");
    ASSERT_TRUE(epn.open(QIODevice::ReadOnly));
    const QByteArray opzioni = epn.readAll();
    // 238 bytes are the least that holds the 16-bit port number at offset 236, so the read below
    // stays within the data.
    ASSERT_GE(opzioni.size(), 238);
    EXPECT_EQ(qFromLittleEndian<int16_t>(opzioni.constData() + 236), 7);
}

TEST_F(ModeDispatchTest, ExitWithThePositionerLinkClosedSendsNoStop) {
    avvia();
    int fermate = 0;
    shell::modeCalls().FermaPosizionatori = [&] { ++fermate; };
    shell::TableMastAperta = True;
    // The window is still marked as open; only the closed link keeps the stop from being sent.
    shell::StatoLinkMT = 0;
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    // This exit goes through the button, so together with the test before it both ways out are
    // followed to the end.
    QTest::mouseClick(main->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    EXPECT_EQ(fermate, 0);
}

} // namespace
