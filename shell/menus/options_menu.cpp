/*
 * Wires the Options menu to its commands. Most handlers write the new choice into the shared
 * record core::g::ParComuniRec and save the panel at once; the TQ70 ones also queue a receiver
 * setting and restart the Manual read timer. Work that belongs to other subsystems goes through
 * the modeCalls() hooks, each tested first because it may be unset. CollegaMenuOpzioni must run
 * once, after the form's items exist: a second run would connect each command twice, and a missing
 * item is skipped without a message.
 */
#include "shell/menus/options_menu.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/panel_files.h"
#include "link/model_config.h"
#include "platform/xp_combo.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "shell/colours/option_windows.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/menus/menu_hooks.h"
#include "shell/mode_calls.h"
#include "shell/pulse_generator_menu.h"
#include "shell/sweep_entry.h"

#include <QAction>
#include <QTimer>

namespace shell {

namespace {

using core::False;
using core::True;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// The record keeps ticks as True, which is -1, or False; the TQ70 handlers use 1 and 0 instead.
int16_t comeBooleano(bool spuntato) {
    return spuntato ? True : False;
}

bool tabLive() {
    const int16_t tab = core::mainwin::CurrentTab();
    return tab == TabAnalyzer || tab == TabManual;
}

// Does nothing outside the Manual tab. Starting a timer that is already running only restarts its
// interval.
void avviaLetturaManual() {
    if (core::mainwin::CurrentTab() == TabManual)
        if (QTimer* timer = WindowControl<QTimer>("TimerLoopRead"))
            timer->start();
}

/// Connects the item; Qt has already flipped a checkable item's tick when `triggered` runs.
template <class F> void collega(MainForm& form, const char* nome, int indice, F comando) {
    // The form is the connection's context object, so the connection ends with the form and a
    // handler that captured it by reference cannot run afterwards.
    if (QAction* voce = FindControl<QAction>(form, nome, indice))
        QObject::connect(voce, &QAction::triggered, &form, comando);
}

template <class F> void collega(MainForm& form, const char* nome, F comando) {
    collega(form, nome, -1, comando);
}

// Makes two checkable items act as a pair: with spuntata 1, item 0 is unticked and item 1 ticked.
// Setting both also undoes Qt's flip when the item already ticked is clicked. setChecked does not
// emit triggered, so the handler is not entered again.
void spuntaCoppia(MainForm& form, const char* nome, int16_t spuntata) {
    for (int i = 0; i < 2; ++i)
        if (QAction* voce = FindControl<QAction>(form, nome, i))
            voce->setChecked(i == spuntata);
}

void MNUSymbolOnPeaksClick(bool spuntato) {
    core::g::ParComuniRec.SimboliPicchi = comeBooleano(spuntato);
    const ModeCalls& calls = modeCalls();
    if (!spuntato && calls.ResettaSimboliPicchi)
        calls.ResettaSimboliPicchi();
    else if (spuntato && calls.VisualizzaSimboliPicchi)
        calls.VisualizzaSimboliPicchi();
    settings::SalvaPannelloLavoro();
}

// Either item switches to the other mode, whichever of the two was clicked. From ModoZoom 0,
// modoBOra is true, B gets the tick and -1 is stored; the next click finds -1 and goes back to A
// and 0. If either item is missing, the record stays unchanged too.
void MNUZoomModeClick(MainForm& form) {
    QAction* modoA = FindControl<QAction>(form, "MNUZoomMode", 0);
    QAction* modoB = FindControl<QAction>(form, "MNUZoomMode", 1);
    if (!modoA || !modoB)
        return;
    // The ticks show the record, so the record says which mode was ticked before the click.
    const bool modoBOra = core::g::ParComuniRec.ModoZoom == 0;
    modoA->setChecked(!modoBOra);
    modoB->setChecked(modoBOra);
    core::g::ParComuniRec.ModoZoom = comeBooleano(modoBOra);
    settings::SalvaPannelloLavoro();
    if (modeCalls().ZoomModeAB)
        modeCalls().ZoomModeAB();
}

void MNUZF27FFTSweptClick(MainForm& form, int16_t indice) {
    spuntaCoppia(form, "MNUZF27FFTSwept", indice);
    // The item's index, 0 or 1, is itself the stored method.
    core::g::ParComuniRec.MetodoZF27 = indice;
    settings::SalvaPannelloLavoro();
}

void MNUHighDynamicClick(QAction& voce) {
    // The tick is already flipped: ticked now means it was unticked.
    settings::AccodaImpRx(settings::TabIDParRx.IDParHighDynTQ70, int16_t(voce.isChecked() ? 1 : 0));
    rxlink::ImpostaCaptionMenuPreSel();
    avviaLetturaManual();
}

void MNUDisplayTQ70OffClick(QAction& voce) {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.PreAmpTQ70 = voce.isChecked() ? 1 : 0;
    settings::SalvaPannelloLavoro();
    // On the other tabs the choice is only saved and nothing is queued for the receiver.
    if (tabLive())
        settings::AccodaImpRx(settings::TabIDParRx.IDParDisplayTQ70, par.PreAmpTQ70);
    avviaLetturaManual();
}

} // namespace

// OrdinaPerData must hold the new rule before this runs, since the refills sort by it. The archive
// and scan-table lists are refilled only on their own tabs, the limit and factor lists on each
// call.
void MNUorderForDateClick(MainForm& form) {
    const int16_t tab = core::mainwin::CurrentTab();
    const ModeCalls& calls = modeCalls();
    if (tab == TabSweepsArchive && calls.CompilaCBXSweepsArchive)
        calls.CompilaCBXSweepsArchive();
    ComboInRicarica = True;
    // The texts are read before the refill, which may change the selection, and put back while
    // ComboInRicarica is still True, so the combos' handlers do not take the restoring for an
    // operator's choice.
    auto* limite0 = FindControl<XPCombo>(form, "ComboLimit", 0);
    auto* limite1 = FindControl<XPCombo>(form, "ComboLimit", 1);
    const QString testo0 = limite0 ? limite0->currentText() : QString();
    const QString testo1 = limite1 ? limite1->currentText() : QString();
    if (calls.CompilaCBXlimits)
        calls.CompilaCBXlimits();
    if (limite0)
        limite0->setCurrentText(testo0);
    if (limite1)
        limite1->setCurrentText(testo1);
    ComboInRicarica = False;
    if (calls.CompilaCBXFactor)
        calls.CompilaCBXFactor();
    if (tab == TabSweep && sweepEntryHooks().CompilaCBXScanTab)
        sweepEntryHooks().CompilaCBXScanTab();
}

void CollegaMenuOpzioni(MainForm& form) {
    core::ParComuniRec& par = core::g::ParComuniRec;
    collega(form, "MNUAspect", [&form] {
        RiattivaLetturaManuale();
        MostraFrmAspect(form);
    });
    collega(form, "MNUColors", [&form] {
        RiattivaLetturaManuale();
        MostraFrmColors(form);
    });
    collega(form, "MNUExport", [] {
        RiattivaLetturaManuale();
        if (modeCalls().MostraFRMExport)
            modeCalls().MostraFRMExport();
    });
    // The index is captured by value because the loop variable is gone when the command runs.
    for (int16_t i = 0; i < 3; ++i)
        collega(form, "MNUSetpScrol", i, [i] {
            if (modeCalls().SelectZoomScale)
                modeCalls().SelectZoomScale(i);
        });
    for (int16_t i = 0; i < 2; ++i) {
        collega(form, "MNUZoomMode", i, [&form] { MNUZoomModeClick(form); });
        collega(form, "MNUZF27FFTSwept", i, [&form, i] { MNUZF27FFTSweptClick(form, i); });
    }
    // par and form are references, so the capture reaches the global record and the form
    // themselves, not this function's locals.
    collega(form, "MNUOverwriteWarning", [&](bool spuntato) {
        par.AvvisoSovrascrittura = comeBooleano(spuntato);
        settings::SalvaPannelloLavoro();
    });
    collega(form, "MNUCheckSweepArchiveSize", [&](bool spuntato) {
        par.ControlloDimArchivio = comeBooleano(spuntato);
        settings::SalvaPannelloLavoro();
    });
    collega(form, "MNUorderForDate", [&](bool spuntato) {
        par.OrdinaPerData = comeBooleano(spuntato);
        MNUorderForDateClick(form);
        settings::SalvaPannelloLavoro();
    });
    collega(form, "MNUSymbolOnPeaks", MNUSymbolOnPeaksClick);
    collega(form, "MNUPreAmpTQ70", 1, [] { MNUPulseGeneratorTQ70Click(); });
    // Items 2 and 3 are connected directly because their handlers read the tick from the action.
    // The captured pointer is also the sender, so the handler cannot run once the action is
    // destroyed.
    if (QAction* alta = FindControl<QAction>(form, "MNUPreAmpTQ70", 2))
        QObject::connect(alta, &QAction::triggered, &form, [alta] { MNUHighDynamicClick(*alta); });
    if (QAction* display = FindControl<QAction>(form, "MNUPreAmpTQ70", 3))
        QObject::connect(display, &QAction::triggered, &form,
                         [display] { MNUDisplayTQ70OffClick(*display); });
}

} // namespace shell
