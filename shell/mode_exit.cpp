// Leaving a mode, and the program's exit: the Exit button and the close box only ask, close the
// mode and request the end; the next dispatch ends the program once the receiver is let go.

#include "shell/main_form.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/program_end.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_members.h"
#include "settings/rules/model_texts.h"
#include "shell/command_switches.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTimer>

namespace shell {

namespace {

using core::False;
using core::True;

} // namespace

void MainForm::SalvaScanTabCorrente() {
    QString& nome = core::g::ParStandRec.NomeScanTab;
    nome = core::Trim(nome);
    // A kept name that cannot be a file of Panels/ saves the table under the default name.
    QString percorso = platform::ChildPath(core::g::DirBase + "Panels", nome);
    if (percorso.isEmpty())
        percorso = core::g::DirBase + "Panels/" + "Untitled" + "." + "EST";
    core::SalvaFileScanTab(percorso);
}

void MainForm::ChiudiModalita(int16_t tab) {
    switch (tab) {
    case core::mainwin::TabSweepsArchive:
        if (ReportAperto >= 1 && modeCalls().ChiudiReport)
            modeCalls().ChiudiReport();
        // The shown measure's header leaves the record with the archive, and the ancillary
        // list, which the Sweep tab's entry applies again, shows the operator's once more.
        core::RipristinaPannelloOperatore();
        settings::panel::ShowComboText(
            FindControl<XPCombo>(*this, "CBXLisn"),
            settings::DetNomeAncillare(core::g::ParComuniRec.Accessorio));
        NascondiLBFR();
        CancellaBarMete();
        break;
    case core::mainwin::TabSweep:
        if (auto* esegui = FindControl<XPButton>(*this, "CMBExecuteSweep");
            esegui && esegui->text() == QLatin1String("Stop")) {
            // Marked before the abort goes out: while a silent receiver keeps it waiting, the
            // operator's way out is another tab change, which must not send it again but
            // raise `AbortRx`, which ends this wait.
            esegui->setText(QStringLiteral("Execute"));
            SweepInterrotto = True;
            rxlink::Delay(0.1f);
            rxlink::AbortSweepRx(this);
        }
        NascondiLBFR();
        CancellaBarMete();
        if (modeCalls().ControllaUltimaRigaGridScanTab)
            modeCalls().ControllaUltimaRigaGridScanTab();
        SalvaScanTabCorrente();
        break;
    case core::mainwin::TabAnalyzer:
        NascondiLBFR();
        CancellaBarMete();
        platform::DoEvents();
        settings::LoopModoAttivo = False;
        core::g::AbortRx = True;
        settings::ModoAnMaPronto = False;
        if (rxlink::ErroreAperturaUSB != True) {
            if (auto* rfOut = FindControl<QAbstractButton>(*this, "OptRFOut");
                rfOut && rfOut->isChecked())
                settings::ImpLocaliRFOutAn(0);
            rxlink::InviaStopSweepRx();
            rxlink::ChiudiPortaRx();
        }
        break;
    case core::mainwin::TabManual:
        // Once reading, the reading timer's next tick switches the demodulator and the RF output
        // off, stops the receiver, closes the link and arms `TimerTask`.
        platform::DoEvents();
        settings::LoopModoAttivo = False;
        core::g::AbortRx = True;
        settings::ModoAnMaPronto = False;
        // Left during its entry: the entry's exchanges end at once on the closed link.
        if (manualEntryOwnsLink_) {
            rxlink::InviaStopSweepRx();
            rxlink::ChiudiPortaRx();
        }
        break;
    default:
        break;
    }
}

void MainForm::CMBExitClick() {
    ChiediUscita();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // The window never goes by a close request: the program ends only from the dispatcher.
    event->ignore();
    // Only the operator's close box asks; a close asked by code or by the system is refused.
    if (event->spontaneous())
        ChiediUscita();
}

void MainForm::ChiediUscita() {
    if (platform::dialogs().MsgBox(QStringLiteral("Are You Sure You Want To Exit?"),
                                   platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, this) != platform::MsgResult::OK)
        return;
    // Every stop command of the mode closing is tried once: no silent receiver holds the exit.
    core::g::AbortRx = True;
    const int16_t tab = core::g::ParStandRec.TabModoCorrente;
    // A running Manual mode still owns the link: its reading timer's stop path switches the
    // demodulator and the RF output off and stops the receiver before it closes the link, and
    // only then arms the dispatch that ends the program.
    const bool letturaManuale = tab == core::mainwin::TabManual && settings::ModoAnMaPronto == True;
    ChiudiModalita(tab);
    RichiestaUscita = True;
    if (letturaManuale) {
        if (!timerLoopRead_->isActive())
            timerLoopRead_->start();
        return;
    }
    timerTask_->start();
    rxlink::ChiudiPortaRx();
}

void MainForm::TerminaProgramma() {
    if (TableMastAperta == True && StatoLinkMT == 1 && modeCalls().FermaPosizionatori)
        modeCalls().FermaPosizionatori();
    rxlink::ChiudiPortaRx();
    platform::EndProgram();
}

} // namespace shell
