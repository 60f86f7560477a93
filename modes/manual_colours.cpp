/*
 * Applies the two stored Manual colours to the meter panel, the tick pictures and the labels.
 * Pictures take the background through their setter, while labels are reached as plain widgets and
 * take their colours as named properties. Controls that are not there are skipped.
 */
#include "modes/manual_colours.h"

#include "core/globals.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "settings/main_window_controls.h"

namespace modes {

namespace {

void coloraEtichetta(QWidget* etichetta, int32_t sfondo, int32_t testo) {
    if (etichetta == nullptr)
        return;
    // The names are plain text: a misspelt one still compiles and only adds a dynamic property,
    // leaving the label's colour unchanged.
    etichetta->setProperty("ColoreSfondo", sfondo);
    etichetta->setProperty("ColoreCaption", testo);
    etichetta->setProperty("ColoreBordo", testo);
}

} // namespace

void ImpostaColoriManual() {
    const int32_t sfondo = core::g::ParStandRec.ColoreSfondoMa;
    const int32_t testo = core::g::ParStandRec.ColoreEtichetteMa;
    if (platform::PictureBox* pannello = mw::ScalePict())
        pannello->SetBackColor(sfondo);
    for (int16_t i = 0; i < NumBarreMa; ++i) {
        for (QWidget* etichetta :
             {mw::LBTitoloBarMeter(i), mw::MaxLevelPnl(i), mw::LevelPnl(i), mw::CorrLevelPnl(i)})
            coloraEtichetta(etichetta, sfondo, testo);
        if (platform::PictureBox* tacche = mw::PCTTacche(i))
            tacche->SetBackColor(sfondo);
    }
    for (QWidget* etichetta :
         {mw::LBOverRange(), mw::LBMaxOld(), mw::LBLevel(), settings::mw::LBUMManual()})
        coloraEtichetta(etichetta, sfondo, testo);
}

} // namespace modes
