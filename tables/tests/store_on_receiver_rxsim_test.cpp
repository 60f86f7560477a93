// Storing limits and factors in the receiver from the save dialog, against the emulator.

#include "core/command_line.h"
#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "link/install_calls.h"
#include "link/testing/rxsim_link.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_controls.h"
#include "tables/install_calls.h"
#include "tables/lim_fac_rec.h"
#include "tables/store_on_receiver.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tables {
namespace {

using namespace std::chrono_literals;

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Runs the real link code against an emulator process and drives the save dialog through its
// controls. Each test calls start() first, then queues its expected message boxes and clicks.
class StoreOnReceiverTest : public ::testing::Test {
protected:
    // Brings everything up in the order it is needed: link and calls, the emulator on COM1, the
    // global records, and last the dialog, which looks for the receiver as soon as its window is
    // up. A tipo of 0 stores limits, any other value factors.
    void start(const char* model, int16_t tipo) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        core::g::LimFacTab = {};
        tables::InstallCalls();
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        core::g::IdentitaRxRec.ModelloTQ70 = QByteArray(model) == "TQ70" ? core::True : core::False;

        // Three points: 150 kHz, 30 MHz, 1 GHz.
        core::g::FreqTabMTRec = {};
        // Frequencies are in MHz and levels in hundredths, so 0.15 and 6650 go out as 150e3 and
        // 66.5, and -300 as -3.
        core::g::FreqTabMTRec.Voci[0] = {0.15, 6650};
        core::g::FreqTabMTRec.Voci[1] = {30, 5000};
        core::g::FreqTabMTRec.Voci[2] = {1000, -300};
        core::g::TipoTabellaEditor = tipo;
        core::g::StatoScambioLS = 0;
        core::LoadSaveRec& r = core::g::LoadSaveRec;
        r = {};
        r.Titolo = tipo == 0 ? "Save Limit As" : "Save Factor As";
        r.Estensione = tipo == 0 ? "VSL" : "VSC";
        r.Cartella = tipo == 0 ? "Limits/" : "Factors/";
        r.NomeDefault = tipo == 0 ? "Limit" : "Factor";
        r.ModoLoad = core::False;
        r.NoneVietato = core::True;

        dialog = std::make_unique<core::FrmLoadSave>();
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The receiver is detected once the window is up.
        ASSERT_TRUE(QTest::qWaitFor([this] { return area()->isVisible(); }, 5000));
        QTest::qWait(50);
    }

    // The dialog goes before the port it uses, and the port before the emulator at its other end.
    // Queued message boxes that never appeared are reported here, and the globals are put back
    // because the next test shares them.
    void TearDown() override {
        dialog.reset();
        rxlink::ChiudiPortaRx();
        sim.stop();
        fakeDialogs().verifyAllConsumed();
        core::g::TipoTabellaEditor = -1;
        core::g::StatoScambioLS = 0;
        core::g::AbortRx = core::False;
    }

    // Several controls can share one object name, and their Index property then tells them apart.
    // A negative index takes the first one found. A miss is recorded as a test failure and gives
    // null.
    template <typename T = QWidget> T* control(const char* name, int index = -1) const {
        for (T* w : dialog->findChildren<T*>(name))
            if (index < 0 || w->property("Index").toInt() == index)
                return w;
        ADD_FAILURE() << name;
        return nullptr;
    }
    QWidget* area() const { return control("FRMStoreOnVR41"); }
    XPList* tqList() const { return control<XPList>("LstFacTQ70"); }
    // Counts whole commands, terminator included, so a repeated command shows up as more than 1.
    // Use sentStartingWith when the rest of the command does not matter.
    qsizetype count(const QByteArray& command) const {
        return sim.receivedCommands().count(command);
    }
    bool sentStartingWith(const QByteArray& head) const {
        for (const QByteArray& c : sim.receivedCommands())
            if (c.startsWith(head))
                return true;
        return false;
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    std::unique_ptr<core::FrmLoadSave> dialog;
};

TEST_F(StoreOnReceiverTest, VR41StoresTheFactorPointByPointInTheClickedSlot) {
    start("VR41", 1);
    EXPECT_EQ(area()->property("title").toString(), "Store On VR41");
    EXPECT_EQ(control<XPText>("TBNameStoreCFL")->text(), "Factor");
    // The box is queued before the click because it comes up while click() is still running.
    // Button index 1 is the second slot, which the text and the #SCFE command both call 2.
    fakeDialogs().expectMsgBox("Conversion Factor Factor\rSuccessfully stored as 2", MsgResult::OK);
    control<XPButton>("StoreFacLim", 1)->click();
    EXPECT_EQ(count("#SSTP*"), 1);
    // The unit changes with the size: 30 MHz is still sent in thousands as 30000e3, while 1000 MHz
    // is sent in millions as 1000e6.
    EXPECT_EQ(count("#SCFW0,150e3;66.5*"), 1);
    EXPECT_EQ(count("#SCFW1,30000e3;50*"), 1);
    EXPECT_EQ(count("#SCFW2,1000e6;-3*"), 1);
    EXPECT_EQ(count("#SCFE 2,Factor*"), 1);
    EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(StoreOnReceiverTest, APointNeverAcknowledgedIsSentFourTimesAndNoNameFollows) {
    start("VR41", 0);
    // The identity re-check and the stop are answered late but in time (the clock keeps real
    // time until the first point goes out); from the stop on the receiver is silent.
    platform::testing::testClock().setGrace(1000ms);
    // Two delayed answers cover the identity check and the stop. Their 200 ms fit well inside the
    // 1000 ms of grace set above.
    ASSERT_EQ(sim.send("fault delay 200 times 2"), "ok fault delay 200 times 2");
    bool silenced = false;
    QTimer watch;
    // Runs while click() is still busy, so the emulator can be changed in the middle of the
    // exchange. The first step silences it after the stop, and the second brings back the default
    // grace once the first point has gone out.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!silenced && count("#SSTP*") > 0) {
            // Set before the send, so that a tick arriving during the send could not ask for
            // silence twice.
            silenced = true;
            sim.send("fault silence");
        }
        if (silenced && sentStartingWith("#SLIW0"))
            platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
    });
    watch.start(5);
    fakeDialogs().expectMsgBox("Could not store\rLimit ", MsgResult::OK);
    control<XPButton>("StoreFacLim", 0)->click();
    EXPECT_EQ(count("#SSTP*"), 1);
    // One sending and three repeats of the same point. The store then gives up, so neither the
    // second point nor the closing name command may appear.
    EXPECT_EQ(count("#SLIW0,150e3;66.5*"), 4);
    EXPECT_FALSE(sentStartingWith("#SLIW1"));
    EXPECT_FALSE(sentStartingWith("#SLIC"));
    ASSERT_FALSE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(fakeDialogs().calls().back().text, "Could not store\rLimit ");
    EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(StoreOnReceiverTest, TQ70StoresFilteredNamesBehindTheFixedLimitsOnly) {
    start("TQ70", 0);
    EXPECT_EQ(area()->property("title").toString(), "Store On TQ70");
    EXPECT_EQ(count("#?IFW*"), 1);
    // Nothing is stored yet, so these 14 entries are the fixed limits, at indexes 0 to 13. The
    // first limit stored by the user lands at index 14 and has number 1.
    ASSERT_EQ(tqList()->count(), 14);

    // A fixed limit's name is refused, and nothing is stored under a number of 0 or below.
    auto* name = control<XPText>("TBNameStoreCFL");
    name->setText(tqList()->item(3)->text());
    fakeDialogs().expectMsgBox("is a fixed limit of the TQ70", MsgResult::OK);
    control<XPButton>("CMBSaveTQ70")->click();
    EXPECT_FALSE(sentStartingWith("#SLIC"));

    // Reserved characters never reach the receiver, and the name is filtered before its cut.
    name->setText("My*Li;mit,#\r\nwith a long long tail");
    fakeDialogs().expectMsgBox("The name is too long!", MsgResult::OK);
    fakeDialogs().expectMsgBox("Successfully stored as 1", MsgResult::OK);
    control<XPButton>("CMBSaveTQ70")->click();
    // Without the reserved characters the name has 28 characters and is cut to 20, ending in the l
    // of the second "long". Cutting first would have left only "MyLimitwith a ", since six of the
    // first 20 characters are filtered out.
    EXPECT_EQ(count("#SLIC 1,MyLimitwith a long l*"), 1);
    ASSERT_EQ(tqList()->count(), 15);
    EXPECT_EQ(tqList()->item(14)->text(), "MyLimitwith a long l");

    // Overwriting it keeps its number.
    name->setText("MyLimitwith a long l");
    // Answering Yes sends the same command again under number 1, so the command count rises to 2
    // while the list stays at 15 entries.
    fakeDialogs().expectMsgBox("Already exists.", MsgResult::Yes);
    fakeDialogs().expectMsgBox("Successfully stored as 1", MsgResult::OK);
    control<XPButton>("CMBSaveTQ70")->click();
    EXPECT_EQ(count("#SLIC 1,MyLimitwith a long l*"), 2);
    EXPECT_EQ(tqList()->count(), 15);
}

TEST_F(StoreOnReceiverTest, AFailingTQ70DeleteBlinksUntilAbortClosesTheDialog) {
    start("TQ70", 0);
    fakeDialogs().expectMsgBox("Successfully stored as 1", MsgResult::OK);
    control<XPButton>("CMBSaveTQ70")->click();
    ASSERT_EQ(tqList()->count(), 15);

    // Index 13 is the last fixed limit, which cannot be deleted, and index 14 is the one just
    // stored. Click is emitted by hand so that the dialog reacts to the changed selection.
    tqList()->item(13)->setSelected(true);
    emit tqList()->Click();
    EXPECT_FALSE(control("CMBDeleteTQ70")->isEnabled());
    tqList()->clearSelection();
    tqList()->item(14)->setSelected(true);
    emit tqList()->Click();
    ASSERT_TRUE(control("CMBDeleteTQ70")->isEnabled());

    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    QSet<int> colours;
    QTimer watch;
    // The delete click returns only after the abort, so Abort has to be pressed from this timer.
    // It waits until the error label has shown two different colours, which proves the blinking
    // before the dialog closes.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* label = dialog->findChild<QWidget*>("LBErrore");
        if (!label || !label->property("Caption").toString().contains("Error Delete Limit TQ"))
            return;
        colours.insert(label->property("ColorBegin").toInt());
        if (colours.size() == 2)
            control<XPButton>("CMBAbort")->click();
    });
    watch.start(50);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Limit ?", MsgResult::OK);
    control<XPButton>("CMBDeleteTQ70")->click();
    watch.stop();

    // The label blinked: red and its second colour in turn.
    EXPECT_EQ(colours.size(), 2);
    EXPECT_TRUE(colours.contains(255));
    // The delete command carries the position in the list counted from 1, here 15 for index 14,
    // and not the number 1 the limit was stored under. It keeps being repeated until the abort.
    EXPECT_GE(count("#SCLI15*"), 5);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(core::g::StatoScambioLS, 2);
}

} // namespace
} // namespace tables
