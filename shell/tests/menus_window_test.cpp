// The menu bar on the real main window: the tree and its pictures, the Options, File and Tools
// commands, the menu hooks on the running mode and the wheel routing.

#include "core/command_line.h"
#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/opened_documents.h"
#include "platform/xp_combo.h"
#include "settings/queue/pending_queue.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/menus/menu_hooks.h"
#include "shell/mode_calls.h"
#include "shell/mouse_wheel.h"
#include "shell/sweep_entry.h"
#include "shell/tests/main_window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::openedDocuments;
using namespace shell::testing;

// Runs the menu commands on the window that MainFormTest provides, finding the items by object
// name and reading their effect from the global records, the queue and the hooks.
class MenusWindowTest : public MainFormTest {
protected:
    // The command line, the mode hooks and the receiver queue are global, so what one test leaves
    // there would reach the next. The hooks also capture locals of the test body by reference, so
    // none may stay installed for a later test.
    void TearDown() override {
        MainFormTest::TearDown();
        core::ImpostaRigaComando({});
        shell::modeCalls() = {};
        settings::AzzeraCodaImpRx();
    }

    // Items of an array share one object name and differ in their Index property. An index of -1
    // takes the first item of that name; index 0 also matches an item without the property, since
    // an invalid variant converts to 0. A miss records a failure and returns null.
    QAction* item(const char* name, int index = -1) const {
        for (QAction* a : form->findChildren<QAction*>(name))
            if (index < 0 || a->property("Index").toInt() == index)
                return a;
        ADD_FAILURE() << name << " " << index;
        return nullptr;
    }

    /// The names of the menu's items in order ("name(index)" for an array item).
    static QStringList names(const QMenu* menu) {
        QStringList r;
        // Separators are actions too, so they appear under their object names and their places are
        // checked along with the commands.
        for (const QAction* a : menu->actions())
            r << (a->property("Index").isValid()
                      ? a->objectName() + "(" + a->property("Index").toString() + ")"
                      : a->objectName());
        return r;
    }

    /// The item chosen as the operator would, with the tab set first.
    void choose(const char* name, int index = -1, int tab = -1) {
        // A tab of -1 keeps the current one, so a second choice in a test stays where the first
        // was made.
        if (tab >= 0)
            form->SSTabMode()->setCurrentIndex(tab);
        QAction* a = item(name, index);
        // trigger() does nothing on a disabled action, and the current mode may have disabled this
        // one. Enabling comes after the tab change, so the change cannot undo it.
        a->setEnabled(true);
        a->trigger();
    }

    QTimer* lettura() const { return form->TimerLoopRead(); }

    // Searches from the newest entry back, so when a slot was queued twice the later value is
    // returned. The result is -999 when the slot is not in the queue, which no test here expects
    // as a value.
    int16_t ultimoValoreInCoda(int16_t slot) const {
        const settings::CodaImpRxRec& coda = settings::CodaImpRx;
        for (int i = coda.Conteggio - 1; i >= 0; --i)
            if (coda.Voci[size_t(i)].Slot == slot)
                return settings::ValoreIntero(coda.Voci[size_t(i)].Valore);
        return -999;
    }
};

TEST_F(MenusWindowTest, EveryMenuHoldsItsItemsInOrderWithTheirPictures) {
    EXPECT_EQ(
        names(form->MNUFile()),
        QStringList({"MNUSavePanel", "MNUSaveImage", "MNUSsaveClipboard", "MNUSaveAs(0)",
                     "MNUSaveAs(1)", "MNUSaveAs(2)", "mnuFileSep1", "MNUImportExport(0)",
                     "MNUImportExport(1)", "MNUImportExport(2)", "mnuFileSep2", "MNUReport(0)",
                     "MNUReport(1)", "MNUReport(2)", "MNUAutoSaveReport", "MNUOpenPanel"}));
    EXPECT_EQ(names(form->MNUOptions()),
              QStringList({"MNUAspect", "MNUColors", "MNURemoteLink", "MNUExport",
                           "MNUInsertionLoss", "mnuOptionsSep1", "mnuScrollSize", "MNUZoomMode(0)",
                           "MNUZoomMode(1)", "mnuOptionsSep2", "MNUOverwriteWarning",
                           "MNUorderForDate", "MNUCheckSweepArchiveSize", "MNUSymbolOnPeaks",
                           "MNUZF27OpMet", "MNUPreAmpTQ70(0)", "MNUPreAmpTQ70(1)",
                           "MNUPreAmpTQ70(2)", "MNUPreAmpTQ70(3)"}));
    EXPECT_EQ(names(form->MNUTools()),
              QStringList({"MNUMakeLimits", "MNUMakeFactors", "MNUMakeTabFreq", "MNUMastTableAnMa",
                           "MNUMakeTabSubRange", "MNUIEC", "mnuToolsSep1", "mnuHeaderTitle",
                           "mnuTestComment", "mnuToolsSep2", "MNURetrieve", "MNUCorrel",
                           "MNUWaterfall", "mnuToolsSep3", "MNUInfo"}));
    // The first Pre Amp item opens a submenu of its own, so its entries do not appear in the
    // Options list above and are checked separately.
    EXPECT_EQ(names(item("MNUPreAmpTQ70", 0)->menu()),
              QStringList({"MNULowDistNois(0)", "MNULowDistNois(1)"}));

    // Every caption with a picture key shows its picture; the others none.
    for (QAction* a : form->findChildren<QAction*>()) {
        // Separators and unnamed actions carry no caption to which the picture rule could apply.
        if (a->isSeparator() || a->objectName().isEmpty())
            continue;
        const bool conChiave = !a->property("IconKey").toString().isEmpty();
        // The comparison works both ways: it fails for a key whose picture does not load and for a
        // picture shown without a key.
        EXPECT_EQ(!a->icon().isNull(), conChiave) << a->objectName().toStdString();
    }
    EXPECT_EQ(item("MNUSavePanel")->text(), "Save Panel");
    EXPECT_TRUE(item("MNUSetpScrol", 1)->icon().isNull());
    EXPECT_EQ(item("MNURemoteLink")->property("IconKey").toString(), "s_Key19");
}

TEST_F(MenusWindowTest, OptionTicksAreStoredAndSavedAtOnce) {
    const QString eam = core::g::DirBase + "Panels/Untitled.EAM";
    // Triggering a checkable action flips its tick first, so the start state is fixed to make the
    // first choice a tick and the second an untick.
    item("MNUOverwriteWarning")->setChecked(false);
    choose("MNUOverwriteWarning");
    EXPECT_EQ(core::g::ParComuniRec.AvvisoSovrascrittura, True);
    // The file must exist right after the choice, with no exit or tab change between, which shows
    // that the command itself saves the options.
    EXPECT_TRUE(QFile::exists(eam));
    choose("MNUOverwriteWarning");
    EXPECT_EQ(core::g::ParComuniRec.AvvisoSovrascrittura, 0);

    // From an unticked start, the first choice draws the symbols and the second takes them off, so
    // each hook must have run exactly once after the pair.
    item("MNUSymbolOnPeaks")->setChecked(false);
    int simboli = 0, tolti = 0;
    shell::modeCalls().VisualizzaSimboliPicchi = [&] { ++simboli; };
    shell::modeCalls().ResettaSimboliPicchi = [&] { ++tolti; };
    choose("MNUSymbolOnPeaks");
    choose("MNUSymbolOnPeaks");
    EXPECT_EQ(simboli, 1);
    EXPECT_EQ(tolti, 1);

    // The stored method is the index of the chosen item, and the tick moves with it, so the two
    // items exclude each other.
    choose("MNUZF27FFTSwept", 1);
    EXPECT_EQ(core::g::ParComuniRec.MetodoZF27, 1);
    EXPECT_TRUE(item("MNUZF27FFTSwept", 1)->isChecked());
    EXPECT_FALSE(item("MNUZF27FFTSwept", 0)->isChecked());
}

TEST_F(MenusWindowTest, EitherZoomItemSwitchesToTheOtherMode) {
    int azzeramenti = 0;
    shell::modeCalls().ZoomModeAB = [&] { ++azzeramenti; };
    // The record and the tick are set to agree before the first choice, as the command changes
    // both.
    core::g::ParComuniRec.ModoZoom = 0;
    item("MNUZoomMode", 0)->setChecked(true);
    // Item 0 is already ticked, yet choosing it switches to the other mode. The items act as one
    // toggle: the same item chosen twice takes ModoZoom from 0 to True and back to 0.
    choose("MNUZoomMode", 0);
    EXPECT_EQ(core::g::ParComuniRec.ModoZoom, True);
    EXPECT_TRUE(item("MNUZoomMode", 1)->isChecked());
    EXPECT_FALSE(item("MNUZoomMode", 0)->isChecked());
    choose("MNUZoomMode", 0);
    EXPECT_EQ(core::g::ParComuniRec.ModoZoom, 0);
    EXPECT_TRUE(item("MNUZoomMode", 0)->isChecked());
    EXPECT_FALSE(item("MNUZoomMode", 1)->isChecked());
    // The zoom hook runs once for each switch, in both directions.
    EXPECT_EQ(azzeramenti, 2);
}

TEST_F(MenusWindowTest, SortByDateInTheSweepTabKeepsTheFirstTwoLimitsAndRefillsTheScanTables) {
    auto* limite0 = form->findChildren<XPCombo*>("ComboLimit").value(0);
    ASSERT_NE(limite0, nullptr);
    XPCombo* limiti[2] = {};
    // The combos are placed by their Index property, so the test does not depend on the order in
    // which findChildren returns them.
    for (XPCombo* c : form->findChildren<XPCombo*>("ComboLimit"))
        if (c->property("Index").toInt() < 2)
            limiti[c->property("Index").toInt()] = c;
    for (XPCombo* c : limiti) {
        c->clear();
        c->addItems({"EN55011", "EN55022"});
    }
    // The two limits get different entries, so a restore that swapped them or gave both the same
    // text would show.
    limiti[0]->setCurrentIndex(1);
    limiti[1]->setCurrentIndex(0);
    int liste = 0, scanTab = 0;
    bool inRicarica = false;
    // Stands in for the refill of the limit lists. It clears both selections, so the texts checked
    // at the end can only come from the command putting them back, and it notes whether
    // ComboInRicarica was raised while the lists were being refilled.
    shell::modeCalls().CompilaCBXlimits = [&] {
        inRicarica = shell::ComboInRicarica == True;
        ++liste;
        for (XPCombo* c : limiti)
            c->setCurrentIndex(-1);
    };
    shell::sweepEntryHooks().CompilaCBXScanTab = [&] { ++scanTab; };
    // The hooks are installed before the tab changes, so the counts of 1 below cover the tab
    // change as well as the command.
    choose("MNUorderForDate", -1, Sweep);
    EXPECT_EQ(core::g::ParComuniRec.OrdinaPerData, True);
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(inRicarica);
    // The flag must be down again afterwards; it marks only the time of the refill.
    EXPECT_EQ(shell::ComboInRicarica, 0);
    EXPECT_EQ(limiti[0]->currentText(), "EN55022");
    EXPECT_EQ(limiti[1]->currentText(), "EN55011");
    EXPECT_EQ(scanTab, 1);
}

TEST_F(MenusWindowTest, HighDynamicAndDisplayOffQueueTheirValues) {
    // The two parameters get different slot numbers so that ultimoValoreInCoda can tell their
    // entries in the queue apart.
    settings::TabIDParRx.IDParHighDynTQ70 = 31;
    settings::TabIDParRx.IDParDisplayTQ70 = 32;
    form->SSTabMode()->setCurrentIndex(Manual);
    QAction* alta = item("MNUPreAmpTQ70", 2);
    choose("MNUPreAmpTQ70", 2);
    EXPECT_TRUE(alta->isChecked());
    EXPECT_EQ(ultimoValoreInCoda(31), 1);
    // The second choice unticks the item and queues 0. The entry with 1 may still be in the queue,
    // which is why the helper reads the newest one.
    choose("MNUPreAmpTQ70", 2);
    EXPECT_EQ(ultimoValoreInCoda(31), 0);

    // Unlike item 2, this one is also checked in the options record: PreAmpTQ70 goes to 1 together
    // with the queued value.
    choose("MNUPreAmpTQ70", 3);
    EXPECT_EQ(core::g::ParComuniRec.PreAmpTQ70, 1);
    EXPECT_EQ(ultimoValoreInCoda(32), 1);
    EXPECT_TRUE(lettura()->isActive()) << "the Manual reading runs after the item";
    const int16_t inCoda = settings::CodaImpRx.Conteggio;
    // In the Click tab the choice still turns the stored option back to 0, but the queue must keep
    // the length noted just before.
    choose("MNUPreAmpTQ70", 3, Click);
    EXPECT_EQ(core::g::ParComuniRec.PreAmpTQ70, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, inCoda) << "nothing is queued outside the live tabs";
}

TEST_F(MenusWindowTest, AutoReportTicksOneItemAndStoresIt) {
    // The record holds the item's index plus one: item 1 stores 2, then item 0 stores 1 and takes
    // the tick from item 1. Choosing item 0 again clears its tick and stores 0.
    choose("MNUAutoSaveRep", 1);
    EXPECT_EQ(core::g::ParComuniRec.AutoSalvaReport, 2);
    choose("MNUAutoSaveRep", 0);
    EXPECT_EQ(core::g::ParComuniRec.AutoSalvaReport, 1);
    EXPECT_TRUE(item("MNUAutoSaveRep", 0)->isChecked());
    EXPECT_FALSE(item("MNUAutoSaveRep", 1)->isChecked());
    choose("MNUAutoSaveRep", 0);
    EXPECT_EQ(core::g::ParComuniRec.AutoSalvaReport, 0);
    EXPECT_FALSE(item("MNUAutoSaveRep", 0)->isChecked());
}

TEST_F(MenusWindowTest, HeaderTitleWritesItsTemplateOnceAndOpensIt) {
    const QString header = core::g::DirBase + "Header.TXT";
    choose("mnuHeaderTitle", -1, Archivio);
    QFile file(header);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    file.close();
    // Each of the 44 template lines ends in CR LF, the last one included.
    EXPECT_EQ(scritto.count("\r\n"), 44);
    // The degree sign must be the single byte 0xB0, not the two bytes of UTF-8. The literal is
    // split before the C because a hex escape takes in every hex digit that follows, and C is one.
    EXPECT_TRUE(scritto.contains("Temperature         : --- \xB0"
                                 "C\r\n"));
    EXPECT_EQ(openedDocuments(), QStringList{header});

    // Plays the operator filling in the header. The second choice must open this text as it
    // stands; writing the template again would lose it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("filled in\r\n");
    file.close();
    choose("mnuHeaderTitle");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "filled in\r\n");
    EXPECT_EQ(openedDocuments().size(), 2);
}

TEST_F(MenusWindowTest, TestCommentByTab) {
    // In the Sweep tab the command opens no document, so the list of opened documents is still
    // empty when the Manual part starts.
    choose("mnuTestComment", -1, Sweep);
    EXPECT_TRUE(openedDocuments().isEmpty());
    // The timer is stopped first, so finding it active after the choice shows that the command
    // restarted the reading.
    lettura()->stop();
    choose("mnuTestComment", -1, Manual);
    const QString comment = core::g::DirBase + "Test Comment.TXT";
    EXPECT_EQ(openedDocuments(), QStringList{comment});
    EXPECT_TRUE(lettura()->isActive());
    QFile file(comment);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "NOTES:\r\n");
}

TEST_F(MenusWindowTest, HeaderAndTestCommentAreFoundIgnoringCase) {
    // Files copied in from a Windows disk keep whatever case they had: each is the operator's
    // file, opened as it is, with no second template beside it.
    for (const char* nome : {"header.txt", "TEST COMMENT.txt"}) {
        // Both names differ from those the commands use only in the case of their letters.
        QFile file(core::g::DirBase + nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine\r\n");
    }
    choose("mnuHeaderTitle", -1, Archivio);
    lettura()->stop();
    choose("mnuTestComment", -1, Manual);
    EXPECT_EQ(openedDocuments(), QStringList({core::g::DirBase + "header.txt",
                                              core::g::DirBase + "TEST COMMENT.txt"}));
    // These checks need a file system that tells case apart; on one that does not, the name would
    // match the operator's own file.
    EXPECT_FALSE(QFileInfo::exists(core::g::DirBase + "Header.TXT"));
    EXPECT_FALSE(QFileInfo::exists(core::g::DirBase + "Test Comment.TXT"));
}

TEST_F(MenusWindowTest, InfoShowsTheReleases) {
    core::g::ReleaseSetup.clear();
    core::g::ReleaseFWRx.clear();
    // The answer is set up before the choice because the command asks for the box while it runs.
    // With both releases empty the text is the bare firmware label.
    fakeDialogs().expectMsgBox("FW Release: ", MsgResult::OK);
    choose("MNUInfo");
}

TEST_F(MenusWindowTest, TheManualReadingPausesWhileTheHighlightRestsOnAWindowCommand) {
    form->SSTabMode()->setCurrentIndex(Manual);
    lettura()->start();
    // Cleared first, so the True found later must come from the highlight leaving the listed
    // command.
    shell::ForzaLetturaBatteria = 0;
    // The signal is emitted directly, so no menu has to be opened on the screen for the rule to
    // run.
    emit form->MNUOptions()->hovered(item("MNUColors"));
    EXPECT_FALSE(lettura()->isActive());
    emit form->MNUOptions()->hovered(item("MNUOverwriteWarning"));
    EXPECT_TRUE(lettura()->isActive());
    EXPECT_EQ(shell::ForzaLetturaBatteria, True);

    QMenu* preAmp = item("MNUPreAmpTQ70", 0)->menu();
    // The hover comes from the submenu's own signal, not from the Options menu, so this also shows
    // that nested menus are connected to the rule.
    emit preAmp->hovered(item("MNULowDistNois", 1));
    EXPECT_FALSE(lettura()->isActive());
    // Remote Link would restart the reading if the latch were not set; it is not a listed command,
    // so it leaves the latch in place. Aspect is listed and releases it.
    emit form->MNUOptions()->hovered(item("MNURemoteLink"));
    EXPECT_FALSE(lettura()->isActive()) << "Low Noise keeps it paused";
    emit form->MNUOptions()->hovered(item("MNUAspect"));
    EXPECT_TRUE(lettura()->isActive());
}

TEST_F(MenusWindowTest, AMenuOpenedDuringAnAcquisitionHoldsTheTrace) {
    form->SSTabMode()->setCurrentIndex(Analyzer);
    auto* hold = form->findChild<QAbstractButton*>("ChkHoldWhenDone");
    ASSERT_NE(hold, nullptr);
    shell::AcquisizioneAnAttiva = True;
    emit form->MNUFile()->aboutToShow();
    // The flag is set as soon as the menu opens, but the tick on the button may come only once
    // events are processed, so the next check waits up to a second for it.
    EXPECT_EQ(shell::HoldDaMenuAn, 1);
    ASSERT_TRUE(QTest::qWaitFor([hold] { return hold->isChecked(); }, 1000));

    // Ticked by the operator: nothing changes.
    shell::HoldDaMenuAn = 0;
    // The button is still ticked from the first part, while the flag was cleared by hand. A flag
    // still at 0 shows that the rule left an existing hold alone.
    emit form->MNUTools()->aboutToShow();
    EXPECT_EQ(shell::HoldDaMenuAn, 0);
}

TEST_F(MenusWindowTest, AnLT52OrTQ60HoldsTheTraceAsSoonAsATopMenuOpens) {
    form->SSTabMode()->setCurrentIndex(Analyzer);
    auto* hold = form->findChild<QAbstractButton*>("ChkHoldWhenDone");
    ASSERT_NE(hold, nullptr);
    int ridisegni = 0;
    // Counts the redraws that the LT52 rule asks for; the acquisition itself is only simulated by
    // its flag.
    shell::layoutHooks().MainPictResize = [&] { ++ridisegni; };
    shell::AcquisizioneAnAttiva = True;
    // Held by the operator already: the highlight rule leaves it, the LT52 rule redraws.
    hold->setChecked(true);
    core::g::IdentitaRxRec.ModelloLT52 = True;
    emit form->MNUOptions()->aboutToShow();
    EXPECT_EQ(shell::RipetiCicloAnDaMenu, True);
    EXPECT_EQ(ridisegni, 1);

    // The same menu opens again with only the model changed, so the flag staying at 0 is due to
    // the model alone.
    shell::RipetiCicloAnDaMenu = 0;
    core::g::IdentitaRxRec.ModelloLT52 = 0;
    emit form->MNUOptions()->aboutToShow();
    EXPECT_EQ(shell::RipetiCicloAnDaMenu, 0) << "other models wait for the highlight rule";
    // The hook refers to a local of this test, and the TearDown of this class clears only the mode
    // calls, so it is removed here before the local goes away.
    shell::layoutHooks() = {};
}

TEST_F(MenusWindowTest, TheTeardownTakesTheMenuRulesOff) {
    form->SSTabMode()->setCurrentIndex(Manual);
    // After this call, a highlight on Colors, which stops the reading in the pause test, must
    // leave the timer running.
    shell::SganciaMenuSelect(*form);
    lettura()->start();
    emit form->MNUOptions()->hovered(item("MNUColors"));
    EXPECT_TRUE(lettura()->isActive());
}

// The same fixture with both switches on the command line. They are set in beforeWindow because
// the window has to find them when it is built; the inherited TearDown clears them again.
class NoMenuEventTest : public MenusWindowTest {
    void beforeWindow() override { core::ImpostaRigaComando({"/X NOMENUEVENT NOWHEEL"}); }
};

TEST_F(NoMenuEventTest, TheMenusNeitherHoldNorPause) {
    // The steps are those of the hold and pause tests above, with the opposite results expected.
    form->SSTabMode()->setCurrentIndex(Analyzer);
    shell::AcquisizioneAnAttiva = True;
    emit form->MNUFile()->aboutToShow();
    EXPECT_EQ(shell::HoldDaMenuAn, 0);
    form->SSTabMode()->setCurrentIndex(Manual);
    lettura()->start();
    emit form->MNUOptions()->hovered(item("MNUColors"));
    EXPECT_TRUE(lettura()->isActive());
    // The commands still restart the reading.
    lettura()->stop();
    choose("mnuTestComment");
    EXPECT_TRUE(lettura()->isActive());
}

/// A wheel turn over the control `w`, at the screen point given.
void ruota(QWidget* w, QPoint schermo, int delta) {
    // The local position is fixed at (5, 5) and only the screen point varies. The turn goes in as
    // the angle delta, and Control is held so that the key flags have a value to check.
    QWheelEvent e(QPointF(5, 5), QPointF(schermo), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    // As the system delivers it: only such a turn goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // sendEvent would mark the event as not spontaneous again, so notify is called directly.
    QApplication::instance()->notify(w, &e);
}

TEST_F(MenusWindowTest, AWheelTurnOverTheWindowReachesItsHandlerOnce) {
    // A window partly left of and above the origin gives negative screen coordinates, which must
    // reach the handler with their sign.
    form->setGeometry(-800, -30, 1200, 900);
    std::vector<shell::ArgomentiRotella> chiamate;
    shell::modeCalls().MouseWheel = [&](int32_t& k, int32_t& r, int32_t& x, int32_t& y) {
        chiamate.push_back({k, r, x, y});
    };
    QWidget* figlio = form->findChild<QWidget*>("CMBExit");
    ASSERT_NE(figlio, nullptr);
    // The frame is read back after the move, since the platform may place the window elsewhere
    // than asked.
    const QRect r = form->frameGeometry();
    // The turn is sent to a child control, so it has to climb to the window; two turns must make
    // two calls, not one for each widget on the way.
    ruota(figlio, QPoint(r.left() + 10, r.top() + 20), 120);
    ruota(figlio, QPoint(r.left() + 10, r.top() + 20), -120);
    ASSERT_EQ(chiamate.size(), 2u) << "once a turn";
    EXPECT_EQ(chiamate[0].rotazione, 120);
    EXPECT_EQ(chiamate[1].rotazione, -120);
    EXPECT_EQ(chiamate[0].tasti, 0x08);
    EXPECT_EQ(chiamate[0].x, r.left() + 10);
    EXPECT_EQ(chiamate[0].y, r.top() + 20) << "the position as the screen has it";
    // The event goes to the same child, but its screen point lies 50 pixels beyond the right edge
    // of the frame, so the handler must not be called.
    ruota(figlio, QPoint(r.right() + 50, r.top()), 120);
    EXPECT_EQ(chiamate.size(), 2u) << "a cursor outside the window";
}

TEST_F(NoMenuEventTest, NoWheelLeavesTheWheelToTheControls) {
    int chiamate = 0;
    shell::modeCalls().MouseWheel = [&](int32_t&, int32_t&, int32_t&, int32_t&) { ++chiamate; };
    // The point is a corner of the frame, where the wheel test without the switch would expect a
    // call, so the count of 0 comes from the switch.
    ruota(form->findChild<QWidget*>("CMBExit"), form->frameGeometry().topLeft(), 120);
    EXPECT_EQ(chiamate, 0);
}

} // namespace
