#pragma once

// The real main window in the Manual tab with its bar meters, a scripted link for the
// attenuation the scale reads, a 9 kHz CISPR bandwidth at 10 MHz (every detector read), the
// detector titles as the Manual entry sets them and colours that tell the pictures apart.

#include "core/globals.h"
#include "core/startup.h"
#include "link/setting_commands.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "modes/bar_limit_marks.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "modes/meter_label_props.h"
#include "settings/main_window_state.h"
#include "shell/tests/main_window_fixture.h"

#include <QImage>
#include <QTabWidget>
#include <cmath>

namespace modes::testing {

inline constexpr int32_t ColoreSfondoBarre = 0x000000;
inline constexpr int32_t ColoreEtichette = 0x00FF00;
inline constexpr int32_t ColoreLimite1 = 0x0000FF;
inline constexpr int32_t ColoreLimite2 = 0xFF0000;
/// The colour of detector i: distinct greys that no other colour here takes.
inline int32_t ColoreDet(int i) {
    const int v = 0x40 + 0x20 * i;
    return v | v << 8 | v << 16;
}
/// Codes of the base family's IF bandwidths.
inline constexpr int16_t Cispr9kHz = 6;
inline constexpr int16_t Cispr1MHz = 9;
inline constexpr int16_t Banda30kHz = 3;

inline QRgb Rgb(int32_t ole) {
    return qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

class BarMeterTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        core::InizializzaCostanti(dir.path());
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        settings::ResetStatoFinestra();
        AzzeraStatoBarreMa();
        AzzeraAvvisiLimitiMa();
        LivLimMa = {};
        DescrLimMa = {};
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabManual);
        // The tab change ticks the preselector, which marks a receiver setting as changed; the
        // Manual entry, which these tests do not run, clears the mark.
        settings::ConservaTracce = core::False;
        for (int i = 0; i < NumBarreMa; ++i)
            ImpostaCaption(mw::LBTitoloBarMeter(i), rxlink::TabNomiDet[size_t(i)].Nome);

        core::ParComuniRec& par = core::g::ParComuniRec;
        par.FreqMa = 10;
        par.HoldTimeMa = 100;
        par.MaxHoldTimeMa = 1000;
        par.RefLevel = 80;
        par.Dinamica = 3; // 60 dB
        par.UnitaMisura = 1;
        rxlink::OffsetUnitaRx.OffsetTotale = 0;
        settings::OffsetRefLevMa = 90 - 60;
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::UltimoCodiceRBWRx = Cispr9kHz;

        core::ParStandRec& stand = core::g::ParStandRec;
        stand.ColoreSfondoMa = 0x808080;
        stand.ColoreEtichetteMa = ColoreEtichette;
        stand.ColoreBarMeterMa = ColoreSfondoBarre;
        for (int i = 0; i < NumBarreMa; ++i)
            stand.ColoreDetRif[size_t(i)] = ColoreDet(i);
        stand.ColoreLimit[0] = ColoreLimite1;
        stand.ColoreLimit[1] = ColoreLimite2;

        mw::ScalePict()->resize(900, 460);
    }

    void TearDown() override {
        rxlink::ChiudiPortaRx();
        rxlink::setTransportBackendForTests(nullptr);
        MainFormTest::TearDown();
    }

    /// The layout and the scale with the attenuation `attDb` read back.
    void Disponi(int16_t attDb = 0) {
        SistemaBarreEdEtichette();
        link.reply("MAT=AUTO;" + QByteArray::number(attDb) + "\r\n");
        PosizionaLBETaccheProrogressBar();
    }

    /// The colour shown by picture `p` at the level `livello`, in the middle of its width.
    static QRgb Colore(platform::PictureBox* p, double livello, double x = 5) {
        const QPoint punto = p->ToPixels(x, livello).toPoint();
        const QImage shown = p->Shown();
        return shown.pixel(std::clamp(punto.x(), 0, shown.width() - 1),
                           std::clamp(punto.y(), 0, shown.height() - 1));
    }

    static QString Caption(QWidget* w) { return CaptionDi(w); }

    rxlink::testing::ScriptedTransport link;
};

} // namespace modes::testing
