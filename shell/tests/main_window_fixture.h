#pragma once

// What the whole-window tests share: the tab numbers, the waits, the end of the program seen
// as an exception, a clean program state before each test, the main window built alone, and
// the program's start as it runs with the operator's tab clicks.

#include "core/globals.h"
#include "core/init_form.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"
#include "shell/tests/installed_calls.h"

#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace shell::testing {

// The program's end is seen as the exception the test run's end handler throws from the tick
// of `TimerTask`. Qt's own event dispatcher lets it pass to the test's wait; the glib one would
// keep pointing at the dispatch it unwound.
inline const bool dispatcherQt = [] {
    qputenv("QT_NO_GLIB", "1");
    return true;
}();

inline constexpr int Archivio = 0;
inline constexpr int Sweep = 1;
inline constexpr int Analyzer = 2;
inline constexpr int Manual = 3;
inline constexpr int Click = 4;
inline constexpr int AttesaMs = 30000;

/// Runs the events until the program ends, which the end handler throws out of the wait;
/// returns after the whole wait when it does not end.
inline void attendiLaFine() {
    [[maybe_unused]] const bool mai = QTest::qWaitFor([] { return false; }, AttesaMs);
}

/// The records, the link, the settings' window state, the queue and the mode calls as at the
/// program's start, with the program folder in `folder`.
inline void AzzeraProgramma(const QString& folder) {
    rxlink::testing::PreparaLinkReale(folder);
    settings::ResetStatoFinestra();
    settings::AzzeraCodaImpRx();
    settings::upperCalls() = {};
    shell::AzzeraStatoModi();
    shell::modeCalls() = {};
    InstallCallsUpToShell();
}

/// The main window built alone, without the start: clean records, a program folder of its
/// own and "Untitled.EPN" as the options file.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::NomeFileEPN = "Untitled.EPN";
        InstallCallsUpToShell();
        beforeWindow();
        form = std::make_unique<shell::MainForm>(nullptr);
    }
    void TearDown() override {
        form.reset();
        core::g::Reset();
    }
    /// What a test sets up before the window is built (its link, its records).
    virtual void beforeWindow() {}

    QTemporaryDir dir;
    std::unique_ptr<shell::MainForm> form;
};

/// The program's start as it runs (the splash, the options, the main window, the first
/// activation) and the operator's clicks on the mode tabs.
class ProgramStartTest : public ::testing::Test {
protected:
    /// A hang guard, not a timing check: a mode that never ends is given up and reported
    /// after `ms` of real time.
    void ArmaGuardia(int ms) {
        QObject::connect(&guardia, &QTimer::timeout, [] {
            ADD_FAILURE() << "the scenario did not finish";
            settings::LoopModoAttivo = core::False;
            core::g::AbortRx = core::True;
        });
        guardia.setSingleShot(true);
        guardia.start(ms);
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        AzzeraProgramma(dir.path());
    }
    void TearDown() override {
        main.reset();
        splash.reset();
        rxlink::ChiudiPortaRx();
        shell::modeCalls() = {};
    }

    /// Starts the program from `executable`; `prima` runs on the loaded options before the
    /// main window is built.
    void launch(const QString& executable, std::function<void()> prima = {}) {
        splash = std::make_unique<core::InitForm>(executable, dir.path(), [=, this] {
            if (prima)
                prima();
            if (!main)
                main = std::make_unique<shell::MainForm>(splash.get());
            main->show();
        });
        splash->show();
    }

    /// The start until the first mode, the Sweeps Archive, is entered and its tab given back.
    void avvia(std::function<void()> prima = {}) {
        launch(dir.path() + "/spectrane", std::move(prima));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return main && shell::AttivazioneFatta == core::True; }, AttesaMs));
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    }

    QTabWidget* tabs() const { return main->SSTabMode(); }

    /// The tab is selected, its mode entered and the tab control given back to the operator.
    bool tabAttivo(int tab) const {
        return tabs()->currentIndex() == tab && shell::TabModoAttivato == tab &&
               tabs()->isEnabled() && !main->TimerTask()->isActive();
    }

    /// The operator's click on a tab (nothing happens while the tab control is disabled).
    void clickTab(int tab) {
        auto* bar = tabs()->findChild<QTabBar*>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    QTemporaryDir dir;
    std::unique_ptr<core::InitForm> splash;
    std::unique_ptr<shell::MainForm> main;
    QTimer guardia;
};

} // namespace shell::testing
