/*
 * Supplies the view tests with a simulated clock, recorded calls and the operator's gestures. The
 * field ora is the time of day that the views read, and each archive redraw advances it by
 * durataRidisegno, so redraw windows are tested without waiting. SetUp resets the global state,
 * installs the recording calls, builds the controls and connects them last. Tests then act through
 * scegli and clicca, and read the result from the record, accodati, ridisegni, cornici and
 * pannelloSalvato.
 */
#pragma once

// A registered main window with the sweep views' limit, factor and unit controls (the real XP
// controls under their names), connected to their procedures, over a clean program state in a
// folder of its own. The archive redraws and the sweep frame are counted.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_connections.h"
#include "sweep/view/view_limit_factor.h"
#include "sweep/view/view_selection_common.h"
#include "sweep/view/view_unit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace sweep::testing {

class ViewSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::Reset();
        core::InizializzaCostanti(dir.path());
        core::g::DirBase = dir.path() + "/";
        core::ImpostaRigaComando({});
        settings::ResetStatoFinestra();
        settings::AzzeraCodaImpRx();
        settings::upperCalls() = {};
        shell::modeCalls() = {};
        shell::colourRefreshCalls() = {};
        shell::AzzeraStatoModi();
        platform::testing::fakeDialogs().clear();
        // The clock restarts at 1000 in every test. A window left by an earlier test, such as 1000
        // to 1002.2, could otherwise swallow the first redraw of the next one.
        AzzeraTempiRidisegnoLimite();
        FlagImpostaChkLimit = 0;
        FlagLimiteDaSubRange = 0;
        ora = 1000.0f;
        SecondiDelGiorno = [this] { return ora; };
        shell::colourRefreshCalls().RidisegnaSweepArchivio = [this](int16_t report, const QString&,
                                                                    int16_t, int16_t cornice) {
            ridisegni.push_back({report, cornice});
            ora += durataRidisegno;
        };
        settings::upperCalls().DisegnaScalaGrafSweep = [this](float a, float b) {
            cornici.push_back({a, b});
        };

        for (int i = 0; i < 5; ++i) {
            chkLimit.push_back(win.add<XPCheck>("ChkLimit", i));
            comboLimit.push_back(win.add<XPCombo>("ComboLimit", i));
        }
        for (int i = 0; i < 6; ++i) {
            chkFact.push_back(win.add<XPCheck>("ChkFact", i));
            comboFact.push_back(win.add<XPCombo>("ComboFact", i));
            factlev.push_back(win.add<QLabel>("Factlev", i));
        }
        somma = win.add<XPCheck>("ChkSommaFact");
        win.add<QLabel>("LBSommaFactlev");
        win.add<XPText>("TBFreqMa")->setText("100");
        unitaManual = win.add<QLabel>("LBUMManual");
        unita = win.add<XPCombo>("CBXUnitaDiMisura");
        // The first addItem on an empty QComboBox selects entry 0 and signals a change, which the
        // block holds back.
        unita->setBlocked(true);
        for (const QString& nome : core::g::TabNomiUnita)
            unita->addItem(nome);
        unita->setBlocked(false);
        win.add<XPCheck>("CHKShowHighestPeaks");
        for (QWidget* w : win.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->show();
        // Connected last, when all the controls exist and the unit list is filled.
        CollegaControlliSelezioniVista();
    }
    // The clock and the recording calls capture this fixture, so they must be removed before it is
    // destroyed. verifyAllConsumed fails a test whose expected message box never appeared.
    void TearDown() override {
        SecondiDelGiorno = nullptr;
        shell::colourRefreshCalls() = {};
        settings::upperCalls() = {};
        platform::testing::fakeDialogs().verifyAllConsumed();
        core::g::Reset();
    }

    /// Files `names` + "." + ext of `bytes` zero bytes in the program folder's `folder`.
    void creaFile(const QString& folder, const QStringList& names, const QString& ext,
                  int bytes = 0) {
        // mkpath also succeeds on an existing folder, so a test can add files later and refill its
        // lists.
        QDir().mkpath(dir.path() + "/" + folder);
        for (const QString& n : names) {
            QFile f(dir.path() + "/" + folder + "/" + n + "." + ext);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(bytes, '\0'));
        }
    }

    static QStringList voci(const QComboBox* combo) {
        QStringList v;
        for (int i = 0; i < combo->count(); ++i)
            v << combo->itemText(i);
        return v;
    }

    /// The operator picks `text` from the list: a neighbouring entry shown, then an arrow key.
    static void scegli(XPCombo* combo, const QString& text) {
        // In the list NONE, a, B, C the choice of B shows a and presses Down. NONE has no entry
        // before it, so a is shown and Up is pressed. The neighbour is set with the handlers
        // blocked, so only the key press reaches them.
        const int entry = combo->findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        ASSERT_GT(combo->count(), 1);
        combo->setBlocked(true);
        combo->setCurrentIndex(entry > 0 ? entry - 1 : 1);
        combo->setBlocked(false);
        QTest::keyClick(combo, entry > 0 ? Qt::Key_Down : Qt::Key_Up);
        // The text must still stand after the handlers have run. A choice that the view refuses
        // and puts back fails here, so tests of refusals press the key themselves.
        ASSERT_EQ(combo->currentText(), text);
    }

    static void clicca(XPCheck* chk) { QTest::mouseClick(chk, Qt::LeftButton); }

    /// The queued entries of `slot`, their values in order.
    static std::vector<int16_t> accodati(int16_t slot) {
        std::vector<int16_t> v;
        for (int i = 0; i < settings::CodaImpRx.Conteggio; ++i) {
            const auto& e = settings::CodaImpRx.Voci[size_t(i)];
            if (e.Slot == slot)
                v.push_back(settings::ValoreIntero(e.Valore));
        }
        return v;
    }

    // Once written, the file stays for the rest of the test, so a check that nothing was saved
    // must come before the first action that saves.
    bool pannelloSalvato() const { return QFile::exists(dir.path() + "/Panels/Untitled.EAM"); }

    QTemporaryDir dir;
    // Declared after dir, so the window is destroyed before the folder is removed.
    scantab::testing::ScanTabTestWindow win;
    std::vector<XPCheck*> chkLimit, chkFact;
    std::vector<XPCombo*> comboLimit, comboFact;
    std::vector<QLabel*> factlev;
    XPCheck* somma = nullptr;
    XPCombo* unita = nullptr;
    QLabel* unitaManual = nullptr;
    float ora = 0;
    float durataRidisegno = 2.0f;
    // The report and frame arguments of each archive redraw, in call order.
    std::vector<std::pair<int16_t, int16_t>> ridisegni;
    std::vector<std::pair<float, float>> cornici;
};

} // namespace sweep::testing
