// The mode dispatcher of the main window: the initial view of a tab, the entry of the mode of
// the current tab (with the fall-back to the Sweeps Archive after a failed Analyzer or Manual
// entry), and the tab change that closes the old mode and requests the new one.

#include "shell/main_form.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/menu_icons.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_rec.h"
#include "link/error_display.h"
#include "link/frm_replay.h"
#include "link/ring_buffer.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/xp_controls.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"
#include "shell/main_visibility.h"
#include "shell/menus/mode_menus.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <array>

namespace shell {

namespace {

using core::False;
using core::True;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabClick;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// Just the exact value of core::True counts as set; another nonzero number reads as not set.
bool isTrue(int16_t flag) {
    return flag == True;
}

/// A top menu is a QMenu, an item a QAction: either is found by name.
void enableItem(const char* nome, bool abilitata) {
    // The action is looked up first and the menu only when no action has the name; a name that
    // matches neither is passed over.
    if (QAction* voce = WindowControl<QAction>(nome)) {
        voce->setEnabled(abilitata);
    } else if (auto* menu = WindowControl<QMenu>(nome)) {
        menu->setEnabled(abilitata);
        // The action that stands for the menu in its parent is set along with the menu, so the two
        // agree.
        menu->menuAction()->setEnabled(abilitata);
    }
}

// `ultimo` is the last index, not a count: 2 covers items 0, 1 and 2. Indices with no item are
// skipped.
void enableSeries(const char* nome, int ultimo, bool abilitata) {
    for (int i = 0; i <= ultimo; ++i)
        if (QAction* voce = WindowControl<QAction>(nome, i))
            voce->setEnabled(abilitata);
}

void showItem(const char* nome, int indice, bool visibile) {
    if (QAction* voce = WindowControl<QAction>(nome, indice))
        voce->setVisible(visibile);
}

void showControl(const char* nome, bool visibile) {
    if (QWidget* w = WindowControl<QWidget>(nome))
        w->setVisible(visibile);
}

void showControl(const char* nome, int indice, bool visibile) {
    if (QWidget* w = WindowControl<QWidget>(nome, indice))
        w->setVisible(visibile);
}

/// Item 2 of `MNUPreAmpTQ70` ("High Dynamic") unticked and hidden with item 3; item 0 as asked.
void hideTQ70Items(const ReceiverControls& receiver, bool showFirst) {
    // The receiver's menu items must exist before this runs, since they are used without a lookup.
    // Item 1 is left as it is.
    const auto& items = receiver.mnuPreAmpTQ70;
    items[0]->setVisible(showFirst);
    items[2]->setVisible(false);
    items[3]->setVisible(false);
    // Hiding an action does not untick it, so the tick is cleared separately.
    items[2]->setChecked(false);
}

/// The replay timer `TimerSimTQ` of the replay window, when that window is loaded.
QTimer* replayTimer() {
    // The first top-level window of the replay type decides the result; the pointer is null when
    // there is no such window or it has no timer of that name, so callers test it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* replay = qobject_cast<rxlink::Form1*>(w))
            return replay->findChild<QTimer*>(QStringLiteral("TimerSimTQ"));
    return nullptr;
}

/// Each row's step and, unless the mast-table ancillary is chosen, its first detector flag
/// survive the return of an edited table to the copy last loaded or saved.
bool restoreScanTabFromUndo() {
    // `tab` and `undo` refer to the global records, so the assignment below changes the live
    // table. Both comparisons must yield true, the table against its copy and the copy against a
    // blank record; otherwise nothing is touched and the caller does not save.
    core::ScanTabRec& tab = core::g::ScanTabRec;
    const core::ScanTabRec& undo = core::g::ScanTabPrec;
    if (!core::ConfrontaScanTab(tab, undo) || !core::ConfrontaScanTab(undo, core::ScanTabRec{}))
        return false;
    const bool conservaDetector = core::g::ParComuniRec.Accessorio != settings::AncillareTableMast;
    std::array<double, core::ScanTabRec::Righe> passi{};
    std::array<int16_t, core::ScanTabRec::Righe> primiDetector{};
    // Steps and first detector flags are taken out before the copy is assigned, because that
    // assignment overwrites the whole record, every row included.
    for (size_t i = 0; i < passi.size(); ++i) {
        passi[i] = tab.RigheScanTab[i].FreqStepRiga;
        primiDetector[i] = tab.RigheScanTab[i].DetectorRiga[0];
    }
    tab = undo;
    for (size_t i = 0; i < passi.size(); ++i) {
        tab.RigheScanTab[i].FreqStepRiga = passi[i];
        if (conservaDetector)
            tab.RigheScanTab[i].DetectorRiga[0] = primiDetector[i];
    }
    if (modeCalls().RipristinaHTOriginale)
        modeCalls().RipristinaHTOriginale();
    // True tells SSTabModeClick that the table in memory has changed and must be written to its
    // file.
    return true;
}

} // namespace

// Storing the tab in TabModoCorrente has an effect beyond the view: the next tab change and the
// exit pass that value to ChiudiModalita as the mode to close. Calling this before the old mode
// has been closed would make them close the wrong one.
void MainForm::VisualizzazioneIniziale() {
    const int16_t tab = int16_t(ssTabMode_->currentIndex());
    core::g::ParStandRec.TabModoCorrente = tab;
    CentraControlli(*this);
    VisualizzaControlli(*this);
    core::SalvaFileEPN(core::g::DirBase + "Panels/" + core::g::NomeFileEPN);
    RiposizionaControlli(*this);
    DisabilitaMenuModi();
    QAction* info = WindowControl<QAction>("MNUInfo");
    if (tab == TabSweepsArchive || tab == TabSweep) {
        // On these two tabs the firmware text is emptied, and the info item is hidden only when
        // the setup text is empty too; otherwise the item keeps the visibility it had.
        core::g::ReleaseFWRx.clear();
        if (info && core::g::ReleaseSetup.isEmpty())
            info->setVisible(false);
    } else if (info) {
        info->setVisible(true);
    }
}

// Greys the mode-dependent menus as a common starting point, from which a mode's entry enables its
// own. The Waterfall item is not in these lists; ImpostaVoceWaterfall deals with it.
void MainForm::DisabilitaMenuModi() {
    for (const char* nome : {"MNUTools",         "MNUMakeLimits",      "MNUMakeFactors",
                             "MNUMakeTabFreq",   "MNUMakeTabSubRange", "mnuHeaderTitle",
                             "mnuTestComment",   "MNUAutoSaveReport",  "MNURetrieve",
                             "MNUCorrel",        "MNUSaveImage",       "MNUSsaveClipboard",
                             "MNUSavePanel",     "MNUOpenPanel",       "MNUOverwriteWarning",
                             "MNUorderForDate",  "mnuScrollSize",      "MNUCheckSweepArchiveSize",
                             "MNUInsertionLoss", "MNUMastTableAnMa",   "MNUIEC",
                             "MNUZF27OpMet"})
        enableItem(nome, false);
    enableSeries("MNUReport", 2, false);
    enableSeries("MNUSaveAs", 2, false);
    enableSeries("MNUImportExport", 2, false);
    enableSeries("MNUZoomMode", 1, false);
    enableSeries("MNUPreAmpTQ70", 3, false);
    showItem("MNUPreAmpTQ70", 0, false);
    hideTQ70Items(receiver_, false);
    enableItem("MNUSymbolOnPeaks", false);
}

// One routine serves two modes: the Analyzer tab gets its own settings and any other value gets
// the Manual ones. Each item named here is set explicitly, so the result does not depend on the
// state the previous mode left.
void MainForm::ImpostaMenuAnMa(int16_t tab) {
    const bool analyzer = tab == TabAnalyzer;
    for (const char* nome : {"MNUTools", "mnuTestComment", "MNUSavePanel", "MNUOpenPanel",
                             "MNUorderForDate", "MNUMastTableAnMa"})
        enableItem(nome, true);
    // The header title is offered in the Analyzer only, the image and clipboard items only outside
    // it.
    enableItem("mnuHeaderTitle", analyzer);
    enableItem("MNUSaveImage", !analyzer);
    enableItem("MNUSsaveClipboard", !analyzer);
    for (const char* nome : {"MNURemoteLink", "MNUMakeLimits", "MNUMakeFactors", "MNUMakeTabFreq",
                             "MNUMakeTabSubRange", "MNURetrieve", "MNUCorrel", "MNUAutoSaveReport",
                             "MNUOverwriteWarning", "mnuScrollSize", "MNUCheckSweepArchiveSize",
                             "MNUInsertionLoss", "MNUIEC", "MNUSymbolOnPeaks", "MNUZF27OpMet"})
        enableItem(nome, false);
    // ImpostaVoceWaterfall leaves the enabled state alone for the Analyzer, so the item stays
    // greyed after this until something else enables it.
    if (analyzer)
        enableItem("MNUWaterfall", false);
    enableSeries("MNUSaveAs", 2, false);
    enableSeries("MNUImportExport", 2, false);
    enableSeries("MNUReport", 2, false);
    enableSeries("MNUZoomMode", 1, false);
    enableSeries("MNUPreAmpTQ70", 3, false);
    // Item 0 is made visible here although the series above has just greyed it: it can be seen but
    // not chosen.
    hideTQ70Items(receiver_, true);
}

void MainForm::ImpostaVoceWaterfall(int16_t tab) {
    QAction* voce = WindowControl<QAction>("MNUWaterfall");
    if (!voce)
        return;
    // The archive shows the item and enables it. The Analyzer only shows it with its other caption
    // and leaves the enabled state to others. On the remaining tabs it is hidden, which does not
    // alter its enabled flag.
    if (tab == TabSweepsArchive || tab == TabAnalyzer) {
        core::SetMenuCaption(*voce, tab == TabSweepsArchive
                                        ? QStringLiteral("Open Waterfall|#s_Key41")
                                        : QStringLiteral("Start Waterfall|#s_Key41"));
        voce->setVisible(true);
        if (tab == TabSweepsArchive)
            voce->setEnabled(true);
    } else {
        voce->setVisible(false);
    }
}

// Runs once per dispatch, ahead of the loop in AttivaModalita, so a fall-back to the archive does
// not repeat it. What must be fresh for each attempt is reset inside that loop instead.
void MainForm::AzzeraStatoDispatch() {
    // The next configuration read identifies the receiver again.
    core::g::IDNExtraTQ.clear();
    rxlink::TracciaSincFE.clear();
    rxlink::TracciaSincFD.clear();
    rxlink::AbilitaDisabilitaCHKLink(false);
    core::g::IdentitaLetta = False;
    rxlink::BloccaErroreRx = False;
    rxlink::SeparatoreLog = True;
    showControl("CHKLisnout", false);
    for (int i = 1; i <= 3; ++i)
        showControl("LBDelayCR", i, false);
    showControl("CMBMeasInc", false);
    rxlink::CorrezioneSimVX28 = 0;
    settings::MarcaWaterfallAn = False;
    // A recording still on ends first, its window's trailer written while it is live.
    if (modeCalls().AnnullaRegistrazioneWF)
        modeCalls().AnnullaRegistrazioneWF();
    // Cleared here as well, so the flag is down even when no hook is set to end the recording.
    RegistrazioneWFAttiva = False;
    SweepInterrotto = False;
    if (QWidget* pict = WindowControl<QWidget>("MainPict"))
        pict->setCursor(Qt::ArrowCursor);
    showControl("PictMouse", 1, false);
    if (auto* hold = WindowControl<QAbstractButton>("ChkHoldWhenDone"))
        hold->setChecked(false);
    const ModeCalls& calls = modeCalls();
    // A hook may be unset, so each one is tested before it is called.
    if (calls.NascondiLineZoomMK)
        calls.NascondiLineZoomMK();
    if (calls.ResettaSimboliPicchi)
        calls.ResettaSimboliPicchi();
    if (calls.AzzeraScalaSweepArchivio)
        calls.AzzeraScalaSweepArchivio();
}

void MainForm::ColoraComboFattori() {
    // Items 100 and up of `ShapeCBXLim` frame the factor combos.
    constexpr int PrimaFormaFattori = 100;
    // The combos share one object name and are told apart by their "Index" property. Index 3, for
    // example, pairs with item 103 of `ShapeCBXLim`; a combo without its frame is skipped.
    for (QWidget* combo : findChildren<QWidget*>(QStringLiteral("ComboFact"))) {
        const int i = combo->property("Index").toInt();
        QWidget* forma = WindowControl<QWidget>("ShapeCBXLim", PrimaFormaFattori + i);
        if (!forma)
            continue;
        if (combo->isVisible()) {
            // Left - 30, Top - 20, Width + 50, Height + 40 twips, to the nearest pixel.
            const QRect r = combo->geometry();
            // At 15 twips to the pixel, -30 gives -2, -20 gives -1, +50 gives +3 and +40 gives +3.
            // A combo at (100, 50) of 80 x 21 gets a frame at (98, 49) of 83 x 24.
            forma->setGeometry(r.x() - 2, r.y() - 1, r.width() + 3, r.height() + 3);
        }
        // The frame ends up hidden in both cases; a visible combo merely has its frame placed
        // first.
        forma->hide();
    }
}

// Enters the mode of the current tab. Each pass of the loop tries one entry: success returns,
// while a failed Analyzer or Manual entry selects the archive and goes round again. The archive's
// case has no failure path, so the retry ends there.
void MainForm::AttivaModalita() {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        if (QTimer* replay = replayTimer())
            replay->stop();
    AzzeraStatoDispatch();
    ColoraComboFattori();
    // The exit request is looked at before any mode is entered. ChiediUscita raises it and leaves
    // the end of the program to this dispatch.
    if (isTrue(RichiestaUscita))
        TerminaProgramma();

    for (;;) {
        // Repeated on every pass, because a failed entry may have changed what AzzeraStatoDispatch
        // set before the loop.
        rxlink::AbilitaDisabilitaCHKLink(false);
        // A replayed input stays open for the Analyzer tab only; on any other tab its flags are
        // dropped, then its file and the port are closed.
        if (core::SwitchPresente(QStringLiteral("/LOADINPUT")) &&
            ssTabMode_->currentIndex() != TabAnalyzer) {
            rxlink::ReplayAvviato = False;
            rxlink::ReplayFlussoAttivo = False;
            if (QFile* replay = rxlink::FileReplayRx())
                replay->close();
            rxlink::ChiudiPortaRx();
        }
        for (int i = 1; i <= 3; ++i)
            showControl("PBTimerSweep", i, false);
        // The receiver is read anew by this entry: bandwidth, extension unit, firmware, links.
        rxlink::RBWInviato = True;
        core::g::EstensioneRxRec.EstensionePresente = -1;
        core::g::RileggiConfigRx = True;
        core::g::ReleaseFWRx.clear();
        rxlink::ErroreRxAvvenuto = False;
        rxlink::LinkRFRec& link = rxlink::g::LinkRFRec;
        link.NomeLink1.clear();
        link.NomeLink2.clear();
        link.DescrLink1.clear();
        link.DescrLink2.clear();
        if (QWidget* pict = WindowControl<QWidget>("MainPict"))
            pict->setToolTip(QString());
        settings::AggiornaCaptionMainForm();

        const int16_t tab = int16_t(ssTabMode_->currentIndex());
        // Set before the entry starts, so a tab change that arrives during the entry already sees
        // which mode is being left. SSTabModeClick reads it to tell the live modes from the
        // others.
        TabModoAttivato = tab;
        bool fallita = false;
        switch (tab) {
        case TabSweepsArchive:
            if (isTrue(settings::FinestraGenPulAperta) && modeCalls().ChiudiFrmGenPulTQ7)
                modeCalls().ChiudiFrmGenPulTQ7();
            ImpostaVoceWaterfall(tab);
            ImpostaMenuSweepsArchive();
            if (settings::upperCalls().ControllaChiusuraFrmTableMast)
                settings::upperCalls().ControllaChiusuraFrmTableMast();
            // SSTabModeClick locked the tabs and the picture. With no hook to enter the mode, they
            // are unlocked here, or the operator could not leave the tab.
            if (modeCalls().AttivaSweepsArchive)
                modeCalls().AttivaSweepsArchive();
            else
                AbilitaTabModo();
            if (modeCalls().AggiornaLBMultiMK) {
                // A missing check box counts as unticked and passes 0.
                auto* picchi = WindowControl<QAbstractButton>("CHKShowHighestPeaks");
                modeCalls().AggiornaLBMultiMK(picchi && picchi->isChecked() ? 1 : 0);
            }
            return;
        case TabSweep:
            ImpostaVoceWaterfall(tab);
            if (settings::upperCalls().ControllaChiusuraFrmTableMast)
                settings::upperCalls().ControllaChiusuraFrmTableMast();
            showControl("SBZoomSweep", false);
            AttivaSweep(*this, true);
            return;
        case TabAnalyzer:
            if (modeCalls().AzzeraTestoBWIFAn)
                modeCalls().AzzeraTestoBWIFAn();
            MarkerPiccoIniziale = True;
            if (modeCalls().CancellaPictureMainPict)
                modeCalls().CancellaPictureMainPict();
            showControl("SBZoomSweep", false);
            rxlink::AvvisoFTD2XXMostrato = False;
            AttivaAnalyzer();
            // Given up: the link did not open, or the receiver stopped answering while the
            // tab still shows the Analyzer (another tab or the exit is entered next instead).
            fallita = isTrue(rxlink::ErroreAperturaUSB) || isTrue(rxlink::ErroreAperturaCOM) ||
                      (isTrue(core::g::AbortRx) && ssTabMode_->currentIndex() == TabAnalyzer &&
                       !isTrue(RichiestaUscita));
            if (!fallita) {
                // This is the timer start that SSTabModeClick leaves out when the Analyzer is
                // left. It comes after AttivaAnalyzer has returned, and the dispatch it requests
                // enters the newly chosen tab or ends the program.
                timerTask_->start();
                return;
            }
            break;
        case TabManual:
            ImpostaVoceWaterfall(tab);
            if (settings::upperCalls().ControllaChiusuraFrmTableMast)
                settings::upperCalls().ControllaChiusuraFrmTableMast();
            showControl("SBZoomSweep", false);
            rxlink::AvvisoFTD2XXMostrato = False;
            AttivaManual();
            // Only a link that did not open counts as a failure here; AbortRx is not consulted.
            // After a good entry the timer is not armed, since the Manual stop path does that when
            // the mode ends.
            fallita = isTrue(rxlink::ErroreAperturaUSB) || isTrue(rxlink::ErroreAperturaCOM);
            if (!fallita)
                return;
            break;
        case TabClick:
            ImpostaVoceWaterfall(tab);
            if (settings::upperCalls().ControllaChiusuraFrmTableMast)
                settings::upperCalls().ControllaChiusuraFrmTableMast();
            showControl("SBZoomSweep", false);
            rxlink::AvvisoFTD2XXMostrato = False;
            ImpostaMenuClick();
            if (modeCalls().Attivaclick)
                modeCalls().Attivaclick();
            else
                AbilitaTabModo();
            return;
        default:
            return;
        }
        // The tab change this raises closes the mode that failed.
        rxlink::ErroreAperturaUSB = False;
        // Both error flags fall before the tab is changed, because ChiudiModalita tests
        // ErroreAperturaUSB: with it down, the Analyzer branch goes through its stop command and
        // port closing.
        rxlink::ErroreAperturaCOM = False;
        ssTabMode_->setCurrentIndex(TabSweepsArchive);
        // Needed here because SSTabModeClick skips the initial view when the mode left is Analyzer
        // or Manual, as it is after a failure. It also records the archive as the current tab
        // before the next pass enters it.
        VisualizzazioneIniziale();
    }
}

// The argument is ignored: the new tab is read from the widget and the old one from
// TabModoCorrente. The order matters: windows of the old mode close first, then the mode itself,
// then the view changes, and only then is the new mode requested.
void MainForm::SSTabModeClick(int16_t) {
    const int16_t nuovo = int16_t(ssTabMode_->currentIndex());
    const ModeCalls& calls = modeCalls();
    if (nuovo > TabSweepsArchive) {
        if (ReportAperto >= 1 && calls.ChiudiReport)
            calls.ChiudiReport();
        if (calls.ChiudiTabelleEGridSR)
            calls.ChiudiTabelleEGridSR();
    }
    if (nuovo != TabAnalyzer && isTrue(WaterfallAperta) && calls.ChiudiFrmWaterfall)
        calls.ChiudiFrmWaterfall();
    if (nuovo == TabManual) {
        // Entering Manual sets the preselector to 1 in both the record and its button, so they
        // agree. CambioDaMultiMK suppresses that for one change only and is used up by it.
        if (!isTrue(CambioDaMultiMK)) {
            core::g::ParComuniRec.Preselettore = 1;
            receiver_.optPresel->setChecked(true);
        } else {
            CambioDaMultiMK = False;
        }
    }

    // Both flags are cleared first and at most one is raised below: FreqDaMarker when the readout
    // is visible, ConservaSelCopia when it is not and the capture origin is the normal one. Going
    // to a tab that is not live leaves both down.
    core::g::ConservaSelCopia = False;
    FreqDaMarker = False;
    const bool modoLive = nuovo == TabAnalyzer || nuovo == TabManual;
    const QWidget* readout = WindowControl<QWidget>("PictToolTipText");
    if (readout && readout->isVisible() && modoLive) {
        if (calls.CatturaParManAna)
            calls.CatturaParManAna();
        FreqDaMarker = True;
    } else if (modoLive && settings::OrigineCattura == settings::OrigineNormale) {
        // The next panel load keeps the limit, factor and low-noise selections.
        core::g::ConservaSelCopia = True;
    }

    // AbilitaTabModo is the counterpart that unlocks both widgets. Disabling the tab widget stops
    // the operator's clicks but not setCurrentIndex called by code.
    ssTabMode_->setEnabled(false);
    if (QWidget* pict = WindowControl<QWidget>("MainPict"))
        pict->setEnabled(false);
    // Before the first activation there is no mode to close. TabModoCorrente still names the old
    // tab at this point, because VisualizzazioneIniziale has not yet run for the new one.
    if (isTrue(AttivazioneFatta))
        ChiudiModalita(core::g::ParStandRec.TabModoCorrente);
    // From Sweep to Analyzer this is false, so the view changes and the timer starts right here.
    // From Analyzer to Sweep it is true, and both steps are left out while the old mode still
    // winds down.
    const bool lasciatoModoLive = TabModoAttivato == TabAnalyzer || TabModoAttivato == TabManual;
    if (!lasciatoModoLive)
        VisualizzazioneIniziale();
    if (isTrue(AttivazioneFatta)) {
        settings::LoopModoAttivo = False;
        core::g::AbortRx = True;
        // The Analyzer loop's dispatch and the Manual stop path arm the timer themselves, once
        // their mode has let the receiver go.
        if (!lasciatoModoLive) {
            settings::CambioModoInCorso = True;
            timerTask_->start();
        }
    }
    // Leaving Sweep, ChiudiModalita has already saved the table as edited, so a restored one has
    // to be saved again over it. When the new tab is Sweep the test stops at its first half and
    // the edits stay.
    if (nuovo != TabSweep && restoreScanTabFromUndo())
        SalvaScanTabCorrente();
}

void MainForm::AbilitaTabModo() {
    ssTabMode_->setEnabled(true);
    if (QWidget* pict = WindowControl<QWidget>("MainPict"))
        pict->setEnabled(true);
}

} // namespace shell
