/*
 * Loads limit files into table slots and draws them over the sweep graph. Ticked selectors and
 * scan-table rows enter by separate functions, but both load with caricaLimite and draw with
 * disegnaLimite. That function chooses the method by the table's Lineare field: sampled steps for
 * 1, otherwise straight segments between corners from PuntiLimFacSweep. The frame must have set
 * the log axis beforehand, since x positions depend on it. The level window in ScalaGrafRec is
 * shared with other drawing and is only borrowed while the segments are drawn.
 */
#include "graph/sweep_limits.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_limit.h"
#include "graph/graph_border.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <algorithm>

namespace graph {

namespace {

float offsetUnitaDb() {
    return rxlink::OffsetUnitaRx.OffsetTotale;
}

PuntoLimiteSweep interpolato(float freqHz, int16_t slot, double spostamento) {
    const int16_t livello = tables::InterpolaLivLimFac(freqHz, slot);
    // Whether a limit exists is judged on the unshifted level; after adding the unit offset the
    // comparison with NessunLimite would no longer hold.
    return {freqHz, core::CIntOr(livello + spostamento, 0), livello < tables::NessunLimite};
}

// Converts for DisegnaCampioniLimite, whose samples are placed by MHz, while DetXLogFreq takes Hz.
double xLogDaMHz(double freqMHz) {
    return DetXLogFreq(static_cast<float>(freqMHz * 1e6));
}

/// Loads the limit file of a name from a selector or a scan-table row into the slot; false,
/// with nothing loaded, for a name that is no plain file name.
bool caricaLimite(const QString& nome, int16_t slot) {
    const QString path = platform::ChildPath(core::g::DirBase + QStringLiteral("Limits"),
                                             core::Trim(nome) + QStringLiteral(".VSL"));
    return !path.isEmpty() && tables::LeggiFileLimFac(path, slot);
}

/// Limit i over the sweep graph's span, as its interpolation asks.
void disegnaLimite(int16_t limite, int16_t colore) {
    const tables::LimFacRec* t = TabellaLimite(limite);
    platform::PictureBox* pict = mw::MainPict();
    if (!t || !pict)
        return;
    const settings::FreqGrafSweepRec& span = settings::FreqGrafSweep;
    if (t->Lineare == 1) {
        double start = span.MinMHz;
        double stop = span.MaxMHz;
        DetRangeFreqLimite(limite, start, stop);
        VisualizzaLimiteLin(limite, start, stop, colore);
    } else {
        DisegnaLimFacSweep(tables::SlotLimiteSweep(limite), *pict,
                           static_cast<float>(double(span.MinMHz) * 1e6),
                           static_cast<float>(double(span.MaxMHz) * 1e6), colore);
    }
}

} // namespace

// Uses the same arithmetic as the frame, so limits are clipped where the grid ends: RefLevel 80
// with offset 0 and 60 dB gives 8000 at the top and 2000 at the bottom.
FinestraLivelli FinestraLivelliSweep() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const int indice = std::clamp<int>(par.Dinamica, 0, int(rxlink::TabDinamicaRx.size()) - 1);
    const float dinamica = rxlink::TabDinamicaRx[static_cast<size_t>(indice)].Valore;
    FinestraLivelli f;
    f.top = float(par.RefLevel) * 100 + core::g::ScalaGrafRec.OffsetScala;
    f.bottom = f.top - dinamica * 100;
    return f;
}

std::vector<PuntoLimiteSweep> PuntiLimFacSweep(int16_t slot, float fminHz, float fmaxHz,
                                               float offsetUnitaDb) {
    std::vector<PuntoLimiteSweep> punti;
    if (slot < 0 || slot >= int16_t(core::g::LimFacTab.size()))
        return punti;
    const tables::LimFacRec& t = core::g::LimFacTab[static_cast<size_t>(slot)];
    // A first frequency of 0 marks an empty table.
    if (t.Freq[0] <= 0 || t.Freq[0] > fmaxHz)
        return punti;
    const double spostamento = double(offsetUnitaDb) * 100;
    const auto puntoTabella = [&](size_t k) {
        return PuntoLimiteSweep{t.Freq[k], core::CIntOr(t.Liv[k] + spostamento, 0), true};
    };
    // With table points at 0.5, 5 and 30 MHz and a graph from 1 to 10 MHz, the corners are 1 MHz
    // interpolated, 5 MHz from the table and 10 MHz interpolated. The 30 MHz point ends the loop.
    punti.push_back(t.Freq[0] > fminHz ? puntoTabella(0) : interpolato(fminHz, slot, spostamento));
    for (size_t k = 1; k < t.Freq.size(); ++k) {
        const float f = t.Freq[k];
        // Unused entries hold frequency 0, so the first one ends the line.
        if (f == 0)
            break;
        if (f > fmaxHz) {
            punti.push_back(interpolato(fmaxHz, slot, spostamento));
            break;
        }
        if (f >= fminHz)
            punti.push_back(puntoTabella(k));
    }
    return punti;
}

void DisegnaLimFacSweep(int16_t slot, platform::PictureBox& pict, float fminHz, float fmaxHz,
                        int16_t colore) {
    const std::vector<PuntoLimiteSweep> punti =
        PuntiLimFacSweep(slot, fminHz, fmaxHz, offsetUnitaDb());
    if (punti.empty())
        return;
    ScalaGrafRec& scala = core::g::ScalaGrafRec;
    // The segments are clipped to the window in ScalaGrafRec, so the caller's bounds are kept here
    // and put back at the end. A return added in between would leave the wrong window behind.
    const float yMaxChiamante = scala.Ymax;
    const float yMinChiamante = scala.Ymin;
    const FinestraLivelli finestra = FinestraLivelliSweep();
    scala.Ymax = finestra.top;
    scala.Ymin = finestra.bottom;
    const int32_t rgb = ColoreLimite(colore);
    pict.SetDrawWidth(2);
    // A single corner, as when the whole table lies below fminHz, draws nothing because a segment
    // needs two.
    for (size_t n = 1; n < punti.size(); ++n) {
        const PuntoLimiteSweep& a = punti[n - 1];
        const PuntoLimiteSweep& b = punti[n];
        // A missing limit at either end drops the whole segment and leaves a gap.
        if (a.hasLimit && b.hasLimit)
            DisegnaSegmentoGraf(DetXLogFreq(a.freqHz), a.level, DetXLogFreq(b.freqHz), b.level,
                                rgb);
    }
    pict.SetDrawWidth(1);
    if (!settings::SweepLockTicked())
        DisegnaCorniceGraf();
    // Restored only after the border, which is thus drawn with the sweep window in force.
    scala.Ymax = yMaxChiamante;
    scala.Ymin = yMinChiamante;
}

void VisualizzaLimiteLin(int16_t limite, double startMHz, double stopMHz, int16_t colore) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const std::vector<LimitSample> campioni =
        LimitSamples(startMHz, stopMHz, limite, NPuntiGraf, offsetUnitaDb());
    if (campioni.empty())
        return;
    pict->SetAutoRedraw(true);
    pict->SetDrawWidth(2);
    DisegnaCampioniLimite(campioni, xLogDaMHz, ColoreLimite(colore));
    pict->SetDrawWidth(1);
    DisegnaCorniceGraf();
}

void VisualizzaLimitiSweep() {
    for (int i = 0; i < settings::mw::ChkLimit.count(); ++i) {
        const XPCheck* check = settings::mw::ChkLimit(i);
        if (!check || !check->isChecked())
            continue;
        const XPCombo* combo = settings::mw::ComboLimit(i);
        const auto limite = static_cast<int16_t>(i);
        // The file is read again on each call, so a changed selection or file takes effect at the
        // next drawing. The index serves both as limit and as colour.
        if (combo && caricaLimite(combo->currentText(), tables::SlotLimiteSweep(limite)))
            disegnaLimite(limite, limite);
    }
}

void VisualizzaLimiteSweep(const QString& nome, int16_t abilitato, int16_t colore) {
    const QString nomeLimite = core::Trim(nome);
    if (abilitato != 1 || nomeLimite.isEmpty() || nomeLimite == QStringLiteral("NONE"))
        return;
    // Replaces what selector 0 had loaded in its slot. VisualizzaLimitiSweep reloads before it
    // draws, so its own limit 0 is not affected by this.
    if (caricaLimite(nomeLimite, tables::SlotLimiteSweep(0)))
        disegnaLimite(0, colore);
}

// An empty result tells a point outside the tables apart from a stored point of frequency 0, which
// marks the end of a limit.
std::optional<PuntoLimFac> LeggiPuntoLimFac(int16_t slot, int16_t k) {
    if (slot < 0 || slot >= int16_t(core::g::LimFacTab.size()) || k < 0 ||
        k >= tables::LimFacRec::NumPunti)
        return std::nullopt;
    const tables::LimFacRec& t = core::g::LimFacTab[static_cast<size_t>(slot)];
    return PuntoLimFac{t.Freq[static_cast<size_t>(k)], t.Liv[static_cast<size_t>(k)]};
}

} // namespace graph
