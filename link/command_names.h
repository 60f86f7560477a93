#pragma once

// Names that travel inside receiver commands (limit and factor names, table titles). The
// protocol reserves "#" (start of a command), "*" (its end), ";" and "," (field separators),
// and a line break ends a reply line: a name holding one of them would cut the command short or
// smuggle a second one in. Every name from the operator or a file passes this filter before it
// is cut to the receiver's length and before it is compared with the names the receiver holds,
// so that the comparison sees what the receiver will store.

#include <QString>

namespace rxlink {

/// The characters of the protocol that never reach the receiver inside a name.
inline const QString CarRiservatiComandoRx = QStringLiteral("*#;,");

/// The longest name the receivers keep for a limit or a factor.
inline constexpr int LunghezzaNomeComandoRx = 20;

/// True for a character that a name may not carry into a command: a reserved character of the
/// protocol, a control character (line breaks, tabs, C0 and C1 codes, DEL) or a line or
/// paragraph separator.
bool CarVietatoComandoRx(QChar c);

/// The name without every character `CarVietatoComandoRx` refuses; the rest keeps its order.
QString FiltraNomeComandoRx(const QString& nome);

/// The name as it goes to the receiver: filtered first, then cut to `lunghezzaMax` characters.
/// Callers compare this form with the names read from the receiver.
QString NomeComandoRx(const QString& nome, int lunghezzaMax = LunghezzaNomeComandoRx);

} // namespace rxlink
