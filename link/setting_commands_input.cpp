// The RF input (conducted or radiated), the ZF27 front end and the LISN lines.

#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/setting_commands_detail.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "link/main_window_controls.h"
#include "platform/xp_controls.h"

#include <QWidget>

namespace rxlink {

using detail::InviaImpostazione;

namespace {

// The coding shared by `Ingresso`, `IngressoImpostato` and the value `IngressoInUsoRx` returns.
// The `radiato` argument is coded differently, 0 for conducted and nonzero for radiated, so the
// two must not be compared directly.
constexpr int16_t IngressoCondotto = 1;
constexpr int16_t IngressoRadiato = 2;

/// The TQ part of the input change. False when the receiver has no input switch (`Opt1TQ` 0).
bool PreparaIngressoTQ(int16_t radiato) {
    const auto& id = core::g::IdentitaRxRec;
    if (core::g::Opt1TQ == 0)
        return false;
    // The bandwidth list is compiled before the combo is refilled, because the refill copies
    // whatever the list holds at that moment.
    if (id.ModelloTQ60 != core::False && core::g::Opt1TQ == 1 && id.Ingresso == IngressoRadiato) {
        CompilaListaRBWLink2(core::mainwin::CurrentTab());
        detail::RiempiCBXBWIF();
    }
    AggiornaLisnOutTQ(radiato);
    return true;
}

} // namespace

// Switches the input in a fixed order: TQ preparation, a test whether an OEM receiver is there
// already, the command, and for some models a new reading of the link. Under "/LOADINPUT" nothing
// is sent and no state changes.
void ImpostaCondRadRx(QWidget* form, int16_t radiato) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return;
    // The preparation runs only on TQ models; when it returns false the whole change is given up
    // before any command.
    if (detail::RxTQ() && !PreparaIngressoTQ(radiato))
        return;
    const bool oem = detail::RxOEM();
    const bool versoRadiato = radiato != 0;
    // OEM models are asked which input is in use, and a request for that same input ends here. Any
    // answer but the matching one lets the command go out: asked for radiated, 2 stops and 1 goes
    // on.
    if (oem) {
        const int16_t attuale = detail::IngressoInUsoRx(detail::Finestra(form));
        if ((!versoRadiato && attuale == IngressoCondotto) ||
            (versoRadiato && attuale == IngressoRadiato))
            return;
    }
    QString comando;
    QString etichetta;
    if (versoRadiato) {
        comando = oem ? QStringLiteral("#SCO6R*") : QStringLiteral("#S3PRR*");
        etichetta = QStringLiteral("set radiated");
        IngressoImpostato = IngressoRadiato;
    } else {
        comando = oem ? QStringLiteral("#SCO6C*") : QStringLiteral("#S3PRC*");
        etichetta = QStringLiteral("set conducted");
        IngressoImpostato = IngressoCondotto;
    }
    // On LT52 and OEM models the Analyzer and Manual tabs each remember their own input. In
    // another tab only `IngressoImpostato` changes.
    if (detail::RxLT52() || oem) {
        auto& par = core::g::ParComuniRec;
        const int16_t tab = core::mainwin::CurrentTab();
        if (tab == TabModoAnalyzer)
            par.IngressoAn = IngressoImpostato;
        else if (tab == TabModoManual)
            par.IngressoMa = IngressoImpostato;
    }
    // The OEM models answer the input switch with the token followed by free text.
    if (oem)
        InviaImpostazione(form, comando, etichetta, "CO6", QString());
    else
        InviaImpostazione(form, comando, etichetta, "3PR");
    // The link is read back after the input command, so that the reading follows the change.
    const auto& id = core::g::IdentitaRxRec;
    if (id.TipoOEM == 2 || id.TipoOEM == 3 || id.ComandiLinkFW != core::False)
        detail::RileggiLinkRx(detail::Finestra(form));
}

// Only a `radiato` of exactly 1, together with the L2TQ accessory, changes the check boxes: Lisn
// Out is ticked and the line switches are cleared. Controls that do not exist are skipped.
void AggiornaLisnOutTQ(int16_t radiato) {
    if (radiato != 1 || core::g::ParComuniRec.Accessorio != AccessorioL2TQ)
        return;
    if (XPCheck* lisnOut = mw::CHKLisnout())
        lisnOut->setChecked(true);
    for (int i = 0; i < mw::CHKLineSwitch.count(); ++i) {
        if (XPCheck* linea = mw::CHKLineSwitch(i))
            linea->setChecked(false);
    }
}

void ImpostaFiltroHPZF27(QWidget* form, int16_t indice) {
    const std::optional<QString> parola = ParolaOnOffRx(indice);
    if (!parola)
        return detail::ValoreFuoriTabella("ImpostaFiltroHPZF27", indice);
    InviaImpostazione(form, "#SIHP" + *parola + "*", "set HP 150 kHz", "IHP");
}

// Any nonzero flag sends MODH, 0 sends MODA.
void ImpostaIngressoZF27(QWidget* form, int16_t flag) {
    InviaImpostazione(form, flag != 0 ? QStringLiteral("#SMODH*") : QStringLiteral("#SMODA*"),
                      "set input mode ZF27", "MOD");
}

// The state of the RF output is taken from the option button on the window, not from `UscitaRF`; a
// missing button counts as off. Each tracking command is followed by the one that turns CapMet
// off.
void ImpostaTrackingZF27(QWidget* form, int16_t flag) {
    const XPOption* rfOut = mw::OptRFOut();
    InviaImpostazione(form, TrackingZF27Command(rfOut != nullptr && rfOut->isChecked(), flag),
                      "set Tracking ZF27", "ITG");
    DisattivaCapMetZF27(form);
}

void DisattivaCapMetZF27(QWidget* form) {
    InviaImpostazione(form, "#SICMOFF*", "set CapMet", "ICM");
}

// The same UPP command as `ImpostaLineaLisn`, differing only in the label.
void ImpostaLineaSWB9(QWidget* form, int16_t posizione) {
    InviaImpostazione(form, "#SUPP" + TestoInteroRx(posizione) + "*", "Set Zorvik SWB9", "UPP");
}

// The Lisn Out box decides between the two commands; without the box the plain Lisn one is sent.
void ImpostaLineaLisnLT52(QWidget* form, int16_t linea) {
    const XPCheck* lisnOut = mw::CHKLisnout();
    const SettingCommand c = LisnLT52Command(lisnOut != nullptr && lisnOut->isChecked(), linea);
    InviaImpostazione(form, c.command, c.label, c.token);
}

QString TrackingZF27Command(bool rfOutOn, int16_t flag) {
    // 0 no tracking; with the RF output on, 1 for the HiZ receiver and 2 for the rod antenna.
    if (!rfOutOn)
        return QStringLiteral("#SITG 0*");
    // With the output on, flag 0 gives 2 and not 0: (true, 0) sends "#SITG 2*", (true, 1) sends
    // "#SITG 1*", and (false, 1) has already returned "#SITG 0*".
    return flag != 0 ? QStringLiteral("#SITG 1*") : QStringLiteral("#SITG 2*");
}

// Builds the text without touching the window or the receiver. Command, label and token come as
// one set, since the token has to belong to the command sent: LSA with LSA, LSN with LSN.
SettingCommand LisnLT52Command(bool lisnOut, int16_t linea) {
    if (lisnOut)
        return {"#SLSA" + TestoInteroRx(linea) + "*", QStringLiteral("Set Zorvik Lisn Out"),
                QStringLiteral("LSA")};
    return {"#SLSN" + TestoInteroRx(linea) + "*", QStringLiteral("Set Zorvik Lisn"),
            QStringLiteral("LSN")};
}

void ImpostaLineaLisn(QWidget* form, int16_t linea) {
    InviaImpostazione(form, "#SUPP" + TestoInteroRx(linea) + "*", "Set Zorvik Lisn", "UPP");
}

void ImpostaLineaLN33(QWidget* form, int16_t linea) {
    InviaImpostazione(form, "#SCAA" + TestoInteroRx(linea) + "*", "Set LN33 Lisn", "CAA");
}

} // namespace rxlink
