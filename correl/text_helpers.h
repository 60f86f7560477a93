#pragma once

// The correlation's small text helpers: names cut at their extension, the file name of a path,
// the folder of the IintDir argument.

#include <QString>
#include <QStringList>
#include <optional>

namespace correl {

/// The trimmed text with "/" appended when it does not end with a separator.
QString AggiungiBackslash(const QString& testo);

/// With p the position of the first "." (1-based): the text as it is when p is below 2, else
/// its first character followed by characters 2 to p - 1 in lower case; trimmed. "MyRun.RS0"
/// gives "Myrun", "ABC" stays "ABC".
QString DetNomeBase(const QString& testo);

/// `DetNomeBase` of the text, then what follows its last ":", "\" or "/"; empty when the base
/// has fewer than 2 characters.
QString DetNomeFileDaPath(const QString& testo);

/// Deletes the file `nome` of the folder the utility was given to work in (the current one)
/// when it exists; a link of that name goes as the link.
void CancellaFileSeEsiste(const QString& nome);

/// The folder of the command line's "IintDir=" argument: the first argument that begins with
/// the key (letter case counts), without it and without one trailing separator. Nothing when no
/// argument carries the key.
std::optional<QString> CartellaIintDir(const QStringList& argomenti);

} // namespace correl
