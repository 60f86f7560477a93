/*
 * Rebuilds the level scale beside the bars. PosizionaLBETaccheProrogressBar reads the attenuation
 * from the receiver, settles bar height and tick step, gives each tick picture the level range as
 * its coordinate system, and only then places labels and draws ticks, which are positioned in
 * those coordinates. Labels beyond item 0 are created on each rebuild and deleted at the next,
 * tracked in one map by index. The usable height is kept in settings::AltezzaBarreMa, where 0 asks
 * for a new measurement.
 */
#include "modes/bar_ticks.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "modes/bar_scale.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "modes/manual_filter.h"
#include "modes/meter_label_props.h"
#include "platform/ole_color.h"
#include "settings/main_window_state.h"

#include <QLabel>
#include <QPointer>
#include <cmath>
#include <map>

namespace modes {

namespace {

/// The labels of bar b are items b × 100 + k of `LbManual`.
constexpr int16_t EtichettePerBarra = 100;

/// The items of `LbManual` loaded at run time, by index (item 0 is the window's own).
std::map<int16_t, QPointer<QLabel>>& etichetteCaricate() {
    // QPointer turns null when the parent widget destroys a label first, so a later delete through
    // the map then acts on null.
    static std::map<int16_t, QPointer<QLabel>> caricate;
    return caricate;
}

/// A copy of item 0, loaded as item `indice` into the tick picture of its bar.
QLabel* caricaEtichetta(int16_t indice, QWidget* contenitore) {
    const QLabel* modello = mw::LbManual(0);
    if (modello == nullptr || contenitore == nullptr)
        return nullptr;
    auto* copia = new QLabel(contenitore);
    copia->setObjectName(modello->objectName());
    copia->setProperty("Index", indice);
    copia->setAlignment(modello->alignment());
    copia->setFont(modello->font());
    copia->setPalette(modello->palette());
    copia->resize(modello->size());
    // Overwrites an entry with the same index without deleting its label, so ChiudiLBMa has to
    // have run for the bar first.
    etichetteCaricate()[indice] = copia;
    return copia;
}

QLabel* etichetta(int16_t indice, int16_t barra) {
    if (indice == 0)
        return mw::LbManual(0);
    return caricaEtichetta(indice, mw::PCTTacche(barra));
}

void coloraTesto(QLabel* etichetta, int32_t ole) {
    QPalette palette = etichetta->palette();
    palette.setColor(QPalette::WindowText, platform::OleColorToQColor(ole));
    etichetta->setPalette(palette);
}

int16_t dinamicaDb() {
    const int16_t indice = core::g::ParComuniRec.Dinamica;
    // An index outside the table falls back to the first entry's dynamics.
    if (indice < 0 || indice >= int16_t(rxlink::TabDinamicaRx.size()))
        return rxlink::TabDinamicaRx[0].Valore;
    return rxlink::TabDinamicaRx[size_t(indice)].Valore;
}

void scriviEtichette(const GammaBarre& gamma, int16_t span, int16_t passoEtichette) {
    // Span 62 and label step 20 give 4.1, so k runs from 0 to 4.
    const float ultima = UltimaEtichetta(span, passoEtichette);
    for (int16_t b = 0; b < NumBarreMa; ++b) {
        platform::PictureBox* tacche = mw::PCTTacche(b);
        if (tacche == nullptr)
            continue;
        // Old labels go before new ones are made; the returned index numbers this bar's labels,
        // 200, 201 and so on for bar 2.
        const int16_t primo = ChiudiLBMa(b);
        for (int k = 0; k <= ultima; ++k) {
            QLabel* lb = etichetta(int16_t(primo + k), b);
            if (lb == nullptr)
                break;
            lb->show();
            // The scale has its high level on top, so a height in level units may come out
            // negative; the placement needs its size.
            const double altezza = std::abs(tacche->UserHeight(lb->height()));
            const EtichettaScala e = PosizioneEtichetta(k, passoEtichette, gamma, altezza);
            if (e.top) {
                lb->setText(core::StrSng(e.valore));
                coloraTesto(lb, core::g::ParStandRec.ColoreEtichetteMa);
                lb->move(0, int(std::lround(tacche->ToPixels(0, *e.top).y())));
            } else {
                // A label outside the range is moved below the picture's visible area, keeping its
                // x.
                lb->move(lb->x(), 2 * tacche->height());
            }
        }
    }
}

void disegnaTacche(const GammaBarre& gamma, float passo) {
    const int16_t modo = FiltroRead();
    const int32_t colore = core::g::ParStandRec.ColoreEtichetteMa;
    for (int16_t i = 0; i < NumBarreMa; ++i) {
        platform::PictureBox* tacche = mw::PCTTacche(i);
        if (tacche == nullptr || !DetLettoNelModo(modo, i))
            continue;
        for (double v = PrimaTacca(gamma.basso); v <= gamma.alto; v += passo) {
            const Tacca t = TaccaDi(v);
            tacche->SetDrawWidth(t.larghezzaPenna);
            // Marks end at the right edge: a length of 20 runs from 80 to 100.
            tacche->Line(100 - t.lunghezza, v, 100, v, colore);
        }
    }
}

} // namespace

GammaBarre GammaCorrente(int16_t attDb) {
    const int16_t span = SpanScala(dinamicaDb());
    return CalcolaGamma(span, BaseScala(core::g::ParComuniRec.RefLevel, span), attDb,
                        rxlink::OffsetUnitaRx.OffsetTotale, settings::ValoreFactMa,
                        settings::OffsetRefLevMa);
}

void RidimensionaPB(float& passo) {
    // A reference, so the measured height is stored and reused until it is reset to 0.
    int32_t& h = settings::AltezzaBarreMa;
    const QWidget* barra0 = mw::BarMeter(0);
    if (h == 0 && barra0 != nullptr) {
        const QWidget* massimo0 = mw::MaxLevelPnl(0);
        // The usable height ends at MaxLevelPnl when that is visible, otherwise at LevelPnl. Bar 0
        // is measured and the result applied to every bar.
        const QWidget* riferimento = Visibile(massimo0) ? massimo0 : mw::LevelPnl(0);
        if (riferimento != nullptr)
            h = riferimento->y() - barra0->y();
    }
    const AltezzaEPasso scelta = CalcolaAltezzaBarre(h, dinamicaDb(), passo);
    // Hands the chosen step back, so that ticks are drawn at the step the height was fitted to.
    passo = scelta.passo;
    const int altezza = std::abs(scelta.altezza);
    for (int16_t i = 0; i < NumBarreMa; ++i) {
        for (QWidget* w :
             {static_cast<QWidget*>(mw::BarLimS(i)), static_cast<QWidget*>(mw::BarMeter(i)),
              static_cast<QWidget*>(mw::BarLimD(i)), static_cast<QWidget*>(mw::PCTTacche(i))})
            if (w != nullptr)
                w->resize(w->width(), altezza);
    }
}

int16_t ChiudiLBMa(int16_t b) {
    const auto primo = static_cast<int16_t>(b * EtichettePerBarra);
    auto& caricate = etichetteCaricate();
    // Item 0 is the window's own and stays.
    const int16_t da = primo + (b == 0 ? 1 : 0);
    // Walks the sorted keys, 1 to 99 for bar 0 or 200 to 299 for bar 2; erase returns the next
    // entry, which keeps the iterator valid while removing.
    for (auto it = caricate.lower_bound(da);
         it != caricate.end() && it->first < primo + EtichettePerBarra;) {
        delete it->second.data();
        it = caricate.erase(it);
    }
    return primo;
}

void PosizionaLBETaccheProrogressBar() {
    QWidget* finestra = core::mainwin::Window();
    const std::optional<int16_t> att = rxlink::LeggiAttRx(finestra);
    if (!att || core::g::AbortRx == core::True) {
        // The link failed: the scale stays as it was.
        rxlink::VisualizzaErroreRx(finestra, QStringLiteral("---"), false);
        return;
    }
    float passo = 1;
    RidimensionaPB(passo);
    const int16_t d = dinamicaDb();
    const int16_t span = SpanScala(d);
    const GammaBarre gamma = GammaCorrente(*att);
    // Labels measure their height and find their pixel row through this scale, so it has to be set
    // before scriviEtichette runs.
    for (int16_t b = 0; b < NumBarreMa; ++b)
        if (platform::PictureBox* tacche = mw::PCTTacche(b))
            tacche->Scale(0, gamma.alto, 100, gamma.basso);
    scriviEtichette(gamma, span, PassoEtichette(d));

    // The bar backgrounds are set only when ConservaTracce is 0; the tick pictures are cleared
    // regardless.
    if (settings::ConservaTracce == 0) {
        const int32_t sfondo = core::g::ParStandRec.ColoreBarMeterMa;
        for (int16_t i = 0; i < NumBarreMa; ++i)
            for (platform::PictureBox* p : {mw::BarLimS(i), mw::BarMeter(i), mw::BarLimD(i)})
                if (p != nullptr)
                    p->SetBackColor(sfondo);
    }
    // Earlier marks are wiped for every bar, including those whose detector is not read now and so
    // get no new ones.
    for (int16_t i = 0; i < NumBarreMa; ++i)
        if (platform::PictureBox* tacche = mw::PCTTacche(i))
            tacche->Cls();
    disegnaTacche(gamma, passo);
    if (platform::PictureBox* pannello = mw::ScalePict(); pannello && pannello->isHidden())
        pannello->show();
}

void PCTTaccheMouseMove(int16_t indice, double y) {
    platform::PictureBox* tacche = mw::PCTTacche(indice);
    // The index picks the detector name, so one beyond the table leaves the tooltip as it was; an
    // unknown unit just leaves its name out.
    if (tacche == nullptr || indice < 0 || indice >= int16_t(rxlink::TabNomiDet.size()))
        return;
    const auto& nomi = core::g::TabNomiUnita;
    const int16_t unita = core::g::ParComuniRec.UnitaMisura;
    const QString nomeUnita =
        unita >= 0 && unita < int16_t(nomi.size()) ? nomi[size_t(unita)] : QString();
    tacche->setToolTip(QStringLiteral("Freq: ") +
                       core::NormalizzaSepDec(core::StrDbl(core::g::ParComuniRec.FreqMa)) +
                       QStringLiteral(" MHz, ") + rxlink::TabNomiDet[size_t(indice)].Nome +
                       QStringLiteral(". ") +
                       core::NormalizzaSepDec(core::Format(y, QStringLiteral("0.00"))) +
                       QLatin1Char(' ') + nomeUnita);
}

} // namespace modes
