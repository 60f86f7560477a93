// Sweep control and the limits and tables kept in the receiver.

#include "link/command_names.h"
#include "link/setting_commands.h"
#include "link/setting_commands_detail.h"

namespace rxlink {

using detail::InviaImpostazione;

// TQ models are stopped through the sweep stop routine and never get the STP command.
void ImpostaBreakRx(QWidget* form) {
    if (detail::RxTQ()) {
        detail::StopSweepRx();
        return;
    }
    InviaImpostazione(form, "#SSTP*", "set Break", "STP");
}

// Does nothing on TQ models; `ImpostaBreakRx` is the call that stops those.
void AbortSweepRx(QWidget* form) {
    if (detail::RxTQ())
        return;
    // Bytes already waiting stay: the abort must go out at once.
    InviaImpostazione(form, "#ASBK*", "Abort Sweep", "SBK", "=", false);
}

// The data goes out exactly as given, so the caller has to pass it already in the receiver's
// format.
void ScriviLimCustomRx(QWidget* form, const QString& dati) {
    InviaImpostazione(form, "#SLIW" + dati + "*", "Set Custom Limit", "LIW");
}

void ScriviLimCustomDSDRx(QWidget* form, const QString& dati) {
    InviaImpostazione(form, "#SLDW" + dati + "*",
                      QStringLiteral("Set Custom Limit") + QChar(13) + "double Smart Detector",
                      "LDW");
}

// Unlike the limit data, the name passes through a filter before it is placed in the command.
void ScriviNomeLimCustomRx(QWidget* form, const QString& nome) {
    InviaImpostazione(form, "#SLIE" + FiltraNomeComandoRx(nome) + "*", "Set Name Custom Limit",
                      "LIE");
}

// The margin is a float and uses the single-precision formatter, not the one used for the
// generator level.
void ImpostaMargineRx(QWidget* form, float margineDb) {
    InviaImpostazione(form, "#SLIM" + TestoDecimaleSngRx(margineDb) + "*", "Set Margin", "LIM");
}

void ScriviTabFreqRx(QWidget* form, const QString& dati) {
    InviaImpostazione(form, "#SSFW " + dati + "*", "Set Frequency Table", "SFW");
}

} // namespace rxlink
