/*
 * Answers LT52 commands from a table of canned replies and re-reads the receiver's identity before
 * features that depend on the model. CompilaRisposteLT52 has to run first, since it fills the
 * shared table and hands the lookup to the exchange. Both identity checks follow one loop: empty
 * the receive buffer, write "#?IDN*", wait for a line and let DeterminaModelloRx judge it, which
 * also refreshes the global identity. An unrecognised reply is asked for again up to a limit,
 * while a failed wait ends the check without another try.
 */
#include "link/lt52_replies.h"

#include "core/globals.h"
#include "link/attendi_risposta_usb.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/ring_buffer.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"

#include <QComboBox>
#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <optional>

namespace rxlink {

namespace {

using namespace std::chrono_literals;

/// Tries of the re-checks after the first unrecognised reply.
constexpr int16_t RitentativiIdentita = 2;
constexpr auto AttesaPrimaRisposta = 2000ms;
constexpr auto AttesaDopoBlocco = 200ms;

// One row: the text searched for inside a command and the reply given for it. The "?" or "S" in
// front keeps a query apart from its setting: "#?MPA*" holds "?MPA" but not "SMPA".
struct VoceLT52 {
    const char* chiave;
    const char* risposta;
};

// Index order decides when a command holds two keys.
constexpr VoceLT52 TabellaLT52[NumeroRisposteLT52] = {
    {"?BAT", "---"},    {"?MIL", "MIL=N/A"}, {"?MPA", ""},         {"?MPS", ""},
    {"?PLM", ""},       {"?FSF", ""},        {"?FSA", "---"},      {"?TGS", ""},
    {"?TGT", ""},       {"?TGF", ""},        {"?TGL", ""},         {"?BCD", "BCD=Off "},
    {"?APA", ""},       {"?APS", "APS=***"}, {"?SPA", ""},         {"?SPS", ""},
    {"?DPY", ""},       {"?CKR", "---"},     {"SDIS", "DIS=OK"},   {"SMPA", "MPA=OK"},
    {"SMPS", "MPS=OK"}, {"SPLM", "PLM =OK"}, {"STGS", "TGS =OK"},  {"STGT", "TGT =OK"},
    {"STGF", "TGF=OK"}, {"STGL", "TGL=OK"},  {"SAPA", "APA=OK"},   {"SAPS", "APS=OK"},
    {"SSPA", "SPA=OK"}, {"SSPS", "SPS=OK"},  {"SLII", "SLII =OK"}, {"SLIC", "SLIC =OK"},
    {"SSDO", "SDO=OK"},
};

void writeIdn() {
    QString comando = QStringLiteral("#?IDN*");
    ScriviComandoRx(comando);
}

/// The receive buffer as text, once it holds a line.
QString bufferAsText() {
    return ByteInStringa(RingBufferRx.bytes);
}

void showBar(QProgressBar* barra, QWidget* dialogo, bool visibile) {
    // The callers look the bar up inside the dialog, so a bar that exists implies a dialog and
    // dialogo needs no check of its own.
    if (!barra)
        return;
    if (visibile) {
        if (QWidget* tbSave = dialogo->findChild<QWidget*>(QStringLiteral("TBSave")))
            barra->move(barra->x(), tbSave->y());
        barra->setRange(0, 2);
        barra->setValue(0);
    }
    barra->setVisible(visibile);
}

/// Writes "#?IDN*" and waits for its line: 2 s, moved to 0.2 s after each arrival, with the
/// bar showing the elapsed part of the current window. False when no CR LF came.
bool waitIdnWithBar(QProgressBar* barra) {
    std::optional<platform::Deadline> scadenza;
    scadenza.emplace(AttesaPrimaRisposta);
    auto durata = AttesaPrimaRisposta;
    for (;;) {
        platform::DoEvents();
        if (barra) {
            const double trascorsi = std::chrono::duration<double>(durata).count() -
                                     std::chrono::duration<double>(scadenza->remaining()).count();
            // Whole seconds of the current window: 1.4 s into the first one shows 1. After a block
            // the window is only 0.2 s long, so the bar falls back to 0.
            barra->setValue(static_cast<int>(std::clamp(trascorsi, 0.0, 2.0)));
        }
        const int32_t n = ByteDisponibiliRx();
        // Waiting bytes are taken before the deadline is looked at, so a block that comes in late
        // still counts and renews the window.
        if (n > 0) {
            RingBufferRx.bytes = platform::ConcatenaByte(RingBufferRx.bytes, LeggiByteRx(n));
            scadenza.emplace(AttesaDopoBlocco);
            durata = AttesaDopoBlocco;
            if (TrovaSequenza(RingBufferRx.bytes, QStringLiteral("\r\n")) > 0)
                return true;
        } else if (scadenza->expired()) {
            return false;
        } else {
            platform::PollPause();
        }
    }
}

} // namespace

void CompilaRisposteLT52() {
    for (int i = 0; i < NumeroRisposteLT52; ++i) {
        RisposteLT52Tab.Chiave[i] = QString::fromLatin1(TabellaLT52[i].chiave);
        RisposteLT52Tab.Risposta[i] = QString::fromLatin1(TabellaLT52[i].risposta);
    }
    // Installed last, once every row is filled.
    CercaRispostaLT52 = RispostaLT52PerComando;
}

QString RispostaLT52PerComando(const QString& comando) {
    for (int i = 0; i < NumeroRisposteLT52; ++i) {
        const QString& chiave = RisposteLT52Tab.Chiave[i];
        // QString::contains is true for an empty text, so an unfilled key would otherwise match
        // every command. The first match ends the search even when its reply is empty, a result
        // the caller cannot tell from no match.
        if (!chiave.isEmpty() && comando.contains(chiave))
            return RisposteLT52Tab.Risposta[i];
    }
    return {};
}

void ControllaLisnL2LT52(QComboBox* lista) {
    if (lista && lista->currentText() == QLatin1String("L2 LT52"))
        lista->setCurrentIndex(0);
}

bool ControllaFunzioneDisponibile(QString& risposta, const QString& nomeFunzione) {
    int16_t tentativi = 0;
    for (;;) {
        Delay(0.1f);
        // Leftover bytes of an earlier exchange would otherwise be read as part of the identity.
        SvuotaBufferRx();
        writeIdn();
        if (AttendiRispostaUSB(false) == 0)
            return false;
        risposta = bufferAsText();
        if (DeterminaModelloRx(risposta) > 0)
            break;
        if (ContaTentativiRx(false, tentativi, RitentativiIdentita) == 1) {
            platform::dialogs().MsgBox(nomeFunzione + QStringLiteral(" not available"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                       core::g::TitoloProgramma);
            return false;
        }
    }
    // DeterminaModelloRx has just set the record from this reply, so the test concerns the
    // receiver that answered now.
    if (core::g::IdentitaRxRec.ModelloLT52 != core::False) {
        platform::dialogs().MsgBox(nomeFunzione + QStringLiteral(" not available with LT52"),
                                   platform::MsgButtons::OK, platform::MsgIcon::None,
                                   core::g::TitoloProgramma);
        return false;
    }
    return true;
}

bool ControllaIDNTQ70Store(QString& risposta, QWidget* frmLoadSave) {
    auto* barra = frmLoadSave
                      ? frmLoadSave->findChild<QProgressBar*>(QStringLiteral("PBStoreCFLOnVR41"))
                      : nullptr;
    int16_t tentativi = 0;
    for (;;) {
        SvuotaBufferRx();
        writeIdn();
        showBar(barra, frmLoadSave, true);
        const bool riga = waitIdnWithBar(barra);
        // Hidden before the result is looked at, so a failed wait does not leave the bar on
        // screen.
        showBar(barra, frmLoadSave, false);
        if (!riga)
            return false;
        risposta = bufferAsText();
        // A recognised model other than a TQ70 gives false at once, with no retry.
        if (DeterminaModelloRx(risposta) > 0)
            return risposta.contains(QLatin1String("TQ70"));
        if (ContaTentativiRx(false, tentativi, RitentativiIdentita) == 1)
            return false;
    }
}

// Only builds the text: nothing is shown or sent to the receiver from here.
QString DetMsgRFOutZF27() {
    const QChar cr(13);
    return QStringLiteral("The generator's RF out will be activated.") + cr +
           QStringLiteral("This feature can be used only to check the ZF27's flatness.") + cr +
           QStringLiteral(
               "In 'HiZ Receiver' mode the signal is applied directly to the receiver input.") +
           cr +
           QStringLiteral("In 'Rod Antenna' mode the signal is applied to the receiver through "
                          "the internal calibrator.") +
           cr +
           QStringLiteral("For a proper measurement procedure please disconnect any equipment "
                          "from the N-type input connector.");
}

} // namespace rxlink
