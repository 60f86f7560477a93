#pragma once

// The trace stream's tests: a registered window with the labels, bars and combo the stream
// reads, the scripted link carrying recorded stream bytes, a plotter that records every
// segment, and the helpers that compose sweeps and frames from levels.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/marker_state.h"
#include "graph/scale.h"
#include "link/freq_limits.h"
#include "link/ring_buffer.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "modes/live_drawing.h"
#include "modes/trace_state.h"
#include "platform/picture_box.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "shell/command_switches.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"
#include "tables/lim_fac_rec.h"

#include <QLabel>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace modes::testing {

struct SegmentoRec {
    double F1;
    int16_t L1;
    double F2;
    int16_t L2;
    int32_t Colore;
};

/// Records every segment; `dopo` runs after each one (a test acts in the middle of a sweep).
class TracciatoreRegistrato final : public TracciatoreAn {
public:
    void Segmento(double f1, int16_t l1, double f2, int16_t l2, int32_t colore) override {
        segmenti.push_back({f1, l1, f2, l2, colore});
        if (dopo)
            dopo(segmenti.back());
    }
    /// The segments drawn in this colour.
    std::vector<SegmentoRec> InColore(int32_t colore) const {
        std::vector<SegmentoRec> scelti;
        for (const SegmentoRec& s : segmenti)
            if (s.Colore == colore)
                scelti.push_back(s);
        return scelti;
    }
    std::vector<SegmentoRec> segmenti;
    std::function<void(const SegmentoRec&)> dopo;
};

/// The graph's background in the tests, a colour no trace takes.
inline constexpr int32_t ColoreSfondo = 0x123456;
inline constexpr int32_t ColoreMaxHold = 0x00FF00;
inline int32_t ColoreTraccia() {
    return graph::DetColoreTracciaDet(0);
}

/// Levels as the receiver sends them: 16-bit little-endian, one after the other.
inline QByteArray Campioni(const std::vector<int16_t>& livelli) {
    QByteArray bytes;
    for (int16_t l : livelli) {
        bytes.append(static_cast<char>(l & 0xFF));
        bytes.append(static_cast<char>((l >> 8) & 0xFF));
    }
    return bytes;
}

/// One newer receivers' frame: start marker, attenuation (dB), battery (1/100), four bytes not
/// interpreted, the levels, and the end marker unless `conFine` is false.
inline QByteArray FrameTQBytes(int16_t attDb, int16_t batteria, const std::vector<int16_t>& livelli,
                               bool conFine = true) {
    QByteArray bytes("\xFE\x3F", 2);
    bytes += Campioni({attDb, batteria});
    bytes += QByteArray(4, '\x11');
    bytes += Campioni(livelli);
    if (conFine)
        bytes += QByteArray("\xFD\x3F", 2);
    return bytes;
}

/// `n` levels of `fondo` with `picco` at index `k`.
inline std::vector<int16_t> SpettroConPicco(int n, int16_t fondo, int k, int16_t picco) {
    std::vector<int16_t> livelli(static_cast<size_t>(n), fondo);
    livelli[static_cast<size_t>(k)] = picco;
    return livelli;
}

/// The band the TQ70's identification gives, which the frame head's check reads.
inline void BandaTQ70() {
    rxlink::LimFreqModelloRec& banda = rxlink::LimitiFreqRxTab[0];
    banda.FStartMin = 0.00001;
    banda.FStartMax = 6000;
    banda.FStopMin = 0.00001;
    banda.FStopMax = 6000;
}

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        graph::ResetAnalyzerState();
        core::g::ScalaGrafRec = {};
        core::g::ScalaAnRec = {};
        core::g::TracceAnalyzer = {};
        core::g::LimFacTab = {};
        // dBm: a redraw of the scale keeps samples as the receiver sends them.
        rxlink::OffsetUnitaRx.OffsetTotale = -107.0f;
        AzzeraStatoTraccia();
        settings::AzzeraCodaImpRx();
        settings::LoopModoAttivo = core::True;
        settings::RidisegnaAn = core::False;
        settings::RiavvioTracceAn = core::False;
        settings::RichiestaRiavvioAn = 0;
        settings::RiavvioAnTQ = 0;
        shell::HoldDaMenuAn = 0;
        shell::RiavvioAnDaResize = 0;
        rxlink::AzzeraSincSweep();
        shell::NoCompressioneAn = core::False;
        core::g::StatoMarkerAn = {};
        rxlink::AzzeraRingBufferRx();
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);

        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        auto* tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        for (const char* tab : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, tab);
        tabs->setCurrentIndex(core::mainwin::TabAnalyzer);
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(window.get());
            label->setObjectName("LBDelayCR");
            label->setProperty("Index", i);
            label->hide();
            auto* bar = new QWidget(window.get());
            bar->setObjectName("PBTimerSweep");
            bar->setProperty("Index", i);
            bar->hide();
        }
        pict = new platform::PictureBox(window.get());
        pict->setObjectName("MainPict");
        pict->resize(667, 400);
        pict->SetBackColor(ColoreSfondo);
        bwif = new XPCombo(window.get());
        bwif->setObjectName("CBXBWIF");
        bwif->addItem("120 kHz");
        core::mainwin::Register(window.get());

        core::g::ParComuniRec.DetectorAn = 0;
        core::g::ParStandRec.ColoreMaxHoldAn = {ColoreMaxHold, ColoreMaxHold};
        ImpostaTracciatoreAn(&tracciatore);
    }

    void TearDown() override {
        ImpostaTracciatoreAn(nullptr);
        rxlink::ChiudiPortaRx();
        rxlink::setTransportBackendForTests(nullptr);
    }

    /// A base-family sweep of n points from `startMHz` in steps of `stepMHz`, its trace
    /// arrays sized as the loop sizes them.
    void PreparaSweep(int32_t n, double startMHz, double stepMHz) {
        graph::StepHdrAn = stepMHz;
        graph::FreqStartHdrAn = static_cast<float>(startMHz);
        graph::FreqStopHdrAn = static_cast<float>(startMHz + (n - 1) * stepMHz);
        core::g::ScalaAnRec.FreqStartGraf = startMHz;
        core::g::ScalaAnRec.FreqStopGraf = startMHz + (n - 1) * stepMHz;
        core::g::ParComuniRec.FreqStartAn = startMHz;
        core::g::ParComuniRec.FreqStopAn = startMHz + (n - 1) * stepMHz;
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, n));
    }

    /// The newer receiver connected, with the band its identification gives.
    void ConnettiTQ70() {
        core::g::IdentitaRxRec.ModelloTQ70 = core::True;
        core::g::IdentitaRxRec.VarianteF = core::True;
        BandaTQ70();
    }

    rxlink::testing::ScriptedTransport link;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    XPCombo* bwif = nullptr;
    platform::PictureBox* pict = nullptr;
    TracciatoreRegistrato tracciatore;
};

} // namespace modes::testing
