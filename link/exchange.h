#pragma once

// The command exchanges with the receiver: a command written as one ASCII text, a reply read
// back within a time-out. Every wait processes events between polls, so timers and the Stop
// and mode controls stay alive and can raise `core::g::AbortRx`. Commands are built and
// compared in their plain form; the transport adds the OEM prefix.

#include <QByteArray>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace rxlink {

/// Reply time-outs are seconds held as a 32-bit float.
using SecondiRx = std::chrono::duration<float>;

/// The time-out of the ordinary query.
inline constexpr SecondiRx TimeOutStandardRx{0.7f};

/// The result of a query that timed out or was refused before writing; callers compare the
/// whole result with it (exact, case-sensitive).
inline const QString RispostaErroreRx = QStringLiteral("Error");

/// The values of the last Analyzer parameter block sent to a newer receiver ("#SAFD").
struct BloccoAFDRec {
    double FreqStartHz = 0;
    double FreqStopHz = 0;
    int16_t BWIF = 0;
};
/// Recorded by the Analyzer apply step just before it sends the block.
inline BloccoAFDRec UltimoBloccoAFD;
/// Set True when the block was refused with "AFD=ERR 4" after the operator had already changed
/// the Analyzer settings; read and cleared by the Analyzer apply step.
inline int16_t ErroreBloccoAFD = 0;

/// The canned reply of an LT52 for a command, or "" when it has none: the LT52 answers these
/// without any traffic on the link. Unset, every command goes to the link.
inline std::function<QString(const QString& comando)> CercaRispostaLT52;

/// The query: everything received until the first CR LF (not cut there: further bytes of the
/// same polls come with it), or "Error" when the time-out passes first. Callers pass 0.7 s
/// unless their command needs longer. The window is the caller's (for its messages).
QString InviaComandoRx(QWidget* window, SecondiRx timeOut, const QString& comando,
                       bool svuotaPrima);

/// The two-line query ("#?LNK*"): the text up to and including the CR of the second line end;
/// a one-line "LNK=N/A" reply as it came; "Error" at the time-out.
QString InviaComandoRxDueRighe(QWidget* window, SecondiRx timeOut, const QString& comando,
                               bool svuotaPrima);

/// The binary download of exactly `numeroByte` bytes: always purges first, waits 0.3 s after
/// the last arrival. An empty array when the count is not met exactly (silence, or more bytes
/// than expected); nothing past the expected count + 1 is kept meanwhile.
QByteArray InviaComandoBinRx(QWidget* window, int16_t numeroByte, const QString& comando);

/// The token-terminated reply: the text from the token to the end of what arrived, or no value
/// after 3 s without a new byte.
std::optional<QString> InviaComandoAttesaToken(QWidget* window, const QString& token,
                                               const QString& comando);

/// The acknowledged setting: accepted when the reply holds both tokens. Four sends, then the
/// error frame with "Error " + label on the window and sends until accepted or `AbortRx`,
/// which ends it quietly. Under "/LOADINPUT" nothing is sent.
void InviaComandoSetRx(QWidget* window, const QString& comando, const QString& etichetta,
                       const std::array<QString, 2>& token, bool svuotaPrima);

/// Retry step of a query loop: 0 when accepted; 2 after counting a failed try below the
/// maximum; at the maximum the error frame stays up (events running) until `AbortRx`, then it is
/// cleared and the result is 1.
int16_t ControllaTentativiRx(QWidget* window, const QString& etichetta, bool accettata,
                             int16_t& tentativi, int16_t massimo);

/// The same without any display: 0 accepted, 1 at the maximum, else 2 after counting.
int16_t ContaTentativiRx(bool accettata, int16_t& tentativi, int16_t massimo);

/// What a query of the standard loop asks.
struct InterrogazioneRx {
    QString comando;
    /// The error frame shows "Error " + this label after the fourth failed send.
    QString etichetta;
    /// Judges a reply that is not "Error".
    std::function<bool(const QString& risposta)> accetta;
    /// Wait 0.1 s and purge before each send (some queries need the pause).
    bool pausaIniziale = false;
};

/// The standard query loop: sends with 0.7 s and a purge first until a reply is accepted.
/// Every reply that is not "Error" clears the error frame; after four failed sends each further
/// failure shows it. Returns the accepted reply, or no value when `AbortRx` ended the loop (the
/// caller then takes its default).
std::optional<QString> InterrogaRx(QWidget* window, const InterrogazioneRx& query);

} // namespace rxlink
