// The whole main window against the receiver emulator: the start in the Sweeps Archive, the
// entry and the exit of the Analyzer, Manual and Click tabs, a silent receiver, a TQ70 on a
// serial link, a resize during the Analyzer, the program's exit from a running mode, and a
// setting chosen in Manual after an entry whose drain left a late entry behind.
//
// The Analyzer runs inside the dispatch that entered it, and that dispatch runs inside whatever
// let the events run (here, the test's waits). So what the operator does during a mode is
// scripted as events: `quando` acts once its condition holds, from within the running mode.

#include "core/globals.h"
#include "core/init_form.h"
#include "link/error_display.h"
#include "link/serial_transport.h"
#include "link/transport.h"
#include "link/transport_backend.h"
#include "modes/install_calls.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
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

// Base of the tests that drive the real window against the emulator. Checks rest on two sources:
// flags and widgets read while a mode runs, and the emulator's list of received commands. That
// list only grows during a test, so a test notes its size at a moment of interest and later looks
// at what follows.
class MainWindowRxSimTest : public RxSimStartTest {
protected:
    // The base goes first: resetting the program state, as `AzzeraProgramma` does, clears the call
    // tables, so calls installed before it could be lost.
    void SetUp() override {
        RxSimStartTest::SetUp();
        modes::InstallCalls();
        // 4 * 30000 ms gives the whole scenario 120 s, more than one `AttesaMs` wait, so a single
        // stuck wait normally fails by itself before the guard aborts the mode.
        ArmaGuardia(4 * AttesaMs);
    }

    void clickExit() { QTest::mouseClick(main->findChild<XPButton*>("CMBExit"), Qt::LeftButton); }

    // Both flags are needed: the first says that the entry is complete, the second that the mode's
    // loop has not been told to stop. The guard clears the second to end a hung mode.
    static bool modoPronto() {
        return settings::ModoAnMaPronto == True && settings::LoopModoAttivo == True;
    }

    // `inizio` is a list size taken earlier. With 12 commands at the mark and 15 now, the result
    // is the last three. It is empty when nothing followed, so callers check that before using
    // `last()`.
    QList<QByteArray> comandiDa(qsizetype inizio) const {
        return sim.receivedCommands().mid(inizio);
    }

    /// True when the program holds no open link: a command written now is not sent (the
    /// closed port only reopens), while one written after it arrives.
    bool linkChiuso() {
        // The check leaves traces: it adds "#?MARK*" to the emulator's list and closes the port.
        // Comparisons of the last commands must therefore come before it, or allow for the mark.
        const qsizetype inizio = sim.receivedCommands().size();
        QString sonda = QStringLiteral("#?PROBE*");
        rxlink::ScriviComandoRx(sonda);
        rxlink::ApriPortaRx(false);
        QString marca = QStringLiteral("#?MARK*");
        rxlink::ScriviComandoRx(marca);
        // One new command is enough to end the wait. On an open link the probe goes out first and
        // may end it, and its presence then makes the result false; on a closed link just the mark
        // can arrive.
        const bool arrivata = sim.waitForCommands(inizio + 1, AttesaMs);
        rxlink::ChiudiPortaRx();
        const QList<QByteArray> dopo = comandiDa(inizio);
        return arrivata && !dopo.contains("#?PROBE*") && dopo.contains("#?MARK*");
    }

    // Looked up at each call and null when the window has no such child; callers dereference it
    // directly, so it must be used while `main` exists.
    QWidget* erroreRx() const { return main->findChild<QWidget*>("FRMErrore"); }
};

TEST_F(MainWindowRxSimTest, TheProgramStartsInTheSweepsArchiveWithoutTouchingTheReceiver) {
    avvia("VR41");
    EXPECT_EQ(core::g::ParStandRec.TabModoCorrente, Archivio);
    EXPECT_FALSE(main->TimerLoopRead()->isActive());
    EXPECT_TRUE(sim.receivedCommands().isEmpty());
    // An event built here is not spontaneous, and `sendEvent` keeps it so. That is what tells this
    // close from the close box, which another test imitates with a spontaneous event.
    QCloseEvent daCodice;
    QApplication::sendEvent(main.get(), &daCodice);
    EXPECT_FALSE(daCodice.isAccepted()) << "a close asked by code is refused, without a question";
    EXPECT_TRUE(main->isVisible());
}

// `tab` is the number that is clicked and compared; `nome` serves just to name the case in the
// test output.
struct ModoCase {
    const char* nome;
    int tab;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ModoCase& c, std::ostream* os) {
    *os << c.nome;
}

// Each test of this fixture runs once for the Analyzer and once for Manual, so its expectations
// must hold for both or branch on `tab`.
class LiveModeRxSimTest : public MainWindowRxSimTest,
                          public ::testing::WithParamInterface<ModoCase> {};

TEST_P(LiveModeRxSimTest, EntryIdentifiesTheReceiverAndLeavingStopsItAndClosesTheLink) {
    const int tab = GetParam().tab;
    avvia("VR41", {"/INFOMOD"});
    QString captionNelModo;
    bool letturaAttiva = false;
    bool salvaPannelloAbilitato = false;
    qsizetype comandiEntrata = 0;
    clickTab(tab);
    // The state is copied into locals inside the action because the mode is over by the time the
    // wait below returns. The tabs must be enabled too, since a click on a disabled tab control
    // does nothing and the mode would not be left.
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               captionNelModo = main->windowTitle();
               letturaAttiva = main->TimerLoopRead()->isActive();
               salvaPannelloAbilitato = main->findChild<QAction*>("MNUSavePanel")->isEnabled();
               // Splits the list in two: what came before belongs to the entry, what comes after
               // to the leaving click. It has to be read before that click.
               comandiEntrata = sim.receivedCommands().size();
               clickTab(Archivio);
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    EXPECT_TRUE(captionNelModo.contains("VR41")) << captionNelModo.toStdString();
    EXPECT_FALSE(main->windowTitle().contains("VR41")) << "the archive shows no model";
    // The read timer runs in Manual alone; the Analyzer loops inside the dispatch that entered it
    // and is expected to leave the timer stopped.
    EXPECT_EQ(letturaAttiva, tab == Manual);
    EXPECT_TRUE(salvaPannelloAbilitato);
    const QList<QByteArray> entrata = sim.receivedCommands().mid(0, comandiEntrata);
    EXPECT_TRUE(entrata.contains("#?IDN*"));
    ASSERT_FALSE(comandiDa(comandiEntrata).isEmpty());
    // Checked before `linkChiuso`, whose mark would otherwise be the last command.
    EXPECT_EQ(comandiDa(comandiEntrata).last(), "#SSTP*");
    EXPECT_FALSE(main->TimerLoopRead()->isActive());
    EXPECT_EQ(settings::ModoAnMaPronto, False);
    EXPECT_TRUE(linkChiuso());
}

TEST_P(LiveModeRxSimTest, SilentReceiverShowsTheErrorAndAnotherTabAbortsQuietly) {
    avvia("VR41");
    // Sent after the start and before the click, so the entry into the mode is the first exchange
    // to meet the silence.
    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    clickTab(GetParam().tab);
    bool erroreMostrato = false;
    // The frame alone is not enough: until the tabs are enabled again the click would be lost and
    // the error would stay up.
    quando([this] { return erroreRx()->isVisible() && tabs()->isEnabled(); },
           [&] {
               erroreMostrato = true;
               clickTab(Archivio);
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_TRUE(erroreMostrato);
    EXPECT_EQ(settings::ModoAnMaPronto, False);
    EXPECT_FALSE(main->TimerLoopRead()->isActive());
    // The blinking frame goes once the abort is seen.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !erroreRx()->isVisible(); }, AttesaMs));
}

/// The serial link, counting every use of the port while it is closed and keeping what the
/// program writes (the emulator on a loaded machine may not have read the last write yet).
class WatchedSerialLink : public rxlink::TransportBackend {
public:
    // Keeps the result, so a failed open counts as closed and later uses are still caught.
    bool open(bool mostraMessaggi) override {
        open_ = port_.open(mostraMessaggi);
        return open_;
    }
    // Closing is not itself a use, so a second close does not raise the count.
    void close() override {
        port_.close();
        open_ = false;
    }
    // Before watching starts, just the newest write is kept; afterwards writes go to the list and
    // `lastWritten` stays frozen at the command that was being retried. Bytes are noted before the
    // port sees them, so a write the port refuses is recorded too.
    bool write(const QByteArray& bytes) override {
        noteUse();
        if (watching)
            writtenWhileWatching.append(bytes);
        else
            lastWritten = bytes;
        return port_.write(bytes);
    }
    // Asking for waiting bytes counts as a use as well, so a retry loop still polling for a reply
    // after the close is caught even if it writes nothing.
    int32_t bytesAvailable() override {
        noteUse();
        return port_.bytesAvailable();
    }
    QByteArray read(int32_t n) override {
        noteUse();
        return port_.read(n);
    }
    void purge() override {
        noteUse();
        port_.purge();
    }
    int32_t bytesToWrite() override {
        noteUse();
        return port_.bytesToWrite();
    }

    bool isOpen() const { return open_; }

    // Off during the start and the entry, when use of a closed port is not under test; switched on
    // just before the click.
    bool watching = false;
    int usesWhileClosed = 0;
    QByteArray lastWritten;
    QList<QByteArray> writtenWhileWatching;

private:
    // Counts without blocking: the call still reaches the port, so the program behaves as it would
    // without the watcher.
    void noteUse() {
        if (watching && !open_)
            ++usesWhileClosed;
    }

    rxlink::SerialTransport port_;
    bool open_ = false;
};

TEST_P(LiveModeRxSimTest, ATabClickDuringTheRetriesEndsTheExchangeBeforeThePortCloses) {
    WatchedSerialLink link;
    // Installed before the start so that every port the program opens goes through the watcher and
    // `open_` follows it from the beginning.
    rxlink::setTransportBackendForTests(&link);
    avvia("VR41");
    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    clickTab(GetParam().tab);
    QByteArray repeated;
    quando([this] { return erroreRx()->isVisible() && tabs()->isEnabled(); },
           [&] {
               repeated = link.lastWritten;
               // Must precede the click, because the click itself closes the port and the writes
               // around that moment are the ones to catch.
               link.watching = true;
               clickTab(Archivio);
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    link.watching = false;
    EXPECT_EQ(link.usesWhileClosed, 0) << "nothing reads or writes the port the click closed";
    EXPECT_FALSE(link.isOpen()) << "the mode left holds no port open";
    // The watcher is a local object, so the link has to let go of it before the test returns. It
    // also keeps the probe and the mark of `linkChiuso` out of the recorded writes.
    rxlink::setTransportBackendForTests(nullptr);
    ASSERT_TRUE(linkChiuso());

    // The click itself stops the receiver and closes the link; nothing follows, neither the
    // setting in error nor a single try of the entry's later queries.
    EXPECT_EQ(link.writtenWhileWatching, (QList<QByteArray>{"#SSTP*"}))
        << "the setting in error was " << repeated.toStdString();
    // `linkChiuso` has just added its mark, so the stop is expected in the last place but one.
    EXPECT_EQ(sim.receivedCommands().mid(sim.receivedCommands().size() - 2),
              (QList<QByteArray>{"#SSTP*", "#?MARK*"}))
        << "the receiver got the stop last";
    EXPECT_EQ(settings::ModoAnMaPronto, False);
}

TEST_P(LiveModeRxSimTest, ResizeDuringTheModeKeepsItRunning) {
    avvia("VR41");
    const int tab = GetParam().tab;
    clickTab(tab);
    qsizetype comandiPrima = 0;
    qsizetype comandiDopo = 0;
    bool ancoraAttivo = false;
    // Two steps are chained: the first resizes and arms the second, which leaves the mode. Arming
    // the second from inside the first ensures that it cannot fire on the state before the resize.
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               // A long Analyzer hold time makes the loop send every setting again.
               core::g::ParComuniRec.HoldTimeAn = 5000;
               comandiPrima = sim.receivedCommands().size();
               // Restored first so that the new size applies to a normal window, not to a
               // maximized one.
               main->showNormal();
               main->resize(main->width() - 40, main->height() - 40);
               // The settings have gone out again once the dispatch gives the tabs back.
               quando(
                   [&] {
                       // Manual is not expected to send its settings again, so it waits for the
                       // tabs alone. The Analyzer needs more than five new commands: with 40
                       // before the resize, the action runs from 46 on.
                       return (tab == Manual || sim.receivedCommands().size() > comandiPrima + 5) &&
                              tabs()->isEnabled();
                   },
                   [&] {
                       ancoraAttivo = modoPronto();
                       // Taken before the click, so the commands after it come from leaving the
                       // mode and the last must be the stop.
                       comandiDopo = sim.receivedCommands().size();
                       clickTab(Archivio);
                   });
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_TRUE(ancoraAttivo);
    if (tab == Analyzer) {
        EXPECT_GT(comandiDopo, comandiPrima + 5) << "the settings went out again";
    }
    ASSERT_FALSE(comandiDa(comandiDopo).isEmpty());
    EXPECT_EQ(comandiDa(comandiDopo).last(), "#SSTP*");
    EXPECT_TRUE(linkChiuso());
}

INSTANTIATE_TEST_SUITE_P(Modes, LiveModeRxSimTest,
                         ::testing::Values(ModoCase{"Analyzer", Analyzer},
                                           ModoCase{"Manual", Manual}));

TEST_F(MainWindowRxSimTest, ExitFromManualSwitchesDemodulatorAndRfOutputOffBeforeTheEnd) {
    avvia("VR41");
    clickTab(Manual);
    qsizetype comandiUscita = 0;
    // The answer is queued in advance because the question is asked inside `clickExit`, while the
    // mode is running.
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               // The items of this control array share one object name and are told apart by their
               // "Index" property; item 1 is the one switched on here.
               for (auto* o : main->findChildren<XPOption*>("SwitchDem"))
                   if (o->property("Index").toInt() == 1)
                       o->setChecked(true);
               main->findChild<QAbstractButton*>("OptRFOut")->setChecked(true);
               comandiUscita = sim.receivedCommands().size();
               clickExit();
           });
    // When the program does not end, `attendiLaFine` returns after its 30 s without throwing, and
    // that fails this line.
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    // The program may end before the emulator has read its last writes, so the list is compared
    // once at least three more commands have arrived.
    ASSERT_TRUE(sim.waitForCommands(comandiUscita + 3, AttesaMs));
    const QList<QByteArray> uscita = comandiDa(comandiUscita);
    const QList<QByteArray> attesi{"#SDMDOFF*", "#STGSOFF*", "#SSTP*"};
    // Just the last three are compared, in order, as the two options switched on above may have
    // sent commands of their own before the exit.
    EXPECT_EQ(uscita.mid(uscita.size() - 3), attesi);
    EXPECT_EQ(shell::RichiestaUscita, True);
    EXPECT_TRUE(linkChiuso());
}

TEST_F(MainWindowRxSimTest, ExitFromTheAnalyzerSwitchesRfOutputOffStopsAndEnds) {
    avvia("VR41");
    clickTab(Analyzer);
    qsizetype comandiUscita = 0;
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               main->findChild<QAbstractButton*>("OptRFOut")->setChecked(true);
               comandiUscita = sim.receivedCommands().size();
               clickExit();
           });
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    const QList<QByteArray> attesi{"#STGSOFF*", "#SSTP*"};
    // Here the whole list after the mark is compared, so one extra command between the click on
    // Exit and the end fails the test.
    EXPECT_EQ(comandiDa(comandiUscita), attesi);
    EXPECT_TRUE(linkChiuso());
}

TEST_F(MainWindowRxSimTest, ExitDuringASweepAbortsItAndSavesTheScanTable) {
    avvia("VR41");
    clickTab(Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    // As the sweep run leaves the window while it measures.
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    // No sweep is run: an open port, the "Stop" caption and a cleared `AbortRx` stand for one in
    // progress. The caption must be back to "Execute" after the exit.
    auto* esegui = main->findChild<XPButton*>("CMBExecuteSweep");
    esegui->setText("Stop");
    core::g::AbortRx = False;
    core::g::ParStandRec.NomeScanTab = "Run.EST";
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    clickExit();
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    // The full list is compared: neither the start in the archive nor the entry into the Sweep tab
    // sends anything, so the abort is the sole command.
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#ASBK*"});
    EXPECT_EQ(esegui->text(), "Execute");
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Run.EST"));
    EXPECT_TRUE(linkChiuso());
}

TEST_F(MainWindowRxSimTest, ExitDuringASweepOnASilentReceiverTriesTheAbortOnce) {
    avvia("VR41");
    clickTab(Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    main->findChild<XPButton*>("CMBExecuteSweep")->setText("Stop");
    core::g::AbortRx = False;
    // The port is opened before the silence starts, so the abort is the first command left without
    // a reply.
    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    clickExit();
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    // The emulator records commands even when it does not answer, so a second try would show as a
    // second "#ASBK*".
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#ASBK*"});
}

TEST_F(MainWindowRxSimTest, LeavingASweepOnASilentReceiverEndsWithTheNextTabChange) {
    avvia("VR41");
    clickTab(Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    auto* esegui = main->findChild<XPButton*>("CMBExecuteSweep");
    esegui->setText("Stop");
    // As a sweep run leaves them while it measures.
    core::g::AbortRx = False;
    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    // The abort waits with its error shown; the operator's next tab change ends the wait.
    quando([this] { return erroreRx()->isVisible() && tabs()->isEnabled(); },
           [this] { clickTab(Click); });
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Click); }, AttesaMs));
    EXPECT_EQ(esegui->text(), "Execute");
    EXPECT_TRUE(sim.receivedCommands().contains("#ASBK*"));
    EXPECT_FALSE(sim.receivedCommands().contains("#?IDN*")) << "no mode read the receiver";
}

TEST_F(MainWindowRxSimTest, CloseBoxDuringTheAnalyzerAsksAndEnds) {
    avvia("VR41");
    clickTab(Analyzer);
    bool rifiutata = false;
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               // The close box: a spontaneous close, delivered as the window system does.
               QCloseEvent chiusura;
               // `sendEvent` would clear the spontaneous mark, so the event is marked here and
               // handed straight to `notify`.
               QSpontaneKeyEvent::setSpontaneous(&chiusura);
               QApplication::instance()->notify(main.get(), &chiusura);
               // The event is refused even though the answer is OK: the end comes later, as the
               // exception thrown out of the wait below.
               rifiutata = !chiusura.isAccepted();
           });
    EXPECT_THROW(attendiLaFine(), ProgramEnded);
    EXPECT_TRUE(rifiutata) << "the window itself never goes by the request";
    EXPECT_EQ(sim.receivedCommands().last(), "#SSTP*");
    EXPECT_TRUE(linkChiuso());
}

TEST_F(MainWindowRxSimTest, ExitCancelledKeepsTheModeRunning) {
    avvia("VR41");
    clickTab(Manual);
    bool ancoraInLettura = false;
    fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::Cancel);
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               clickExit();
               // Read straight after the click: the question has been answered within it, so a
               // mode stopped by the cancelled exit would already show here.
               ancoraInLettura = main->TimerLoopRead()->isActive() && modoPronto();
               clickTab(Archivio);
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_TRUE(ancoraInLettura);
    EXPECT_EQ(shell::RichiestaUscita, False);
}

// One start of the program: the model the emulator plays, and whether "/NOCONTROLRS232" is on the
// command line.
struct RifiutoModelloCase {
    const char* modello;
    bool senzaControllo;
};

void PrintTo(const RifiutoModelloCase& c, std::ostream* os) {
    *os << c.modello << (c.senzaControllo ? " /NOCONTROLRS232" : "");
}

class SerialTQRxSimTest : public MainWindowRxSimTest,
                          public ::testing::WithParamInterface<RifiutoModelloCase> {};

TEST_P(SerialTQRxSimTest, TheAnalyzerRefusesASerialTQUnlessTheSwitchAllowsIt) {
    const RifiutoModelloCase& c = GetParam();
    avvia(c.modello, c.senzaControllo ? QStringList{"/NOCONTROLRS232"} : QStringList{});
    bool analyzerAttivo = false;
    // When refused, the program has to return to the archive by itself after the message, so no
    // click is scripted. When allowed, the Analyzer keeps running and the script must leave it;
    // both paths then meet in the same wait.
    if (!c.senzaControllo) {
        fakeDialogs().expectMsgBox(QString(c.modello) + " connected\rRS232 not available in " +
                                       "Analyzer mode",
                                   MsgResult::OK);
    } else {
        quando([this] { return modoPronto() && tabs()->isEnabled(); },
               [&] {
                   analyzerAttivo = true;
                   clickTab(Archivio);
               });
    }
    clickTab(Analyzer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    // Expected in both outcomes, since the refusal depends on the model and so the receiver has to
    // be identified first.
    EXPECT_TRUE(sim.receivedCommands().contains("#?IDN*"));
    EXPECT_EQ(analyzerAttivo, c.senzaControllo);
    bool bloccoInviato = false;
    for (const QByteArray& comando : sim.receivedCommands())
        bloccoInviato = bloccoInviato || comando.startsWith("#SAFD");
    EXPECT_EQ(bloccoInviato, c.senzaControllo) << "only a running Analyzer sends its settings";
    EXPECT_TRUE(linkChiuso());
}

INSTANTIATE_TEST_SUITE_P(Models, SerialTQRxSimTest,
                         ::testing::Values(RifiutoModelloCase{"TQ70", false},
                                           RifiutoModelloCase{"TQ60", false},
                                           RifiutoModelloCase{"TQ70", true}));

TEST_F(MainWindowRxSimTest, TheClickTabIsEnteredAndLeftWithoutTheReceiver) {
    avvia("VR41");
    clickTab(Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Click); }, AttesaMs));
    EXPECT_EQ(core::g::ParStandRec.TabModoCorrente, Click);
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_TRUE(sim.receivedCommands().isEmpty());
}

} // namespace

namespace {

TEST_F(MainWindowRxSimTest, AnAttenuationChosenInTheAnalyzerReachesTheReceiverAtTheNextPass) {
    avvia("VR41");
    clickTab(Analyzer);
    qsizetype prima = -1;
    quando([this] { return modoPronto() && tabs()->isEnabled(); },
           [&] {
               auto* att = main->findChild<XPCombo*>("CBXAttenuator");
               const int indice = att->findText("15");
               // A failed assertion here leaves just this lambda. The Analyzer's tab is then not
               // left by the script, so the wait at the end of the test fails too.
               ASSERT_GE(indice, 0);
               prima = sim.receivedCommands().size();
               // The operator's choice: the combo's selection, then its activation.
               att->setCurrentIndex(indice);
               // Selecting an item by code does not emit `activated`, which Qt keeps for the
               // user's choice, so it is emitted by hand.
               emit att->activated(indice);
               // The window is disabled while the queue is applied: leave once it is back.
               quando(
                   [&] {
                       // Looks past the mark taken just before the choice, so an equal command
                       // sent during the entry cannot satisfy it.
                       return sim.receivedCommands().mid(prima).contains("#SAAT15*") &&
                              main->isEnabled() && tabs()->isEnabled();
                   },
                   [this] { clickTab(Archivio); });
           });
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_TRUE(comandiDa(prima).contains("#SAAT15*"));
}

} // namespace

namespace {

TEST_F(MainWindowRxSimTest, AManualSettingReachesTheReceiverWhenTheEntrysDrainLeftALateEntry) {
    avvia("VR41");
    // The entry's drain reads the hold time back; its reply comes late, and the bar meters'
    // resize tick (the panel's size seen, then settled) falls in that wait and queues their
    // layout after the drain's last pass.
    ASSERT_EQ(sim.send("fault delay 300 times 1 for ?UHT").left(2), "ok");
    bool tardiva = false;
    // Armed before the click because the moment to catch lies inside the entry: Manual selected,
    // the window still disabled, the mode not yet ready and the hold time query already received.
    quando(
        [this] {
            return tabs()->currentIndex() == Manual && !main->isEnabled() &&
                   settings::ModoAnMaPronto != True && sim.receivedCommands().contains("#?UHT*");
        },
        [&tardiva] {
            shell::layoutHooks().TimerResizeMaTimer();
            shell::layoutHooks().TimerResizeMaTimer();
            // Proves that the action ran inside that moment; without the assertion on it, the test
            // could pass with no late entry ever queued.
            tardiva = true;
        },
        0);
    clickTab(Manual);
    ASSERT_TRUE(QTest::qWaitFor([this] { return manualeInLettura(); }, AttesaMs));
    ASSERT_TRUE(tardiva);

    auto* att = main->findChild<XPCombo*>("CBXAttenuator");
    const int indice = att->findText("15");
    ASSERT_GE(indice, 0);
    const qsizetype prima = sim.receivedCommands().size();
    att->setCurrentIndex(indice);
    emit att->activated(indice);
    // The same combo gives "#SMAT15*" in Manual and "#SAAT15*" in the Analyzer, so this also shows
    // that the setting went out for the right mode.
    EXPECT_TRUE(QTest::qWaitFor([&] { return comandiDa(prima).contains("#SMAT15*"); }, AttesaMs));
    // Zero means that the late entry was consumed along with the new setting and does not hold up
    // the queue.
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
}

} // namespace
