/*
 * Draws a sweep's trace over the previous one with two cursors on the same display points: n
 * erases old segments ahead of the incoming sample, j builds and draws the new ones behind it.
 * AzzeraDisegnoLive prepares the state and CancellaInizioSweep opens the gap; then, for each
 * sample, CancellaAvanti comes before DisegnaPuntoDisplay. The order matters because both share
 * PuntiTracciaAn, and an old point must be erased before its entry is overwritten. With
 * compression the segments join stored display points, otherwise they follow the samples.
 * RidisegnoFineSweep then renews the grid under the finished trace.
 */
#include "modes/live_drawing.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "modes/sample_levels.h"
#include "modes/trace_state.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace modes {

namespace {

using core::True;
using graph::NoLevel;

/// Twips of picture width per erased stretch.
constexpr double kTwipsCancellati = 20;
/// The arrays hold 1000 elements past the point count: the erase reads no further.
constexpr int32_t kDistanzaMassima = graph::TraceReserve;
constexpr int32_t kRidisegniPrimaDelSalto = 3;

class TracciatoreGraf final : public TracciatoreAn {
public:
    void IniziaSweep() override { pict_ = graph::mw::MainPict(); }
    void Segmento(double f1, int16_t l1, double f2, int16_t l2, int32_t colore) override {
        if (l1 == NoLevel || l2 == NoLevel)
            return;
        // A picture that has gone (or a drawing outside a sweep) is looked up again.
        if (pict_.isNull())
            IniziaSweep();
        if (pict_.isNull())
            return;
        graph::DisegnaSegmentoGraf(*pict_, graph::DetXGrafDaFreq(f1), l1, graph::DetXGrafDaFreq(f2),
                                   l2, colore);
    }

private:
    // Becomes null by itself when the picture is destroyed, which is what lets Segmento test it
    // instead of using a dangling pointer.
    QPointer<platform::PictureBox> pict_;
};

bool Compressione() {
    return CompressioneTQ(graph::StepDisplayAn);
}

bool MaxHoldAttivo() {
    return core::g::ParComuniRec.MaxHoldAn == 1;
}

/// Index k and k + 1 lie inside every array.
bool Dentro(const graph::TracceAnalyzerRec& t, int64_t k) {
    // Only the size of TracciaAn is tested, so the other arrays indexed after this check must be
    // at least as long.
    return k >= 0 && k + 1 < static_cast<int64_t>(t.TracciaAn.size());
}

} // namespace

TracciatoreAn& TracciatoreGrafico() {
    static TracciatoreGraf tracciatore;
    return tracciatore;
}

namespace {
// Not owned: a plotter set here must outlive its use, or be replaced with null before it is
// destroyed.
TracciatoreAn* TracciatoreImpostato = nullptr;
} // namespace

TracciatoreAn& TracciatoreInUso() {
    return TracciatoreImpostato != nullptr ? *TracciatoreImpostato : TracciatoreGrafico();
}

void ImpostaTracciatoreAn(TracciatoreAn* tracciatore) {
    TracciatoreImpostato = tracciatore;
}

int32_t DistanzaCancellazione(int32_t numPunti, double larghezzaTwips) {
    if (larghezzaTwips <= 0)
        return 1;
    // For example, 5000 points over 10000 twips give 5000 / 10000 * 20 = 10 samples. The clamp
    // keeps a gap of at least one sample and never reaches past the reserve.
    const int32_t e = core::CLngOr(numPunti / larghezzaTwips * kTwipsCancellati, 1);
    return std::clamp(e, 1, kDistanzaMassima);
}

void AzzeraDisegnoLive(DisegnoLiveAn& stato, int32_t numPunti, double larghezzaTwips,
                       int32_t coloreSfondo, int32_t coloreTraccia, int32_t coloreMaxHold) {
    // The whole state is cleared first, which puts both cursors at 0 and empties both cells; the
    // colours and E must therefore be set afterwards.
    stato = {};
    stato.ColoreSfondo = coloreSfondo;
    stato.ColoreTraccia = coloreTraccia;
    stato.ColoreMaxHold = coloreMaxHold;
    stato.E = DistanzaCancellazione(numPunti, larghezzaTwips);
}

void CancellaInizioSweep(DisegnoLiveAn& s, graph::TracceAnalyzerRec& t, TracciatoreAn& tr,
                         const std::function<void()>& leggi) {
    const bool comp = Compressione();
    // The end is inclusive: with E = 10 this covers samples 0 to 10, and CancellaAvanti at i = 1
    // goes on with sample 11, so no sample is missed or taken twice.
    for (int32_t k = 0; k <= s.E; ++k) {
        if (!Dentro(t, k))
            break;
        double fA = FreqCampioneAn(k);
        double fB = fA + graph::StepHdrAn;
        int16_t inizio = 0;
        int16_t fine = 0;
        const bool dovuto =
            ControllaDrawLineTQ(s.CellaCancella, fA, fB, t.TracciaAn[k], t.TracciaAn[k + 1], inizio,
                                fine, graph::StepDisplayAn);
        if (dovuto && StatoOverRangeAn == 0) {
            if (!comp) {
                // After the first segment, each one starts where the last erased one ended, so the
                // erasing line has no breaks.
                if (s.n > 0)
                    inizio = s.FineCancellata;
                tr.Segmento(fA, inizio, fB, fine, s.ColoreSfondo);
                s.FineCancellata = fine;
            } else if (s.n > 0 && Dentro(t, s.n)) {
                const graph::PuntoTracciaAnRec& a = t.PuntiTracciaAn[s.n - 1];
                const graph::PuntoTracciaAnRec& b = t.PuntiTracciaAn[s.n];
                fA = a.FreqDisegno;
                fB = b.FreqDisegno;
                tr.Segmento(fA, a.LivComp, fB, b.LivComp, s.ColoreSfondo);
            }
            if (MaxHoldAttivo()) {
                const auto& mh = comp ? t.TracciaMaxHoldTQ : t.TracciaMaxHoldAn;
                tr.Segmento(fA, mh[k], fB, mh[k + 1], s.ColoreSfondo);
            }
            // Advances for each cell that is due, even if nothing was erased, because n is an
            // index into the display points.
            s.n += 1;
        }
        if (leggi)
            leggi();
    }
}

void CancellaAvanti(DisegnoLiveAn& s, graph::TracceAnalyzerRec& t, TracciatoreAn& tr, int32_t i,
                    int32_t numPunti) {
    const bool comp = Compressione();
    // Widened before the addition so that the sum cannot overflow; Dentro then rejects an index
    // beyond the arrays.
    const int64_t k = int64_t{i} + s.E;
    double fA = 0;
    double fB = 0;
    int16_t inizio = 0;
    int16_t fine = 0;
    bool dovuto = false;
    if ((!comp || k <= numPunti) && Dentro(t, k)) {
        fA = FreqCampioneAn(static_cast<int32_t>(k));
        // The stop frequency caps the right end, so the erasing does not run past the end of the
        // sweep.
        fB = std::min(fA + graph::StepHdrAn, core::g::ParComuniRec.FreqStopAn);
        dovuto = ControllaDrawLineTQ(s.CellaCancella, fA, fB, t.TracciaAn[k], t.TracciaAn[k + 1],
                                     inizio, fine, graph::StepDisplayAn);
    }
    // The last sample goes on even when no cell is due, since no later call would erase what is
    // left.
    if (!(i == numPunti - 1 || dovuto) || StatoOverRangeAn != 0)
        return;
    if (!comp) {
        if (!Dentro(t, k))
            return;
        if (s.n > 0)
            inizio = s.FineCancellata;
        tr.Segmento(fA, inizio, fB, fine, s.ColoreSfondo);
        s.FineCancellata = fine;
        if (MaxHoldAttivo())
            tr.Segmento(fA, t.TracciaMaxHoldAn[k], fB, t.TracciaMaxHoldAn[k + 1], s.ColoreSfondo);
    } else if (s.n > 0 && Dentro(t, s.n)) {
        const graph::PuntoTracciaAnRec& a = t.PuntiTracciaAn[s.n - 1];
        const graph::PuntoTracciaAnRec& b = t.PuntiTracciaAn[s.n];
        const int16_t livInizio = s.n == 1 ? a.LivComp : s.FineCancellata;
        if (b.LivComp != NoLevel) {
            tr.Segmento(a.FreqDisegno, livInizio, b.FreqDisegno, b.LivComp, s.ColoreSfondo);
            s.FineCancellata = b.LivComp;
        }
        if (MaxHoldAttivo()) {
            const int16_t mhInizio = s.n == 1 ? a.LivMaxHoldComp : s.FineCancellataMH;
            if (b.LivMaxHoldComp != NoLevel) {
                tr.Segmento(a.FreqDisegno, mhInizio, b.FreqDisegno, b.LivMaxHoldComp,
                            s.ColoreSfondo);
                s.FineCancellataMH = b.LivMaxHoldComp;
            }
        }
    }
    // Folds the old display levels into the max hold now, because DisegnaPuntoDisplay will
    // overwrite TracciaTQ at these indices. The loop touches n and n + 1, the two elements that
    // Dentro has checked.
    if (comp && MaxHoldAttivo() && InizioTracceAn != True && Dentro(t, s.n)) {
        for (int32_t m = s.n; m <= s.n + 1; ++m)
            t.TracciaMaxHoldTQ[m] = std::max(t.TracciaTQ[m], t.TracciaMaxHoldTQ[m]);
    }
    s.n += 1;
}

void DisegnaPuntoDisplay(DisegnoLiveAn& s, graph::TracceAnalyzerRec& t, TracciatoreAn& tr,
                         int32_t i, int32_t numPunti,
                         const std::function<void(double, double)>& marker) {
    // A segment needs the sample before it, so sample 0 draws nothing.
    if (i < 1 || !Dentro(t, i) || !Dentro(t, s.j))
        return;
    const bool comp = Compressione();
    const bool ultimo = i == numPunti - 1;
    if (s.UltimoDisegnato != s.j) {
        const int32_t c = ultimo ? i : i - 1;
        // Equal levels pass too, so a plateau reports its last sample: with 500, 700, 700 the
        // frequency kept is that of the third.
        if (t.TracciaAn[c] >= s.LivPicco) {
            s.LivPicco = t.TracciaAn[c];
            s.FreqPicco = FreqCampioneAn(c);
        }
    }
    // The last interval can be shorter than a full cell, so its limit is pulled in to the last
    // sample.
    if (ultimo)
        s.CellaDisegno.Limite = FreqCampioneAn(i);
    double fPrev = FreqCampioneAn(i - 1);
    double fCur = FreqCampioneAn(i);
    int16_t inizio = 0;
    int16_t fine = 0;
    const bool dovuto = ControllaDrawLineTQ(s.CellaDisegno, fPrev, fCur, t.TracciaAn[i - 1],
                                            t.TracciaAn[i], inizio, fine, graph::StepDisplayAn);
    if (!dovuto || StatoOverRangeAn != 0)
        return;
    graph::PuntoTracciaAnRec& p = t.PuntiTracciaAn[s.j];
    int16_t hA = 0;
    int16_t hB = 0;
    if (!comp) {
        if (s.j > 0)
            inizio = s.FinePrecedente;
        p.FreqPunto = s.FreqPicco;
        p.LivComp = s.LivPicco;
        t.TracciaTQ[s.j] = inizio;
        t.TracciaTQ[s.j + 1] = fine;
        hA = std::max(t.TracciaTQ[s.j], t.TracciaMaxHoldTQ[s.j]);
        hB = std::max(t.TracciaTQ[s.j + 1], t.TracciaMaxHoldTQ[s.j + 1]);
        tr.Segmento(fPrev, inizio, fCur, fine, s.ColoreTraccia);
        p.FreqDisegno = fPrev;
        p.LivMaxHoldComp = std::max(s.LivPicco, p.LivMaxHoldComp);
        // A point stores the left end of its segment, so the final segment needs one more point
        // for its right end. With a stop of 30 MHz and a step of 0.5, this happens at fCur = 29.5,
        // as 29.5 + 0.5 reaches 30.
        if (fCur + graph::StepHdrAn >= core::g::ScalaAnRec.FreqStopGraf && Dentro(t, s.j + 1)) {
            s.j += 1;
            graph::PuntoTracciaAnRec& q = t.PuntiTracciaAn[s.j];
            q.FreqPunto = fCur;
            q.LivComp = fine;
            q.LivMaxHoldComp = hB;
            q.FreqDisegno = fCur;
            q.LivTraccia = fine;
            q.LivMaxHold = hB;
        }
    } else {
        p.FreqPunto = s.FreqPicco;
        p.LivComp = s.LivPicco;
        p.FreqDisegno = fPrev;
        // The line joins the previous interval's peak to this one, so point 0 is only stored.
        // Replacing fPrev and fCur also gives the marker and the max-hold segment the same two
        // ends.
        if (s.j > 0) {
            const graph::PuntoTracciaAnRec& a = t.PuntiTracciaAn[s.j - 1];
            fPrev = a.FreqDisegno;
            fCur = p.FreqDisegno;
            inizio = a.LivComp;
            fine = p.LivComp;
            tr.Segmento(fPrev, inizio, fCur, fine, s.ColoreTraccia);
        }
        t.TracciaTQ[s.j] = inizio;
        t.TracciaTQ[s.j + 1] = fine;
        hA = std::max(t.TracciaTQ[s.j], t.TracciaMaxHoldTQ[s.j]);
        hB = std::max(t.TracciaTQ[s.j + 1], t.TracciaMaxHoldTQ[s.j + 1]);
        p.LivMaxHoldComp = std::max(s.LivPicco, p.LivMaxHoldComp);
    }
    s.UltimoDisegnato = s.j;
    // The next interval starts its peak search without a value; FreqPicco needs no reset, as it is
    // rewritten together with the level.
    s.LivPicco = NoLevel;
    if (marker)
        marker(fPrev, fCur);
    s.FinePrecedente = fine;
    // Uncompressed, the line follows the max-hold samples i - 1 and i. Compressed, it uses hA and
    // hB, which already include the levels just stored in TracciaTQ.
    if (MaxHoldAttivo()) {
        if (!comp)
            tr.Segmento(fPrev, t.TracciaMaxHoldAn[i - 1], fCur, t.TracciaMaxHoldAn[i],
                        s.ColoreMaxHold);
        else if (s.j > 0)
            tr.Segmento(fPrev, hA, fCur, hB, s.ColoreMaxHold);
    }
    s.j += 1;
}

void RidisegnoFineSweep() {
    platform::PictureBox* pict = graph::mw::MainPict();
    if (pict != nullptr) {
        // Taken before Grid draws, because this copy is what brings the new trace back onto the
        // fresh grid.
        const QImage istantanea = pict->Image();
        graph::Grid();
        // Counting from 0, three sweeps put the trace back and the fourth leaves it out. That one
        // ends with the count at 1, so from then on two sweeps with the trace come between skips.
        if (ContaRidisegniAn >= kRidisegniPrimaDelSalto) {
            ContaRidisegniAn = 0;
        } else {
            // A bitwise AND leaves the other image's colour wherever one of the two is white, so
            // grid and trace both show.
            pict->PaintPicture(istantanea, pict->ScaleLeft(), pict->ScaleTop(), -1, -1,
                               QPainter::RasterOp_SourceAndDestination);
        }
        ContaRidisegniAn += 1;
    } else {
        graph::Grid();
    }
    graph::VisLimAn();
    if (pict != nullptr)
        pict->SetAutoRedraw(true);
}

} // namespace modes
