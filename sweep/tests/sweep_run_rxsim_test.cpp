// A whole sweep run on the running program against the receiver emulator: Execute, the live
// trace and its label, the measure's header and result files, and the end in the archive tab.

#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/main_window_controls.h"
#include "sweep/tests/sweep_run_fixture.h"

#include <QLabel>

namespace sweep {
namespace {

using core::False;
using core::True;

class SweepRunRxSimTest : public testing::SweepRunTest {};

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
    riga(0, 0.15, 30, 0.005);
    mostra();

    XPButton* pausa = mw::CMBPauseSweep();
    ASSERT_NE(pausa, nullptr);
    bool visibile = false;
    QString inPausa;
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
                       pausa->click();
                   });
        });
    ASSERT_NO_FATAL_FAILURE(esegui());

    EXPECT_TRUE(visibile);
    EXPECT_EQ(inPausa, QStringLiteral("Resume"));
    QStringList comandi;
    for (const QByteArray& c : sim.receivedCommands())
        comandi << QString::fromLatin1(c);
    const qsizetype pausaA = comandi.indexOf(QStringLiteral("#ASPA*"));
    ASSERT_GE(pausaA, 0) << comandi.join(' ').toStdString();
    EXPECT_GT(comandi.indexOf(QStringLiteral("#ASRE*")), pausaA);
    // Every point arrived, none twice: the stream went on where it stopped.
    EXPECT_EQ(leggi("Motor/Motor.RS0").size(), 5971 * 12);
    EXPECT_FALSE(pausa->isVisible());
    EXPECT_EQ(scantab::mw::CMBExecuteSweep()->text(), QStringLiteral("Execute"));
}

} // namespace
} // namespace sweep
