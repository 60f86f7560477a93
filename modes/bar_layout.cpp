// The Manual bar layout: the detectors of the filter mode spread across `ScalePict`, each bar
// with its strips, tick picture, title and value labels, and the data log's column heading.

#include "modes/bar_layout.h"

#include "core/globals.h"
#include "modes/bar_layout_controls.h"
#include "modes/bar_limit_marks.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "modes/meter_label_props.h"
#include "settings/main_window_state.h"
#include "settings/queue/manual_appliers.h"
#include "shell/main_visibility.h"

#include <cmath>

namespace modes {

namespace {

/// Value-label heights (pixels) and font sizes (points): the large row and the small one.
constexpr int AltezzaGrande = 25;
constexpr int FontGrande = 18;
constexpr int AltezzaPiccola = 20;
constexpr int FontPiccolo = 14;

// Halves go up, for negative positions too: 10.5 gives 11 and -2.5 gives -2.
int pixel(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

void setLeft(QWidget* w, double left) {
    if (w != nullptr)
        w->move(pixel(left), w->y());
}

void setWidth(QWidget* w, double width) {
    if (w != nullptr)
        w->resize(pixel(width), w->height());
}

void setHeight(QWidget* w, int height) {
    if (w != nullptr)
        w->resize(w->width(), height);
}

void setTop(QWidget* w, int top) {
    if (w != nullptr)
        w->move(w->x(), top);
}

void setShown(QWidget* w, bool shown) {
    if (w != nullptr)
        w->setVisible(shown);
}

// A missing control counts as width 0, and in the next function as position 0, so the layout
// arithmetic needs no null checks of its own.
int width(const QWidget* w) {
    return w != nullptr ? w->width() : 0;
}

int left(const QWidget* w) {
    return w != nullptr ? w->x() : 0;
}

} // namespace

// Without detectors for the mode the caller's list stays as it was and a pending reset is not
// consumed. Outside measuring mode 1 the reset request also stays pending.
void DeterminaIDDetSelMa(std::vector<int16_t>& ids, int16_t modoFiltro) {
    std::vector<int16_t> elenco = ElencoDetMa(modoFiltro, core::g::ParComuniRec.DetectorMa);
    if (elenco.empty())
        return;
    ids = std::move(elenco);
    if (core::g::ParComuniRec.ModoMisuraMa == 1 && settings::ResetMaxHoldInfMa != 0) {
        settings::ResetMaxHoldInfMa = core::False;
        // Every detector starts again, not only those of the list: an array sized to the
        // list's largest id would leave the others without a maximum.
        MaxHoldInfValori.fill(0);
        // The flags matter more than the zeros: they make DisegnaProrogressBar take each
        // detector's next reading as its new maximum without comparing.
        AzzeraMaxHoldInf.fill(true);
    }
}

void SistemaBarreEdEtichette() {
    platform::PictureBox* pannello = mw::ScalePict();
    if (pannello != nullptr && pannello->isHidden())
        pannello->show();
    settings::MostraUnitaMa();
    const int16_t modo = FiltroRead();
    SistemaNBarre(MargineBarreMa, modo, NumeroBarreMa(modo));

    // A tab precedes each title, so the heading itself begins with one: titles A and B give tab,
    // A, tab, B. The order is that of the bars on the panel.
    QString intestazione;
    for (int16_t id : ElencoDetMa(modo, core::g::ParComuniRec.DetectorMa))
        intestazione += QLatin1Char('\t') + CaptionDi(mw::LBTitoloBarMeter(id));
    shell::IntestLogMa = intestazione;
}

// Splits the width right of the margin into equal columns and centres one bar in each. The count
// must be above 0, as both quotients divide by it, and should equal the length of the detector
// list for the bars to fill the panel.
void SistemaNBarre(float margine, int16_t modoFiltro, int16_t count) {
    const platform::PictureBox* pannello = mw::ScalePict();
    const double w = pannello != nullptr ? pannello->width() : 0;
    const float passo = static_cast<float>((w - margine) / count);
    // The first centre lies half a column past the margin: width 430, margin 30 and 4 bars give a
    // step of 100 and centres at 80, 180, 280 and 380.
    double centro = (w - margine) / (2.0 * count) + margine;
    std::vector<int16_t> ids;
    DeterminaIDDetSelMa(ids, modoFiltro);
    // Hiding every bar first removes those of the former filter mode; the loop below shows only
    // the listed ones again.
    for (int16_t id = 0; id < NumBarreMa; ++id)
        NascondiDetMaNonUsati(id);
    for (int16_t id : ids) {
        // Widths are settled before positions, because the positions are computed from them.
        DimensionaBarreEdEtichette(id);
        ColoraSelBarLimits(id);
        PosizionaBarreEdEtichette(centro, id);
        centro += passo;
        // The bar must be shown before VisualizzaLBMaxHold runs, which gives the max label only to
        // a visible bar.
        setShown(mw::BarMeter(id), true);
        setShown(mw::PCTTacche(id), true);
        setShown(mw::LBTitoloBarMeter(id), true);
        VisualizzaLBMaxHold(id);
        setShown(mw::LevelPnl(id), true);
    }
    // Comes last because the rows are stacked by label heights, which VisualizzaLBMaxHold has just
    // set.
    TopLbValMa();
}

// The label of the level without the factor is hidden here too; it returns with a later reading
// while the factor box is ticked.
void NascondiDetMaNonUsati(int16_t id) {
    for (QWidget* w :
         {static_cast<QWidget*>(mw::LBTitoloBarMeter(id)), static_cast<QWidget*>(mw::PCTTacche(id)),
          static_cast<QWidget*>(mw::BarMeter(id)), static_cast<QWidget*>(mw::BarLimS(id)),
          static_cast<QWidget*>(mw::BarLimD(id)), mw::MaxLevelPnl(id), mw::LevelPnl(id),
          mw::CorrLevelPnl(id)})
        setShown(w, false);
}

// Asks for widths divisible by 2, so that the half widths subtracted when centring are whole
// pixels.
void DimensionaBarreEdEtichette(int16_t id) {
    for (QWidget* w :
         {static_cast<QWidget*>(mw::BarLimS(id)), static_cast<QWidget*>(mw::BarMeter(id)),
          static_cast<QWidget*>(mw::BarLimD(id)), mw::LBTitoloBarMeter(id), mw::MaxLevelPnl(id),
          mw::LevelPnl(id), mw::CorrLevelPnl(id)})
        setWidth(w, CalcolaNumDivisibile(width(w), 2));
}

// The order matters, as each control is placed from one already moved: the strips from the bar,
// the ticks from the left strip, the value labels and the title from the max label. A bar 40 wide
// centred at 80 starts at 60, and a right strip 8 wide starts at 92.
void PosizionaBarreEdEtichette(double centroX, int16_t id) {
    QWidget* barra = mw::BarMeter(id);
    QWidget* sinistra = mw::BarLimS(id);
    QWidget* destra = mw::BarLimD(id);
    QWidget* tacche = mw::PCTTacche(id);
    QWidget* massimo = mw::MaxLevelPnl(id);
    QWidget* titolo = mw::LBTitoloBarMeter(id);
    setLeft(barra, centroX - width(barra) / 2.0);
    setLeft(sinistra, left(barra));
    setLeft(destra, left(barra) + width(barra) - width(destra));
    setLeft(tacche, left(sinistra) - width(tacche) - std::floor(width(tacche) / 20.0));
    // The label sits 5 pixels left of the bar's centre line: 60 wide on a centre of 80, it starts
    // at 45.
    setLeft(massimo, (left(barra) + width(barra) / 2.0) - width(massimo) / 2.0 - 5);
    setLeft(mw::LevelPnl(id), left(massimo));
    setLeft(mw::CorrLevelPnl(id), left(massimo));
    setLeft(titolo, left(massimo) + 15);

    // Each call stretches the over-range label from title 0 to the title just placed, so after the
    // last bar of the list it ends there.
    QWidget* sovraScala = mw::LBOverRange();
    const QWidget* primoTitolo = mw::LBTitoloBarMeter(0);
    setLeft(sovraScala, left(primoTitolo));
    setWidth(sovraScala, left(titolo) + width(titolo) - left(primoTitolo));
}

// The max label is in use when the two hold times differ. It then takes the large row and the
// level the small one; otherwise the level gets the large row. The heights change here but not the
// positions, so TopLbValMa has to follow.
void VisualizzaLBMaxHold(int16_t id) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const bool maxHold = par.HoldTimeMa != par.MaxHoldTimeMa;
    QWidget* massimo = mw::MaxLevelPnl(id);
    QWidget* livello = mw::LevelPnl(id);
    if (maxHold) {
        setHeight(massimo, AltezzaGrande);
        ImpostaDimFont(massimo, FontGrande);
        // Only a bar on show gets its label: the hold-time handlers call this for every id.
        setShown(massimo, Visibile(mw::BarMeter(id)));
        setHeight(livello, AltezzaPiccola);
        ImpostaDimFont(livello, FontPiccolo);
    } else {
        setShown(massimo, false);
        setHeight(livello, AltezzaGrande);
        ImpostaDimFont(livello, FontGrande);
    }
    // The row captions exist once for all bars, so they are adjusted only with detector 0.
    if (id == 0) {
        setHeight(mw::LBLevel(), maxHold ? AltezzaPiccola : AltezzaGrande);
        setShown(mw::LBMaxOld(), maxHold);
    }
}

// Stacks the labels upwards from the panel's bottom edge, each from the new position of the one
// below. With a height of 400 and labels of 20, 20 and 25 the tops are 379, 357 and 330. Hidden
// labels keep their place in the stack.
void TopLbValMa() {
    const platform::PictureBox* pannello = mw::ScalePict();
    const int h = pannello != nullptr ? pannello->height() : 0;
    for (int16_t id = 0; id < NumBarreMa; ++id) {
        QWidget* corr = mw::CorrLevelPnl(id);
        QWidget* livello = mw::LevelPnl(id);
        QWidget* massimo = mw::MaxLevelPnl(id);
        if (corr == nullptr || livello == nullptr || massimo == nullptr)
            continue;
        setTop(corr, h - corr->height() - 1);
        setTop(livello, corr->y() - livello->height() - 2);
        setTop(massimo, livello->y() - massimo->height() - 2);
    }
    // The row captions follow the first bar's rows whenever they move, not only on a resize.
    if (const QWidget* livello0 = mw::LevelPnl(0))
        setTop(mw::LBLevel(), livello0->y());
    if (const QWidget* massimo0 = mw::MaxLevelPnl(0))
        setTop(mw::LBMaxOld(), massimo0->y());
}

} // namespace modes
