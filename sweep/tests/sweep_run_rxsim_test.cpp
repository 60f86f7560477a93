// A whole sweep run on the running program against the receiver emulator: Execute, the live
// trace and its label, the measure's header and result files, and the end in the archive tab.

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/main_window_controls.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/mode_calls.h"
#include "sweep/checks/cond_rad_checks.h"
#include "sweep/main_window_controls.h"
#include "sweep/tests/sweep_run_fixture.h"

#include <QDir>
#include <QLabel>
#include <optional>
#include <utility>

namespace sweep {
namespace {

using core::False;
using core::True;

class SweepRunRxSimTest : public testing::SweepRunTest {};

/// The operator at the file-open error: takes away what blocks the file, then Retry.
class OperatoreApertura : public platform::Dialogs {
public:
    explicit OperatoreApertura(QString ostacolo) : ostacolo_(std::move(ostacolo)) {}
    platform::MsgResult MsgBox(const QString& text, platform::MsgButtons buttons,
                               platform::MsgIcon icon, const QString&, QWidget*) override {
        testi << text;
        pulsanti = buttons;
        icona = icon;
        QDir(ostacolo_).removeRecursively();
        return platform::MsgResult::Retry;
    }
    std::optional<QString> OpenFile(const platform::FileDialogRequest&, QWidget*) override {
        return {};
    }
    std::optional<QString> SaveFile(const platform::FileDialogRequest&, QWidget*) override {
        return {};
    }
    std::optional<QString> BrowseFolder(const QString&, const QString&, QWidget*) override {
        return {};
    }
    std::optional<QColor> ChooseColor(const QString&, const QColor&, QWidget*) override {
        return {};
    }
    QStringList testi;
    platform::MsgButtons pulsanti = platform::MsgButtons::OK;
    platform::MsgIcon icona = platform::MsgIcon::None;

private:
    QString ostacolo_;
};

TEST_F(SweepRunRxSimTest, ARunOfOneRangeLeavesItsHeaderAndResultFileAndEndsInTheArchive) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    riga(0, 0.15, 30, 0.005);
    mostra();

    QString didascalia;
    QString etichetta;
    quando(
        [] {
            return scantab::mw::CMBExecuteSweep()->text() == QStringLiteral("Stop") &&
                   graph::mw::LBFreqTrc()->text() != QStringLiteral("Starting") &&
                   graph::mw::LBFreqTrc()->isVisible();
        },
        [&] {
            didascalia = scantab::mw::CMBExecuteSweep()->text();
            etichetta = graph::mw::LBFreqTrc()->text();
        });
    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_EQ(didascalia, QStringLiteral("Stop"));
    EXPECT_FALSE(etichetta.isEmpty());
    EXPECT_EQ(leggi("Motor/Motor.ZEH").size(), 17774);
    const QByteArray rs0 = leggi("Motor/Motor.RS0");
    ASSERT_EQ(rs0.size(), 71652);
    // Peak and Avg in their slots at every point, no value in the others.
    int conValore = 0;
    bool altriVuoti = true;
    for (int i = 0; i < 5971; ++i) {
        const auto livello = [&](int d) {
            return int16_t(uint8_t(rs0[i * 12 + 2 * d]) | (uint8_t(rs0[i * 12 + 2 * d + 1]) << 8));
        };
        conValore += livello(0) != -20000 && livello(3) != -20000 ? 1 : 0;
        for (int d : {1, 2, 4, 5})
            altriVuoti = altriVuoti && livello(d) == -20000;
    }
    EXPECT_EQ(conValore, 5971);
    EXPECT_TRUE(altriVuoti);
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
    EXPECT_EQ(core::mainwin::CurrentTab(), 0);
}

TEST_F(SweepRunRxSimTest, PauseHoldsTheStreamAndResumeCompletesTheMeasure) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    sim.send(QStringLiteral("analyzer pace line"));
    riga(0, 0.15, 10, 0.005);
    mostra();

    XPButton* pausa = mw::CMBPauseSweep();
    ASSERT_NE(pausa, nullptr);
    bool visibile = false;
    QString inPausa;
    qint64 memorizzati = -1;
    qint64 suDisco = -1;
    // Pause once the stream runs, then resume once the receiver has been held.
    quando(
        [] {
            return QFile::exists(core::g::DirBase + "Sweep/Motor/Motor.RS0") &&
                   QFile(core::g::DirBase + "Sweep/Motor/Motor.RS0").size() > 1200;
        },
        [&] {
            visibile = pausa->isVisible();
            pausa->click();
            quando([&] { return pausa->text() == QStringLiteral("Resume") && pausa->isEnabled(); },
                   [&] {
                       inPausa = pausa->text();
                       memorizzati = testing::PuntiMemorizzati();
                       suDisco = leggi("Motor/Motor.RS0").size() / 12;
                       pausa->click();
                   });
        });
    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_TRUE(visibile);
    EXPECT_EQ(inPausa, QStringLiteral("Resume"));
    // While the run is held, every point it stored is on disk.
    EXPECT_GT(memorizzati, 100);
    EXPECT_EQ(suDisco, memorizzati);
    QStringList comandi;
    for (const QByteArray& c : sim.receivedCommands())
        comandi << QString::fromLatin1(c);
    const qsizetype pausaA = comandi.indexOf(QStringLiteral("#ASPA*"));
    ASSERT_GE(pausaA, 0) << comandi.join(' ').toStdString();
    EXPECT_GT(comandi.indexOf(QStringLiteral("#ASRE*")), pausaA);
    // Every point arrived, none twice: the stream went on where it stopped.
    EXPECT_EQ(leggi("Motor/Motor.RS0").size(), 1971 * 12);
    EXPECT_FALSE(pausa->isVisible());
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

TEST_F(SweepRunRxSimTest, AResultFileThatCannotBeOpenedIsShownAndRetryMeasuresTheRange) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    riga(0, 0.15, 1, 0.005);
    mostra();
    // A folder where the result file goes: the measure's files are emptied, not its folders.
    const QString ostacolo = core::g::DirBase + QStringLiteral("Sweep/Motor/Motor.RS0");
    ASSERT_TRUE(QDir().mkpath(ostacolo + QStringLiteral("/x")));
    // The operator has turned the overwrite warning off: the measure goes into that folder.
    core::g::ParComuniRec.AvvisoSovrascrittura = 0;
    OperatoreApertura operatore(ostacolo);
    platform::setDialogs(&operatore);
    esegui();
    platform::setDialogs(&platform::testing::fakeDialogs());

    EXPECT_EQ(operatore.testi, QStringList{QStringLiteral("Cannot open file \rMotor/Motor.RS0")});
    EXPECT_EQ(operatore.pulsanti, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(operatore.icona, platform::MsgIcon::Exclamation);
    EXPECT_EQ(leggi("Motor/Motor.RS0").size(), 171 * 12);
    EXPECT_EQ(sim.receivedCommands().count("#SSFD 150000;1000000;5000;PA;10;6;10;OFF;ON;0*"), 1);
}

TEST_F(SweepRunRxSimTest, StopDuringTheCountdownCreatesNoMeasure) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    riga(0, 0.15, 1, 0.005);
    mostra();
    core::g::ParComuniRec.TimerSweep = 1;
    core::g::ParComuniRec.TempoTimerSweep = 5;
    XPButton* b = scantab::mw::CMBExecuteSweep();
    quando([b] { return b->text() == QStringLiteral("Stop") && b->isEnabled(); },
           [b] { b->click(); });
    esegui();

    EXPECT_FALSE(esiste("Motor"));
    EXPECT_FALSE(QFile::exists(core::g::DirBase + QStringLiteral("Panels/Motor.EST")));
    EXPECT_EQ(b->text(), QStringLiteral("Execute"));
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(sim.receivedCommands().count("#SSFD 150000;1000000;5000;PA;10;6;10;OFF;ON;0*"), 0);
}

TEST_F(SweepRunRxSimTest, LeavingTheSweepTabStopsTheRunAtItsNextWait) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    sim.send(QStringLiteral("analyzer pace line"));
    riga(0, 0.15, 10, 0.005);
    mostra();
    quando([] { return QFile(core::g::DirBase + "Sweep/Motor/Motor.RS0").size() > 1200; },
           [] { shell::SweepInterrotto = True; });
    esegui();

    const qint64 record = leggi("Motor/Motor.RS0").size() / 12;
    EXPECT_GT(record, 100);
    EXPECT_LT(record, 1971);
    // The receiver's sweep is stopped last; its log may trail the run's end.
    EXPECT_TRUE(QTest::qWaitFor([this] { return sim.receivedCommands().contains("#SSTP*"); }));
    EXPECT_TRUE(QFile::exists(core::g::DirBase + QStringLiteral("Panels/Motor.EST")));
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

TEST_F(SweepRunRxSimTest, AStopLeavesThePendingSecondStepOfATwoStepTest) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    sim.send(QStringLiteral("analyzer pace line"));
    riga(0, 0.15, 10, 0.005);
    mostra();
    // A prescan finished earlier: its measuring step waits for the operator.
    settings::StatoStep2MT = 1;
    XPButton* b = scantab::mw::CMBExecuteSweep();
    quando([] { return QFile(core::g::DirBase + "Sweep/Motor/Motor.RS0").size() > 1200; },
           [b] { b->click(); });
    esegui();

    EXPECT_LT(leggi("Motor/Motor.RS0").size() / 12, 1971);
    EXPECT_EQ(settings::StatoStep2MT, 1);
    settings::StatoStep2MT = 0;
}

TEST_F(SweepRunRxSimTest, ARunForgetsTheDriverWarningAndTheInputSideAnEarlierRunLeft) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep());
    riga(0, 0.15, 1, 0.005);
    mostra();
    // An earlier run that ended on a radiated row, with the driver warning already shown.
    IngressoRigaST = 2;
    rxlink::AvvisoFTD2XXMostrato = True;
    esegui();

    EXPECT_EQ(IngressoRigaST, 0);
    EXPECT_EQ(rxlink::AvvisoFTD2XXMostrato, False);
    EXPECT_EQ(leggi("Motor/Motor.RS0").size(), 171 * 12);
}

TEST_F(SweepRunRxSimTest, TheTimingSwitchShowsTheFirstSweepAndWithRepetitionsTheWholeSeries) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep("VR41", {QStringLiteral("/VISTIMESWEEP")}));
    riga(0, 0.15, 1, 0.005);
    mostra();
    // The second run replaces the first without the overwrite warning, which is off.
    core::g::ParComuniRec.AvvisoSovrascrittura = 0;
    auto& dialogs = platform::testing::fakeDialogs();
    dialogs.expectMsgBox(QStringLiteral("Timer 1° Sweep: "), platform::MsgResult::OK);
    esegui();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_FALSE(dialogs.calls()[0].text.contains(QChar(13)));
    EXPECT_TRUE(dialogs.calls()[0].text.endsWith(QStringLiteral(" s")));
    // The duration in the Single's default text (".5", not "0.5"; seven digits).
    const QString durata = dialogs.calls()[0].text.section(QChar(' '), 3, 3);
    EXPECT_EQ(durata, core::StrSng(float(core::Val(durata))));

    dialogs.clear();
    // The run ended in the Sweeps Archive: back to the Sweep tab for the next one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(0); }, shell::testing::AttesaMs))
        << tabs()->currentIndex() << " " << tabs()->isEnabled() << " " << shell::TabModoAttivato;
    clickTab(shell::testing::Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                shell::testing::AttesaMs));
    core::g::ScanTabRec.ModoWorstLine = 1;
    core::g::ScanTabRec.NumWorstLine = 2;
    dialogs.expectMsgBox(QStringLiteral("\r\rTimer 2° Sweep: "), platform::MsgResult::OK);
    esegui();
    EXPECT_EQ(dialogs.calls().size(), 1);
}

} // namespace
} // namespace sweep
