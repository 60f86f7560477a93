// The demodulator volume and the demodulator options: the volume clamped to the band's range
// on the slider itself, the arrow keys stored once after the last repeat, and the IF-bandwidth
// combo offering the AM bandwidths of the base receivers or the normal list.

#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "platform/xp_controls.h"
#include "settings/controls/volume_demod.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_fixture.h"

#include <QSignalSpy>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using settings::TabIDParRx;
using settings::testing::Coda;
using settings::testing::Elenco;
using settings::testing::Voci;

class VolumeDemodTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        settings::NumeraSlotManual();
        rxlink::DisponibileMIL = 0;
        rxlink::LimitiFreqRxTab = {};
        // The limits are indexed by EstensionePresente: 100 is the top volume without the
        // extension unit, 60 with it.
        rxlink::LimitiFreqRxTab[0].VolumeMax = 100;
        rxlink::LimitiFreqRxTab[1].VolumeMax = 60;

        slider = w.add<QSlider>("SLDVolume");
        // QSlider holds its value within its own range. The range is wider than the volume's on
        // both sides, so that 150 and -5 reach the code under test unclamped.
        slider->setRange(-50, 300);
        bwif = w.add<XPCombo>("CBXBWIF");
        for (int i = 0; i < 3; ++i) {
            demod[static_cast<size_t>(i)] = w.add<XPOption>("SwitchDem", i);
            // Change fires for an option going off as well as for one going on, so one choice
            // calls the handler twice. The index is captured by value because the loop variable is
            // gone by the time the lambda runs.
            QObject::connect(demod[static_cast<size_t>(i)], &XPOption::Change,
                             [i] { settings::SwitchDemChange(static_cast<int16_t>(i)); });
        }
        w.setTab(settings::TabManual);
    }

    QSlider* slider = nullptr;
    XPCombo* bwif = nullptr;
    std::array<XPOption*, 3> demod{};
};

TEST_F(VolumeDemodTest, TheVolumeIsClampedOnTheSliderBeforeItIsStoredAndQueued) {
    struct Case {
        int16_t estensione;
        int slider;
        int16_t volume;
    };
    // With the first limit, 150 comes down to 100, -5 up to 0, and 42 stays. The last row shows
    // that the band picks the limit: 80 would pass under 100 but is cut to 60.
    const Case cases[] = {{0, 150, 100}, {0, -5, 0}, {0, 42, 42}, {1, 80, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slider " << c.slider << " band " << c.estensione);
        core::g::EstensioneRxRec.EstensionePresente = c.estensione;
        settings::AzzeraCodaImpRx();
        slider->setValue(c.slider);
        settings::SLDVolumeMouseUp();
        EXPECT_EQ(slider->value(), c.volume);
        EXPECT_EQ(core::g::ParComuniRec.VolumeMa, c.volume);
        EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParVolume, c.volume}}));
    }
    // Every tab stores and queues it: the Manual drain applies it.
    w.setTab(settings::TabSweepsArchive);
    settings::AzzeraCodaImpRx();
    settings::SetVolume();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 1);
}

TEST_F(VolumeDemodTest, AHeldArrowKeyStoresTheVolumeOnceAfterTheLastRepeat) {
    // The key handler receives nothing but the key code, so the timer needs this name and index to
    // be found.
    auto* timer = w.add<QTimer>("TimerAggiornaControlli", settings::VoceTimerVolume);
    // The shell's tick of the deferred-action entry.
    QObject::connect(timer, &QTimer::timeout, [timer] {
        // A QTimer repeats unless told otherwise; without the stop the volume would be stored
        // again at each interval.
        timer->stop();
        timer->setInterval(0);
        settings::SetVolume();
    });
    // 38 is the key code of the up arrow; 37 and 39 below are left and right.
    settings::SLDVolumeKeyDown(38);
    EXPECT_FALSE(timer->isActive()) << "only the left and right arrows store";

    // Ten presses move the slider from 20 to 29. No event loop runs meanwhile, so the timer cannot
    // fire between them and the queue is still empty afterwards.
    for (int step = 0; step < 10; ++step) {
        slider->setValue(20 + step);
        settings::SLDVolumeKeyDown(step % 2 == 0 ? 39 : 37);
    }
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    QSignalSpy tick(timer, &QTimer::timeout);
    ASSERT_TRUE(tick.wait());
    // A single entry with the last value, 29: the volume is read when the timer fires, not at each
    // key press.
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParVolume, 29}}));
}

TEST_F(VolumeDemodTest, AmOnABaseReceiverOffersItsShortBandwidthList) {
    struct Case {
        const char* name;
        int16_t varianteF;
        int16_t mil;
        int16_t estensione;
        QStringList lista;
    };
    // The flags use -1 for true. The first row has both and gets the 1 kHz and 10 kHz Mil filters,
    // which the second lacks. The third has the same flags as the first, but the extension unit
    // overrides them and drops the CISPR filter too.
    const Case cases[] = {
        {"F variant with Mil filters",
         -1,
         -1,
         0,
         {"30 kHz", "10 kHz", "3 kHz", "1 kHz", "9 kHz CISPR", "10 kHz Mil"}},
        {"plain VR41", 0, 0, 0, {"30 kHz", "10 kHz", "3 kHz", "9 kHz CISPR"}},
        {"extension unit", -1, -1, 1, {"30 kHz", "10 kHz", "3 kHz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::g::IdentitaRxRec.VarianteF = c.varianteF;
        rxlink::DisponibileMIL = c.mil;
        core::g::EstensioneRxRec.EstensionePresente = c.estensione;
        // From the second row on, option 1 is still chosen, and choosing it again would raise no
        // change. Moving to option 0 first makes the choice below a real one; the queue is emptied
        // after this step so that its entries do not count.
        demod[0]->setChecked(true);
        settings::AzzeraCodaImpRx();
        demod[1]->setChecked(true);
        EXPECT_EQ(Elenco(bwif), c.lista);
        EXPECT_EQ(core::g::ParComuniRec.DemodulatoreMa, 1);
        // The option going off reports first, then the one chosen.
        EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParSwitchDem, 0}, {TabIDParRx.IDParSwitchDem, 1}}));
    }
}

TEST_F(VolumeDemodTest, OffFmAndTheNewerReceiversGetTheNormalList) {
    // Builds the expected list with the link's own functions, choosing by the extension as the
    // case requires, and returns a copy of the global list. It is called afresh for each
    // comparison, since the receiver model changes in between.
    const auto normale = [] {
        if (core::g::EstensioneRxRec.EstensionePresente != 0)
            rxlink::CompilaListaRBWLink2(settings::TabManual);
        else
            rxlink::CompilaListaRBWLink1(settings::TabManual);
        return rxlink::ListaRBWRx;
    };
    demod[1]->setChecked(true);
    // Kept to show that the later lists differ from the short AM one.
    const QStringList am = Elenco(bwif);

    settings::AzzeraCodaImpRx();
    demod[2]->setChecked(true);
    EXPECT_EQ(Elenco(bwif), normale());
    EXPECT_NE(Elenco(bwif), am);
    EXPECT_EQ(core::g::ParComuniRec.DemodulatoreMa, 2);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParSwitchDem, 1}, {TabIDParRx.IDParSwitchDem, 2}}));

    // The TQ bandwidth list is filled before the model flag is set. Option 1 is then the same
    // choice that gave the short list at the start, so the normal list it now brings is due to the
    // model alone.
    rxlink::DecodificaListaRBWTQ(rxlink::ListaRBWTQPredefinita());
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    demod[1]->setChecked(true);
    EXPECT_EQ(Elenco(bwif), normale());
    EXPECT_NE(Elenco(bwif), am);
}

} // namespace
