/*
 * Turns the receiver's configuration answer and identity flags into what the main window offers.
 * ConfiguraControlliRx first settles extension and input, then has the bandwidth and attenuator
 * lists built, and last fills the attenuation combos. That order matters, since the list builders
 * read the input and the trim counts refer to the list just built. The results also stay in
 * globals such as ListaAttCombo and UltimoIdxRBW, which are set even when a combo is absent.
 */
#include "link/model_config.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/error_display.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"

#include <QAction>

namespace rxlink {

namespace {

constexpr int TwipsPerPixel = 15;

bool isTrue(int16_t flag) {
    return flag != core::False;
}

void setWidthTwips(QWidget* w, int twips) {
    if (w != nullptr)
        w->resize(twips / TwipsPerPixel, w->height());
}

void showAndEnable(QAction* voce) {
    if (voce != nullptr) {
        voce->setVisible(true);
        voce->setEnabled(true);
    }
}

void enableItem(QAction* voce) {
    if (voce != nullptr)
        voce->setEnabled(true);
}

void showFraZF27(bool visibile) {
    if (XPFrame* frame = mw::FraZF27())
        frame->setVisible(visibile);
}

/// Entries dropped from the end of the attenuator list (A) and of the min-att steps (M).
struct Trims {
    int att = 0;
    int minAtt = 0;
};

// The front-end codes are the ones fillAttenuatorList switches on, so a change to a list there
// needs its counts here adjusted too. For example, front end 2 without the F variant loses no
// attenuator entry and four minimum steps, whatever the antenna setting.
Trims trimsWithoutExtension() {
    const auto& id = core::g::IdentitaRxRec;
    const bool hiZ = core::g::ParComuniRec.AntennaZF27 == 1;
    switch (id.FrontEnd) {
    case 0:
        return {4, 2};
    case 1:
        return {0, hiZ ? 4 : 2};
    case 2:
    case 3:
        if (!isTrue(id.VarianteF))
            return {0, 4};
        return {0, hiZ ? 4 : 2};
    default:
        return {0, 0};
    }
}

/// The attenuator list of the model; false when the front-end code is unknown (list and frame
/// left as they were).
bool fillAttenuatorList() {
    const auto& id = core::g::IdentitaRxRec;
    const bool radiatoSenzaOpzioni =
        id.Ingresso == 2 && !isTrue(id.Opzione60P) && !isTrue(id.OEM60) && id.TipoOEM == 0;
    // This test reads Ingresso, so the input must be set before the call. It returns ahead of the
    // switch and leaves the ZF27 frame as it was.
    if ((isTrue(id.Famiglia30P) || isTrue(id.ModelloLT52)) && radiatoSenzaOpzioni) {
        CompilaListaAttStep2();
        return true;
    }
    switch (id.FrontEnd) {
    case 0:
        CompilaListaAttStep5();
        showFraZF27(false);
        return true;
    case 1:
        CompilaListaAttStep10();
        showFraZF27(true);
        return true;
    case 2:
    case 3:
        if (isTrue(id.VarianteF))
            CompilaListaAttStep10();
        else
            CompilaListaAtt0e10();
        showFraZF27(true);
        return true;
    default:
        return false;
    }
}

/// TQ60 and TQ70: as many entries fewer as exceed the receiver's maximum attenuation.
Trims trimsTQ() {
    // Entry 0 of each table is not counted, so it survives a low maximum. Counting works as a cut
    // from the end only while the values ascend: steps 0, 10, 20, 30 with a maximum of 20 give a
    // count of 1, which removes the 30.
    Trims t;
    for (size_t i = 1; i < TabMinAttRx.size(); ++i) {
        if (TabMinAttRx[i] > core::g::AttMaxTQ10)
            ++t.minAtt;
    }
    for (qsizetype i = 1; i < ListaAttRx.Caption.size(); ++i) {
        if (core::Val(ListaAttRx.Caption[i]) > core::g::AttMaxTQ)
            ++t.att;
    }
    return t;
}

void fillAttenuatorCombo(int tagliati) {
    XPCombo* combo = mw::CBXAttenuator();
    if (combo != nullptr) {
        for (int i = combo->count() - 1; i >= 0; --i)
            combo->removeItem(i);
    }
    const QString autoCaption = ListaAttRx.Caption.value(0);
    ListaAttCombo = QStringList{autoCaption};
    if (combo != nullptr)
        combo->addItem(autoCaption);
    // MinAtt is a position in TabMinAttRx, not a value in dB, and is held within the table before
    // use.
    const int indiceMinAtt = core::MaxVar(
        core::MinVar(int(core::g::ParComuniRec.MinAtt), int(TabMinAttRx.size()) - 1), 0);
    const int16_t minimo = TabMinAttRx[static_cast<size_t>(indiceMinAtt)];
    // Eight captions with two trimmed give 5, the last position still offered. A trim as large as
    // the list gives -1, and the loop then adds nothing after the automatic entry.
    const int ultimo = static_cast<int>(ListaAttRx.Caption.size()) - 1 - tagliati;
    // Entry 0 passes through the same test, so its value must lie below the minimum or its caption
    // would be listed twice.
    for (int i = 0; i <= ultimo && i < ListaAttRx.Valori.size(); ++i) {
        if (ListaAttRx.Valori[i] >= minimo) {
            ListaAttCombo.append(ListaAttRx.Caption.value(i));
            if (combo != nullptr)
                combo->addItem(ListaAttRx.Caption.value(i));
        }
    }
    // This is a position in ListaAttRx; entries below the minimum are skipped, so the combo can
    // hold fewer.
    UltimoIdxAttCombo = static_cast<int16_t>(ultimo);
}

void fillMinAttCombo(int tagliati) {
    XPCombo* combo = mw::CBXMinAtt();
    if (combo != nullptr) {
        for (int i = combo->count() - 1; i >= 0; --i)
            combo->removeItem(i);
    }
    const int ultimo = core::MaxVar(static_cast<int>(TabMinAttRx.size()) - 1 - tagliati, 0);
    for (int i = 0; i <= ultimo; ++i) {
        if (combo != nullptr)
            combo->addItem(core::StrInt(TabMinAttRx[static_cast<size_t>(i)]));
        MinAttMaxCombo = TabMinAttRx[static_cast<size_t>(i)];
    }
    UltimoIdxMinAtt = static_cast<int16_t>(ultimo);
}

} // namespace

SorgentiConfigRx& sorgentiConfigRx() {
    static SorgentiConfigRx sorgenti;
    return sorgenti;
}

void ConfiguraControlliRx(int16_t tabModo) {
    QWidget* w = core::mainwin::Window();
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    const auto& sorg = sorgentiConfigRx();

    const int16_t codice = sorg.LeggiConfigRx ? sorg.LeggiConfigRx(w) : LeggiConfigRx(w);
    // A negative code becomes 0 and a code above 1 becomes 1, so the later comparisons with 1 are
    // enough.
    est.EstensionePresente = core::MaxVar(core::MinVar(codice, int16_t(1)), int16_t(0));
    // The flag is tested before it is overwritten: the request has to be seen here, and the new
    // presence value is stored on both paths.
    if (core::g::RileggiConfigRx != core::True) {
        core::g::RileggiConfigRx = est.EstensionePresente;
        return;
    }
    core::g::RileggiConfigRx = est.EstensionePresente;
    if (sorg.ControllaRmsAvgRx)
        sorg.ControllaRmsAvgRx(w);
    else
        ControllaRmsAvgRx(w);
    // The combos have not been touched yet, so a return here needs no undoing, though the presence
    // value above stays recorded.
    if (isTrue(core::g::AbortRx)) {
        VisualizzaErroreRx(w, QStringLiteral("---"), true);
        return;
    }
    ImpostaCaptionMenuPreSel();

    Trims trims;
    // Ingresso has to be set before the lists are built: fillAttenuatorList and, on a TQ60,
    // CompilaListaRBWTQ choose by it.
    if (est.EstensionePresente == 1) {
        id.Ingresso = 2;
        ImpostaFreqMaxBanda(est.EstensionePresente);
        trims = est.TipoEstensione == 2 ? Trims{2, 1} : Trims{1, 0};
    } else {
        id.Ingresso = 1;
        ImpostaFreqMinBanda(est.EstensionePresente);
        trims = trimsWithoutExtension();
    }
    const bool tq = isTrue(id.ModelloTQ60) || isTrue(id.ModelloTQ70);
    if (isTrue(id.ModelloTQ70))
        showAndEnable(mw::MNUPreAmpTQ70(mw::VoceDisplayTQ70));

    CompilaBWIFRx(tabModo);

    fillAttenuatorList();
    // Counted on the list just built, so a model connected after another one is trimmed by its
    // own steps.
    if (tq)
        trims = trimsTQ();
    fillAttenuatorCombo(trims.att);
    fillMinAttCombo(trims.minAtt);
}

// On tabs other than Analyzer and Manual the list builders leave ListaRBWRx unchanged, and the
// combo is refilled with the earlier list.
void CompilaBWIFRx(int16_t tabModo) {
    if (core::g::EstensioneRxRec.EstensionePresente == 1)
        CompilaListaRBWLink2(tabModo);
    else
        CompilaListaRBWLink1(tabModo);
    if (XPCombo* combo = mw::CBXBWIF()) {
        for (int i = combo->count() - 1; i >= 0; --i)
            combo->removeItem(i);
        combo->addItems(ListaRBWRx);
    }
    UltimoIdxRBW = static_cast<int16_t>(ListaRBWRx.size() - 1);
}

void ImpostaCaptionMenuPreAmp() {
    if (core::mainwin::Window() == nullptr)
        return;
    XPOption* opt = mw::OptPreAmp();
    if (!isTrue(core::g::IdentitaRxRec.ModelloTQ70)) {
        setWidthTwips(opt, LarghezzaOptNormaleTwips);
        if (opt != nullptr)
            opt->setText(QStringLiteral("Pre Amplifier"));
        return;
    }
    for (int i = 0; i < 2; ++i) {
        enableItem(mw::MNUPreAmpTQ70(i));
        enableItem(mw::MNULowDistNois(i));
    }
    setWidthTwips(opt, LarghezzaOptTQ70Twips);
    const QString breve = DetCaptionLowNoise(1, 1);
    if (opt != nullptr)
        opt->setText(QStringLiteral("Pre Amp. ") + breve);
}

void ImpostaCaptionMenuPreSel() {
    if (core::mainwin::Window() == nullptr)
        return;
    XPOption* opt = mw::OptPresel();
    if (!isTrue(core::g::IdentitaRxRec.ModelloTQ70) ||
        core::mainwin::CurrentTab() != TabModoManual) {
        setWidthTwips(opt, LarghezzaOptNormaleTwips);
        if (opt != nullptr)
            opt->setText(QStringLiteral("Pre Selector"));
        return;
    }
    QAction* hiDyn = mw::MNUPreAmpTQ70(mw::VoceHighDynamicTQ70);
    showAndEnable(hiDyn);
    setWidthTwips(opt, LarghezzaOptTQ70Twips);
    // Without the menu item the caption falls back to the plain one.
    const bool spuntato = hiDyn != nullptr && hiDyn->isChecked();
    if (opt != nullptr)
        opt->setText(spuntato ? QStringLiteral("Pre Sel. HiDyn") : QStringLiteral("Pre Selector"));
}

} // namespace rxlink
