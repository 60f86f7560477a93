/*
 * Copies the common settings in ParComuniRec into the main window's controls for the current tab,
 * and corrects the record where the connected model cannot follow it. VisualizzaParComuni sets the
 * order: the record is checked first, then each helper shows one group of controls, with further
 * groups depending on the tab. Later helpers rely on values that earlier ones corrected, so the
 * sequence matters. Some helpers also run the controls' own handling, and block flags are raised
 * around certain assignments to set them apart from operator input. Display stops halfway when the
 * RF output warning was cancelled.
 */
#include "settings/controls/common_panel.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "platform/xp_check.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/common_panel_steps.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_choice.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/check_par_comuni.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/generator_checks.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "settings/upper_calls.h"

#include <QTabWidget>

namespace settings {

using namespace panel;

namespace {

using core::True;

bool attivo(int16_t flag) {
    return flag != 0;
}

// Skips a hook that nobody has installed; calling an empty std::function directly would throw.
void chiama(const std::function<void()>& f) {
    if (f)
        f();
}

/// The first item of the pair shows `scelta` 1, the second 2; the link handling then runs for
/// the checked item. Other values leave the pair.
void mostraCoppiaLink(int16_t scelta, int prima) {
    if (scelta != 1 && scelta != 2)
        return;
    // With `scelta` 2 and `prima` 2, item 2 is cleared, item 3 is ticked and item 3 gets the
    // click. Both boxes are set before the click, so its handling finds the pair settled.
    const int spuntata = scelta == 1 ? prima : prima + 1;
    ShowCheck(mw::CHKLink(prima), scelta == 1);
    ShowCheck(mw::CHKLink(prima + 1), scelta == 2);
    // The link check's own handling is what its operator event runs.
    if (auto* link = mw::CHKLink(spuntata))
        emit link->Click();
}

void mostraTickMenu() {
    const auto& par = core::g::ParComuniRec;
    CheckMenu(mw::MNUSymbolOnPeaks(), attivo(par.SimboliPicchi));
    CheckMenu(mw::MNUOverwriteWarning(), attivo(par.AvvisoSovrascrittura));
    CheckMenu(mw::MNUorderForDate(), attivo(par.OrdinaPerData));
    CheckMenu(mw::MNUCheckSweepArchiveSize(), attivo(par.ControlloDimArchivio));
    const bool swept = attivo(par.MetodoZF27);
    CheckMenu(mw::MNUZF27FFTSwept(0), !swept);
    CheckMenu(mw::MNUZF27FFTSwept(1), swept);
    // Another value leaves both ticks as they were, whereas the on/off settings around it treat
    // everything but 0 as on.
    if (par.BassoRumore == 0 || par.BassoRumore == 1) {
        CheckMenu(mw::MNULowDistNois(0), par.BassoRumore == 0);
        CheckMenu(mw::MNULowDistNois(1), par.BassoRumore == 1);
    }
    const bool zoomB = attivo(par.ModoZoom);
    CheckMenu(mw::MNUZoomMode(0), !zoomB);
    CheckMenu(mw::MNUZoomMode(1), zoomB);
}

void mostraUnita() {
    const auto& par = core::g::ParComuniRec;
    rxlink::ImpostaUnitaCorrente(par.UnitaMisura);
    VistaDifferenza = True;
    core::g::CaricamentoFinito = true;
    chiama(upperCalls().ControllaCBXUDiMInsLoss);
    const auto& nomi = core::g::TabNomiUnita;
    const int16_t ultima = static_cast<int16_t>(nomi.size() - 1);
    // Keeps the index inside the list: with 10 names, a stored 12 shows the last one and -1 the
    // first. The lower limit is applied last, so the list must hold at least one name. The record
    // keeps its stored value.
    const int16_t unita = core::MaxInt(core::MinInt(par.UnitaMisura, ultima), 0);
    if (core::Trim(ComboText(mw::CBXUnitaDiMisura())) != core::Trim(nomi[unita])) {
        // Raised only around the selection, so that the change it causes can be told from a choice
        // by the operator.
        BloccoCBXUnitaDiMisura = True;
        ShowComboText(mw::CBXUnitaDiMisura(), nomi[unita]);
        BloccoCBXUnitaDiMisura = 0;
    }
}

/// Front ends: the first display after identification switches the RF output off once; a
/// model or tab without a usable generator always does.
void mostraUscitaRF(int16_t tab) {
    auto& par = core::g::ParComuniRec;
    const bool modoRx = tab == TabSweep || tab == TabAnalyzer || tab == TabManual;
    // Moving the state from 1 to 2 makes this happen once. In a tab that is not one of these three
    // the state stays 1, so the switch-off waits for the first of them to be shown.
    if (modoRx && core::g::IdentitaRxRec.FrontEnd >= 1 && core::g::StatoFrontEnd == 1) {
        core::g::StatoFrontEnd = 2;
        par.UscitaRF = 0;
    }
    if (!attivo(ControllaImpGen()))
        par.UscitaRF = 0;
    // Shown after both rules, so the box reflects the corrected record.
    ShowCheck(mw::OptRFOut(), par.UscitaRF);
}

void mostraAncillare() {
    const int16_t codice = core::g::ParComuniRec.Accessorio;
    ShowComboText(mw::CBXLisn(), DetNomeAncillare(codice));
    // In the Analyzer and Manual tabs the choice goes by its position in the current list.
    const int16_t tab = CurrentTab();
    // In a list holding 3, 5 and 7, code 5 becomes position 1. A code that is not in the list
    // gives -1, which is raised to 0, the first entry.
    int16_t argomento = codice;
    if (tab == TabAnalyzer || tab == TabManual)
        argomento = static_cast<int16_t>(
            core::MaxVar(CodiciAncillariFamiglia(FamigliaAncillariRx).indexOf(codice), 0));
    ClickLisn(argomento);
    VisulizzaCHKLisnout();
    VisualizzaLisn();
}

void mostraFrontPanel(int16_t tab) {
    auto& par = core::g::ParComuniRec;
    const auto& id = core::g::IdentitaRxRec;
    if (id.FrontEnd > 0) {
        ShowCheck(mw::CHKFiltroZF27(), par.FiltroZF27);
        ShowCheck(mw::CHKAntennaZF27(), par.AntennaZF27);
    }

    // An empty list gives -1 and leaves setting and combo alone. Otherwise the limited index goes
    // back into the record: with 8 steps, a stored 9 becomes 7.
    const int16_t ultimaAtt = static_cast<int16_t>(rxlink::ListaAttRx.Caption.size() - 1);
    if (ultimaAtt >= 0) {
        par.Attenuatore = core::MaxInt(core::MinInt(par.Attenuatore, ultimaAtt), 0);
        ShowComboText(mw::CBXAttenuator(), rxlink::ListaAttRx.Caption[par.Attenuatore]);
    }
    ControllaLowNoiseAttM10();

    // A combo emptied by the mode entry's refill shows the stored minimum attenuation, the one
    // the receiver is sent and the reports and the waterfall name, not a step it was not sent.
    if (VistaMarkerAttiva() || ComboText(mw::CBXMinAtt()).isEmpty())
        SelectComboEntry(mw::CBXMinAtt(), par.MinAtt);

    // Antenna switches and line switches share the same role for different ancillaries; only the
    // set that applies is updated, and the other keeps its ticks.
    if (par.Accessorio == AncillareAntenna) {
        for (int i = 0; i < 2; ++i)
            ShowCheck(mw::CHKAntenna(i), par.Antenna[i]);
    } else {
        for (int i = 0; i < 4; ++i)
            ShowCheck(mw::CHKLineSwitch(i), par.Linee[i]);
    }

    // With an extension unit the pulse limiter is switched off, and so is tracking except on the
    // TQ70. This must come before mostraTracking, which shows both values from the record.
    if (core::g::EstensioneRxRec.EstensionePresente == 1) {
        if (!attivo(id.ModelloTQ70)) {
            par.Tracking = 0;
            SetEnabled(mw::OptTracking(), false);
        }
        par.PulseLimiter = 0;
        SetEnabled(mw::OptPulseLim(), false);
    }

    if (!attivo(id.Famiglia30P)) {
        // The Analyzer shows the preselector as off unless the marker view is active. Only the box
        // is changed: the record keeps the operator's setting for the other views.
        const bool preselSpento = tab == TabAnalyzer && !VistaMarkerAttiva();
        BloccoOptPresel = True;
        ShowCheck(mw::OptPresel(), preselSpento ? int16_t{0} : par.Preselettore);
        BloccoOptPresel = 0;
        ShowCheck(mw::OptPreAmp(), par.Preamplificatore);
    } else if (attivo(id.ModelloLT52)) {
        AbilitaDisabilitaPSPAPLLT52();
    } else {
        AbilitaDisabilitaPSPAPL30P();
    }
}

void mostraFrameGeneratore(int16_t tab) {
    if (tab != TabAnalyzer && tab != TabManual && tab != TabClick)
        return;
    // Tracking and a generator frequency entered by hand exclude each other, so the entry is open
    // only while tracking is off.
    const bool tracking = core::g::ParComuniRec.Tracking == 1;
    SetEnabled(mw::TBTGFreq(), !tracking);
    SetEnabled(mw::FRMFrequencygen(), !tracking);
    const auto& id = core::g::IdentitaRxRec;
    // Has to follow the enabling above, so that on these two models it has the last word on the
    // frame.
    if (!tracking && (attivo(id.ModelloLT52) || attivo(id.ModelloTQ60)))
        DisabControlFrameGen();
}

void mostraTracking(int16_t tab) {
    auto& par = core::g::ParComuniRec;
    if (!attivo(core::g::IdentitaRxRec.VarianteF)) {
        // Here the record itself is cleared, while the F variants below only show the box unticked
        // and keep the stored choice.
        if (!attivo(ControllaImpGen()))
            par.Tracking = 0;
        ShowCheck(mw::OptTracking(), par.Tracking);
    } else if (tab != TabAnalyzer) {
        ShowCheck(mw::OptTracking(), par.Tracking);
    } else {
        // F variants track in the Analyzer from firmware 1.55 on, without an extension unit.
        const bool disponibile = !attivo(core::g::EstensioneRxRec.EstensionePresente) &&
                                 rxlink::NumRelFWRx() >= core::g::SoglieFWTab[6];
        ShowCheck(mw::OptTracking(), disponibile ? par.Tracking : int16_t{0});
        SetEnabled(mw::OptTracking(), disponibile);
    }
    // Called directly, because ticking a box that already has the wanted state raises no change
    // signal in Qt.
    OptTrackingClick();
    ShowCheck(mw::OptPulseLim(), par.PulseLimiter);
    VisPLSweepArchiveIniz();
}

void mostraDinamica() {
    auto& par = core::g::ParComuniRec;
    // The lock decides the direction of the copy. Unlocked, the record sets the working value;
    // locked, the working value overwrites the record, so a newly loaded panel cannot change the
    // dynamic range.
    if (!SweepLockTicked())
        DinamicaCorrente = par.Dinamica;
    else
        par.Dinamica = DinamicaCorrente;
    if (par.Dinamica >= 0 && par.Dinamica < static_cast<int>(rxlink::TabDinamicaRx.size()))
        ShowComboText(mw::CBXDinamica(), rxlink::TabDinamicaRx[par.Dinamica].Caption);
    DetOFFSETRefLev();
}

void mostraBloccoSweep() {
    const auto& par = core::g::ParComuniRec;
    // Repeated for the Sweep tab, as mostraFrontPanel runs only in the Analyzer and Manual tabs.
    ShowCheck(mw::CHKFiltroZF27(), par.FiltroZF27);
    ShowCheck(mw::CHKAntennaZF27(), par.AntennaZF27);
    ShowCheck(mw::ChkTimerSweep(), par.TimerSweep);
    ShowNumberApplied(mw::TBTimerSweep(), IntegerText(par.TempoTimerSweep));
    // Both boxes follow the mode, so that a panel with "High" shown over one with "Low"
    // leaves only "High" ticked.
    ShowCheck(mw::ChkTriggerSweep(0), par.TriggerSweep == 1 ? 1 : 0);
    ShowCheck(mw::ChkTriggerSweep(1), par.TriggerSweep == 2 ? 1 : 0);
    chiama(upperCalls().InizializzaInsLoss);
    chiama(upperCalls().ControllaAbDisabWorstInsLoss);
    chiama(upperCalls().ControllaAbDisabWorstTableMast);
}

void mostraMenuArchivio() {
    const auto& par = core::g::ParComuniRec;
    QAction* display = mw::MNUPreAmpTQ70(rxlink::mw::VoceDisplayTQ70);
    if (!display)
        return;
    // Goes by the model stored in the record, not by the receiver connected now. The tick is
    // renewed only while the entry is visible.
    const bool tq70 = par.ModelloMisura == rxlink::ModelloMisuraTQ70;
    display->setVisible(tq70);
    if (tq70)
        CheckMenu(display, attivo(par.PreAmpTQ70));
}

} // namespace

void VisualizzaParComuni(bool aggiornaLimiti) {
    // Kept for its lifetime alone: it exists until the function ends, by the early return as well.
    const PannelloInVisione inVisione;
    auto& par = core::g::ParComuniRec;
    ControllaParComuni(CurrentTab(), SweepLockTicked());
    // Read after the record check and then handed to the helpers, so they work for one and the
    // same tab.
    const int16_t tab = CurrentTab();

    if (tab == TabAnalyzer)
        mostraCoppiaLink(par.LinkAn, 0);
    else if (tab == TabManual)
        mostraCoppiaLink(par.LinkMa, 2);

    mostraTickMenu();
    chiama(upperCalls().CheckZoomScale);
    core::CallInstalled("VisCHKAutoSaveReport", upperCalls().VisCHKAutoSaveReport);
    mostraUnita();
    ShowNumberKeepingCaret(mw::TBTGFreq(), DoubleText(par.FreqTG));

    mostraUscitaRF(tab);
    if (RispostaRFOutZF27 == 2) {
        // The operator cancelled the ZF27 RF-output warning: back to the archive.
        RispostaRFOutZF27 = 0;
        // The answer has been reset before the tab changes, so a panel display started by that
        // change does not find the cancellation again.
        if (auto* schede = mw::SSTabMode())
            schede->setCurrentIndex(TabSweepsArchive);
        return;
    }
    RispostaRFOutZF27 = 0;

    ShowNumberKeepingCaret(mw::TBLevel(), DoubleText(par.LivelloTG));
    mostraAncillare();
    if (tab == TabAnalyzer || tab == TabManual)
        mostraFrontPanel(tab);
    if (aggiornaLimiti)
        MostraLimiti();
    mostraFrameGeneratore(tab);
    mostraTracking(tab);
    if (tab == TabManual)
        MostraBloccoManual();
    if (tab == TabAnalyzer)
        MostraBloccoAnalyzer();
    MostraFattori(tab);
    MostraSommaFattori(tab);
    mostraDinamica();
    if (tab == TabSweep)
        mostraBloccoSweep();
    if (tab == TabSweepsArchive)
        mostraMenuArchivio();
    // Reached only when the panel was shown to the end; the early return leaves this flag as it
    // was.
    FlagViste[2] = 0;
}

} // namespace settings
