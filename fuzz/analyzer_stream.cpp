// The Analyzer's stream as the receiver sends it, in pieces of any size: for the base family
// the answer to a sweep request ("AGO=OK", the 48-byte header, then two bytes a level), for the
// newer receivers the continuous frames (0xFE 0x3F, attenuation, battery, four bytes, the
// levels, 0xFD 0x3F). The header is taken and checked, the trace arrays sized by the point
// count it gives, and the levels read into the trace as the acquisition loop does.
//
// Input: byte 0 the family (bit 0: a TQ70, else the base receiver), byte 1 the piece size less
// one (in 16-byte units), then the stream.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_pieces.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "link/freq_limits.h"
#include "link/ring_buffer.h"
#include "link/transport.h"
#include "modes/live_drawing.h"
#include "modes/sweep_header.h"
#include "modes/tq_frames.h"
#include "modes/trace_state.h"
#include "modes/trace_update.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"

#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace {

class NoDrawing final : public modes::TracciatoreAn {
public:
    void Segmento(double, int16_t, double, int16_t, int32_t) override {}
};

/// The controls the stream reads: the mode tabs on the Analyzer, the notices, the bar, the IF
/// bandwidth list.
struct Environment {
    Environment() {
        window = std::make_unique<core::testing::RegisteredWindow>();
        auto* tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        for (int i = 0; i <= core::mainwin::TabAnalyzer; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        tabs->setCurrentIndex(core::mainwin::TabAnalyzer);
        for (int i = 0; i < 4; ++i)
            for (const char* control : {"LBDelayCR", "PBTimerSweep"}) {
                auto* w = new QWidget(window.get());
                w->setObjectName(control);
                w->setProperty("Index", i);
            }
        (new XPCombo(window.get()))->setObjectName("CBXBWIF");
        core::mainwin::Register(window.get());
        rxlink::setTransportBackendForTests(&link);
        rxlink::ApriPortaRx(false);
        modes::ImpostaTracciatoreAn(&drawing);
        fuzz::SkipWaits();
    }
    std::unique_ptr<core::testing::RegisteredWindow> window;
    fuzz::LinkPieces link;
    NoDrawing drawing;
};

Environment* env = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const bool tq = (data[0] & 1) != 0;
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.ModelloTQ70 = tq ? core::True : core::False;
    core::g::IdentitaRxRec.VarianteF = tq ? core::True : core::False;
    for (rxlink::LimFreqModelloRec& band : rxlink::LimitiFreqRxTab)
        band = {.FStartMin = 0.009, .FStartMax = 6000, .FStopMin = 0.009, .FStopMax = 6000};
    core::g::ParComuniRec.FreqStartAn = 30.0;
    core::g::ParComuniRec.FreqStopAn = 1000.0;
    core::g::ParComuniRec.MaxHoldAn = 1;
    core::g::ParComuniRec.HoldTimeAn = 1;
    graph::FreqStartHdrAn = 30.0f;
    graph::FreqStopHdrAn = 1000.0f;
    graph::StepHdrAn = 1.0;
    settings::PuntiStreamTQ = 971;
    rxlink::AzzeraRingBufferRx();
    env->link.Load(fuzz::Input(data + 2, size - 2), (qsizetype(data[1]) + 1) * 16);
    settings::LoopModoAttivo = core::True;
    core::g::AbortRx = core::False;
    modes::FrameTQ = {};
    rxlink::SincSweep.ValoreHeader = -1;
    bool richiesta = true;
    int32_t punti = tq ? modes::LeggiAnalyzerTQ() : modes::GetVR41Header(richiesta);
    if (punti <= 0 || !graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, punti))
        return 0;
    (void)modes::UpDateSweep(punti);
    return 0;
}
