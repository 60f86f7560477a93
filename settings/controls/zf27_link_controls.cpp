#include "settings/controls/zf27_link_controls.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/setting_commands.h"
#include "platform/dialogs.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/input_link.h"

namespace settings {

namespace {

using core::True;

constexpr int16_t NumLink = 4;
constexpr int16_t PrimoLinkAn = 0;
constexpr int16_t PrimoLinkMa = 2;

/// Shows `valore` in a link check while `BloccoCHKLink` keeps its handler out.
void MostraLink(XPCheck* check, bool valore) {
    if (check == nullptr)
        return;
    BloccoCHKLink = True;
    check->setChecked(valore);
    BloccoCHKLink = 0;
}

/// The combo keeps the choice it showed before its list was rebuilt, unless the new list ends
/// below it: then it shows the new last entry and applies it as the operator's choice would.
void fitCombo(XPCombo* combo, const QString& testoPrima, double massimo,
              const QString& testoMassimo) {
    if (combo == nullptr)
        return;
    if (core::Val(testoPrima) > massimo) {
        combo->setCurrentText(testoMassimo);
        emit combo->Click();
    } else if (combo->currentText() != testoPrima) {
        combo->setCurrentText(testoPrima);
    }
}

/// The HiZ input offers other attenuations: the lists are built again for the input now
/// chosen, and the attenuator and minimum attenuation come down to what they offer.
void AdattaListeIngressoZF27() {
    if (core::mainwin::Window() == nullptr)
        return;
    auto* att = mw::CBXAttenuator();
    auto* minAtt = mw::CBXMinAtt();
    const QString attPrima = att != nullptr ? att->currentText() : QString();
    const QString minAttPrima = minAtt != nullptr ? minAtt->currentText() : QString();
    // Without this the configuration read refreshes the extension flag only.
    core::g::RileggiConfigRx = True;
    rxlink::ConfiguraControlliRx(CurrentTab());
    if (!rxlink::ListaAttCombo.isEmpty()) {
        const QString ultima = rxlink::ListaAttCombo.last();
        fitCombo(att, attPrima, core::Val(ultima), ultima);
    }
    fitCombo(minAtt, minAttPrima, rxlink::MinAttMaxCombo, core::StrInt(rxlink::MinAttMaxCombo));
}

/// A ZF27 choice the sweep cannot use: the operator is told, and the choice cleared through
/// its check (whose handler stores and queues it), in the record also when the check is
/// missing or already clear.
void cancelZF27Choice(const QString& messaggio, XPCheck* check, int16_t& campo) {
    platform::dialogs().MsgBox(messaggio, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, core::mainwin::Window());
    if (check != nullptr)
        check->setChecked(false);
    if (campo != 0) {
        campo = 0;
        SalvaPannelloLavoro();
    }
}

} // namespace

void CHKAntennaZF27Change() {
    if (!InSweepsArchiveTab())
        CHKAntennaZF27Click();
}

void CHKAntennaZF27Click() {
    if (InSweepsArchiveTab())
        return;
    auto& par = core::g::ParComuniRec;
    par.AntennaZF27 = CheckValue(mw::CHKAntennaZF27());
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParAntennaZF27, par.AntennaZF27);

    // The HP 150 kHz filter does not work with the HiZ input.
    const bool hiZ = par.AntennaZF27 == 1;
    if (auto* filtro = mw::CHKFiltroZF27()) {
        if (hiZ && filtro->isChecked())
            filtro->setChecked(false);
        filtro->setEnabled(!hiZ);
    }
    if (InAnalyzerOrManualTab())
        AdattaListeIngressoZF27();
}

void CHKFiltroZF27Change() {
    if (!InSweepsArchiveTab())
        CHKFiltroZF27Click();
}

void CHKFiltroZF27Click() {
    if (InSweepsArchiveTab())
        return;
    auto& par = core::g::ParComuniRec;
    par.FiltroZF27 = CheckValue(mw::CHKFiltroZF27());
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParFiltroZF27, par.FiltroZF27);
}

void ControllaFiltroAntennaZF27() {
    auto& par = core::g::ParComuniRec;
    const auto& id = core::g::IdentitaRxRec;
    QWidget* finestra = core::mainwin::Window();
    if (id.FrontEnd != 0) {
        rxlink::ImpostaFiltroHPZF27(finestra, par.FiltroZF27);
        rxlink::ImpostaIngressoZF27(finestra, par.AntennaZF27);
        // Front end 2 on an F variant has no separate tracking input.
        if (!(id.FrontEnd == 2 && id.VarianteF != 0))
            rxlink::ImpostaTrackingZF27(finestra, par.AntennaZF27);
        SetShown(mw::FraZF27(), true);
        return;
    }
    if (par.FiltroZF27 == 1)
        cancelZF27Choice(QStringLiteral("HP 150 kHz available only with ZF27 connected"),
                         mw::CHKFiltroZF27(), par.FiltroZF27);
    if (par.AntennaZF27 == 1)
        cancelZF27Choice(QStringLiteral("HiZ receiver available only with ZF27 connected"),
                         mw::CHKAntennaZF27(), par.AntennaZF27);
    SetShown(mw::FraZF27(), false);
}

void CHKLinkChange(int16_t indice) {
    CHKLinkClick(indice);
}

void CHKLinkClick(int16_t indice) {
    const int16_t tab = CurrentTab();
    if ((tab != TabAnalyzer && tab != TabManual) || BloccoCHKLink != 0)
        return;
    if (indice < 0 || indice >= NumLink)
        return;
    auto& par = core::g::ParComuniRec;
    const bool analyzer = tab == TabAnalyzer;
    const int16_t prima = analyzer ? PrimoLinkAn : PrimoLinkMa;
    int16_t& linkMemorizzato = analyzer ? par.LinkAn : par.LinkMa;
    XPCheck* link1 = mw::CHKLink(prima);
    XPCheck* link2 = mw::CHKLink(prima + 1);

    // One link of the pair is always checked: clearing it shows the stored link again.
    if (!IsChecked(link1) && !IsChecked(link2) && (linkMemorizzato == 1 || linkMemorizzato == 2)) {
        MostraLink(link1, linkMemorizzato == 1);
        MostraLink(link2, linkMemorizzato == 2);
        return;
    }

    if (IsChecked(mw::CHKLink(indice))) {
        // Pairs are items 0-1 and 2-3.
        XPCheck* altro = mw::CHKLink(indice ^ 1);
        if (IsChecked(altro))
            MostraLink(altro, false);
        // The full setting list switches the link; in Manual the frequency is applied again
        // first, which switches it for that frequency. A receiver without links has nothing
        // to switch: its frequency stays as sent.
        RichiestaImpIniziale = True;
        if (!analyzer && ComandiLink())
            FreqPendenteMa = True;
    }

    if (IsChecked(link1) && !IsChecked(link2))
        linkMemorizzato = 1;
    else if (!IsChecked(link1) && IsChecked(link2))
        linkMemorizzato = 2;
    SalvaPannelloLavoro();
    rxlink::VisualizzaCHKLink();
    // A checked link can only be left by checking the other one.
    for (int16_t i = 0; i < NumLink; ++i)
        if (XPCheck* check = mw::CHKLink(i))
            check->setEnabled(!check->isChecked());
}

} // namespace settings
