#pragma once

// The program's start as it runs against the receiver emulator on COM1, for the whole-window
// tests that drive a mode over the real serial link.

#include "core/command_line.h"
#include "link/testing/rxsim_link.h"
#include "shell/tests/main_window_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace shell::testing {

class RxSimStartTest : public ProgramStartTest {
protected:
    void TearDown() override {
        ProgramStartTest::TearDown();
        sim.stop();
        core::ImpostaRigaComando({});
    }

    /// The emulator as `modello`, the program started with `argomenti` on its command line,
    /// until the first mode is entered.
    void avvia(const char* modello, const QStringList& argomenti = {}) {
        ASSERT_TRUE(sim.start(modello)) << sim.errorString().toStdString();
        core::ImpostaRigaComando(argomenti);
        ProgramStartTest::avvia([this] { rxlink::testing::CollegaRxSimSuCOM1(sim); });
    }

    /// The Manual tab entered, its start done and the reading timer running.
    bool manualeInLettura() const {
        return tabAttivo(Manual) && settings::ModoAnMaPronto == core::True &&
               main->TimerLoopRead()->isActive();
    }

    /// Runs `azione` once, as soon as `condizione` holds, from whatever loop runs the events;
    /// looked at every `intervalloMs` (0: at every turn of the events, so that it lands before
    /// the program's next command however short its yields are).
    void quando(std::function<bool()> condizione, std::function<void()> azione,
                int intervalloMs = 5) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(intervalloMs);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, condizione, azione] {
            if (!condizione())
                return;
            timer->stop();
            azione();
        });
        timer->start();
    }

    rxsim::testing::RxSimProcess sim;
};

} // namespace shell::testing
