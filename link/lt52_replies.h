#pragma once

// The LT52 lacks some commands of the base receiver: the program answers them itself from a
// table of canned replies, consulted by the exchange before anything is written to an LT52.
// Also here: the identity re-checks before features only some receivers offer, the LT52's LISN
// guard and the warning before the ZF27's generator output is switched on.

#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QWidget;

namespace rxlink {

inline constexpr int NumeroRisposteLT52 = 33;

/// Command keys and their canned replies; an empty reply sends the command as usual.
struct RisposteLT52Rec {
    std::array<QString, NumeroRisposteLT52> Chiave;
    std::array<QString, NumeroRisposteLT52> Risposta;
};
inline RisposteLT52Rec RisposteLT52Tab;

/// Fills the table and installs the lookup in the exchange (`CercaRispostaLT52`): called once
/// when the main window loads.
void CompilaRisposteLT52();
/// The reply of the first key the command contains, or "" when none matches.
QString RispostaLT52PerComando(const QString& comando);

/// "L2 LT52" chosen in the LISN list goes back to the list's first entry.
void ControllaLisnL2LT52(QComboBox* lista);

/// Re-reads the identity before a feature ("Retrieve"): false, with a message, when the
/// receiver does not answer, is not recognised or is an LT52. `risposta` gets the reply read.
bool ControllaFunzioneDisponibile(QString& risposta, const QString& nomeFunzione);

/// Before storing in a TQ70: re-reads the identity while the dialog's progress bar
/// `PBStoreCFLOnVR41` shows the wait; true when the receiver is a TQ70.
bool ControllaIDNTQ70Store(QString& risposta, QWidget* frmLoadSave);

/// The warning shown before the ZF27's generator output goes on: five sentences joined by CR.
QString DetMsgRFOutZF27();

} // namespace rxlink
