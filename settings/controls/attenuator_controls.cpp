// The attenuator `CBXAttenuator` and the minimum attenuation `CBXMinAtt`, with the TQ70's
// low-noise rule.

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "link/model_config.h"
#include "link/vocabulary.h"
#include "platform/xp_combo.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <QAbstractButton>
#include <QAction>
#include <QStringList>
#include <algorithm>

namespace settings {

namespace {

using core::True;

constexpr int16_t AttMaxLowNoiseDb = 10;
constexpr int16_t AttMaxPreAmpVX28Db = 20;
constexpr int32_t DurataAvvisoLowNoiseMs = 4000;
constexpr int16_t DimensioneAvvisoLowNoise = 14;

XPCombo* Attenuatore() {
    return mw::CBXAttenuator();
}

/// The dB at the start of the attenuator's text; "AUTO" and a missing combo give 0.
double AttMostrataDb() {
    const XPCombo* combo = Attenuatore();
    return combo != nullptr ? core::Val(combo->currentText()) : 0;
}

/// The index of the first `ListaAttRx` caption equal to the text; 0 ("AUTO") when none is.
int16_t IndiceAttRx(const QString& testo) {
    const QStringList& caption = rxlink::ListaAttRx.Caption;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (core::Trim(caption[i]) == core::Trim(testo))
            return static_cast<int16_t>(i);
    }
    return 0;
}

QStringList PassiMinAtt() {
    QStringList passi;
    for (int16_t db : rxlink::TabMinAttRx)
        passi << core::StrInt(db);
    return passi;
}

/// Selects entry `voce` when the combo has it.
void SelezionaVoce(XPCombo* combo, int voce) {
    if (combo != nullptr && voce >= 0 && voce < combo->count())
        combo->setCurrentIndex(voce);
}

/// Offers "AUTO" and the attenuations of at least `minimoDb` (up to the model's last one) in
/// `CBXAttenuator` and `ListaAttCombo`. The refill raises no first event of its own: the
/// attenuation shown before stays shown when it is still offered.
void RicompilaCBXAttenuator(int16_t minimoDb) {
    const auto& lista = rxlink::ListaAttRx;
    XPCombo* combo = Attenuatore();
    const QString mostrata = combo != nullptr ? combo->currentText() : QString();
    const bool bloccato = combo != nullptr && combo->isBlocked();
    if (combo != nullptr) {
        combo->setBlocked(true);
        for (int i = combo->count() - 1; i >= 0; --i)
            combo->removeItem(i);
    }
    const QString autoCaption = lista.Caption.value(0);
    rxlink::ListaAttCombo = QStringList{autoCaption};
    for (int i = 1; i <= rxlink::UltimoIdxAttCombo && i < lista.Valori.size(); ++i) {
        if (lista.Valori[i] >= minimoDb)
            rxlink::ListaAttCombo.append(lista.Caption.value(i));
    }
    if (combo != nullptr) {
        combo->addItems(rxlink::ListaAttCombo);
        combo->setCurrentIndex(std::max<qsizetype>(rxlink::ListaAttCombo.indexOf(mostrata), 0));
        combo->setBlocked(bloccato);
    }
}

} // namespace

void ControllaLowNoiseAttM10() {
    QAction* lowNoise = mw::MNULowDistNois(1);
    if (lowNoise != nullptr) {
        lowNoise->setText(QStringLiteral("Low Noise"));
        lowNoise->setEnabled(true);
    }
    if (core::g::IdentitaRxRec.ModelloTQ70 == 0 || AttMostrataDb() <= AttMaxLowNoiseDb)
        return;
    if (lowNoise != nullptr) {
        lowNoise->setText(QStringLiteral("Low Noise (Only for Att <= 10 db)"));
        lowNoise->setEnabled(false);
    }
    QAction* lowDistortion = mw::MNULowDistNois(0);
    if (lowDistortion == nullptr || lowDistortion->isChecked())
        return;
    lowDistortion->setChecked(true);
    if (lowNoise != nullptr)
        lowNoise->setChecked(false);
    // The menu's own handler applies low distortion, as the operator's choice would.
    emit lowDistortion->triggered(true);
    core::g::FlagChiusuraForm = True;
    core::CallInstalled("MostraMsgBox", upperCalls().MostraMsgBox,
                        QStringLiteral("Low Noise Pre Amplifier not available for Att > 10 db"),
                        DurataAvvisoLowNoiseMs, DimensioneAvvisoLowNoise);
}

void CBXAttenuatorChange() {
    if (InSweepsArchiveTab())
        return;
    RiavvioTracceAn = True;
    XPCombo* combo = Attenuatore();
    const QStringList& offerte = rxlink::ListaAttCombo;
    if (combo == nullptr || offerte.isEmpty() ||
        core::ControllaTextInElenco(combo->currentText(), offerte))
        return;
    const QString memorizzata = rxlink::ListaAttRx.Caption.value(core::g::ParComuniRec.Attenuatore);
    SelezionaVoce(combo, std::max<qsizetype>(offerte.indexOf(memorizzata), 0));
}

void CBXAttenuatorClick() {
    ControllaLowNoiseAttM10();
    RiavvioTracceAn = True;
    const XPCombo* combo = Attenuatore();
    const QString testo = combo != nullptr ? combo->currentText() : QString();
    if (ConVX28() && core::Val(testo) > AttMaxPreAmpVX28Db) {
        // The preamplifier's own handlers switch it off before the attenuation is stored.
        if (auto* preAmp = mw::OptPreAmp(); preAmp && preAmp->isChecked())
            preAmp->setChecked(false);
    }
    if (InSweepsArchiveTab())
        return;
    auto& par = core::g::ParComuniRec;
    par.Attenuatore = IndiceAttRx(testo);
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParAtt, par.Attenuatore);
    ConservaTracce = True;
}

void CBXMinAttChange() {
    if (InSweepsArchiveTab())
        return;
    XPCombo* combo = mw::CBXMinAtt();
    if (combo == nullptr || core::ControllaTextInElenco(combo->currentText(), PassiMinAtt()))
        return;
    SelezionaVoce(combo, core::g::ParComuniRec.MinAtt);
}

void CBXMinAttClick() {
    const XPCombo* combo = mw::CBXMinAtt();
    const int scelta = combo != nullptr ? combo->currentIndex() : -1;
    if (scelta < 0 || scelta >= static_cast<int>(rxlink::TabMinAttRx.size()))
        return;
    auto& par = core::g::ParComuniRec;
    par.MinAtt = static_cast<int16_t>(scelta);
    SalvaPannelloLavoro();
    if (!InSweepsArchiveTab())
        AccodaImpRx(TabIDParRx.IDParMinAtt, par.MinAtt);

    const int16_t minimoDb = rxlink::TabMinAttRx[static_cast<size_t>(scelta)];
    XPCombo* att = Attenuatore();
    const bool mostravaAuto = att != nullptr && core::Trim(att->currentText()) ==
                                                    core::Trim(rxlink::ListaAttRx.Caption.value(0));
    RicompilaCBXAttenuator(minimoDb);

    // AUTO, or an attenuation now below the minimum, is chosen again: AUTO stays AUTO, any
    // other gives way to the lowest attenuation allowed.
    const int16_t memorizzataDb = rxlink::ListaAttRx.Valori.value(par.Attenuatore, -1);
    if (minimoDb < memorizzataDb || rxlink::ListaAttCombo.size() < 2)
        return;
    SelezionaVoce(att, mostravaAuto ? 0 : 1);
    CBXAttenuatorClick();
}

} // namespace settings
