/*
 * Builds the text of each positioner command and, on the models that need it, first sends the
 * select of the axis over the link. The Det functions all pass through comando, which asks for the
 * model's text, sends the select and returns the text unsent. The controller is then left on the
 * chosen axis, so the caller must send the returned text before building another command. The
 * configured model is looked up again on each call and nothing is cached here.
 */
#include "masttable/driver/commands.h"

#include "core/globals.h"
#include "masttable/driver/command_texts.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/reply_numbers.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"

namespace masttable {

namespace {

constexpr int PollIdentificazioneMs = 2000;

const QString LF(QChar(10));
// A string of one NUL character, not an empty one, so appending it adds a real terminator byte to
// the FCU's commands.
const QString NUL(QChar(0));
const QString CR(QChar(13));

int16_t indirizzoSingolo() {
    return core::g::ParComuniRec.IndirizzoSingolo;
}

/// The select the command's model needs, then the command's text.
QString comando(ComandoMT quale, int16_t valore, int16_t asse) {
    const Controllore c = ControlloreConfigurato();
    const QString testo =
        TestoComandoMT(c, quale, valore, asse, core::g::ParComuniRec.Polarizzazione);
    // An SCU whose text came back empty gets no select, whichever command was asked for; the other
    // Maturo models are selected even then. The empty text is still returned.
    const bool senzaPolarizzazione = c == Controllore::MaturoSCU && testo.isEmpty();
    const int16_t selezionato = AsseSelezionato(quale, asse);
    // Emco2090 and Nessuno match neither branch: their text is returned with nothing sent
    // beforehand.
    if ((MaturoGpib(c) || c == Controllore::MaturoFCU) && !senzaPolarizzazione)
        SelezionaDispositivoMT(selezionato);
    else if (ControlloreCO(c) || c == Controllore::FC06)
        SelezionaControllaDispositivoMT(selezionato);
    return testo;
}

} // namespace

void SelezionaDispositivoMT(int16_t asse) {
    const Controllore c = ControlloreConfigurato();
    if (MaturoGpib(c)) {
        // Another axis number sends nothing. The last argument is slot 0 for both axes because one
        // descriptor serves the whole controller.
        if (asse == 0 || asse == 1)
            InviaComandoMT(asse == 0 ? "LD 1 DV" + LF : "LD 0 DV" + LF, indirizzoSingolo(), 0);
        return;
    }
    if (c != Controllore::MaturoFCU)
        return;
    // Here the real axis is passed on: InviaComandoMT closes the connection and opens another when
    // the axis differs from the last one used.
    if (asse == 0 || asse == 1)
        InviaComandoMT(asse == 0 ? "LD 1 DV" + NUL : "LD 0 DV" + NUL, indirizzoSingolo(), asse);
    // The reply itself is not used: the poll only lets the controller take the select.
    const platform::Deadline scadenza{std::chrono::milliseconds(PollIdentificazioneMs)};
    // The deadline is tested only after an empty read, so at least one query goes out, and the
    // wait can exceed 2 s by the length of the last read.
    for (;;) {
        InviaComandoMT("*IDN?" + NUL, indirizzoSingolo(), asse);
        if (!LeggiRispostaMT(asse).isEmpty() || scadenza.expired())
            return;
    }
}

void SelezionaControllaDispositivoMT(int16_t asse) {
    const Controllore c = ControlloreConfigurato();
    QString selezione;
    QString messaggio;
    switch (c) {
    case Controllore::CO2000:
        if (asse == 0) {
            selezione = "LD 1 DV" + LF;
            messaggio = "Error" + CR + "Table does not respond";
        } else if (asse == 1) {
            selezione = "LD 0 DV" + LF;
            messaggio = "Error" + CR + "Mast does not respond";
        }
        break;
    case Controllore::CO3000:
        if (asse == 0) {
            selezione = "LD DT1 DV" + LF;
            messaggio = "Error" + CR + "Table DT1 does not exist";
        } else if (asse == 1) {
            selezione = "LD MA1 DV" + LF;
            messaggio = "Error" + CR + "Mast MA1 does not exist";
        }
        break;
    case Controllore::FC06:
        // The turntable's select has no terminator, the mast's ends with LF.
        if (asse == 0)
            selezione = QStringLiteral("INST:SEL TTAB");
        else if (asse == 1)
            selezione = "INST:SEL ANT" + LF;
        break;
    default:
        return;
    }
    InviaComandoMT(selezione, indirizzoSingolo(), 0);
    // FC06 returns before the read: its select is not checked, and no reply is taken from the link
    // here.
    if (c == Controllore::FC06)
        return;
    // The reply sits at the front of a buffer padded with blanks, so it is searched for the mark,
    // not compared whole. The flag is the only sign the caller gets: comando still returns the
    // command's text after this error.
    if (LeggiRispostaMT(0).contains(QLatin1String("E - D"))) {
        platform::dialogs().MsgBox(messaggio, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                   QString());
        FlagErroreDispositivoMT = core::True;
    }
}

QString DetComandoStopMT(int16_t asse) {
    return comando(ComandoMT::Stop, 0, asse);
}
// For angle 90, comando gets value 90 and axis 0. Commands without a target pass 0 as their value.
QString DetComandoMoveTableMT(int16_t angolo) {
    return comando(ComandoMT::MuoviTable, angolo, 0);
}
QString DetComandoMoveMastMT(int16_t altezza) {
    return comando(ComandoMT::MuoviMast, altezza, 1);
}
QString DetComandoPosizioneMT(int16_t asse) {
    return comando(ComandoMT::Posizione, 0, asse);
}
// The polarisation commands take no axis: they are fixed to axis 1, the mast.
QString DetComandoLeggiPolMT() {
    return comando(ComandoMT::LeggiPol, 0, 1);
}
QString DetComandoPolVertMT() {
    return comando(ComandoMT::PolVert, 0, 1);
}
QString DetComandoPolOrizMT() {
    return comando(ComandoMT::PolOriz, 0, 1);
}
QString DetComandoBusyMT(int16_t asse) {
    return comando(ComandoMT::Busy, 0, asse);
}
QString DetComandoLimiteInfMT(int16_t asse) {
    return comando(ComandoMT::LimiteInf, 0, asse);
}
QString DetComandoLimiteSupMT(int16_t asse) {
    return comando(ComandoMT::LimiteSup, 0, asse);
}

// The three arguments pick the overload that takes the model; with two, this function would call
// itself.
int16_t ConvertiPosizioneMT(int16_t posizione, int16_t asse) {
    return masttable::ConvertiPosizioneMT(ControlloreConfigurato(), posizione, asse);
}

} // namespace masttable
