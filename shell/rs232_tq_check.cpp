/*
 * Decides whether the current tab may run over the present link. Each test that finds no conflict
 * returns early, and the refusal is set only after the operator has been shown the message.
 */
#include "shell/rs232_tq_check.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "platform/dialogs.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"

#include <QTabWidget>

namespace shell {

void ControllaRS232ConTQ(int16_t& rifiuto) {
    // Cleared first, so every early return means "allowed" whatever value the caller passed in.
    rifiuto = core::False;
    if (!settings::RicevitoreTQ())
        return;
    const int tab = core::mainwin::CurrentTab();
    // Only link type 0 in the Analyzer or Sweep tab goes on; the Manual tab is allowed on any
    // link.
    if (core::g::ParStandRec.LinkTypeRx != 0 ||
        (tab != core::mainwin::TabAnalyzer && tab != core::mainwin::TabSweep))
        return;
    QTabWidget* tabs = core::mainwin::SSTabMode();
    const QString caption = tabs ? tabs->tabText(tab) : QString();
    const QString modello = settings::DetNomeModelloRx(false);
    // The switch suppresses the message as well as the refusal.
    if (core::SwitchPresente(QStringLiteral("/NOCONTROLRS232")))
        return;
    platform::dialogs().MsgBox(modello + QStringLiteral(" connected") + QChar(13) +
                                   QStringLiteral("RS232 not available in ") + caption +
                                   QStringLiteral(" mode"),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, core::mainwin::Window());
    rifiuto = core::True;
}

} // namespace shell
