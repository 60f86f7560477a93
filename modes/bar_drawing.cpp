// One reading of a detector drawn on its bar: only what changed since the last reading is
// painted (the solid column up to the level, the cross-hatched zone up to the max-hold value,
// the erase of a dropped held value); on a redraw or the one-second pulse the bar pictures
// are re-scaled, the limit marks drawn again and the column painted from the bottom.

#include "core/globals.h"
#include "core/level_text.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "modes/bar_limit_marks.h"
#include "modes/bar_scale.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "modes/manual_filter.h"
#include "modes/meter_label_props.h"
#include "platform/do_events.h"
#include "platform/xp_check.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/command_switches.h"

#include <cmath>

namespace modes {

namespace {

/// A field without a value ("--" in the reply).
constexpr float SenzaValore = -1000;
/// Readings at or below this paint no detector colour.
constexpr float SogliaLettura = -70;
/// The bar pictures' horizontal scale.
constexpr double LarghezzaScala = 10;

QString testo(float x) {
    return core::NormalizzaSepDec(core::FormatSng(x, QStringLiteral("0.00")));
}

/// The offset of the level samples for the label without the factor (1/100 dB).
float offsetCampioni() {
    float scala = 0;
    float campioni = 0;
    graph::UnitLevelOffsets(rxlink::OffsetUnitaRx.OffsetTotale, scala, campioni);
    return campioni;
}

/// 1 ticked, 0 not ticked, -1 for any other state (or no check box): the labels stay.
int sommaFattori() {
    const XPCheck* check = settings::mw::ChkSommaFact();
    if (check == nullptr)
        return -1;
    switch (check->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return -1;
    }
}

// The pictures that make up one detector's bar: left limit strip, bar and right limit strip. One
// may be null; perOgni skips it.
struct Pitture {
    platform::PictureBox* sinistra;
    platform::PictureBox* barra;
    platform::PictureBox* destra;

    template <typename F> void perOgni(F&& f) const {
        for (platform::PictureBox* p : {sinistra, barra, destra})
            if (p != nullptr)
                f(*p);
    }
};

// Gives the pictures the same coordinates: x from 0 to 10, y the level itself, with alto at the
// top edge and basso at the bottom. The drawing can then pass levels directly as y.
void scala(const Pitture& p, const GammaBarre& g) {
    p.perOgni([&](platform::PictureBox& pict) { pict.Scale(0, g.alto, LarghezzaScala, g.basso); });
}

void setShown(QWidget* w, bool shown) {
    if (w != nullptr)
        w->setVisible(shown);
}

// The level is recorded even without a line or a bar, because etichetteValori may show it as the
// held value. The pixel position depends on the bar's scale, so a changed range must be applied
// before this call.
void posizionaLineaMax(int16_t id, float livello) {
    StatoBarreMa[size_t(id)].LivLineaMax = livello;
    QWidget* linea = mw::LineMax(id);
    const platform::PictureBox* barra = mw::BarMeter(id);
    if (linea != nullptr && barra != nullptr)
        linea->move(linea->x(), int(std::lround(barra->ToPixels(0, livello).y())));
}

// With ConservaTracce at 0 the pictures are cleared and the labels read N/A; otherwise what is
// drawn stays. In both cases the bar's state is reset, so the next real reading paints its column
// from the bottom.
void senzaValore(const Pitture& p, int16_t id, int16_t span, int16_t base, int16_t att) {
    if (settings::ConservaTracce == 0) {
        setShown(mw::LineMax(id), false);
        p.perOgni([](platform::PictureBox& pict) { pict.Cls(); });
        for (QWidget* w : {mw::CorrLevelPnl(id), mw::LevelPnl(id), mw::MaxLevelPnl(id)})
            ImpostaCaption(w, QStringLiteral("N/A"));
        if (sommaFattori() == 1)
            setShown(mw::CorrLevelPnl(id), true);
    }
    const GammaBarre g = CalcolaGamma(span, base, att, rxlink::OffsetUnitaRx.OffsetTotale,
                                      settings::ValoreFactMa, settings::OffsetRefLevMa);
    StatoBarraMa& stato = StatoBarreMa[size_t(id)];
    stato.LivCorrente = 0;
    stato.LivPieno = 0;
    stato.Inizializzata = false;
    scala(p, g);
}

// With the factor box ticked, the labels show the level with the factor, the level without it and
// the held value. Unticked, the label without the factor is hidden and the held value comes from
// the line's recorded level. In any other state the labels keep their text.
void etichetteValori(int16_t id, float lettura, float cur, float valore) {
    const float fattore = settings::ValoreFactMa;
    const int somma = sommaFattori();
    QWidget* livello = mw::LevelPnl(id);
    QWidget* corr = mw::CorrLevelPnl(id);
    QWidget* massimo = mw::MaxLevelPnl(id);
    const bool conValore = lettura > SogliaLettura;
    if (somma == 1) {
        if (DetLettoNelModo(FiltroRead(), id))
            setShown(corr, true);
        if (!conValore) {
            for (QWidget* w : {livello, corr, massimo})
                ImpostaCaption(w, QStringLiteral("---"));
            return;
        }
        ImpostaCaption(livello, testo(cur));
        // The factor is taken out again and the level passed in hundredths: 45.5 with a factor of
        // 10 gives 3550.
        ImpostaCaption(corr, core::FormattaLivRaw(core::CIntOr((cur - fattore) * 100.0, 0),
                                                  offsetCampioni(), shell::NoLevelThreshold != 0));
        ImpostaCaption(massimo, testo(valore));
    } else if (somma == 0) {
        setShown(corr, false);
        if (!conValore) {
            ImpostaCaption(livello, QStringLiteral("---"));
            ImpostaCaption(massimo, QStringLiteral("---"));
        } else {
            ImpostaCaption(livello, testo(cur));
            ImpostaCaption(massimo, testo(StatoBarreMa[size_t(id)].LivLineaMax));
        }
        ImpostaCaption(corr, QStringLiteral("...."));
    }
}

} // namespace

// The held value comes in raw and leaves with offset and factor added, so the caller must supply a
// raw one for each call. The previous held value is compared with the converted one and must be on
// that scale already.
void DisegnaProrogressBar(float& valore, float& precedente, float lettura, int16_t id, int16_t span,
                          int16_t base, int16_t att, bool ridisegna, bool impulso) {
    if (id < 0 || id >= NumBarreMa)
        return;
    const Pitture p{mw::BarLimS(id), mw::BarMeter(id), mw::BarLimD(id)};
    if (lettura == SenzaValore) {
        senzaValore(p, id, span, base, att);
        return;
    }
    const float offset = rxlink::OffsetUnitaRx.OffsetTotale;
    const float fattore = settings::ValoreFactMa;
    // A raw 30 with offset 2 and factor 5 becomes 37; the reading is shifted by the same amount,
    // so both fit the scale computed below.
    valore = valore + offset + fattore;
    const float cur = lettura + offset + fattore;
    const GammaBarre g = CalcolaGamma(span, base, att, offset, fattore, settings::OffsetRefLevMa);
    StatoBarraMa& stato = StatoBarreMa[size_t(id)];
    const bool conValore = lettura > SogliaLettura;

    if (!ridisegna && !impulso) {
        setShown(mw::LineMax(id), conValore);
    } else {
        // Only a redraw wipes the pictures, and only when traces are not to be kept; the pulse
        // refreshes them without clearing.
        if (ridisegna && settings::ConservaTracce == 0)
            p.perOgni([](platform::PictureBox& pict) { pict.Cls(); });
        if (impulso)
            p.perOgni([](platform::PictureBox& pict) { pict.Refresh(); });
        scala(p, g);
        VisBarLimitsMa(0, float(LarghezzaScala), id);
        platform::DoEvents();
        // After a new scale the old fill level is no longer a valid starting point; clearing the
        // flag makes the column start from the bottom again.
        stato.Inizializzata = false;
        if (ridisegna)
            setShown(mw::LineMax(id), false);
    }

    stato.LivCorrente = cur;
    // With the fill level at the bottom of the scale, the painting below covers the whole column
    // and not just the change.
    if (!stato.Inizializzata) {
        stato.LivPieno = g.basso;
        stato.Inizializzata = true;
    }

    float linea = valore;
    // The maximum is stored raw, and offset and factor are added only for the line, so a later
    // change of either shifts it correctly. After a reset the first reading replaces the stored
    // value instead of competing with it: a reading of -20 would otherwise lose to a stored 0.
    if (core::g::ParComuniRec.ModoMisuraMa == 1) {
        float& massimoInf = MaxHoldInfValori[size_t(id)];
        if (AzzeraMaxHoldInf[size_t(id)]) {
            AzzeraMaxHoldInf[size_t(id)] = false;
            massimoInf = lettura;
        } else {
            massimoInf = core::MaxVar(massimoInf, lettura);
        }
        linea = offset + massimoInf + fattore;
    }
    posizionaLineaMax(id, linea);

    const int32_t coloreDet = core::g::ParStandRec.ColoreDetRif[size_t(id)];
    if (platform::PictureBox* barra = p.barra) {
        const int32_t cancella = barra->BackColor();
        barra->SetFillStyle(platform::VbFSSolid);
        // On a fall the zone from the new level to the held value is erased and then hatched: from
        // 50 down to 40 with 60 held, the solid part stays up to 40 and 40 to 60 is hatched. On a
        // rise only the difference is filled, so 40 to 45 paints just that strip.
        if (cur < stato.LivPieno) {
            barra->Box(0, cur, LarghezzaScala, valore, cancella, true);
            barra->SetFillStyle(platform::VbDiagonalCross);
            barra->SetFillColor(coloreDet);
            if (conValore)
                barra->Box(0, cur, LarghezzaScala, valore, coloreDet, false);
        } else if (conValore) {
            barra->Box(0, cur, LarghezzaScala, stato.LivPieno, coloreDet, true);
        } else {
            barra->Box(0, cur, LarghezzaScala, valore, cancella, true);
        }
    }
    // Recorded after the painting, since the next call compares its level with this one to find
    // what changed.
    stato.LivPieno = cur;
    // In mode 0 a held value falling from 60 to 55 leaves hatching between the two, which is
    // erased here. A rise leaves the previous value unchanged.
    if (core::g::ParComuniRec.ModoMisuraMa == 0 && valore < precedente) {
        if (platform::PictureBox* barra = p.barra) {
            barra->SetFillStyle(platform::VbFSSolid);
            barra->Box(0, valore, LarghezzaScala, precedente, barra->BackColor(), true);
        }
        precedente = valore;
    }
    etichetteValori(id, lettura, cur, valore);
}

} // namespace modes
