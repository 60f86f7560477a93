/*
 * Runs the Click mode: entering the tab, fetching a dump from the receiver and opening a saved
 * one. `Attivaclick` prepares menus and grid state, then calls `RetrieveVR41Report`, which opens
 * the link, identifies the receiver, refuses unsuitable models, requests the dump, stores it in a
 * temporary file and loads it from there. Both the fetch and `OpenClickReport` end in
 * `MostraReportClick`, which fills the grids from the loaded records. The `interattivo` flag
 * decides what a failure does: a non-interactive fetch falls back to the file dialog, and
 * cancelling that closes the main window.
 */
#include "click/click_mode.h"

#include "click/click_file.h"
#include "click/click_state.h"
#include "click/dump_download.h"
#include "click/dump_query.h"
#include "click/grid_build.h"
#include "click/grid_layout.h"
#include "click/main_window_controls.h"
#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "graph/marker_readout.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "platform/dialogs.h"
#include "settings/controls/battery.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"

#include <QDir>
#include <QTabWidget>

namespace click {

namespace {

using core::True;

// Positions in `SoglieFWTab`, not firmware numbers; the fetch compares `fw` with the entries found
// there.
constexpr size_t SogliaDumpVecchio = 2;
constexpr size_t SogliaDumpLungo = 9;
constexpr int16_t TentativiIDN = 2;

QString cartellaClick() {
    return core::g::DirBase + QStringLiteral("Click/");
}

QString percorsoTemporaneo() {
    return core::g::DirBase + QStringLiteral("ClickTMP.STR");
}

// A control that does not exist is skipped, so callers can pass the lookups straight in.
void mostra(QWidget* controllo, bool visibile) {
    if (controllo)
        controllo->setVisible(visibile);
}

void abilita(QAction* voce, bool abilitata) {
    if (voce)
        voce->setEnabled(abilitata);
}

void messaggio(const QString& testo, platform::MsgIcon icona) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, icona, core::g::TitoloProgramma,
                               core::mainwin::Window());
}

void tornaAllArchivio() {
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->setCurrentIndex(core::mainwin::TabSweepsArchive);
}

// The flag is raised while the receiver is being waited for and cleared at the start of each
// fetch, so it has to be tested after each step that may wait.
bool interrotto() {
    return core::g::AbortRx == True;
}

/// The menus of the Click mode that the shell's menu states leave alone.
void ImpostaMenuClickPropri() {
    for (int i = 0; i < 3; ++i) {
        abilita(mw::MNUSaveAs(i), false);
        abilita(mw::MNUImportExport(i), false);
        abilita(mw::MNUReport(i), false);
    }
    abilita(mw::MNURetrieve(), false);
    abilita(mw::MNUCorrel(), false);
    abilita(mw::MNUIEC(), false);
    abilita(mw::MNUSymbolOnPeaks(), false);
}

// The mode entry marks the extension unit as unknown and this mode never asks the receiver,
// so "unknown" would name an extension (VX23); the report is the base receiver's.
QString NomeModelloClick() {
    // Works on a copy, so the shared extension record keeps its unknown state; only the value 1
    // counts as an extension being present.
    core::EstensioneRxRec est = core::g::EstensioneRxRec;
    if (est.EstensionePresente != 1)
        est.EstensionePresente = 0;
    return settings::DetNomeModello(core::g::IdentitaRxRec, est, false);
}

/// The save offer after a fetch: the report keeps the chosen file's title, or "Untitled".
void OffriSalvataggio(const QString& modello) {
    // The folder is created first so that the proposed path exists when the dialog opens. What
    // gets written is `StrClickFile`, the raw dump, so it must still be the one just fetched. On
    // cancel the dump stays in the temporary file alone.
    core::CreaDirSenzaErrori(cartellaClick());
    QString proposta = cartellaClick() + QStringLiteral("Click.CKR");
    QString scelto;
    const QString percorso = core::RichiamaCommonDialog(
        core::CommonDialogSave, modello + QStringLiteral(" Click (*.CKR)|*.CKR|"),
        QStringLiteral("Save ") + modello + QStringLiteral(" Click Files"), proposta, scelto);
    if (percorso.isEmpty()) {
        AggiornaCaptionForm(QString());
        return;
    }
    AggiornaCaptionForm(core::DetNomeFileSenzaExt(percorso));
    SalvaStrClick(percorso);
}

/// The first .CKR file of Click/, or "Click.CKR".
QString NomeClickProposto() {
    const QStringList trovati =
        QDir(cartellaClick())
            .entryList({QStringLiteral("*.CKR"), QStringLiteral("*.ckr")}, QDir::Files, QDir::Name);
    return trovati.isEmpty() ? QStringLiteral("Click.CKR") : trovati.first();
}

} // namespace

// An empty name stands for an unsaved report. The name is stored even when the frame does not
// exist.
void AggiornaCaptionForm(const QString& nome) {
    NomeClickCorrente = nome.isEmpty() ? QStringLiteral("Untitled") : nome;
    if (XPFrame* frame = mw::FRMTab())
        frame->setTitle(NomeClickCorrente + QStringLiteral(" Click Report"));
}

// Reads the records already in `ClickFreqTab`, so a load must have succeeded before. The click
// details are hidden because they belong to the report shown until now.
void MostraReportClick() {
    mostra(mw::MSFLClickDetails(), false);
    mostra(mw::FRMTab(), true);
    for (int f = 1; f <= 3; ++f)
        mostra(mw::FraClick(f), true);
    FillTable1();
    FillTable2();
    FillTable3();
    PosizionaTabelle();
}

void Attivaclick() {
    rxlink::AbilitaDisabilitaCHKLink(false);
    ImpostaMenuClickPropri();
    mostra(mw::FrmPosCom(), false);
    mostra(mw::FRMTab(), true);
    // Entering the tab hid the last report's grids: their exports go with them until a report
    // is shown again, so a failed fetch and a cancelled open leave nothing to export.
    NascondiEsportazioni();
    graph::NascondiTTTMK();

    // This state has to be ready before the fetch below, which may already fill and place the
    // grids before it returns.
    PrimaRigaDati = 3;
    CompilaNomiSogliaClick();
    TabNonSelezionata = {true, true, true};
    TopTabelle = shell::twips::Top(mw::MSFLGWorstLineSearch());

    RetrieveVR41Report(false);
    // Done here and not inside the fetch, which has many early returns, so the tabs become usable
    // whichever way it ended.
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->setEnabled(true);
}

// Each step returns early when the operator aborts or the receiver does not qualify, and the
// report state is replaced only once a complete dump has arrived.
void RetrieveVR41Report(bool interattivo) {
    QWidget* finestra = core::mainwin::Window();
    // An abort left over from an earlier exchange would otherwise stop this fetch at its first
    // check.
    core::g::AbortRx = core::False;
    HoverTabAttivo = {};
    XPButton* pulsante = mw::CMBRetrieveVR41Report();
    if (pulsante)
        pulsante->setEnabled(true);

    const bool aperto = rxlink::ApriLinkRx(true);
    if (core::g::ParStandRec.LinkTypeRx == 1)
        rxlink::Delay(0.1f);
    if (!aperto && !interattivo && pulsante)
        pulsante->setEnabled(false);
    // Only a USB open error goes straight to the file dialog; after other open failures the
    // identification below still runs and decides.
    if (rxlink::ErroreAperturaUSB == True) {
        OpenClickReport(interattivo);
        return;
    }

    rxlink::AbortSweepRx(finestra);
    const QString identita = rxlink::LeggiIDNRx(finestra);
    // The operator stopped a silent receiver: nothing is asked of it any more.
    if (identita.isEmpty() || interrotto())
        return;
    // This reply differs from an empty one: it is told to the operator and leads back to the
    // archive tab, while the empty one ends quietly.
    if (identita == QLatin1String("---")) {
        messaggio(QStringLiteral("Click not available"), platform::MsgIcon::Exclamation);
        tornaAllArchivio();
        return;
    }
    rxlink::ControllaMILRx(finestra);
    rxlink::ControllaRmsAvgRx(finestra);
    // `id` and `soglie` are references on purpose: the model check below parses the identity
    // again, and copies taken here would hold the earlier values. `fw` comes from this first
    // reply.
    const float fw = rxlink::DetNumRelFW(identita);
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const auto& soglie = core::g::SoglieFWTab;

    // Codes 1 to 3 index the refusal texts below; 0 and 4 let the fetch go on. An abandoned check
    // also returns 0, so the abort flag is tested before the code.
    const int16_t tipo = ControllaPresenzaLT52_ZF27Click_TQ();
    if (interrotto())
        return;
    static const char* const rifiuti[] = {nullptr, "Click not available with LT52",
                                          "Click not available with ZF27",
                                          "Click not available with TQ60"};
    if (tipo >= 1 && tipo <= 3) {
        messaggio(QLatin1String(rifiuti[tipo]), platform::MsgIcon::None);
        tornaAllArchivio();
        return;
    }
    // The model check parsed the identity again: the kind and thresholds are its.
    const RichiestaDumpClick richiesta =
        DetRichiestaDumpClick(fw, soglie[SogliaDumpVecchio], soglie[SogliaDumpLungo],
                              id.VarianteF == True, id.ModelloTQ70 == True);

    const QString modello = NomeModelloClick();
    if (pulsante)
        pulsante->setText(QStringLiteral("Retrieve ") + modello + QStringLiteral(" Report"));

    // Bytes left from the identification would otherwise be taken for the start of the dump.
    rxlink::SvuotaBufferRx();
    QString comando = richiesta.comando;
    rxlink::ScriviComandoRx(comando);
    const DumpRicevuto dump = RiceviDumpClick(*finestra, richiesta.dimensione);
    if (dump.esito == EsitoDump::Interrotto)
        return;
    // An incomplete dump is dropped, never shown in part. The operator who asked for it gets a
    // message; on entering the mode a saved file is offered instead.
    if (dump.esito == EsitoDump::Incompleto) {
        if (interattivo)
            messaggio(modello + QStringLiteral(" Did not respond"), platform::MsgIcon::Exclamation);
        else
            OpenClickReport(false);
        return;
    }

    QByteArray buffer = dump.byte;
    // The closing 0 byte is added before the cut, so `TagliaDumpClick` sees the buffer with it and
    // may remove it along with the surplus.
    buffer.append('\0');
    TagliaDumpClick(buffer, fw, soglie[SogliaDumpVecchio]);
    if (fw >= soglie[core::SogliaFWBatteria])
        settings::VisualizzaBatteria(false, false);

    // Must be set before saving, as `SalvaStrClick` takes its bytes from here. Loading the file
    // back sends a fetched dump through the same decoding as an opened one.
    StrClickFile = buffer;
    SalvaStrClick(percorsoTemporaneo());
    CaricaStrClick(percorsoTemporaneo());
    MostraReportClick();
    OffriSalvataggio(modello);
}

// Opening fills the records and headings but not `StrClickFile`. The caption changes only after
// the load has succeeded, or to "Untitled" on cancel.
void OpenClickReport(bool interattivo) {
    HoverTabAttivo = {};
    core::CreaDirSenzaErrori(cartellaClick());
    QString proposta = cartellaClick() + core::Trim(NomeClickProposto());
    QString scelto;
    const QString percorso = core::RichiamaCommonDialog(
        core::CommonDialogOpen, QStringLiteral("VR41 Click  (*.CKR)|*.CKR|"),
        QStringLiteral("Load Files As "), proposta, scelto);
    if (percorso.isEmpty()) {
        // On entry to the mode there is neither a receiver nor a file to work with at this point,
        // so the window closes; an interactive cancel keeps it open.
        if (!interattivo)
            if (QWidget* finestra = core::mainwin::Window())
                finestra->close();
        AggiornaCaptionForm(QString());
        return;
    }
    // The comparison is on the upper-case extension, so ".ckr" is accepted too; any other
    // extension is ignored without a message and the report stays.
    if (core::DetEstensioneUCase(scelto) != QLatin1String("CKR"))
        return;
    // An unreadable file has been reported; the report shown stays.
    if (!CaricaStrClick(percorso))
        return;
    MostraReportClick();
    AggiornaCaptionForm(core::DetNomeFileSenzaExt(percorso));
}

// Returns 1 for LT52, 2 for a nonzero `FrontEnd`, 3 for TQ60 and 4 for TQ70, the first match
// winning. 0 means either none of these or an attempt given up, which the caller tells apart by
// the abort flag.
int16_t ControllaPresenzaLT52_ZF27Click_TQ() {
    QWidget* finestra = core::mainwin::Window();
    int16_t tentativi = 0;
    // Repeats until a reply is classified, the operator aborts or the attempts are given up. Each
    // round empties the buffer first, so a late reply to the previous query is not read as the new
    // one.
    for (;;) {
        rxlink::Delay(0.1f);
        rxlink::SvuotaBufferRx();
        const QString risposta = rxlink::InviaComandoRx(finestra, rxlink::TimeOutStandardRx,
                                                        QStringLiteral("#?IDN*"), true);
        if (risposta == QLatin1String("Error")) {
            if (interrotto()) {
                rxlink::VisualizzaErroreRx(finestra, QString(), false);
                return 0;
            }
            // The first two failures are retried silently and the third shows the error; the loop
            // then keeps asking, and an abort is what ends it if no reply comes.
            if (tentativi < TentativiIDN)
                ++tentativi;
            else
                rxlink::VisualizzaErroreRx(finestra, QStringLiteral("Reading FW"), true);
            continue;
        }
        rxlink::VisualizzaErroreRx(finestra, QString(), false);
        // Parsing the reply also refreshes `IdentitaRxRec`, which the tests below read, so it has
        // to come before them.
        const bool riconosciuta = rxlink::DeterminaModelloRx(risposta) > 0;
        const int16_t esito = rxlink::ControllaTentativiRx(finestra, QStringLiteral("Reading FW"),
                                                           riconosciuta, tentativi, TentativiIDN);
        // 2 asks for another round and 1 gives up; with any other result the identity is taken as
        // read.
        if (esito == 2)
            continue;
        if (esito == 1)
            return 0;
        const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
        if (id.ModelloLT52 == True)
            return 1;
        if (id.FrontEnd != 0)
            return 2;
        if (id.ModelloTQ60 == True)
            return 3;
        if (id.ModelloTQ70 == True)
            return 4;
        return 0;
    }
}

} // namespace click
