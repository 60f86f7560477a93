// The whole program on a 1024 x 768 bench laptop and on two larger screens. Every mode is entered
// as the operator enters it, against the receiver emulator, with a full scan table on the Sweep
// tab and a measure in the archive; in every tab each visible control is whole, inside its
// container and on the screen, no caption or list entry is cut or covered, and a screen reader
// says what each control shows.

#include "app/install_calls.h"
#include "archive/tests/stored_files_writer.h"
#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/rows.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "shell/tests/window_fit.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace shell::testing;

class ScreenFitRxSimTest : public RxSimStartTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        ArmaGuardia(8 * AttesaMs);
    }

    /// The mode of `tab` is entered and the tab control given back to the operator.
    bool entrato(int tab) const {
        if (tabs()->currentIndex() != tab || shell::TabModoAttivato != tab || !tabs()->isEnabled())
            return false;
        if (tab == Analyzer || tab == Manual)
            return settings::ModoAnMaPronto == core::True && settings::LoopModoAttivo == core::True;
        return !main->TimerTask()->isActive();
    }

    /// Ten rows on the Sweep tab's grid: more than it shows, so it takes its scroll bar.
    void tabellaPiena() {
        for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
            scantab::DefaultRigaScanTab(int16_t(r));
            core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
            riga.FreqStartRiga = 0.15 + r;
            riga.FreqStopRiga = 0.15 + r + 1;
        }
        core::g::ScanTabRec.RigheGrigliaScanTab = int16_t(scantab::ContaRigheUsate());
        shell::sweepEntryHooks().VisDatiScanTabSweep();
    }

    /// The window has settled at its new size: the Manual bar meters laid out again (the resize
    /// timer's last tick queues their layout, the next reading applies it).
    bool assestata() const {
        const auto* barre = main->findChild<QTimer*>("TimerResizeMa");
        return !barre->isActive() &&
               (tabs()->currentIndex() != Manual || settings::CodaImpRx.Conteggio == 0);
    }

    /// A tab of the walk, what the operator does there once its mode runs, and controls it
    /// shows then.
    struct Passo {
        int tab;
        std::function<void()> prepara;
        std::vector<const char*> mostrati;
        /// What the operator will answer on the way in.
        std::function<void()> risposte = {};
    };

    /// Enters the tab of `passi[i]`, then looks at it on each screen in turn, then goes on with
    /// the next tab. The Analyzer runs inside the dispatch that entered it, so every step runs
    /// from within the running mode, as soon as its condition holds.
    void visita(size_t i) {
        if (passi[i].risposte)
            passi[i].risposte();
        if (i > 0)
            clickTab(passi[i].tab);
        quando([this, tab = passi[i].tab] { return entrato(tab); },
               [this, i] {
                   if (passi[i].prepara)
                       passi[i].prepara();
                   guarda(i, 0);
               });
    }

    void guarda(size_t i, size_t s) {
        const int tab = passi[i].tab;
        const Screen& schermo = Screens[s];
        if (!PlaceOn(*main, schermo))
            trovati << QStringLiteral("tab %1 %2: the window keeps another size")
                           .arg(tab)
                           .arg(schermo.name);
        quando([this] { return assestata(); },
               [this, i, s, tab, &schermo] {
                   for (const char* nome : passi[i].mostrati)
                       if (auto* c = main->findChild<QWidget*>(nome); !c || !c->isVisible())
                           trovati << QStringLiteral("tab %1 %2: %3 not shown")
                                          .arg(tab)
                                          .arg(schermo.name, nome);
                   for (const QString& p : UnreachableOrCut(*main, VisibleArea(*main, schermo)) +
                                               window_checks::AccessibleNameFaults(*main))
                       trovati << QStringLiteral("tab %1 %2: %3").arg(tab).arg(schermo.name, p);
                   if (s + 1 < std::size(Screens))
                       guarda(i, s + 1);
                   else if (i + 1 < passi.size())
                       visita(i + 1);
                   else
                       finito = true;
               });
    }

    std::vector<Passo> passi;
    QStringList trovati;
    bool finito = false;
};

TEST_P(ScreenFitRxSimTest, EveryControlOfEveryModeIsWholeOnScreenAndReadsWhatItShows) {
    // The archive shows its controls for a stored measure: one row 1 to 100 MHz.
    using namespace archive::testing;
    const QString cartella = dir.path() + QStringLiteral("/Sweep/Motor/");
    ASSERT_TRUE(Scrivi(cartella + QStringLiteral("Motor.ZEH"), Header({{1, 100, 1}}).bytes()));
    ASSERT_TRUE(Scrivi(cartella + QStringLiteral("Motor.RS0"),
                       RecordRS(std::vector<Livelli>(100, {-8000, No, No, -9000, No, No}))));
    avvia(GetParam());
    passi = {
        {Archivio, {}, {"CBXSweepsArchive", "GridArchiveScanTab", "FrmWorst", "FRMDetSelMeas"}},
        {Sweep,
         [this] { tabellaPiena(); },
         {"GridScanTab", "FrmWorst", "CMBUndo", "FrmTriggerSweep", "CMBExecuteSweep"}},
        {Analyzer, {}, {"TextFreqStart", "TextFreqSpan", "FRMDetectorAn", "CMBManual", "FRMBWIF"}},
        {Manual, {}, {"TBFreqMa", "FRMDetManual", "CMBAnalyzer", "CMBLogData", "BarMeter"}},
    };
    // The Click entry fetches the report and offers to save it; it refuses a ZF27 and goes
    // back to the Sweeps Archive.
    if (!QByteArray(GetParam()).contains("ZF27"))
        passi.push_back({Click,
                         {},
                         {"CMBExit", "MSFLGWorstLineSearch", "MSFLGLqCalculation",
                          "MSFLGFinalTestReport", "CMBRetrieveVR41Report", "CMBFile"},
                         [] { platform::testing::fakeDialogs().expectSaveFile(std::nullopt); }});
    visita(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return finito; }, 6 * AttesaMs));
    EXPECT_TRUE(trovati.isEmpty()) << trovati.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, ScreenFitRxSimTest,
                         ::testing::Values("VR41", "VR41F+VX26", "VR41+ZF27"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString nome = QString::fromLatin1(info.param);
                             return nome.replace('+', '_').toStdString();
                         });

} // namespace
