// The option controls reach their handlers through the connections the shell asks for: an
// operator's click on a detector or single option queues its slot, the demodulator options
// queue theirs, and the volume slider's arrow keys arm the deferred store.

#include "core/globals.h"
#include "platform/xp_controls.h"
#include "settings/controls/option_wiring.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"

#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using settings::TabIDParRx;
using settings::testing::Coda;
using settings::testing::Voci;

class OptionWiringTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        settings::NumeraSlotAnalyzer();
        for (int i = 0; i < 6; ++i)
            w.add<XPOption>("OPTDetector", i)->setGeometry(0, 20 * i, 80, 18);
        preAmp = w.add<XPOption>("OptPreAmp");
        preAmp->setAutoExclusive(false);
        preAmp->setGeometry(100, 0, 80, 18);
        rfOut = w.addSwitch("OptRFOut");
        rfOut->setGeometry(100, 20, 80, 18);
        volume = w.add<QSlider>("SLDVolume");
        volume->setGeometry(100, 40, 80, 18);
        timerVolume = new QTimer(&w.window);
        timerVolume->setObjectName("TimerAggiornaControlli");
        timerVolume->setProperty("Index", 7);
        timerVolume->setSingleShot(true);
        w.window.resize(300, 200);
        w.setTab(settings::TabAnalyzer);
        settings::CollegaControlliOpzioni();
    }

    XPOption* preAmp = nullptr;
    XPOption* rfOut = nullptr;
    QSlider* volume = nullptr;
    QTimer* timerVolume = nullptr;
};

TEST_F(OptionWiringTest, OperatorClicksQueueTheirSlots) {
    auto* detector = w.window.findChildren<XPOption*>("OPTDetector").at(2);
    detector->click();
    EXPECT_EQ(core::g::ParComuniRec.DetectorAn, detector->property("Index").toInt());
    const int16_t detectorValue = static_cast<int16_t>(detector->property("Index").toInt() + 1);

    preAmp->click();
    rfOut->click();

    // The single options reach their work from both events, as one action raises both.
    const Voci expected{{TabIDParRx.IDParDetectorAn, detectorValue},
                        {TabIDParRx.IDParPreAmp, 1},
                        {TabIDParRx.IDParPreAmp, 1},
                        {TabIDParRx.IDParRFOut, 1},
                        {TabIDParRx.IDParRFOut, 1}};
    EXPECT_EQ(Coda(), expected);
    EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, 1);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 1);
}

TEST_F(OptionWiringTest, VolumeArrowKeysArmTheDeferredStore) {
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Right);
    EXPECT_TRUE(timerVolume->isActive());
    EXPECT_EQ(timerVolume->interval(), 100);
}

} // namespace
