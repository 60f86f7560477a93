/*
 * Turns the identity and extension records, the current tab and a few stored settings into model
 * names, the window caption, the level unit, the ancillary list and the generator limits. The
 * ancillary part keeps shared state: CompilaListaAncillari stores a family and the list texts
 * built from it, and the two lookups between code and position read both. It therefore has to run
 * again after a change of tab or receiver, before those lookups are used.
 */
#include "settings/rules/model_texts.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/port_map.h"
#include "settings/main_window_controls.h"

namespace settings {

namespace {

bool attivo(int16_t flag) {
    return flag != 0;
}

/// The twips of the main window's layout become pixels at the widget edge.
constexpr int TwipsPerPixel = 15;

struct NomeBitDet {
    int16_t bit;
    QLatin1String nome;
};
// The order here is the order of the names in the joined text, whatever way the mask was put
// together.
constexpr std::array<NomeBitDet, 6> BitDetectors = {{
    {1, QLatin1String("Peak")},
    {2, QLatin1String("Avg")},
    {4, QLatin1String("Rms")},
    {8, QLatin1String("QPeak")},
    {16, QLatin1String("Rms-Avg")},
    {32, QLatin1String("C-Avg")},
}};

// Names a receiver that is neither an OEM type, an LT52 nor a TQ model. The /30P class wins over
// an attached extension, and an extension wins over the front end, so the F suffix appears only
// when neither is present.
QString nomeBaseReceiver(const core::IdentitaRxRec& id, const core::EstensioneRxRec& est,
                         bool formaBreve) {
    const QString f = attivo(id.VarianteF) ? QStringLiteral("F") : QString();
    if (attivo(id.Famiglia30P)) {
        if (attivo(id.Opzione03P))
            return QStringLiteral("VR41/03P");
        if (attivo(id.Opzione60P))
            return QStringLiteral("VR41/60P");
        if (attivo(id.OEM60))
            return QStringLiteral("OEM");
        return QStringLiteral("VR41/30P");
    }
    if (attivo(est.EstensionePresente)) {
        switch (est.TipoEstensione) {
        case 0:
            return QStringLiteral("VX23");
        case 1:
            return QStringLiteral("VX26");
        case 2:
            return QStringLiteral("VX28");
        default:
            return {};
        }
    }
    switch (id.FrontEnd) {
    case 0:
        return QStringLiteral("VR41") + f;
    case 1:
        return QStringLiteral("ZF27");
    case 2:
        if (formaBreve)
            return QStringLiteral("ZF27");
        return f.isEmpty() ? QStringLiteral("V/ZF27") : QStringLiteral("VF/ZF27");
    case 3:
        return QStringLiteral("ZF27") + f;
    default:
        return {};
    }
}

/// " Bluetooth" for a serial port that is a Bluetooth RFCOMM channel.
QString marcaBluetooth(int16_t portaCOM) {
    const QString percorso = rxlink::DevicePathForCom(portaCOM);
    return percorso.contains(QLatin1String("rfcomm")) ? QStringLiteral(" Bluetooth") : QString();
}

} // namespace

QString DetTestoMaskDet(int16_t maschera) {
    QString testo;
    int bit = maschera & 0xFF;
    // The detectors of a smart mask sit in the upper byte and the lower byte is dropped: 1282 /
    // 256 gives 5, so the text is "Smart Peak+Rms" and the remaining 2 adds no "Avg".
    if (maschera >= 256) {
        testo = QStringLiteral("Smart ");
        bit = maschera / 256;
    }
    QStringList nomi;
    for (const NomeBitDet& d : BitDetectors)
        if (bit & d.bit)
            nomi << d.nome;
    return testo + nomi.join(QLatin1Char('+'));
}

QString DetNomeModello(const core::IdentitaRxRec& id, const core::EstensioneRxRec& est,
                       bool formaBreve) {
    switch (id.TipoOEM) {
    case 1:
        return QStringLiteral("VR41/60OEM");
    case 2:
        return QStringLiteral("VR41/KP3C");
    case 3:
        return QStringLiteral("VR41/JN55F");
    default:
        // Types above 3 have no name. Type 0 goes on to the model flags below.
        if (id.TipoOEM > 3)
            return {};
    }
    // The LT52 and TQ flags must be tested before nomeBaseReceiver, which does not look at them
    // and would name such a receiver by its extension or front end.
    if (attivo(id.ModelloLT52)) {
        if (attivo(id.LT52Var01))
            return QStringLiteral("LT52/01");
        if (attivo(id.LT52Var02))
            return QStringLiteral("LT52/02");
        if (attivo(id.LT52Var03))
            return QStringLiteral("LT52/03");
        if (attivo(id.LT52Var00))
            return QStringLiteral("LT52/00");
        return QStringLiteral("LT52");
    }
    if (attivo(id.ModelloTQ60))
        return QStringLiteral("TQ60");
    if (attivo(id.ModelloTQ70))
        return QStringLiteral("TQ70");
    return nomeBaseReceiver(id, est, formaBreve);
}

QString DetNomeModelloRx(bool formaBreve) {
    return DetNomeModello(core::g::IdentitaRxRec, core::g::EstensioneRxRec, formaBreve);
}

QString ComponiCaptionMainForm(const QString& testoPorta, const QString& testoModello) {
    const QString blanks(10, QLatin1Char(' '));
    return core::g::TitoloProgramma + blanks + QStringLiteral("Rel. ") +
           core::g::VersioneProgramma + blanks + testoPorta + blanks + testoModello;
}

void AggiornaCaptionMainForm() {
    // Integer division: 50 twips become 3 pixels.
    if (QWidget* frame = mw::FrmPosCom())
        frame->move(frame->x(), 50 / TwipsPerPixel);

    QString testoModello;
    QString testoPorta;
    const int16_t tab = CurrentTab();
    // On other tabs, or before the identity has been read, both texts stay empty and the caption
    // shows title and release alone.
    const bool modoRx = tab == TabSweep || tab == TabAnalyzer || tab == TabManual;
    if (modoRx && attivo(core::g::IdentitaLetta)) {
        if (core::SwitchPresente(QStringLiteral("/INFOMOD")))
            testoModello = DetNomeModelloRx(false);
        if (core::SwitchPresente(QStringLiteral("/INFOCOMUSB"))) {
            const auto& par = core::g::ParStandRec;
            if (par.LinkTypeRx == 0)
                testoPorta = QStringLiteral(" (COM ") + core::StrInt(par.PortaCOM) +
                             marcaBluetooth(par.PortaCOM) + QStringLiteral(")");
            else if (par.LinkTypeRx == 1)
                testoPorta = QStringLiteral(" (USB)");
        }
    }
    if (QWidget* finestra = core::mainwin::Window())
        finestra->setWindowTitle(ComponiCaptionMainForm(testoPorta, testoModello));
}

QString DetTestoUnitaLivello() {
    const auto& par = core::g::ParComuniRec;
    if (par.InsertionLoss == 1 && CurrentTab() == TabSweepsArchive && attivo(VistaDifferenza))
        return QStringLiteral("dB");
    const auto& nomi = core::g::TabNomiUnita;
    // The stored unit is checked before it is used as an index; outside the table the text is
    // empty.
    if (par.UnitaMisura < 0 || par.UnitaMisura >= static_cast<int>(nomi.size()))
        return {};
    return core::Trim(nomi[par.UnitaMisura]);
}

// The order is the order on screen, not that of the codes. In the base family position 3 holds
// code 7, while code 3 stands at position 4, so a position must never be stored as a code.
QList<int16_t> CodiciAncillariFamiglia(int16_t famiglia) {
    switch (famiglia) {
    case FamigliaAncillariTutti:
        return {0, 1, 2, 6, 8, 7, 3, 4, 5};
    case FamigliaAncillariLT52:
        return {0, 1, 2, 6, 7, 3, 4, 5};
    case FamigliaAncillariBase:
        return {0, 1, 2, 7, 3, 4, 5};
    case FamigliaAncillariFrontEnd:
        return {0, 5};
    case FamigliaAncillariTQ60:
        return {0, 1, 2, 8, 7, 3, 4, 5};
    default:
        return {};
    }
}

int16_t DetFamigliaAncillari(int16_t tab, const core::IdentitaRxRec& id,
                             const core::EstensioneRxRec& est) {
    // The sweep tabs offer every device whatever receiver is connected.
    if (tab == TabSweep || tab == TabSweepsArchive)
        return FamigliaAncillariTutti;
    // With an extension attached, an LT52 or TQ60 falls back to the base list, which lacks their
    // own LISNs, codes 6 and 8.
    const bool estensione = attivo(est.EstensionePresente);
    if (attivo(id.ModelloLT52))
        return estensione ? FamigliaAncillariBase : FamigliaAncillariLT52;
    if (attivo(id.ModelloTQ60))
        return estensione ? FamigliaAncillariBase : FamigliaAncillariTQ60;
    // The TQ70 is excluded by its flag, so it gets the base list whatever its front end value is.
    if (!attivo(id.ModelloTQ70) && id.FrontEnd >= 1)
        return FamigliaAncillariFrontEnd;
    return FamigliaAncillariBase;
}

void CompilaListaAncillari() {
    // Family and list are set together because the lookups take a code from the one and its text
    // from the other at the same position.
    FamigliaAncillariRx =
        DetFamigliaAncillari(CurrentTab(), core::g::IdentitaRxRec, core::g::EstensioneRxRec);
    ListaAncillariRx.clear();
    for (int16_t codice : CodiciAncillariFamiglia(FamigliaAncillariRx))
        ListaAncillariRx << TabNomiAncillari[codice];
}

QString DetNomeAncillare(int16_t codice) {
    const int posizione = CodiciAncillariFamiglia(FamigliaAncillariRx).indexOf(codice);
    // The second bound matters before the first build, when the family is already 0 but the list
    // is still empty.
    if (posizione < 0 || posizione >= ListaAncillariRx.size())
        return {};
    return ListaAncillariRx[posizione];
}

int16_t DetCodiceAncillare(int16_t posizione) {
    const QList<int16_t> codici = CodiciAncillariFamiglia(FamigliaAncillariRx);
    // The fallback 0 is also the code of "General", so a caller cannot tell the two apart.
    if (posizione < 0 || posizione >= codici.size() || posizione >= ListaAncillariRx.size())
        return 0;
    return codici[posizione];
}

void ImpLimitiLivGen(bool runSweep) {
    const bool frontEnd = core::g::IdentitaRxRec.FrontEnd >= 1;
    bool limitiFrontEnd = false;
    switch (CurrentTab()) {
    case TabSweepsArchive: {
        // In the archive the limits follow the model stored with the measure, not the connected
        // receiver.
        const int16_t modello = core::g::ParComuniRec.ModelloMisura;
        limitiFrontEnd = modello >= 17 && modello <= 19;
        break;
    }
    case TabSweep:
        // Outside a run the Sweep tab admits 60 to 95, which spans both the 60 to 90 and the 65 to
        // 95 range; the run itself then applies the range of the connected receiver.
        if (!runSweep) {
            LivMinGenRx = 60;
            LivMaxGenRx = 95;
            return;
        }
        limitiFrontEnd = frontEnd;
        break;
    case TabAnalyzer:
    case TabManual:
        limitiFrontEnd = frontEnd;
        break;
    default:
        return;
    }
    LivMinGenRx = limitiFrontEnd ? 65 : 60;
    LivMaxGenRx = limitiFrontEnd ? 95 : 90;
}

} // namespace settings
