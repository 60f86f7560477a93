/*
 * Shows the conversion factor of a ticked slot as text and keeps the sum of the shown texts for
 * the Manual view. A slot's caption is written before the sum is taken, because the sum reads the
 * captions back rather than the table. The result lives in the shared settings::ValoreFactMa, and
 * every pass ends by queuing the factor parameter, whether or not the sum changed.
 */
#include "modes/manual_factor.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/picture_labels.h"
#include "modes/main_window_controls.h"
#include "platform/xp_check.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "tables/lim_fac_interp.h"

namespace modes {

namespace {

const QString kNessunValore = QStringLiteral("....");

bool Spuntato(const XPCheck* check) {
    return settings::CheckValue(check) == 1;
}

} // namespace

void VisualizzaValoreFact(int16_t k) {
    const double freqMHz = settings::BoxNumber(settings::mw::TBFreqMa());
    QString testo = kNessunValore;
    if (Spuntato(settings::mw::ChkFact(k))) {
        // The lookup takes the frequency in Hz and returns hundredths: 30 MHz goes in as 30000000,
        // and a result of 1234 is shown as 12.34.
        const int16_t centesimi = tables::CalcolaValoreFacFreq(float(freqMHz * 1e6), k);
        testo = core::NormalizzaSepDec(core::Format(centesimi / 100.0, QStringLiteral("0.00")));
    }
    graph::SetLabelCaption(mw::Factlev(k), testo);
    SommaValoreFact();
}

void SommaValoreFact() {
    float& somma = settings::ValoreFactMa;
    XPCheck* sommaOn = settings::mw::ChkSommaFact();
    bool sommato = false;
    if (Spuntato(sommaOn)) {
        somma = 0;
        // The sum of what the captions show, each value to 0.01 dB.
        for (int16_t k = 0; k < NumFattoriMa; ++k) {
            if (!Spuntato(settings::mw::ChkFact(k)))
                continue;
            const QString valore = graph::LabelCaption(mw::Factlev(k));
            somma = float(double(somma) + core::Val(core::NormalizzaSepDec(valore)));
            sommato = true;
        }
        if (sommato)
            graph::SetLabelCaption(mw::LBSommaFactlev(), core::NormalizzaSepDec(core::FormatSng(
                                                             somma, QStringLiteral("0.00"))));
    }
    // Clearing the stored value here keeps an earlier sum from still being added to the levels.
    if (!sommato) {
        graph::SetLabelCaption(mw::LBSommaFactlev(), kNessunValore);
        somma = 0;
        if (sommaOn != nullptr)
            sommaOn->setChecked(false);
    }
    settings::AccodaImpRx(settings::TabIDParRx.IDParFattoreMa, int16_t{0});
}

} // namespace modes
