// The Manual tab of the real main window against the receiver emulator: it reads on and on, its
// bars and value labels show the emulator's level at the tuned frequency, "OVER RANGE" comes
// and goes with the receiver's report, a field without a value reads "N/A" and a level at the
// display floor "---"; leaving the tab lets the receiver go.

#include "core/globals.h"
#include "core/number_text.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "modes/install_calls.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/meter_label_props.h"
#include "platform/picture_box.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using namespace shell::testing;

class ManualWindowRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        modes::InstallCalls();
        ArmaGuardia(4 * AttesaMs);

        avvia("VR41");
        // The panel the Manual entry loads tunes the meter to the 10 MHz peak (-20 dBm, so
        // 87 dBuV in the Peak field), on a 60 dB scale that holds it.
        core::g::ParComuniRec.FreqMa = 10;
        core::g::ParComuniRec.RefLevel = -30;
        core::g::ParComuniRec.Dinamica = 3;
        settings::SalvaPannelloLavoro();
        clickTab(Manual);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Manual); }, AttesaMs));
    }

    void TearDown() override {
        RxSimStartTest::TearDown();
        platform::testing::fakeDialogs().verifyAllConsumed();
    }

    /// Waits for `n` more detector queries: the reading goes on by itself.
    bool letture(int n) {
        const qsizetype fino = sim.receivedCommands().count("#?DET*") + n;
        return QTest::qWaitFor([&] { return sim.receivedCommands().count("#?DET*") >= fino; },
                               AttesaMs);
    }

    static QString caption(QWidget* w) { return modes::CaptionDi(w); }

    /// The Peak labels once they show `testo`, from the readings that follow the change.
    bool peakMostra(const QString& testo) {
        return QTest::qWaitFor([&] { return caption(modes::mw::LevelPnl(0)) == testo; }, AttesaMs);
    }
};

/// Pixels of the OLE colour `ole` (0x00BBGGRR) in the image.
int pixelDelColore(const QImage& image, int32_t ole) {
    const QRgb cercato = qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == cercato ? 1 : 0;
    return n;
}

TEST_F(ManualWindowRxSimTest, TheTabReadsOnAndItsPeakBarShowsTheTunedLevel) {
    ASSERT_TRUE(letture(5));
    EXPECT_TRUE(sim.receivedCommands().contains("#SMAF10000e3*"));
    EXPECT_EQ(sim.send("manual tuning").section(' ', 1, 1), "frequency=10000000");

    // The Peak bar in the window's unit: the receiver's 87 dBuV plus the unit's offset.
    const float livello = 87 + rxlink::OffsetUnitaRx.OffsetTotale + settings::ValoreFactMa;
    EXPECT_EQ(caption(modes::mw::LevelPnl(0)), core::Format(livello, "0.00"));
    EXPECT_FLOAT_EQ(modes::StatoBarreMa[0].LivCorrente, livello);
    platform::PictureBox* barra = modes::mw::BarMeter(0);
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(modes::Visibile(barra));
    EXPECT_GT(pixelDelColore(barra->Shown(), core::g::ParStandRec.ColoreDetRif[0]), 0)
        << "the column is painted in the Peak colour";

    QWidget* sovra = modes::mw::LBOverRange();
    ASSERT_NE(sovra, nullptr);
    EXPECT_FALSE(modes::Visibile(sovra));
    ASSERT_EQ(sim.send("manual over on").left(2), "ok");
    EXPECT_TRUE(QTest::qWaitFor([&] { return modes::Visibile(sovra); }, AttesaMs));
    EXPECT_EQ(caption(sovra), "OVER RANGE");
    EXPECT_EQ(sovra->property("TimerColore").toInt(), 20);
    ASSERT_EQ(sim.send("manual over off").left(2), "ok");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !modes::Visibile(sovra); }, AttesaMs));

    // Leaving the tab stops the receiver and closes the link.
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    sim.waitForCommands(sim.receivedCommands().size() + 1, 300);
    EXPECT_EQ(sim.receivedCommands().last(), "#SSTP*");
    EXPECT_TRUE(rxlink::LinkClosedByProgram());
}

TEST_F(ManualWindowRxSimTest, AFieldWithoutAValueReadsNAAndALevelAtTheFloorThreeDashes) {
    ASSERT_TRUE(letture(2));
    ASSERT_EQ(sim.send("manual blank P").left(2), "ok");
    ASSERT_TRUE(peakMostra("N/A"));
    EXPECT_EQ(caption(modes::mw::MaxLevelPnl(0)), "N/A");
    EXPECT_EQ(caption(modes::mw::CorrLevelPnl(0)), "N/A");

    // A Peak field at -75 dBuV lies under the display floor of -70.
    ASSERT_EQ(sim.send("manual blank none").left(2), "ok");
    ASSERT_EQ(sim.send("reply ?DET DET=-75.00;-76.00;-77.00;-78.00;-79.00;-80.00;").left(2), "ok");
    ASSERT_TRUE(peakMostra("---"));
    EXPECT_EQ(caption(modes::mw::MaxLevelPnl(0)), "---");
}

} // namespace
