/*
 * Serves the work that waits between trace samples: one-shot marker requests, marker readouts and
 * the frequency label of slow sweeps. The one-shot requests are flags in the global marker state
 * and are cleared once served. The marker and label refreshes are paced by two deadlines in the
 * caller's RichiesteSweepAn, which AzzeraRichieste sets at the start of a sweep. Both marker
 * routines end by copying the requested frequency into the handled one, and a difference between
 * the two is how a marker moved by the operator is recognised.
 */
#include "modes/sweep_requests.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/marker_state.h"
#include "graph/picture_labels.h"
#include "graph/segment_plotter.h"
#include "graph/span_entry.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"
#include "platform/do_events.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"

#include <QWidget>

namespace modes {

namespace {

using core::False;
using core::True;

constexpr double kIntervalloS = 0.1;
/// Hold time below which a newer receiver's markers follow the trace on the throttled path.
constexpr float kHoldTimeMarkerLentoMs = 100;
/// A sweep longer than this (points x hold time, ms) shows the frequency label.
constexpr double kSweepLentoMs = 1000;

bool MarkerMostrato(int k) {
    return core::g::ParComuniRec.MarkerAn[k] == 1;
}

} // namespace

// With TickMarker at 0 the first marker refresh is due at once, while the label waits 0.1 s.
// UltimoTesto is kept, because it describes what is already printed in the picture.
void AzzeraRichieste(RichiesteSweepAn& stato, double adesso) {
    stato.TickMarker = 0;
    stato.TickEtichetta = adesso + kIntervalloS;
    stato.FreqCorrente = 0;
}

void ServiRichiesteCentroPicco(int32_t numPunti) {
    graph::StatoMarkerAnRec& mk = core::g::StatoMarkerAn;
    if (mk.RichiestaCentroMK == True) {
        // A missing text box skips only the text; the span and range updates still run and the
        // request is still cleared.
        if (XPText* centro = settings::mw::TextFreqCenter())
            centro->setText(core::NormalizzaSepDec(core::Format(mk.FreqMK1, mk.FormatoFreqMK)));
        graph::VariazioneFCenterSpanParCom(2);
        graph::ControllaFCenterSpanAnVX26();
        settings::VariazioneFStartFStopParCom();
        mk.RichiestaCentroMK = False;
    }
    if (mk.RichiestaPiccoMK == True) {
        const graph::TracceAnalyzerRec& t = core::g::TracceAnalyzer;
        const int16_t maxHold = core::g::ParComuniRec.MaxHoldAn;
        const bool tq = settings::RicevitoreTQ();
        // The peak is searched in the trace on display: the live one for 0, the held maxima for 1,
        // with separate arrays for a TQ. With another value no search runs, yet the request is
        // dropped.
        if (maxHold == 0)
            graph::DeterminaMaXPeack(0, numPunti, tq ? t.TracciaTQ : t.TracciaAn);
        else if (maxHold == 1)
            graph::DeterminaMaXPeack(0, numPunti, tq ? t.TracciaMaxHoldTQ : t.TracciaMaxHoldAn);
        mk.RichiestaPiccoMK = False;
    }
}

void AggiornaMarkerDopoPunto(RichiesteSweepAn& stato, int32_t numPunti, double fPrev, double fCur) {
    graph::StatoMarkerAnRec& mk = core::g::StatoMarkerAn;
    const bool tq = settings::RicevitoreTQ();
    // A TQ at 20 ms hold time is paced by the clock; at exactly 100 ms it is not, and follows the
    // drawn trace instead.
    const bool throttled = (tq && core::g::ParComuniRec.HoldTimeAn < kHoldTimeMarkerLentoMs) ||
                           (!tq && core::g::IdentitaRxRec.VarianteF != 0);
    for (int16_t k = 0; k <= mk.UltimoMK && k < 2; ++k) {
        if (!MarkerMostrato(k))
            continue;
        if (throttled) {
            const double adesso = ClockSeconds();
            if (adesso <= stato.TickMarker)
                continue;
            stato.TickMarker = adesso + kIntervalloS;
        } else if (tq) {
            if (graph::TracciaDisegnataAn != True)
                continue;
        } else {
            const double f = mk.FreqRichiestaMK[k];
            // A marker already placed is moved again only when the sweep passes it, both ends
            // included. One at 10 MHz is refreshed for 9.9 to 10.0 but skipped for 10.1 to 10.2;
            // one just moved by the operator is placed wherever the sweep is.
            if (mk.FreqGestitaMK[k] == f && (f < fPrev || f > fCur))
                continue;
        }
        graph::MoveMarkerGlob(k, numPunti);
        mk.FreqGestitaMK[k] = mk.FreqRichiestaMK[k];
    }
}

void AggiornaMarkerInAttesa(RichiesteSweepAn& stato, int32_t numPunti) {
    graph::StatoMarkerAnRec& mk = core::g::StatoMarkerAn;
    for (int16_t k = 0; k <= mk.UltimoMK && k < 2; ++k) {
        if (!MarkerMostrato(k))
            continue;
        const double adesso = ClockSeconds();
        if (adesso <= stato.TickMarker)
            continue;
        stato.TickMarker = adesso + kIntervalloS;
        // Pending events run before the comparison, so a marker move handled here is already seen
        // by the next line.
        platform::DoEvents();
        if (mk.FreqGestitaMK[k] != mk.FreqRichiestaMK[k])
            graph::MoveMarkerGlob(k, numPunti);
        mk.FreqGestitaMK[k] = mk.FreqRichiestaMK[k];
    }
}

void AggiornaEtichettaFreq(RichiesteSweepAn& stato, int32_t numPunti) {
    QWidget* etichetta = mw::LBFreqTrc();
    const double adesso = ClockSeconds();
    // 500 points at 10 ms make 5000 ms and show the label; 100 points make exactly 1000 ms and
    // take the hiding path below.
    if (numPunti * double{core::g::ParComuniRec.HoldTimeAn} > kSweepLentoMs) {
        if (settings::RicevitoreTQ())
            return;
        const QString testo = core::NormalizzaSepDec(
            core::Format(stato.FreqCorrente, QStringLiteral("0.000000 MHz")));
        if (adesso < stato.TickEtichetta || etichetta == nullptr)
            return;
        stato.TickEtichetta = adesso + kIntervalloS;
        if (etichetta->isHidden())
            etichetta->show();
        if (graph::LabelCaption(etichetta) != testo) {
            graph::SetLabelCaption(etichetta, testo);
            graph::PrintSweepLBFreqTrc(stato.UltimoTesto);
        }
        return;
    }
    if (adesso < stato.TickEtichetta || etichetta == nullptr)
        return;
    stato.TickEtichetta = adesso + kIntervalloS;
    if (!etichetta->isHidden())
        etichetta->hide();
    // Only a caption that still has text is cleared and printed, so later passes of a fast sweep
    // leave the picture alone.
    if (!graph::LabelCaption(etichetta).isEmpty()) {
        graph::SetLabelCaption(etichetta, QString());
        graph::PrintSweepLBFreqTrc(stato.UltimoTesto);
    }
}

} // namespace modes
