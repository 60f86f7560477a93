// The Options menu's pulse-generator command in the Sweep tab against the receiver emulator:
// a TQ70 gets the window and is told at once that the generator is off; any other receiver is
// refused with the link closed again. In the Sweeps Archive the window shows the stored
// measure's values, modally and greyed.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "shell/pulse_generator_menu.h"
#include "shell/tests/installed_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Runs the pulse-generator menu command and judges it from three sides: the window instance with
// its open flag, the commands the emulator received, and the message boxes the fake dialogs were
// told to expect. Avvia starts the emulator and ties it to COM1, and must come before the command
// in the tests that use the link. LinkAperto then probes the port by writing one more command. The
// archive test starts no emulator and works from a measure file in the temporary directory.
std::vector<std::string> Texts(const QList<QByteArray>& commands) {
    std::vector<std::string> texts;
    for (const QByteArray& c : commands)
        texts.push_back(c.toStdString());
    return texts;
}

class PulseGeneratorCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        shell::testing::AzzeraProgramma(dir.path());
        shell::testing::InstallCallsUpToShell();
        core::mainwin::Register(&w.window);
        w.setTab(shell::testing::Sweep);
    }
    // The order matters: the tool window goes first, while the main window is still registered,
    // and the port is closed before the emulator at its other end stops.
    void TearDown() override {
        settings::ChiudiFrmGenPulTQ7();
        // Deferred deletions normally wait for an event loop; this carries out those pending now,
        // before the main window is unregistered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::mainwin::Unregister(&w.window);
        rxlink::ChiudiPortaRx();
        sim.stop();
        fakeDialogs().verifyAllConsumed();
    }

    void Avvia(const char* modello) {
        ASSERT_TRUE(sim.start(modello)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
    }

    /// True when a command written now still reaches the receiver: the link is open.
    bool LinkAperto() {
        // Counted before the write, so that earlier commands are not taken for this one: with 5
        // received, the wait is for a sixth. A closed link shows as the wait running out.
        const qsizetype prima = sim.receivedCommands().size();
        QString comando = QStringLiteral("#?IDN*");
        rxlink::ScriviComandoRx(comando);
        return sim.waitForCommands(prima + 1, 300);
    }

    // Members are destroyed in reverse order, so the directory outlasts both the emulator and the
    // test window.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    settings::testing::TestMainWindow w;
};

TEST_F(PulseGeneratorCommand, ATQ70GetsTheWindowAndTheGeneratorOff) {
    Avvia("TQ70");
    core::g::ParComuniRec.GeneratoreImpulsi = 0;
    shell::MNUPulseGeneratorTQ70Click();

    settings::FrmGenPulTQ7* finestra = settings::IstanzaFrmGenPulTQ7();
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_FALSE(finestra->isModal());
    EXPECT_EQ(finestra->windowTitle(), "Pulse Generator TQ70");
    EXPECT_EQ(settings::FinestraGenPulAperta, core::True);
    const std::vector<std::string> inviati = Texts(sim.receivedCommands());
    // Fatal, because the lines below take the first element and step back two from the end. What
    // lies between is left open: of five commands, the first, fourth and fifth are compared.
    ASSERT_GE(inviati.size(), 3u);
    EXPECT_EQ(inviati.front(), "#?IDN*");
    EXPECT_EQ(std::vector<std::string>(inviati.end() - 2, inviati.end()),
              (std::vector<std::string>{"#SPWD 0*", "#SGOU1*"}));
    EXPECT_EQ(core::g::AbortRx, core::False) << "both acknowledged";

    // Open, the command does nothing more.
    const qsizetype dopoApertura = sim.receivedCommands().size();
    shell::MNUPulseGeneratorTQ70Click();
    EXPECT_EQ(sim.receivedCommands().size(), dopoApertura);

    // The window closes the link the command opened for it.
    finestra->close();
    EXPECT_EQ(settings::FinestraGenPulAperta, core::False);
    EXPECT_FALSE(LinkAperto());
}

TEST_F(PulseGeneratorCommand, AnyOtherReceiverIsRefusedAndTheLinkClosed) {
    Avvia("VR41");
    // Registered before the click, because the box is raised and answered while the command runs.
    fakeDialogs().expectMsgBox("Pulse Generator available only with TQ70", MsgResult::OK);
    shell::MNUPulseGeneratorTQ70Click();
    EXPECT_EQ(settings::IstanzaFrmGenPulTQ7(), nullptr);
    EXPECT_EQ(settings::FinestraGenPulAperta, core::False);
    EXPECT_FALSE(LinkAperto()) << "the refused command leaves no port held";

    // So the next open of the link finds the port free.
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    EXPECT_TRUE(LinkAperto());
}

TEST_F(PulseGeneratorCommand, TheSweepsArchiveShowsTheStoredMeasureModally) {
    w.setTab(shell::testing::Archivio);
    auto& par = core::g::ParComuniRec;
    par.GeneratoreImpulsi = 1;
    par.ParGenImp4 = 25;
    // The padding is deliberate: the file is saved under the plain name M1, and the command is
    // expected to find it and leave the name trimmed.
    core::g::ParStandRec.NomeMisura = "  M1  ";
    core::SalvaHeaderSweep(dir.path() + "/Sweep/M1/M1.ZEH");
    // The live values now differ from the saved 1 and 25, so a checked option and an attenuator of
    // "25" can only come from the file.
    par.GeneratoreImpulsi = 0;
    par.ParGenImp4 = 3;

    bool visto = false;
    // Queued before the click, which does not return while the modal window is open. A failed
    // ASSERT in here leaves only the lambda, so the flag is what tells the test body that the
    // checks were reached.
    QTimer::singleShot(0, [&] {
        auto* finestra = qobject_cast<settings::FrmGenPulTQ7*>(QApplication::activeModalWidget());
        ASSERT_NE(finestra, nullptr) << "shown modally";
        visto = true;
        EXPECT_TRUE(finestra->OptGenPulseTQ()->isChecked());
        EXPECT_FALSE(finestra->OptGenPulseTQ()->isEnabled());
        EXPECT_EQ(finestra->findChild<XPText*>("TBAttenuatorTQ")->text(), "25");
        finestra->close();
    });
    shell::MNUPulseGeneratorTQ70Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(core::g::ParStandRec.NomeMisura, "M1");
    EXPECT_EQ(settings::FinestraGenPulAperta, core::False);
    // Looking at a stored measure must leave nothing queued for the receiver.
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

} // namespace
