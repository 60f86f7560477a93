#include "shell/main_form.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/menu_icons.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/safe_files.h"
#include "core/startup_loads.h"
#include "core/sweep_archive_list.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/named_children.h"
#include "platform/ss_tab.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_frame.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/option_wiring.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_state.h"
#include "settings/rules/check_par_comuni.h"
#include "settings/rules/sweep_detectors.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/command_switches.h"
#include "shell/deferred_actions.h"
#include "shell/link_controls.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"
#include "shell/main_minimum_size.h"
#include "shell/manual_tab_controls.h"
#include "shell/menus/auto_report.h"
#include "shell/menus/exchange_menu.h"
#include "shell/menus/menu_bar.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/options_menu.h"
#include "shell/menus/tools_menu.h"
#include "shell/mode_calls.h"
#include "shell/mouse_wheel.h"
#include "shell/panel_menu.h"
#include "shell/receiver_controls.h"
#include "shell/sweep_entry.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace shell {

namespace {

using core::False;
using core::True;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

constexpr int TwipsPerPixel = 15;
constexpr int IntervalloLetturaMaMs = 30;

// Captions of the mode tabs, in the order of `TabModoCorrente`.
const char* const modeTabs[] = {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"};

} // namespace

MainForm::MainForm(QWidget* initForm) : initForm_(initForm) {
    setObjectName("MainForm");
    setWindowTitle(core::g::TitoloProgramma);

    // The client area holds the controls where the layout places them (main_layout.h).
    auto* areaClient = new QWidget(this);
    setCentralWidget(areaClient);
    ssTabMode_ = new SSTab(areaClient);
    ssTabMode_->setObjectName("SSTabMode");
    for (const char* caption : modeTabs) {
        auto* page = new QWidget(ssTabMode_);
        page->setAccessibleName(caption);
        ssTabMode_->addTab(page, caption);
    }

    const TopMenus menus = SubClassMenuXP(*this);
    mnuFile_ = menus.file;
    mnuOptions_ = menus.options;
    mnuTools_ = menus.tools;
    CreaMenuPannelli(*this);
    CollegaMenuAutoReport(*this);
    CollegaMenuOpzioni(*this);
    CollegaMenuStrumenti(*this);
    CollegaMenuScambio(*this);
    CreateMainControls(*this);
    CreaControlliLink(*this);
    receiver_ = CreateReceiverControls(*this);
    ConnectDeferredActions(*this);
    // The layers below reach the controls through their declared handles from here on.
    core::mainwin::Register(this);
    // The setting controls apply their changes through the pending-settings queue.
    settings::CollegaControlliOpzioni();
    settings::CollegaControlliAttBWDin();
    settings::CollegaControlliAncillari();
    settings::CollegaCampiImmissione();
    core::CallInstalled("CollegaControlliGrafico", analyzerTabHooks().CollegaControlliGrafico);
    core::CallInstalled("CollegaControlliManual", modeCalls().CollegaControlliManual);
    core::CallInstalled("CollegaControlliScanTab", modeCalls().CollegaControlliScanTab);
    core::CallInstalled("CollegaControlliTabelle", modeCalls().CollegaControlliTabelle);
    core::CallInstalled("CollegaControlliSweep", modeCalls().CollegaControlliSweep);
    core::CallInstalled("CollegaControlliClick", modeCalls().CollegaControlliClick);
    core::CallInstalled("CollegaControlliWaterfall", modeCalls().CollegaControlliWaterfall);
    core::CallInstalled("CollegaControlliReport", modeCalls().CollegaControlliReport);
    core::CallInstalled("CollegaControlliMastTable", modeCalls().CollegaControlliMastTable);

    // The archive selector of the Sweeps Archive tab, which the core's archive routines set.
    auto* cbxSweepsArchive = new XPCombo(FindControl(*this, "FrmPosition", 0));
    cbxSweepsArchive->setObjectName("CBXSweepsArchive");
    twips::Move(cbxSweepsArchive, 150, 150, 4500, 315);
    cbxSweepsArchive->setEditable(true);
    core::RegistraCBXSweepsArchive(cbxSweepsArchive);
    core::CallInstalled("CollegaControlliArchivio", modeCalls().CollegaControlliArchivio);

    // Mode changes run from this one-shot timer, never inside a running loop.
    timerTask_ = new QTimer(this);
    timerTask_->setObjectName("TimerTask");
    timerTask_->setSingleShot(true);
    timerTask_->setInterval(1);
    connect(timerTask_, &QTimer::timeout, this, &MainForm::TimerTaskTimer);
    // The Manual mode runs from this timer's ticks.
    timerLoopRead_ = new QTimer(this);
    timerLoopRead_->setObjectName("TimerLoopRead");
    timerLoopRead_->setInterval(IntervalloLetturaMaMs);
    connect(timerLoopRead_, &QTimer::timeout, this,
            [] { core::CallInstalled("TimerLoopReadTimer", modeCalls().TimerLoopReadTimer); });
    connect(ssTabMode_, &SSTab::Click, this,
            [this](int precedente) { SSTabModeClick(int16_t(precedente)); });
    if (auto* exit = findChild<XPButton*>(QStringLiteral("CMBExit")))
        connect(exit, &XPButton::Click, this, &MainForm::CMBExitClick);
    // Every mouse move over the window and its two tab controls takes the graph labels'
    // borders away.
    setMouseTracking(true);
    for (QWidget* w :
         {static_cast<QWidget*>(ssTabMode_), findChild<QWidget*>(QStringLiteral("SSTabComuni"))}) {
        if (w) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }

    FormLoad();
}

void MainForm::FormLoad() {
    ReadCommandLineSwitches();
    rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori;
    settings::TentativiDetMa = 0;
    CambioDaMultiMK = False;
    settings::FinestraGenPulAperta = False;
    rxlink::UltimaFreqAutoCispr = -1;
    rxlink::InizializzaOpzioniLink();
    InizDeviceList();
    rxlink::CompilaRisposteLT52();

    AzzeraStatoModi();
    settings::LoopModoAttivo = False;
    settings::ModoAnMaPronto = False;
    AltezzaInizialeMain = height() * TwipsPerPixel;
    LarghezzaInizialeMain = width() * TwipsPerPixel;
    rxlink::IngressoImpostato = 1;
    if (auto* comuni = findChild<QTabWidget*>(QStringLiteral("SSTabComuni")))
        comuni->setTabText(comuni->currentIndex(), QString());
    core::g::FlagChiusuraForm = False;

    if (modeCalls().CaricaScanTabForm)
        modeCalls().CaricaScanTabForm();
    rxlink::InizTabelleRx();

    // Taken from the design sizes, before any layout changes them.
    setMinimumSize(DimensioneMinimaMain(*this));
    move(0, 0);
    // Maximised; the size also holds where no window manager honours the state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);

    QStringList dinamiche;
    for (const rxlink::DinamicaRec& d : rxlink::TabDinamicaRx)
        dinamiche << d.Caption;
    rxlink::CompilaCBXDaArray(findChild<XPCombo*>(QStringLiteral("CBXDinamica")), dinamiche);
    rxlink::CompilaCBXDaArray(
        findChild<XPCombo*>(QStringLiteral("CBXUnitaDiMisura")),
        QStringList(core::g::TabNomiUnita.begin(), core::g::TabNomiUnita.end()));

    CaricaPannelloDiLavoro();
    settings::ControllaParComuni(core::mainwin::CurrentTab(), settings::SweepLockTicked());

    if (QAction* insLoss = FindControl<QAction>(*this, "MNUInsertionLoss"))
        core::SettaIconaMNUInsLoss(*insLoss);
    SpuntaMenuOpzioni();
    if (settings::upperCalls().CheckZoomScale)
        settings::upperCalls().CheckZoomScale();
    VisCHKAutoSaveReport();

    if (ssTabMode_->currentIndex() == TabSweepsArchive && modeCalls().CompilaCBXSweepsArchive)
        modeCalls().CompilaCBXSweepsArchive();
    ComboInRicarica = True;
    if (modeCalls().CompilaCBXlimits)
        modeCalls().CompilaCBXlimits();
    ComboInRicarica = False;
    if (modeCalls().CompilaCBXFactor)
        modeCalls().CompilaCBXFactor();
    if (ssTabMode_->currentIndex() == TabSweep && sweepEntryHooks().CompilaCBXScanTab)
        sweepEntryHooks().CompilaCBXScanTab();

    core::ImpostaAspettoForm(this);
    // The tab is already the first one, so selecting it raises no change: the view is prepared
    // by running the handler once (it enters no mode before the first activation).
    ssTabMode_->setCurrentIndex(TabSweepsArchive);
    SSTabModeClick(core::g::ParStandRec.TabModoCorrente);

    if (auto* livello = findChild<XPFrame*>(QStringLiteral("FRMLevelgen")))
        livello->setTitle(QStringLiteral("Level dB(") + core::DetSimboloMicro() +
                          QStringLiteral("V)"));
    if (modeCalls().PreparaGraficoMain)
        modeCalls().PreparaGraficoMain();

    if (!core::SwitchPresente(QStringLiteral("NOWHEEL")))
        AgganciaMouseWheel(*this, [](ArgomentiRotella& a) {
            if (modeCalls().MouseWheel)
                modeCalls().MouseWheel(a.tasti, a.rotazione, a.x, a.y);
        });
    AgganciaMenuSelect(*this);
}

QObject* MainForm::control(const char* name, int index, const QMetaObject& type) {
    const QString key = QString::fromLatin1(name) + QLatin1Char('#') + QString::number(index) +
                        QLatin1Char('#') + QLatin1String(type.className());
    QPointer<QObject>& found = controls_[key];
    if (found.isNull())
        found = platform::FindNamedChild(*this, name, index, &type);
    return found;
}

MainForm::~MainForm() {
    SganciaMouseWheel(*this);
    SganciaMenuSelect(*this);
    if (initForm_)
        initForm_->close();
    core::mainwin::Unregister(this);
    // The recording and the replay of the receiver stream stay open until the window unloads.
    rxlink::ChiudiFileRegistrazione();
}

bool MainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::MouseMove && modeCalls().ImpBordoTutteLB)
        modeCalls().ImpBordoTutteLB(False);
    return QMainWindow::event(event);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && modeCalls().ImpBordoTutteLB)
        modeCalls().ImpBordoTutteLB(False);
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize(*this);
}

void MainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A minimise changes no size but counts as a resize of the window.
    if (event->type() == QEvent::WindowStateChange)
        FormResize(*this);
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    activateWindow();
}

void MainForm::FormActivate() {
    // Only the first activation enters a mode: a child window or a dialog shown since sets
    // `FlagChiusuraForm`, and Qt also activates the window when the operator comes back from
    // another program, which must not restart the running mode.
    if (AttivazioneFatta == True || core::g::FlagChiusuraForm == True || WaterfallAperta == True ||
        WaterfallChiusa == True || TableMastAperta == True || TableMastChiusa == True ||
        settings::FinestraGenPulAperta == True)
        return;
    if (initForm_)
        initForm_->hide();
    AttivaModalita();
    AttivazioneFatta = True;
    core::EndStartup();
}

void MainForm::TimerTaskTimer() {
    const platform::ReentryGuard guard(dispatchRunning_);
    if (!guard.entered()) {
        // The next dispatch runs once this one has returned, never inside it.
        timerTask_->start();
        return;
    }
    timerTask_->stop();
    VisualizzazioneIniziale();
    AttivaModalita();
}

void MainForm::CaricaPannelloDiLavoro() {
    const QString cartella = core::g::DirBase + "Panels/";
    core::CreaDirSenzaErrori(cartella);
    // Only the name is checked: the working copy is the panel that is always loaded. A name
    // that is no plain file of Panels/ (missing, a folder, an empty or damaged text) falls back.
    QString& nome = core::g::ParStandRec.NomePannello;
    nome = core::Trim(nome);
    const QString trovato = platform::FindIgnoringCase(cartella, nome);
    if (trovato.isEmpty() || !QFileInfo(trovato).isFile())
        nome = QStringLiteral("Untitled") + "." + "EAM";
    core::CaricaFileEAM(cartella + "Untitled" + "." + "EAM");
}

void MainForm::ImpostaCaption(QWidget* etichetta, const QString& testo) {
    if (!etichetta)
        return;
    if (auto* label = qobject_cast<QLabel*>(etichetta))
        label->setText(testo);
    else if (etichetta->metaObject()->indexOfProperty("Caption") >= 0)
        etichetta->setProperty("Caption", testo);
}

void MainForm::MostraFrameComune() {
    if (QWidget* frame = FindControl<QWidget>(*this, "FrmPosCom"))
        frame->setVisible(true);
    const SweepEntryHooks& grafico = sweepEntryHooks();
    if (grafico.NascondiTTTMK)
        grafico.NascondiTTTMK();
    if (grafico.NascondiLBMultiMK)
        grafico.NascondiLBMultiMK(*this);
}

void MainForm::SpuntaMenuOpzioni() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const auto spunta = [this](const char* nome, bool spuntato) {
        if (QAction* voce = FindControl<QAction>(*this, nome))
            voce->setChecked(spuntato);
    };
    const auto coppia = [this](const char* nome, bool primo) {
        for (int i = 0; i < 2; ++i)
            if (QAction* voce = FindControl<QAction>(*this, nome, i))
                voce->setChecked((i == 0) == primo);
    };
    spunta("MNUSymbolOnPeaks", par.SimboliPicchi != 0);
    spunta("MNUOverwriteWarning", par.AvvisoSovrascrittura != 0);
    spunta("MNUorderForDate", par.OrdinaPerData != 0);
    spunta("MNUCheckSweepArchiveSize", par.ControlloDimArchivio != 0);
    coppia("MNUZF27FFTSwept", par.MetodoZF27 == 0);
    // Any other value leaves both ticks as they are.
    if (par.BassoRumore == 0 || par.BassoRumore == 1)
        coppia("MNULowDistNois", par.BassoRumore == 0);
    coppia("MNUZoomMode", par.ModoZoom == 0);
}

} // namespace shell
