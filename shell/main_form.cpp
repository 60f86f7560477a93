#include "shell/main_form.h"

#include "core/globals.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/sweep_archive_list.h"
#include "core/window_style.h"
#include "link/link_init.h"
#include "link/lt52_replies.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/xp_combo.h"
#include "shell/link_controls.h"
#include "shell/panel_menu.h"
#include "shell/receiver_controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace shell {

namespace {

// Captions of the mode tabs, in the order of `TabModoCorrente`.
const char* const modeTabs[] = {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"};

} // namespace

MainForm::MainForm(QWidget* initForm) : initForm_(initForm) {
    setObjectName("MainForm");
    setWindowTitle(core::g::TitoloProgramma);

    ssTabMode_ = new QTabWidget(this);
    ssTabMode_->setObjectName("SSTabMode");
    for (const char* caption : modeTabs) {
        auto* page = new QWidget(ssTabMode_);
        page->setAccessibleName(caption);
        ssTabMode_->addTab(page, caption);
    }
    setCentralWidget(ssTabMode_);

    mnuFile_ = menuBar()->addMenu("File");
    mnuFile_->setObjectName("MNUFile");
    mnuOptions_ = menuBar()->addMenu("Options");
    mnuOptions_->setObjectName("MNUOptions");
    mnuTools_ = menuBar()->addMenu("Tools");
    mnuTools_->setObjectName("MNUTools");
    CreaMenuPannelli(*this);
    rxlink::InizializzaHookLink();
    CreaControlliLink(*this);
    CreaControlliRx(*this);

    // The archive selector of the Sweeps Archive tab, which the core's archive routines set.
    auto* cbxSweepsArchive = new XPCombo(ssTabMode_->widget(0));
    cbxSweepsArchive->setObjectName("CBXSweepsArchive");
    cbxSweepsArchive->setEditable(true);
    core::RegistraCBXSweepsArchive(cbxSweepsArchive);

    // Mode changes run from this one-shot timer, never inside a running loop.
    timerTask_ = new QTimer(this);
    timerTask_->setObjectName("TimerTask");
    timerTask_->setSingleShot(true);
    timerTask_->setInterval(1);
    connect(timerTask_, &QTimer::timeout, this, &MainForm::TimerTaskTimer);

    FormLoad();
}

void MainForm::FormLoad() {
    rxlink::InizializzaOpzioniLink();
    rxlink::CompilaRisposteLT52();
    // The protocol tables exist before the general settings are read and checked.
    rxlink::InizTabelleRx();
    move(0, 0);
    // Maximised; the size also holds where no window manager honours the state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    core::CaricaFileEAM(core::g::DirBase + "Panels/" + "Untitled" + "." + "EAM");
    core::g::FlagChiusuraForm = core::False;
    attivazioneFatta_ = false;
    core::ImpostaAspettoForm(this);
    ssTabMode_->setCurrentIndex(0);
}

MainForm::~MainForm() {
    // The recording and the replay of the receiver stream stay open until the window unloads.
    rxlink::ChiudiFileRegistrazione();
}

bool MainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    activateWindow();
}

void MainForm::FormActivate() {
    // Returning from a child window never restarts the mode.
    if (core::g::FlagChiusuraForm == core::True || attivazioneFatta_)
        return;
    if (initForm_)
        initForm_->hide();
    timerTask_->start();
    attivazioneFatta_ = true;
}

void MainForm::TimerTaskTimer() {
    timerTask_->stop();
    VisualizzazioneIniziale();
}

void MainForm::VisualizzazioneIniziale() {
    core::g::ParStandRec.TabModoCorrente = int16_t(ssTabMode_->currentIndex());
    core::SalvaFileEPN(core::g::DirBase + "Panels/" + core::g::NomeFileEPN);
}

} // namespace shell
