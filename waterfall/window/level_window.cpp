/*
 * Keeps the reference level and the colour dynamics in step across the options record
 * core::g::ParStandRec, the two sliders, their captions and the options file. A slider move goes
 * through VariazioneTBWF: VariazioneLivelliWF settles both values, the record and controls take
 * them, the file is saved, and ControllaVarWF compares the record with the window's own copy.
 * RipristinaWF works the other way, from the snapshot to the record and then to the controls.
 */
#include "waterfall/window/level_window.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/scale_clamps.h"
#include "shell/mode_calls.h"
#include "waterfall/loaded_file.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"

#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace waterfall {

namespace {

constexpr float RiferimentoMax = 327;
constexpr float DinamicaMin = 2;
constexpr float DinamicaMax = 400;
constexpr int LunghezzaNomeMisura = 200;

float arrotonda2(float x) {
    return float(core::RoundDecimals(double(x), 2));
}

int intero(float x) {
    return int(core::RoundHalfEven(double(x)));
}

// Values past either end land on that end: 400 gives 327 and -400 gives -327.
float limitaRiferimento(float r) {
    return arrotonda2(std::max(std::min(r, RiferimentoMax), -RiferimentoMax));
}

float limitaDinamica(float d) {
    return arrotonda2(std::max(std::min(d, DinamicaMax), DinamicaMin));
}

/// A text field of the record as its file holds it: 200 characters, blanks after the text.
QString campo200(const QString& testo) {
    return testo.leftJustified(LunghezzaNomeMisura, QLatin1Char(' '), true);
}

/// The slider's value without its change handling.
void imposta(QSlider& slider, int valore) {
    const QSignalBlocker blocco(slider);
    slider.setValue(valore);
}

} // namespace

// The moved slider's value is held and the other one is fitted to it. Only if that fitting changed
// the other value is the moved one fitted in turn. With quale neither 0 nor 1, both values are
// just clamped.
LivelliWFRec VariazioneLivelliWF(int16_t quale, int sliderRiferimento, int sliderDinamica) {
    LivelliWFRec l;
    float r = limitaRiferimento(float(sliderRiferimento));
    float d = 0;
    int valoreDinamica = sliderDinamica;
    if (quale == 0) {
        d = float(sliderDinamica);
        const float prima = d;
        core::LimitaSpanScala(r, d);
        if (d != prima) {
            d = limitaDinamica(d);
            core::LimitaCentroScala(r, d);
        }
        valoreDinamica = intero(d);
    }
    int valoreRiferimento = intero(r);
    // The dynamics restarts from the whole number, so a fraction left by the fitting above is
    // dropped: 33.4 goes on as 33.
    d = limitaDinamica(float(valoreDinamica));
    if (quale == 1) {
        r = float(valoreRiferimento);
        const float prima = r;
        core::LimitaCentroScala(r, d);
        if (r != prima) {
            r = limitaRiferimento(r);
            core::LimitaSpanScala(r, d);
        }
        valoreRiferimento = intero(r);
    }
    // The record's level may keep decimals while its slider takes the rounded value: -50.25 is
    // stored and the slider stands at -50.
    l.Riferimento = r;
    l.Dinamica = d;
    l.SliderRiferimento = valoreRiferimento;
    l.SliderDinamica = intero(d);
    return l;
}

QString CaptionRiferimentoWF(float r) {
    return QStringLiteral("Ref. Level ") + core::NormalizzaSepDec(core::CStrSng(r)) +
           QStringLiteral(" [dB]");
}

QString CaptionDinamicaWF(float d) {
    return QStringLiteral("Dynamic ") + core::NormalizzaSepDec(core::CStrSng(d)) +
           QStringLiteral(" [dB]");
}

void SalvaOpzioniWF() {
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

void VariazioneTBWF(FrmWaterfall& w, int16_t quale) {
    const LivelliWFRec l =
        VariazioneLivelliWF(quale, w.SliderRefLevelWF->value(), w.SliderDynamicsColorWF->value());
    // Both sliders are written back because the fitting may have changed either one; blocked
    // signals keep this from counting as another move.
    imposta(*w.SliderRefLevelWF, l.SliderRiferimento);
    imposta(*w.SliderDynamicsColorWF, l.SliderDinamica);
    core::ParStandRec& par = core::g::ParStandRec;
    par.CentroWF = l.Riferimento;
    par.SpanWF = l.Dinamica;
    w.FraColorCenter->setTitle(CaptionRiferimentoWF(l.Riferimento));
    w.FraDynamicsColorWF->setTitle(CaptionDinamicaWF(l.Dinamica));
    // The record must already hold both levels here, as the options file is saved from it.
    SalvaOpzioniWF();
    ControllaVarWF(w);
}

void ControllaVarWF(FrmWaterfall& w) {
    const core::ParStandRec& par = core::g::ParStandRec;
    const core::ParStandRec& copia = w.CopiaParStandWF;
    // Both names are brought to 200 characters first, so a difference in trailing blanks alone
    // does not count as a change.
    const bool variato = par.CentroWF != copia.CentroWF || par.SpanWF != copia.SpanWF ||
                         campo200(par.NomeMisuraWF) != campo200(copia.NomeMisuraWF);
    w.CMBCancel->setEnabled(variato);
    // While recording, the remembered state is left untouched, though the button itself still
    // follows the comparison.
    if (shell::RegistrazioneWFAttiva == core::False)
        StatoControlliWF[VoceCMBCancel] = variato ? core::True : core::False;
}

void RipristinaWF(FrmWaterfall& w) {
    core::ParStandRec& par = core::g::ParStandRec;
    // The restore brings back the record of the load, including its open measure, so the current
    // name is set aside and put back afterwards.
    const QString mostrata = par.NomeWFAperto;
    // Without a whole snapshot the options file and the record stay as they are.
    core::RipristinaSnapshotOpzioni();
    par.NomeWFAperto = mostrata;
    imposta(*w.SliderRefLevelWF, intero(par.CentroWF));
    imposta(*w.SliderDynamicsColorWF, intero(par.SpanWF));
    // The captions the sliders' own handling would give them.
    w.FraColorCenter->setTitle(CaptionRiferimentoWF(par.CentroWF));
    w.FraDynamicsColorWF->setTitle(CaptionDinamicaWF(par.SpanWF));
    {
        const QSignalBlocker blocco(w.TBNameMeasWF);
        w.TBNameMeasWF->setText(core::Trim(par.NomeMisuraWF));
    }
    // The record may now differ from the snapshot in NomeWFAperto, so the file is saved once more.
    SalvaOpzioniWF();
}

void CalcolaConstGrafWF(int16_t indice) {
    static constexpr std::array<float, 7> Offset = {0, -10700, -7300, -9000, -10700, -5550, -5750};
    // An index outside 0 to 6 leaves the previous offset in force.
    if (indice >= 0 && size_t(indice) < Offset.size())
        OffsetUnitaWF = Offset[size_t(indice)];
}

void ImpostaSliderLivelliWF(FrmWaterfall& w) {
    const core::ParStandRec& par = core::g::ParStandRec;
    QSlider& riferimento = *w.SliderRefLevelWF;
    {
        const QSignalBlocker blocco(riferimento);
        // The range has to come before the value: a slider clamps to its current range, and Qt's
        // initial 0 to 99 would turn -50 into 0.
        riferimento.setRange(-int(RiferimentoMax), int(RiferimentoMax));
        riferimento.setValue(intero(par.CentroWF));
        riferimento.setTickInterval(65);
    }
    w.FraColorCenter->setTitle(CaptionRiferimentoWF(par.CentroWF));
    QSlider& dinamica = *w.SliderDynamicsColorWF;
    {
        const QSignalBlocker blocco(dinamica);
        dinamica.setRange(int(DinamicaMin), int(DinamicaMax));
        dinamica.setValue(intero(par.SpanWF));
        dinamica.setTickInterval(40);
    }
    w.FraDynamicsColorWF->setTitle(CaptionDinamicaWF(par.SpanWF));
}

} // namespace waterfall
