/*
 * Loads the traces that the spectrogram is about to paint and brings the controls round it into
 * line with the file. PreparaTracceWF2D checks the file, sets the trace slider and, before a level
 * is read, the points slider, since the reader is given that slider's value. It then loads the
 * chosen rows, rebuilds the trace list if something it depends on has changed, and turns the
 * levels into heights within the colour window. VistaWF carries results and the flags that mark
 * slider, scroll and list changes as made by the program.
 */
#include "waterfall/spectrogram/preparation.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/recorder.h"
#include "waterfall/view_state.h"
#include "waterfall/views_least.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/window/frm_waterfall.h"

#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

constexpr int32_t MaxTracceMostrate = 100;
// Below this many points there is no reduction: the reader gets slider value 0 and both slider
// groups are hidden.
constexpr int32_t PuntiMinimiRiduzione = 10;
constexpr int32_t SepTempo = 3;

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

/// The file's N for which `PassiPuntiWF` was built.
int32_t& ultimoPuntoPassi() {
    static int32_t ultimo = -1;
    return ultimo;
}

/// The points slider and its factor list for a file of last point `ultimo`: built anew when
/// asked or when the list is another file's, before the traces are read with its factor (so
/// that the levels read and the slider always agree).
void impostaSliderPunti(FrmWaterfall& w, bool azzera, int32_t ultimo) {
    if (!azzera && ultimoPuntoPassi() == ultimo && !PassiPuntiWF.empty())
        return;
    const int16_t massimo = CostruisciPassiPuntiWF(ultimo);
    ultimoPuntoPassi() = ultimo;
    VistaWF.SliderDaProgramma = true;
    QSlider& s = *w.SliderPuntiTraccia;
    s.setMinimum(0);
    s.setMaximum(std::max<int>(massimo, 0));
    s.setTickInterval(1);
    // Without a reset the slider keeps its position, which Qt pulls back if the new maximum is
    // lower.
    if (azzera)
        s.setValue(0);
    VistaWF.SliderDaProgramma = false;
}

QString numeroTraccia(int32_t numero) {
    return QString::number(numero).rightJustified(CifreTracceWF, QLatin1Char('0'));
}

QString voceTraccia(int32_t numero, size_t slot) {
    // A slot beyond the loaded trace information gives a label with the number and the blanks
    // alone.
    const QString tempo = slot < InfoTracceWF.size() ? InfoTracceWF[slot].TempoTraccia : QString();
    return numeroTraccia(numero) + QString(SepTempo, QLatin1Char(' ')) + core::Trim(tempo);
}

} // namespace

int32_t FattorePuntiWF(int valoreSlider) {
    if (PassiPuntiWF.empty() || valoreSlider < 0)
        return 1;
    return PassiPuntiWF[std::min<size_t>(size_t(valoreSlider), PassiPuntiWF.size() - 1)];
}

bool PreparaTracceWF2D(FrmWaterfall& w, bool azzeraPunti, ModoCaricoWF modo) {
    LivTracceWF.clear();
    LivTracceIntWF.clear();
    int32_t totale = 0;
    int32_t ultimo = 0;
    if (!ControllaFileWF(totale, ultimo, PercorsoMisuraWF, true)) {
        VistaWF.TracceInMemoria = 0;
        return false;
    }
    VistaWF.TotaleTracce = totale;
    QSlider& sliderTracce = *w.SliderNTracce;
    VistaWF.SliderDaProgramma = true;
    const int32_t massimo = std::min(totale, MaxTracceMostrate);
    sliderTracce.setMaximum(std::max(massimo, sliderTracce.minimum()));
    sliderTracce.setTickInterval(std::max(massimo / 10, 1));
    // A band is painted between two neighbouring rows, so at least two are asked for; Qt still
    // holds the value to the maximum.
    sliderTracce.setValue(std::max(sliderTracce.value(), 2));
    VistaWF.SliderDaProgramma = false;
    const int32_t mostrate = std::min(totale, sliderTracce.value());
    VistaWF.TracceMostrate = mostrate;

    const int32_t punti = ultimo + 1;
    if (punti >= PuntiMinimiRiduzione)
        impostaSliderPunti(w, azzeraPunti, ultimo);
    const int16_t valorePunti =
        punti >= PuntiMinimiRiduzione ? int16_t(w.SliderPuntiTraccia->value()) : int16_t(0);

    // The scroll bar may still hold a position from a longer file, so it is limited to the rows
    // that exist. With 12 traces, 5 shown and p = 2, primo is 5: rows 9 down to 5 go to slots 4
    // down to 0, the oldest in slot 0.
    const int32_t p = std::clamp(w.ScrollWF->value(), 0, std::max(totale - mostrate, 0));
    const int32_t primo = totale - mostrate - p;
    switch (modo) {
    case ModoCaricoWF::UltimeDue:
        InfoTracceWF.assign(2, InfoTracciaWFRec{});
        CaricaTracciaWF(valorePunti, totale - 1, 1, ultimo);
        if (totale >= 2)
            CaricaTracciaWF(valorePunti, totale - 2, 0, ultimo);
        break;
    case ModoCaricoWF::Completo:
        InfoTracceWF.assign(size_t(mostrate), InfoTracciaWFRec{});
        [[fallthrough]];
    default:
        if (InfoTracceWF.size() < size_t(mostrate))
            InfoTracceWF.resize(size_t(mostrate));
        for (int32_t i = totale - p - 1; i >= primo; --i)
            CaricaTracciaWF(valorePunti, i, i - primo, ultimo);
        break;
    }

    VistaWF.UltimoPunto = ultimo;
    PassoVisWF = PassoFreqWF;
    if (punti < PuntiMinimiRiduzione) {
        w.FrmPuntiTraccia->hide();
        w.FrmNumTracce->hide();
    } else {
        w.FrmPuntiTraccia->show();
        w.FrmNumTracce->show();
        const int32_t fattore = FattorePuntiWF(valorePunti);
        w.FrmPuntiTraccia->setTitle(QStringLiteral("Point of track (") +
                                    QString::number(punti / fattore) + QLatin1Char('/') +
                                    QString::number(punti) + QLatin1Char(')'));
        const int valoreTracce = sliderTracce.value();
        w.FrmNumTracce->setTitle(
            totale > valoreTracce
                ? QStringLiteral("N\u00B0 track %1 / %2").arg(valoreTracce).arg(totale)
                : QStringLiteral("N\u00B0 track %1").arg(totale));
        if (registrando())
            w.setWindowTitle(QStringLiteral("Track %1 / %2").arg(totale).arg(MaxTracceRegWF));
        if (valorePunti >= 1) {
            // With reduction on, the last index and the frequency step must describe the reduced
            // points: a factor of 4 makes each step four times as wide.
            VistaWF.UltimoPunto = PuntiRidottiWF - 1;
            PassoVisWF = PassoFreqWF * float(fattore);
        }
    }

    if (!registrando()) {
        const QString nome = core::Trim(core::g::ParStandRec.NomeWFAperto);
        if (nome != VistaWF.NomeUltimaLista || p != VistaWF.ScrollUltimaLista ||
            (MarkerVisibileWF != 0 && w.CBXMarker->isHidden()) ||
            w.CBXMarker->count() != sliderTracce.value()) {
            VistaWF.NomeUltimaLista = nome;
            VistaWF.ScrollUltimaLista = p;
            CompilaCBXMarkerWF(w);
        }
        // CompilaCBXMarkerWF shows or hides the scroll bar, so its visibility is tested only after
        // the list has been brought up to date.
        if (!w.ScrollWF->isHidden()) {
            VistaWF.ScrollDaProgramma = true;
            w.ScrollWF->setRange(0, std::max(totale - mostrate, 0));
            VistaWF.ScrollDaProgramma = false;
        }
    }

    VistaWF.TracceInMemoria = mostrate;
    AzzeraVerticiWF3D();
    // The window's span is mapped onto half the picture's height. For limits -6000 and -4000 and a
    // height of 200, the factor is 2000 / 100 = 20, so a level of -5000 ends up at 50 and
    // everything from -4000 up at 100.
    const float inferiore = float(FinestraColoriWF.Inferiore);
    const float superiore = float(FinestraColoriWF.Superiore);
    const float meta = float(w.PictWF3D->height()) / 2.0f;
    VistaWF.FattoreScala = (superiore - inferiore) / meta;
    // A picture of no height or an empty colour window has no scale: everything at the bottom.
    const float fattore = VistaWF.FattoreScala;
    const bool scala = std::isfinite(fattore) && fattore != 0.0f;
    for (size_t i = 0; i < LivTracceWF.size(); ++i) {
        const float livello = LivTracceWF[i];
        // The whole-number copy keeps the level before clipping and scaling, so it has to be taken
        // before LivTracceWF[i] is overwritten.
        LivTracceIntWF[i] =
            int16_t(std::clamp<double>(core::RoundHalfEven(double(livello)), INT16_MIN, INT16_MAX));
        LivTracceWF[i] =
            scala ? (std::clamp(livello, inferiore, superiore) - inferiore) / fattore : 0.0f;
    }
    VistaWF.LimiteSuperioreScalato = scala ? (superiore - inferiore) / fattore : 0.0f;
    return true;
}

void CompilaCBXMarkerWF(FrmWaterfall& w) {
    XPCombo& lista = *w.CBXMarker;
    const int indice = lista.currentIndex();
    // The selection is noted before the list is cleared. It is looked up again by text, because a
    // new trace shifts the positions; the old index is the fallback.
    const QString testo = lista.currentText();
    const int32_t totale = VistaWF.TotaleTracce;
    const int valore = w.SliderNTracce->value();
    const int32_t p = w.ScrollWF->value();
    VistaWF.ListaDaProgramma = true;
    if (totale <= valore) {
        lista.clear();
        for (int32_t i = totale - 1; i >= 0; --i)
            lista.addItem(voceTraccia(i + 1, size_t(i)));
        w.ScrollWF->hide();
    } else {
        w.ScrollWF->show();
        if (p + valore - 1 < totale) {
            lista.clear();
            // Slot i holds zero-based row totale - p - valore + i. With 12 traces, 5 shown and p =
            // 2, slots 4 to 0 are labelled 10 to 6.
            for (int32_t i = int32_t(InfoTracceWF.size()) - 1; i >= 0; --i)
                lista.addItem(voceTraccia(totale - p - valore + i + 1, size_t(i)));
        }
    }
    if (!testo.isEmpty()) {
        for (int i = 0; i < lista.count(); ++i)
            if (core::Trim(lista.itemText(i)) == testo) {
                lista.setCurrentIndex(i);
                break;
            }
    }
    if (lista.currentIndex() < 0 && lista.count() > 0)
        lista.setCurrentIndex(std::clamp(indice, 0, lista.count() - 1));
    VistaWF.ListaDaProgramma = false;
}

} // namespace waterfall
