#include "sweep/run/point_store.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "graph/sweep_axis_text.h"
#include "link/vocabulary.h"
#include "platform/clock.h"
#include "sweep/run/compare_colour.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>

namespace sweep {

namespace {

constexpr double IntervalloEtichettaS = 0.1;
/// From this repetition on a worst-line run keeps no pass files.
constexpr int32_t UltimaRipetizioneConFile = 99;

/// The highest level of a record: Peak as it stands, the others where they hold a value.
int16_t MassimoRecord(const SweepLevRec& rec) {
    int16_t massimo = rec[0];
    for (int d = 1; d < DetectorPerRecord; ++d)
        if (rec[size_t(d)] != NessunLivello)
            massimo = std::max(massimo, rec[size_t(d)]);
    return massimo;
}

/// The pass shows the earlier trace: passes or worst-line mode, without insertion loss.
bool TracciaConfronto(const ContestoPassoSweep& c) {
    return !c.InsLossAttivo && (c.ModoWorst > 0 || c.NumPassi > 0);
}

/// The pass's own levels go to its pass file (which the pass opened under the same rule).
bool ScriveSubMisura(const ContestoPassoSweep& c) {
    return c.Ripetizione <= UltimaRipetizioneConFile &&
           (c.InsLossAttivo || c.ModoWorst > 0 || c.NumPassi > 0);
}

/// Whether the compare trace of row `riga` holds record i.
bool InTracciaConfronto(int16_t riga, int64_t i) {
    return riga >= 0 && riga < RigheSweepLevelArr && i >= 0 &&
           i <= ControllaArray(SweepLevelArr[size_t(riga)]);
}

double OraS() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

/// One segment from fp to fc (sweep-view x); a level that leaves the Integer range once the
/// offset is taken off cannot be drawn, and the segment is skipped.
void Segmento(TracciaInCorso& traccia, int indice, int16_t x1, int16_t livello1, int16_t x2,
              int16_t livello2, int32_t colore, float offset) {
    const auto y1 = core::CInt(double(livello1) - double(offset));
    const auto y2 = core::CInt(double(livello2) - double(offset));
    if (!y1 || !y2)
        return;
    traccia.Segmento(indice, x1, *y1, x2, *y2, colore);
}

void AggiornaEtichetta(double fpMHz, EtichettaFreqSweep& etichetta) {
    const double adesso = OraS();
    if (adesso < etichetta.ProssimoAggiornamentoS)
        return;
    etichetta.ProssimoAggiornamentoS = adesso + IntervalloEtichettaS;
    // The default text of a Double already has "." as its decimal sign.
    graph::SetLabelCaption(graph::mw::LBFreqTrc(), graph::FormattaFreqAsse(core::StrDbl(fpMHz)));
    graph::PrintSweepLBFreqTrc(etichetta.UltimoTesto);
}

void AggiornaPosizioneMassimo(int32_t i, const ContestoPassoSweep& c) {
    const SweepLevRec& livelli = LivelliRigaSweep[size_t(i)];
    const PosMaxMTRec qui{c.AltezzaCm, c.AngoloGradi};
    if (!c.PrimaPosizioneFatta && livelli[0] != NessunLivello)
        PosMaxMT[size_t(i)] = qui;
    // Where the envelope has no record yet, every level found here is its first.
    const int16_t inviluppo = size_t(i) < InviluppoRange.size()
                                  ? MassimoRecord(InviluppoRange[size_t(i)])
                                  : NessunLivello;
    if (MassimoRecord(livelli) > inviluppo)
        PosMaxMT[size_t(i)] = qui;
}

/// The compare trace of stream position j: the new pass's levels up to the cursor, the
/// earlier pass's beyond it.
void AggiornaTracciaConfronto(const DecodedPoint& p, int16_t j, int16_t k,
                              const ContestoPassoSweep& c) {
    const int16_t riga = c.Riga;
    const int32_t i = p.index;
    if (!InTracciaConfronto(riga, i))
        return;
    const int16_t corrente = p.levels[size_t(k)];
    if (c.ContaPassi == 0 && c.Ripetizione == 1)
        ScriviLivSweepLevelArr(riga, i, j, corrente);
    if (i >= 1)
        ScriviLivSweepLevelArr(riga, i - 1, j, p.previous[size_t(k)]);
    const int16_t seguente =
        InTracciaConfronto(riga, i + 1) ? LeggiLivSweepLevelArr(riga, i + 1, j) : NessunLivello;
    if (seguente == NessunLivello)
        ScriviLivSweepLevelArr(riga, i, j, corrente);
}

void MemorizzaEDisegna(const DecodedPoint& p, const ContestoPassoSweep& c,
                       EtichettaFreqSweep& etichetta, TracciaInCorso& traccia,
                       VariabiliIECRun& iec) {
    const int32_t i = p.index;
    SweepLevRec& livelli = LivelliRigaSweep[size_t(i)];
    const bool confronto = !c.StepDaTabella && TracciaConfronto(c);
    const bool disegnaConfronto = confronto && (c.Ripetizione > 1 || c.ContaPassi > 0);
    const bool inviluppo =
        (c.Ripetizione > 1 || c.PrimaPosizioneFatta) && size_t(i) < InviluppoRange.size();
    int16_t xDa = 0;
    int16_t xA = 0;
    if (p.hasSegment) {
        AggiornaEtichetta(p.segmentFromMHz, etichetta);
        xDa = graph::DetXLogFreq(static_cast<float>(p.segmentFromMHz * 1000000));
        xA = graph::DetXLogFreq(static_cast<float>(p.segmentToMHz * 1000000));
    }
    const GraficaPassoSweep& g = c.Grafica;
    const int16_t numDet = std::clamp<int16_t>(c.NumDet, 0, NumDetectors);
    for (int16_t j = 0; j < numDet; ++j) {
        const int16_t k = c.MappaDet[size_t(j)];
        if (k < 0 || k >= NumDetectors)
            continue;
        const int16_t livello = p.levels[size_t(k)];
        int16_t& slot = livelli[size_t(k)];
        if (c.ContaPassi == 0)
            slot = livello;
        if (!c.InsLossAttivo)
            slot = std::max(slot, livello);
        if (c.TavolaMast)
            AggiornaPosizioneMassimo(i, c);
        if (inviluppo)
            slot = std::max(InviluppoRange[size_t(i)][size_t(k)], slot);
        if (k == 0) {
            double f = p.freqMHz;
            double stop = c.FreqStopMHz;
            CalcolaFattoreIEC62493(slot, f, stop, iec.Totale, iec.Valutazione,
                                   iec.FreqPrecedenteMHz, iec.Finito);
        }
        if (p.hasSegment) {
            // The earlier pass first, so that the new trace lies over it.
            if (disegnaConfronto && InTracciaConfronto(c.Riga, i))
                Segmento(traccia, 2 * k, xDa, LeggiLivSweepLevelArr(c.Riga, i - 1, j), xA,
                         LeggiLivSweepLevelArr(c.Riga, i, j), g.ColoreConfronto[size_t(k)],
                         g.OffsetCampioni);
            Segmento(traccia, 2 * k + 1, xDa, p.previous[size_t(k)], xA, livello,
                     g.ColoreTraccia[size_t(k)], g.OffsetCampioni);
        }
        if (confronto)
            AggiornaTracciaConfronto(p, j, k, c);
    }
}

/// A table row: the skipped grid positions and the point, so that its files stay indexed by
/// the step grid.
bool ScriviPuntoTabella(const DecodedPoint& p, const ContestoPassoSweep& c, FilePassoSweep& f) {
    const int32_t i = p.index;
    if (ScriveSubMisura(c)) {
        // Positions beyond the file's end are filled by the write at i itself.
        const qint64 finoA = std::min<qint64>(i, f.SubMisura.NumeroRecord());
        for (qint64 n = p.firstUnwritten; n < finoA; ++n)
            if (!f.SubMisura.Scrivi(n, RecLivVuoto))
                return false;
        if (!f.SubMisura.Scrivi(i, p.levels))
            return false;
    }
    // A table that steps back writes the point over its own record alone.
    for (int32_t n = std::min(p.firstUnwritten, i); n <= i; ++n) {
        const SweepLevRec& rec = c.InsLossAttivo ? RecLivVuoto : LivelliRigaSweep[size_t(n)];
        if (!f.RisultatoSweep.Scrivi(n, rec))
            return false;
    }
    return true;
}

bool ScriviPuntoGriglia(const DecodedPoint& p, const ContestoPassoSweep& c, FilePassoSweep& f) {
    const int32_t i = p.index;
    if ((ScriveSubMisura(c) || c.TavolaMast) && !f.SubMisura.Scrivi(i, p.levels))
        return false;
    if (c.TavolaMast)
        return f.RisultatoSweep.Scrivi(i, LivelliRigaSweep[size_t(i)]) &&
               f.PosizioneMT.Scrivi(i, PosMaxMT[size_t(i)]);
    return f.RisultatoSweep.Scrivi(i, c.InsLossAttivo ? RecLivVuoto : LivelliRigaSweep[size_t(i)]);
}

} // namespace

GraficaPassoSweep DetGraficaPassoSweep() {
    const core::ParStandRec& par = core::g::ParStandRec;
    GraficaPassoSweep g;
    for (int k = 0; k < NumDetectors; ++k) {
        g.ColoreTraccia[size_t(k)] = par.ColoreDetRif[size_t(k)];
        g.ColoreConfronto[size_t(k)] = CalcolaColoreComp(par.ColoreDetConfronto[size_t(k)]);
    }
    float scala = 0;
    g.OffsetCampioni = core::g::ScalaGrafRec.OffsetCampioni;
    graph::UnitLevelOffsets(rxlink::OffsetUnitaRx.OffsetTotale, scala, g.OffsetCampioni);
    return g;
}

EsitoPunto ApplicaPuntoSweep(const DecodedPoint& punto, const ContestoPassoSweep& ctx,
                             FilePassoSweep& file, EtichettaFreqSweep& etichetta,
                             TracciaInCorso& traccia, VariabiliIECRun& iec) {
    const int32_t i = punto.index;
    if (i < 0 || size_t(i) >= LivelliRigaSweep.size() || punto.firstUnwritten < 0 ||
        (ctx.TavolaMast && size_t(i) >= PosMaxMT.size())) {
        qWarning("Sweep point %d lies outside the range's arrays", int(i));
        return EsitoPunto::FuoriRange;
    }
    MemorizzaEDisegna(punto, ctx, etichetta, traccia, iec);
    const bool scritto = ctx.StepDaTabella ? ScriviPuntoTabella(punto, ctx, file)
                                           : ScriviPuntoGriglia(punto, ctx, file);
    return scritto ? EsitoPunto::Memorizzato : EsitoPunto::ScritturaFallita;
}

} // namespace sweep
