// A Manual setting the receiver leaves unanswered, on the whole window against the emulator:
// four sends without a word, then the error frame with the setting's label while the setting
// is sent again at once, until it is acknowledged or the operator leaves the mode. Times are
// read on the test clock from the first send.

#include "core/globals.h"
#include "link/main_window_controls.h"
#include "modes/install_calls.h"
#include "platform/testing/test_clock.h"
#include "settings/main_window_state.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using core::False;
using core::True;
using namespace shell::testing;

/// What the observer saw of the pulse-limiter setting: the times of its sends and of the
/// frame's showing and hiding, ms from the first send.
struct Osservazione {
    QList<long long> invii;
    long long mostratoA = -1;
    long long nascostoA = -1;
    QString testo;
};

class SettingErrorFrameRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        modes::InstallCalls();
        ArmaGuardia(2 * AttesaMs);
    }

    /// Watches the sends of "#SPLM" and the error frame from within the running entry;
    /// `dopoInvio` runs at each send with their count.
    void osserva(std::function<void(qsizetype)> dopoInvio) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, timer, [this, dopoInvio] {
            const QList<QByteArray> comandi = sim.receivedCommands();
            for (; visti < comandi.size(); ++visti) {
                if (!comandi[visti].startsWith("#SPLM"))
                    continue;
                if (!orologio) {
                    orologio = std::make_unique<platform::testing::ClockWatch>();
                    controlliInAttesa = true;
                    platform::testing::testClock().setGrace(std::chrono::seconds{5});
                }
                visto.invii << orologio->elapsedMs();
                dopoInvio(visto.invii.size());
            }
            if (!orologio)
                return;
            if (controlliInAttesa && !controlloInAttesa(rxlink::mw::TimerVerificaAtt) &&
                !controlloInAttesa(rxlink::mw::TimerVerificaBWIF)) {
                controlliInAttesa = false;
                platform::testing::testClock().setGrace(platform::testing::TestClock::DefaultGrace);
            }
            QWidget* frame = main->findChild<QWidget*>("FRMErrore");
            const QString testo =
                main->findChild<QWidget*>("LBErrore")->property("Caption").toString();
            if (visto.mostratoA < 0 && frame->isVisible() && !testo.isEmpty()) {
                visto.mostratoA = orologio->elapsedMs();
                visto.testo = testo;
            }
            if (visto.mostratoA >= 0 && visto.nascostoA < 0 && !frame->isVisible())
                visto.nascostoA = orologio->elapsedMs();
        });
        timer->start();
    }

    /// The entry's read-back checks of the attenuator and the IF bandwidth run on the window's
    /// timers, in real time, half a second and a second after their reads, and an agreeing one
    /// clears the frame. The clock keeps real time from the first send until both have run, so
    /// that they come before the frame as they do on the program's own clock.
    static bool controlloInAttesa(int voce) {
        const QTimer* timer = rxlink::mw::TimerAggiornaControlli(voce);
        return timer != nullptr && timer->isActive();
    }

    bool controlliInAttesa = false;
    qsizetype visti = 0;
    std::unique_ptr<platform::testing::ClockWatch> orologio;
    Osservazione visto;
};

// The sends are 700 ms apart: a quarter of a second still tells each from its neighbours, and
// leaves room for a loaded machine's late timers.
constexpr long long Tolleranza = 250;

TEST_F(SettingErrorFrameRxSimTest, AVR41AnsweringTheEighthSendShowsTheFrameFromTheFifth) {
    avvia("VR41");
    ASSERT_EQ(sim.send("fault silence times 7 for SPLM"), "ok fault silence times 7 for SPLM");
    osserva([](qsizetype) {});
    clickTab(Manual);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return tabAttivo(Manual) && settings::ModoAnMaPronto == True; }, AttesaMs));

    // Sends after the eighth belong to the setting list that goes out again after the error.
    ASSERT_GE(visto.invii.size(), 8);
    for (qsizetype i = 0; i < 8; ++i)
        EXPECT_NEAR(visto.invii[i], 700 * i, Tolleranza) << "send " << i + 1;
    EXPECT_EQ(visto.testo, "Error set Pulse Limiter");
    EXPECT_NEAR(visto.mostratoA, 4 * 700, Tolleranza) << "after the fourth unanswered send";
    EXPECT_NEAR(visto.nascostoA, 7 * 700, Tolleranza) << "the eighth is acknowledged";
}

TEST_F(SettingErrorFrameRxSimTest, AVR41FThatNeverAnswersShowsTheFrameAfterTheFourthSend) {
    avvia("VR41F");
    ASSERT_EQ(sim.send("fault silence for SPLM"), "ok fault silence for SPLM");
    // The operator leaves the mode after the sixth send.
    osserva([this](qsizetype invii) {
        if (invii == 6)
            clickTab(Archivio);
    });
    clickTab(Manual);
    ASSERT_TRUE(QTest::qWaitFor([this] { return visto.invii.size() >= 6; }, AttesaMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    // An F variant waits 0.7 s before each of the three silent retries; after the fourth
    // time-out the frame shows and the setting goes again at once.
    const QList<long long> attesi{0, 1400, 2800, 4200, 4900, 5600};
    ASSERT_GE(visto.invii.size(), attesi.size());
    for (qsizetype i = 0; i < attesi.size(); ++i)
        EXPECT_NEAR(visto.invii[i], attesi[i], Tolleranza) << "send " << i + 1;
    EXPECT_EQ(visto.testo, "Error set Pulse Limiter");
    EXPECT_NEAR(visto.mostratoA, 4900, Tolleranza);
    EXPECT_EQ(settings::ModoAnMaPronto, False);
}

} // namespace
