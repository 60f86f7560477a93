#include "modes/manual_loop.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "modes/main_window_controls.h"
#include "modes/manual_frequency.h"
#include "modes/manual_reading.h"
#include "settings/controls/battery.h"
#include "settings/main_window_state.h"
#include "settings/queue/manual_appliers.h"
#include "settings/rules/model_checks.h"
#include "shell/mode_calls.h"

#include <QTabWidget>
#include <QTimer>

namespace modes {

namespace {

using core::False;
using core::True;

/// The firmware threshold of `SoglieFWTab` from which the receiver reports its battery.
constexpr size_t SogliaBatteria = 3;

/// A tick that yields (the setting exchanges run the window's events) is not entered again
/// from within, whatever starts the timer meanwhile.
bool tickInCorso = false;

class TickInCorso {
public:
    TickInCorso() { tickInCorso = true; }
    ~TickInCorso() { tickInCorso = false; }
    TickInCorso(const TickInCorso&) = delete;
    TickInCorso& operator=(const TickInCorso&) = delete;
};

/// Item 0 of `SwitchDem` is the demodulator off; a window without the options has none on.
bool demodulatoreAcceso() {
    const XPOption* spento = mw::SwitchDem(0);
    return spento && !spento->isChecked();
}

} // namespace

void TimerLoopReadTimer() {
    if (tickInCorso)
        return;
    const TickInCorso guardia;
    if (settings::LoopModoAttivo != True) {
        FermaLetturaManual();
        return;
    }
    if (settings::FreqPendenteMa != False) {
        settings::FreqPendenteMa = False;
        VariazioneFrequenza();
    }
    if (shell::RelFWNumMa >= core::g::SoglieFWTab[SogliaBatteria]) {
        settings::VisualizzaBatteria(true, shell::ForzaLetturaBatteria != False);
        shell::ForzaLetturaBatteria = False;
    }
    LeggiPQPRA(false);
    if (core::g::AbortRx == True) {
        rxlink::VisualizzaErroreRx(core::mainwin::Window(), QStringLiteral("---"), false);
        QTabWidget* tab = core::mainwin::SSTabMode();
        if (CambioModoDaTasto != True && tab && tab->currentIndex() == core::mainwin::TabManual)
            tab->setCurrentIndex(core::mainwin::TabSweepsArchive);
    }
}

void FermaLetturaManual() {
    if (QTimer* lettura = mw::TimerLoopRead())
        lettura->stop();
    QWidget* finestra = core::mainwin::Window();
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (demodulatoreAcceso() && (id.VarianteF == False || settings::RicevitoreTQ()))
        rxlink::ImpostaDemodulatoreRx(finestra, 0);
    if (const XPOption* rfOut = mw::OptRFOut(); rfOut && rfOut->isChecked())
        settings::ImpLocaliRFOutMa(0);
    rxlink::InviaStopSweepRx();
    rxlink::ChiudiPortaRx();
    if (QTimer* task = mw::TimerTask())
        task->start();
}

} // namespace modes
