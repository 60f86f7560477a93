// The Manual frequency on the real main window against the receiver emulator, as the program
// starts and the operator enters the Manual tab: a frequency keyed on the on-screen keypad
// reaches the receiver as its command, and one beyond the model's range is clamped with the
// notice.

#include "core/globals.h"
#include "modes/install_calls.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/frm_msgbox.h"
#include "shell/keypad/frm_keyboard.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using core::False;
using namespace shell::testing;

/// Runs `passi` on the keypad once it is shown, from inside its modal loop.
void SulTastierino(const std::function<void(shell::FrmKeyboard&)>& passi) {
    QTimer::singleShot(0, [passi] {
        auto* keypad = qobject_cast<shell::FrmKeyboard*>(QApplication::activeModalWidget());
        ASSERT_NE(keypad, nullptr) << "the keypad is shown modally";
        passi(*keypad);
    });
}

void Clicca(shell::FrmKeyboard& k, const char* nome, int indice) {
    for (XPButton* b : k.findChildren<XPButton*>(nome))
        if (b->property("Index").toInt() == indice)
            return b->click();
    ADD_FAILURE() << "no key " << nome << " " << indice;
}

class ManualTuningRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        modes::InstallCalls();
        ArmaGuardia(4 * AttesaMs);
    }
    void TearDown() override {
        shell::UnloadFRMMsgBox();
        RxSimStartTest::TearDown();
        platform::testing::fakeDialogs().verifyAllConsumed();
    }

    /// The program started against the emulator (`prima` runs then, in the Sweeps Archive) and
    /// the Manual mode entered and reading.
    void avviaManual(const char* modello, const std::function<void()>& prima = {}) {
        avvia(modello);
        if (prima)
            prima();
        clickTab(Manual);
        ASSERT_TRUE(QTest::qWaitFor([this] { return manualeInLettura(); }, AttesaMs));
    }

    bool arriva(const QByteArray& comando) const {
        return QTest::qWaitFor([&] { return sim.receivedCommands().contains(comando); }, AttesaMs);
    }

    XPText* freqBox() const { return main->findChild<XPText*>("TBFreqMa"); }
};

TEST_F(ManualTuningRxSimTest, AFrequencyKeyedOnTheKeypadTunesTheReceiver) {
    avviaManual("VR41+VX26");
    ASSERT_NE(freqBox(), nullptr);
    SulTastierino([](shell::FrmKeyboard& k) {
        for (int cifra : {1, 2, 5})
            Clicca(k, "CMBNumeri", cifra);
        Clicca(k, "CMBUnitaM", 2);
    });
    QTest::mouseDClick(freqBox(), Qt::LeftButton);

    ASSERT_TRUE(arriva("#SMAF125000e3*"));
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 125);
    EXPECT_TRUE(sim.send("manual tuning").contains("frequency=125000000"));
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr) << "125 MHz lies within the model's range";
    EXPECT_EQ(main->findChild<XPButton*>("CMBAnalyzer")->text(), "Tune Analyzer @ 125 MHz");
}

TEST_F(ManualTuningRxSimTest, AFrequencyBeyondTheModelsRangeIsClampedAndNoticed) {
    avviaManual("VR41+VX26");
    freqBox()->setFocus();
    freqBox()->selectAll();
    QTest::keyClicks(freqBox(), "7000");
    QTest::keyClick(freqBox(), Qt::Key_Return);

    ASSERT_TRUE(arriva("#SMAF6020000e3*")) << "the VX26 tunes up to 6020 MHz";
    EXPECT_EQ(freqBox()->text(), "6020.000000");
    ASSERT_NE(shell::ActiveFRMMsgBox(), nullptr);
    EXPECT_EQ(shell::TestoMsgBox, "Frequency range adjusted");
    EXPECT_EQ(shell::DurataMsgBox, 2500);
    // The reading goes on under the notice.
    EXPECT_TRUE(main->TimerLoopRead()->isActive());
}

TEST_F(ManualTuningRxSimTest, TheStepAndHoldTimeBoxesAndThePlusButtonReachTheReceiver) {
    avviaManual("VR41+VX26");
    const auto digita = [this](const char* nome, const char* testo) {
        auto* box = main->findChild<XPText*>(nome);
        ASSERT_NE(box, nullptr) << nome;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Return);
    };
    digita("TBFreqMa", "100");
    ASSERT_TRUE(arriva("#SMAF100000e3*"));
    digita("TBStepMa", "0.5");
    digita("TBHoldTimeMa", "200");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            for (const QByteArray& c : sim.receivedCommands())
                if (c.startsWith("#SMHT200"))
                    return true;
            return false;
        },
        AttesaMs))
        << "the hold time reaches the receiver";

    for (XPButton* b : main->findChildren<XPButton*>("CMBFrequencyPM"))
        if (b->text() == "+")
            b->click();
    ASSERT_TRUE(arriva("#SMAF100500e3*")) << "one step of 0.5 MHz up";
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 100.5);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
}

} // namespace

namespace {

/// A frequency of the panel with more decimals than the box shows, and the receiver it goes to:
/// one that switches RF links applies it again for the link, one without links does not.
struct FreqPannello {
    double freqMHz;
    QByteArray comando;
    QString testoBox;
    const char* modello = "VR41+VX26";
    bool riapplicata = false;
};

void PrintTo(const FreqPannello& c, std::ostream* os) {
    *os << c.modello << " " << c.comando.toStdString();
}

class ManualEntryFreqRxSimTest : public ManualTuningRxSimTest,
                                 public ::testing::WithParamInterface<FreqPannello> {};

TEST_P(ManualEntryFreqRxSimTest, TheEntrySendsThePanelsFrequencyNotTheBoxsRounding) {
    const FreqPannello& c = GetParam();
    avviaManual(c.modello, [&c] {
        core::g::ParComuniRec.FreqMa = c.freqMHz;
        settings::SalvaPannelloLavoro();
    });
    const qsizetype entrata = sim.receivedCommands().size();
    // A few readings: a frequency taken back from the box would go out meanwhile.
    const qsizetype letture = sim.receivedCommands().count("#?DET*");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim.receivedCommands().count("#?DET*") >= letture + 3; }, AttesaMs));

    // Counted by place, not by number: a reply late on a loaded machine has a setting sent
    // again, which is no second frequency.
    QList<QByteArray> frequenze;
    bool dopoEntrata = false;
    const QList<QByteArray> comandi = sim.receivedCommands();
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        if (!comandi[i].startsWith("#SMAF"))
            continue;
        frequenze << comandi[i];
        dopoEntrata = dopoEntrata || i >= entrata;
    }
    ASSERT_FALSE(frequenze.isEmpty());
    EXPECT_EQ(frequenze, QList<QByteArray>(frequenze.size(), c.comando));
    EXPECT_EQ(dopoEntrata, c.riapplicata)
        << "only a receiver that switches links has the frequency applied again";
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, c.freqMHz) << "the panel keeps its frequency";
    EXPECT_EQ(freqBox()->text(), c.testoBox);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ManualEntryFreqRxSimTest,
    ::testing::Values(FreqPannello{150.1234567, "#SMAF150123.4567e3*", "150.123457"},
                      FreqPannello{5999.9999999, "#SMAF5999999.9999e3*", "6000.000000"},
                      FreqPannello{150.1234567, "#SMAF150123.4567e3*", "150.123457", "VR41F+VX26",
                                   true}));

} // namespace
